#pragma once
// Plays the game as a person would: it looks at the venue (what the stations
// hold, what the player carries, where the money lies, which build slot is on
// offer) and answers only with joystick values and presses on UI buttons. It
// never changes game state itself, so a run with it exercises exactly what a
// player's run would.
#include <memory>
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
class StationRegistry;
class UIController;
class CleanBotChargeDock;
class PopupCleanBot;
class PopupGetItemTimeLimit;
class PopUpSkinSelector;
class PopupSetting;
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
        Serve,
        StockDriveThru,
        CleanFloor,
        SendRobot,
        TakeBonus,
        Ship,
        TakePhoto,
        Prepare,
        Discard,
        ServeOrder,
        FetchOrder,
        WorkMachine,
        FetchFilm,
        DeliverFilm
    };

    explicit Autopilot(engine::World& world);
    // Whether it saves for, buys and goes to the next venue (a benchmark holding one
    // venue's crowd in place turns it off).
    bool travels = true;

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
    // --- rewards (AutopilotRewards.cpp): the level-up bonus, the wheel, the funding pass and
    // the skill tree. True when `popup` is one of theirs; `button` is then what to press (null: wait).
    bool RewardButtonFor(BLBasePopUp& popup, engine::Object*& button);
    // With no popup open: continues a reward reveal, or opens a reward feature whose dot is lit.
    bool PressRewardFeature();
    float rewardsIn_ = 0;  // until a reward feature's button may be tried again

    void Walk(const engine::Vector3& target, float dt);
    void Stop();

    // --- the shipper and the daily tasks (AutopilotShipperDaily.cpp)
    // What an open shipper order asks of the hands: take wanted goods to the stand, fetch them.
    bool ShipperGoal(Goal& out);
    // The button to press on the shipper's and the daily tasks' popups; null for any other popup.
    engine::Object* ShipperDailyButtonFor(BLBasePopUp& popup);
    // Opens the daily tasks when their dot says a claim waits.
    bool OpenDailyTasksWhenDue(UIController* hud);
    float dailyIn_ = 0;  // until the daily-task button may be tried again

    // --- what the player sees
    std::vector<Station*>& Stations(StationType type);
    void Refresh();
    int Carried(EItemId id) const;
    int CarriedCount() const;
    bool CarriesOnly(EItemId id) const;
    bool HasRoom() const;
    bool Zone(const Station* station, int layer, engine::Vector3& at) const;
    // The put-down zone of the first open bin.
    bool BinZone(engine::Vector3& at);
    Station* MachineFor(EItemId raw) const;
    Station* StoreOf(EItemId raw) const;
    Station* CounterFor(EItemId cooked) const;
    bool CounterWants(EItemId cooked) const;
    bool PileToCollect(engine::Vector3& at) const;
    UpgradeLocationSlot* SlotToPay(engine::Vector3& at) const;
    void WatchSlot(float dt);
    bool Reachable(const engine::Vector3& spot) const;

    // --- the drive-thru (AutopilotDriveThru.cpp): seen with the area, stocked with cooked
    // food while it runs short and the counter does not, its pile collected with the others
    void AddDriveThrus(const StationRegistry& area);
    Station* DriveThruFor(EItemId cooked) const;
    bool StockDriveThru(Goal& goal);
    // --- the shop and the adverts a person watches (AutopilotServices.cpp): the
    // daily offers (free, then by advert), a money pack the gems cover, the idle
    // claim doubled by advert while doubles are left; the shop opens while its dot shows
    // or something in it is to be had; a reward reveal is read, then continued.
    engine::Object* ServicesButtonFor(BLBasePopUp& popup);
    bool ServicesPress(UIController* hud);
    float shopIn_ = 0;  // until the shop button may be tried again
    // --- skins, vehicles and the timed bonuses (AutopilotSkins.cpp)
    // A timed pick-up worth walking onto: the free first vehicle, or one an advert or gems pay for.
    bool BonusToTake(engine::Vector3& at);
    engine::Object* TimedOfferButton(PopupGetItemTimeLimit& offer);
    // The skins button, now and then, when something better than what is worn is owned.
    bool OpenWardrobe();
    engine::Object* WardrobeButton(PopUpSkinSelector& wardrobe);
    // The owned skin (vehicle) with the best bonuses, when it beats the worn one.
    bool BetterSkin(int& id) const;
    bool BetterVehicle(int& id) const;
    const void* bonusSeen_ = nullptr;  // the pick-up whose offer was answered: not walked to again
    float wardrobeIn_ = 0;
    // --- venues and the beach (AutopilotTravel.cpp)
    // The beach's stations that sit in an area's general list (booth, castles, sea), with their piles.
    void AddBeachStations(const StationRegistry& area);
    // A photo booth with a customer posing and no photographer: stand at its camera.
    bool BeachGoal(Goal& out);
    // Whether a booth with no photographer has a customer and film for a picture now.
    bool PhotoUnderWay();
    // Whether the next venue is worth buying and going to: the world map, the way back, is open
    // and this venue has nothing else to build.
    bool NextMapWanted() const;
    // The newest open venue when the player is elsewhere; -1 otherwise.
    int TravelTarget() const;
    // Opens the world map when another venue's idle money is worth claiming or a newer venue waits.
    bool OpenWorldMapWhenDue(UIController* hud);
    // The new-map notice's go button; on the world map: claim, raise the income, travel, then close.
    engine::Object* TravelButtonFor(BLBasePopUp& popup);
    float worldMapIn_ = 0;
    std::vector<int> claimedOnMap_;   // maps whose money this visit to the world map claimed
    std::vector<int> upgradedOnMap_;  // maps whose income this visit raised
    // --- the café (AutopilotCafe.cpp)
    // Regrowing sources, which sit in an area's general list, seen with the store rooms.
    void AddCafeStations(const StationRegistry& area);
    // Whether a store has something to pick up now (a regrowing source may be bare).
    bool HasGoodsToTake(const Station* store) const;
    // A machine filled by hand that asks for work while its dish runs short: its working zone.
    bool PrepareGoal(Goal& out);
    // Goods no station has room for while the counter runs short of another dish: to the bin.
    bool DiscardGoal(Goal& out);
    // --- the beach's orders (AutopilotBeach.cpp): drinks and chicken to the seats that ordered
    // them, the drinks counter filled and the grill worked while an order waits on them, the
    // grill's chicken fetched, film carried to a booth about to run out, unwanted goods binned.
    bool BeachServiceGoal(Goal& out);
    // Fetching an order's goods from `kitchen` or getting them made there.
    bool BeachKitchenGoal(Station& kitchen, Goal& out);
    // What the open orders of the loungers and drinks tables still lack of `id`.
    int OrdersWant(EItemId id) const;
    // Whether any lounger or drinks table orders `id` at all.
    bool SeatsServe(EItemId id) const;
    // Whether the goods being fetched for `chore` are wanted beyond what the hands hold.
    bool StillWanted(Chore chore) const;

    engine::World& world_;
    PlayerController* player_ = nullptr;
    std::vector<Station*> all_[static_cast<int>(StationType::DriveThru) + 1];
    std::vector<MoneyPile*> piles_;
    std::vector<UpgradeLocationSlot*> slots_;
    float decideIn_ = 0;
    float popupIn_ = 0;
    Goal goal_;
    Chore chore_ = Chore::Idle;
    const void* mapSeen_ = nullptr;   // the map controller the remembered state belongs to
    std::shared_ptr<bool> mapAlive_;  // false once that map controller is gone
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
    // --- the first session as a newcomer plays it (AutopilotTutorial.cpp): one look at the
    // settings that changes nothing, and the hire hint answered with the staff button (the
    // chores answer the other hints).
    bool OpenSettingsOnce();
    engine::Object* SettingsButtonFor(PopupSetting& popup);  // null while still reading
    bool AnswerHireHint();
    float playedFor_ = 0;
    float settingsReadFor_ = 0;
    bool settingsSeen_ = false;
    // --- the language list on that look (AutopilotLanguage.cpp): another finished
    // translation is chosen, then the one in use before; null once both are pressed.
    engine::Object* LanguageRowFor(PopupSetting& popup);
    int languageStep_ = 0;
    int languageStart_ = 0;

    int lastCarried_ = 0;
    float sinceLastItem_ = 0;  // since the hands last got an item
    int emptyWaits_ = 0;       // glances spent empty-handed at a pick-up zone
    int layerPickUp_ = -1, layerPutDown_ = -1, layerWorking_ = -1;

    // --- the dirty floor (AutopilotCleaning.cpp): with the meter full and no robot out, send
    // the robot (refilled with gems if they cover it, else for an advert) or clean by hand,
    // riding the cleaner from one dirty patch to the next until the floor counts as clean.
    bool ChooseCleaning(Goal& out);
    CleanBotChargeDock* Dock() const;
    engine::Object* CleanBotButton(PopupCleanBot& popup);
    double advertAfter_ = 0;                    // world time after which the free refill may be tried again
    bool cleanPressed_ = false;                 // the HUD's clean button was pressed for this full meter
    engine::Vector3 patch_{1e9f};               // the dirty patch being ridden to
    double onPatchSince_ = 0;                   // world time the cleaner set out for that patch
    std::vector<engine::Vector3> skipPatches_;  // patches the cleaner could not get at
};
