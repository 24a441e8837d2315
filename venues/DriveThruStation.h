#pragma once
// The drive-thru window: staff or the player bring cooked food to its pools,
// the clerk packs it into a box one piece per processing time, and the closed
// box waits at the window for a car. Only one box exists at a time; the next
// grows in once a car has taken the last. A car pays here for what it took;
// every empty pool whose food a kitchen of the area makes asks staff to fetch
// it and shows a missing-ingredient bubble.
#include <utility>
#include <vector>

#include "engine/core/Sequence.h"
#include "stations/Station.h"
#include "stations/WantedGoodsMarkers.h"

class BoxItem;
struct BoxSlot;
class NotifyItemPool;

namespace engine {
class Animator;
}

class DriveThruStation : public Station {
    SS_COMPONENT(DriveThruStation)
  public:
    BoxItem* currentBox = nullptr;
    engine::Transform* placeSpawnBox = nullptr;
    engine::Transform* placeSpawnBoxWrap = nullptr;  // kept for the scene; nothing uses it
    int idOfBox = 0;
    WantedGoodsMarkers wantedGoods;
    engine::Animator* cashier = nullptr;
    float countTime = 0;  // until the next food may go into the box
    bool isPlacing = false;
    std::pair<bool, BoxSlot*> checkBox{false, nullptr};
    std::vector<JobHandle> getInput;  // the open fetch job per input kind

    void Fields(engine::FieldVisitor& v) override;

    Item* GetItemOutput(UnitType unitType, EItemId idOfItem) override;
    // Only a car takes from the window.
    bool CanGetItem(UnitType caller) override;
    void PayMoney(int money, engine::Transform* SpawnPos) override;
    void OnJobEnded(JobHandle job) override;
    // Asks staff to bring food kind `indexOfInputItem` from the kitchen that makes it.
    void CreateTaskMakeFood(int indexOfInputItem);
    // What a car's payment of `money` comes to here, before it is piled.
    int PaymentFor(int money) const;

  protected:
    void Start() override;
    void Update() override;

  private:
    void SpawnBox();
    void PackNext();
    void HandOver();
    void CheckMissingInput();
    void TriggerClerk();
};
