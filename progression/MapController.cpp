/*
 * Runs a loaded map's controller through its lifecycle. Waking publishes the parts in the
 * session's context and connects the slots' signals to them; starting loads stored progress and
 * then launches the first check of what is on offer. From then on a payment or a choice at a
 * station arrives as a signal and is passed to the part that handles it. The order in Start
 * matters: the map number is checked before stored progress is read, and tables and steps are
 * loaded before the offers are built. Destruction disconnects and withdraws what waking set up.
 */
#include "progression/MapController.h"

#include "bots/TaskGroupController.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "player/PlayerStatManager.h"
#include "stations/Station.h"

namespace {

// A map scene that wakes while another is still there leaves the other's parts in place.
template <class T>
void ProvideFirst(engine::Context& context, T* part) {
    if (!context.Get<T>()) context.Provide<T>(part);
}

}  // namespace

void MapController::Fields(engine::FieldVisitor& v) {
    v("baseMoneyPerPack", prices.baseMoneyPerPack).AtLeast(1);
    v("calculatorData", prices.calculatorData);
    v("cleanBotRechargeDock", cleanBotRechargeDock);
    v("manualClean", manualClean);
    v("GroupLocationUpgrade", GroupLocationUpgrade);
    v("fundingRevealGroup", fundingRevealGroup);
    v("NextMapUnlocker", NextMapUnlocker);
    v("baseTip", prices.baseTip).AtLeast(0);
    v("currentMap", currentMap).AtLeast(0);
    v("freeVariantFundingLevel", funding.freeVariantFundingLevel);
    v("nonFreeVariantFundingLevel", funding.nonFreeVariantFundingLevel);
    v("ratePercent", prices.ratePercent).AtLeast(0);
    v("fundingData", fundingData);
    v("shipperData", shipperData);
    v("UpgradeDescription", UpgradeDescription);
    v("IconUpgrade", IconUpgrade);
}

// ---- lifecycle

void MapController::Awake() {
    engine::Context& c = *context();
    ProvideFirst(c, this);
    // The same prices object is provided under three types, so a feature can ask for the narrow
    // MapEconomy or LoadedMap without knowing MapPrices. A type added here needs its own Withdraw
    // in OnDestroy.
    ProvideFirst<MapEconomy>(c, &prices);
    ProvideFirst<LoadedMap>(c, &prices);
    ProvideFirst(c, &prices);
    ProvideFirst(c, &offers);
    ProvideFirst(c, &funding);
    ProvideFirst(c, &notices);
    ListenToSlots();
    if ((stats_ = Find<PlayerStatManager>())) {
        MapController* self = this;
        cleanBotConnection_ = stats_->cleanBotUnlockedNow.Connect([self] { self->UnlockCleanBot(); });
    }
    WatchBaseScene();
}

void MapController::WatchBaseScene() {
    // Only the controller that the context holds watches the wallet and the map manager; a second
    // map that wakes beside it returns here. Awake and Start both call this, so a service missing
    // at the first call is picked up at the second, and the connected() tests keep it from being
    // connected twice.
    if (context()->Get<MapController>() != this) return;
    if (Wallet* wallet = Find<Wallet>(); wallet && !moneyWatch_.connected())
        moneyWatch_.Connect(*context(), *wallet, wallet->moneyChanged,
                            [this](const BalanceChange&) { notices.CheckCompassNotice(); });
    if (MapManager* maps = Find<MapManager>(); maps && !mapResetWatch_.connected())
        mapResetWatch_.Connect(*context(), *maps, maps->mapReset, [this](int) { funding.ReloadLevelText(); });
}

void MapController::OnDestroy() {
    // The stats manager outlives the map, so a connection left behind would call a destroyed
    // controller. The pointer is used only while the context still holds that same manager.
    if (stats_ && Find<PlayerStatManager>() == stats_)
        stats_->cleanBotUnlockedNow.Disconnect(cleanBotConnection_);
    engine::Context& c = *context();
    c.Withdraw(&notices);
    c.Withdraw(&funding);
    c.Withdraw(&offers);
    c.Withdraw(&prices);
    c.Withdraw<MapEconomy>(&prices);
    c.Withdraw<LoadedMap>(&prices);
    c.Withdraw(this);
    *alive_ = false;
}

