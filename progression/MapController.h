#pragma once
// The progression of a loaded map scene: what the scene lays out (its index,
// the upgrade groups and their steps, the expansion zones, the next map's
// slot, the clean-bot dock) and the parts that work on it, each with one job:
//   prices   - what slots cost and the sizes stations ask for (the map's MapEconomy),
//   offers   - which slots are on offer,
//   funding  - funding points, the level they raise and the bar,
//   notices  - the compass and funding dots and the focus arrow.
// The map file names this component with every part's fields; it provides the
// parts to the session's context when it wakes and wires the slots' news to them.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Sequence.h"
#include "engine/core/Signal.h"
#include "engine/store/PreferenceStore.h"
#include "foundation/ContextConnection.h"
#include "foundation/LoadedMap.h"
#include "foundation/MapManager.h"
#include "foundation/Wallet.h"
#include "progression/FundingProgress.h"
#include "progression/FundingTable.h"
#include "progression/MapNotices.h"
#include "progression/MapPrices.h"
#include "progression/ProgressionData.h"
#include "progression/UpgradeOffers.h"
#include "progression/UpgradeSlots.h"

class CleanableFloor;
class PlayerStatManager;

namespace engine {
class Object;
}

class MapController : public engine::Component {
    SS_COMPONENT(MapController)
  public:
    // What the scene lays out.
    int currentMap = 0;
    std::vector<locationListQueue> GroupLocationUpgrade;
    std::vector<FundingLevelRevealLocation> fundingRevealGroup;
    FundingLevelRevealLocation NextMapUnlocker;
    CleanableFloor* cleanableFloor = nullptr;  // the map's dirty floor, named by the map
    // Where the cleaning robot docks; it (or its parent) shows once the skill tree unlocks the robot.
    engine::Transform* cleanBotRechargeDock = nullptr;
    engine::Object* manualClean = nullptr;
    // Per-map data other features read (the funding pass, the shipper) and the upgrades' texts.
    BpData fundingData;
    ShipperData shipperData;
    std::vector<std::string> UpgradeDescription;
    std::vector<std::string> IconUpgrade;  // sprite names

    MapPrices prices{*this};
    UpgradeOffers offers{*this};
    FundingProgress funding{*this};
    MapNotices notices{*this};

    void Fields(engine::FieldVisitor& v) override;

    // The shipper's order parameters at the current funding level.
    const ShipperFundingData* GetCurrentShipperData() const;
    void UnlockCleanBot();

    // The slots the parts drive: the session's stand-in when it has one, else the stations' own.
    // The saved game of the session this map is loaded in.
    engine::PreferenceStore& Store() const;
    UpgradeSlots& Slots() const;
    // Cleared when the controller goes, so a late callback can tell it is stale.
    const std::shared_ptr<bool>& Alive() const { return alive_; }

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void ListenToSlots();

    PlayerStatManager* stats_ = nullptr;  // the session's, outliving this map
    engine::Signal<>::Connection cleanBotConnection_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::unique_ptr<UpgradeSlots> stationSlots_ = UpgradeSlots::ForStations();
    ContextConnection<Wallet, const BalanceChange&> moneyWatch_;  // the build notice follows the money
    ContextConnection<MapManager, int> mapResetWatch_;            // a reset map's level text reloads
    void WatchBaseScene();
};
