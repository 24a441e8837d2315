#pragma once
// Plays the game as a person would: it looks at the venue (what the stations
// hold, what the player carries, where the money lies, which build slot is on
// offer) and answers only with joystick values and presses on UI buttons. It
// never changes game state itself, so a run with it exercises exactly what a
// player's run would.
#include <string>
#include <vector>

#include "data/GameEnums.h"
#include "engine/core/Math.h"
#include "engine/nav/NavMesh.h"

namespace engine {
class World;
class Collider;
}  // namespace engine
class Station;
class MoneyPile;
class PlayerController;
class UpgradeLocationSlot;
class BLBasePopUp;
namespace engine {
class Object;
}

class Autopilot {
  public:
    // What the autopilot is doing, for logs and tests.
    enum class Chore {
        Idle,
        Popup,
        BinLitter,
        FeedMachine,
        StockCounter,
        ClearTable,
        CollectMoney,
        PayIntoSlot,
        FetchCooked,
        FetchRaw,
        Serve
    };

    explicit Autopilot(engine::World& world);

    // Decides and steers for the coming frame; call before each World::Tick.
    void Update(float dt);

    Chore chore() const { return chore_; }
    static const char* ChoreName(Chore c);
    int buttonsPressed() const { return buttonsPressed_; }

  private:
    struct Goal {
        Chore chore = Chore::Idle;
        engine::Vector3 where{0};
        bool valid = false;
    };

    Goal Choose();
    bool PressPopupButton();

    // --- the HUD's compass (AutopilotCompass.cpp): now and then, as a person
    // curious about what to build next, it asks the camera to show the offer.
    bool PressCompass();
    float compassIn_ = 90;  // seconds of play until the next look

    engine::Object* ButtonFor(BLBasePopUp& popup);
    void Walk(const engine::Vector3& target, float dt);
    void Stop();

    // --- what the player sees
    std::vector<Station*>& Stations(StationType type);
    void Refresh();
    int Carried(EItemId id) const;
    int CarriedCount() const;
    bool CarriesOnly(EItemId id) const;
    bool HasRoom() const;
    bool Zone(const Station* station, int layer, engine::Vector3& at) const;
    Station* MachineFor(EItemId raw) const;
    Station* StoreOf(EItemId raw) const;
    Station* CounterFor(EItemId cooked) const;
    bool CounterWants(EItemId cooked) const;
    bool PileToCollect(engine::Vector3& at) const;
    UpgradeLocationSlot* SlotToPay(engine::Vector3& at) const;
    void WatchSlot(float dt);
    bool Reachable(const engine::Vector3& spot) const;

    engine::World& world_;
    PlayerController* player_ = nullptr;
    std::vector<Station*> all_[static_cast<int>(StationType::PhotoBooth) + 1];
    std::vector<MoneyPile*> piles_;
    std::vector<UpgradeLocationSlot*> slots_;
    float decideIn_ = 0;
    float popupIn_ = 0;
    Goal goal_;
    Chore chore_ = Chore::Idle;
    const void* mapSeen_ = nullptr;  // the map controller the remembered state belongs to
    UpgradeLocationSlot* payingInto_ = nullptr;
    UpgradeLocationSlot* shunned_ = nullptr;  // took nothing while stood on
    float shunFor_ = 0;
    float stillFor_ = 0;  // seconds the slot being paid has not changed its price
    int lastPrice_ = -1;
    int shunStreak_ = 0;
    mutable engine::NavPath probe_;  // scratch for reachability

    // The walk planned towards the current target.
    engine::NavPath path_;
    engine::Vector3 pathTarget_{1e9f};
    size_t corner_ = 0;
    float repathIn_ = 0;
    int buttonsPressed_ = 0;
    int variantTurn_ = 0;
    float staffIn_ = 0;                                   // until the staff button may be tried again
    std::vector<BLBasePopUp*> popups_;                    // scratch
    mutable std::vector<engine::Collider*> zoneScratch_;  // scratch
    int lastCarried_ = 0;
    float sinceLastItem_ = 0;  // since the hands last got an item
    int layerPickUp_ = -1, layerPutDown_ = -1, layerWorking_ = -1;
};