void MapController::ListenToSlots() {
    MapController* self = this;
    // Points are stored before the variant is chosen, so quitting during the choice loses nothing.
    prices.slotPaid.Connect([self](Station*) { self->funding.PreSaveFunding(); });
    prices.levelBought.Connect([self](Station* location) { self->offers.GetBuffForLocation(location); });
    // The chosen variant decides the points, and the signal's transform is where their flight to
    // the bar begins. The last argument asks for the animated path.
    prices.variantChosen.Connect([self](engine::Transform* from, bool special) {
        self->funding.IncreaseFundingAmount(self->prices.VariantFundingPoints(special), from, true);
    });
    prices.slotPaidInto.Connect(
        [self](Station* location) { self->notices.HandleShowUpgradeLocationSuggest(location); });
    prices.slotFinished.Connect([self](Station*, bool free) { self->offers.freeUpgrade = free; });
    prices.zoneOffered.Connect(
        [self](Station* location) { self->offers.currentUpgradableLocation.push_back(location); });
}

void MapController::Start() {
    // A map that claims another map's number would keep its progress under
    // keys no map reads: it cannot be played.
    if (MapManager* maps = Find<MapManager>();
        maps && !maps->mapData.mapConfigs.empty() && !maps->Config(currentMap)) {
        // The test is skipped when the map list is missing or empty. Otherwise an unknown number
        // halts the world, and the return keeps stored progress from being loaded or offers from
        // being made.
        world()->Halt("The map '" + gameObject()->scene()->name() + "' says it is map " +
                      std::to_string(currentMap) + ", which the map list does not have");
        return;
    }
    WatchBaseScene();
    UnlockCleanBot();
    if (TaskGroupController* tasks = Find<TaskGroupController>()) tasks->InitAllLocation();
    funding.LoadTableAsset();
    if (TaskGroupController* tasks = Find<TaskGroupController>())
        for (StationRegistry* area : tasks->locationManagerLists)
            if (area) area->AssignIds();
    offers.LoadStoredSteps();
    funding.LoadStored();
    StartSequence(offers.CheckUpgradeNextFrame());
    notices.CheckNotice();
}

// ---- data other features read

const ShipperFundingData* MapController::GetCurrentShipperData() const {
    // Takes the first row whose level is at or above the current one, so the rows must be in
    // rising order. With rows for levels 2, 5 and 9, level 3 gets the row for 5, and level 12 gets
    // the last row, 9. Null means there are no rows.
    const auto& rows = shipperData.shipperFundingData;
    for (const ShipperFundingData& row : rows)
        if (row.fundingLevel >= funding.currentFundingLevel) return &row;
    return rows.empty() ? nullptr : &rows.back();
}

// ---- clean bot

void MapController::UnlockCleanBot() {
    // Sets the dock to match the unlock flag in both directions, so the call from Start also hides
    // it while the robot is locked. A map without a dock is left alone.
    if (!cleanBotRechargeDock) return;
    engine::Transform* parent = cleanBotRechargeDock->parent();
    engine::Object* shown = parent ? parent->gameObject() : cleanBotRechargeDock->gameObject();
    shown->SetActive(Find<PlayerStatManager>() && Find<PlayerStatManager>()->cleanBotUnlocked);
}

engine::PreferenceStore& MapController::Store() const {
    return world()->store();
}

UpgradeSlots& MapController::Slots() const {
    // A provided UpgradeSlots is looked up on each call and wins over the controller's own, so one
    // that appears later takes effect at once.
    if (UpgradeSlots* provided = Find<UpgradeSlots>()) return *provided;
    return *stationSlots_;
}
