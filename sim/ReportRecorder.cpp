/*
 * Builds a run's record from two sources: wallet and build slot news that arrives during a tick,
 * and a reading of the world once every 60 frames. Debits gather in one sum until a slot's news
 * claims them; what is unclaimed when the frame ends is logged as a staff upgrade. The reading
 * adds waits, queues, staff and customer counts to the current map's totals, and each tenth second
 * also becomes a plotted point. Frame has to follow every tick, and Finish comes after the last
 * one.
 */
#include "sim/ReportRecorder.h"

#include <algorithm>
#include <cctype>
#include <numeric>

#include "bots/CustomerSpawner.h"
#include "bots/TaskGroupController.h"
#include "data/GameEnums.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/store/PreferenceStore.h"
#include "foundation/StoreKey.h"
#include "foundation/Wallet.h"
#include "progression/MapController.h"
#include "sim/StateDump.h"
#include "stations/InputLocation.h"
#include "stations/LocationUpgradeControl.h"
#include "stations/MapEconomy.h"
#include "stations/MoneyPile.h"
#include "stations/Station.h"
#include "stations/StationRegistry.h"
#include "stations/UpgradeLocationSlot.h"

namespace {

constexpr int kPointEvery = 10;  // simulated seconds between plotted points

const char* TypeText(StationType type) {
    // The null result makes StationText fall back on the scene name. With no default case, a
    // compiler that checks enum switches can point out a type added later.
    switch (type) {
        case StationType::DiningTable:
            return "Dining table";
        case StationType::Kitchen:
            return "Kitchen";
        case StationType::StoreRoom:
            return "Store room";
        case StationType::Cashier:
            return "Counter";
        case StationType::SandCastle:
            return "Sand castle";
        case StationType::Sea:
            return "Sea";
        case StationType::Door:
            return "Door";
        case StationType::StaffRoom:
            return "Staff room";
        case StationType::LitterBin:
            return "Litter bin";
        case StationType::BeachDrinksCounter:
            return "Beach drinks counter";
        case StationType::BeachLounger:
            return "Beach lounger";
        case StationType::BeachBar:
            return "Beach bar";
        case StationType::BeachDrinksTable:
            return "Beach drinks table";
        case StationType::PhotoBooth:
            return "Photo booth";
        case StationType::DriveThru:
            return "Drive-thru window";
        case StationType::None:
            break;
    }
    return nullptr;
}

// "ExpandZone_2" -> "Expand zone 2": scene names of stations that have no kind of their own.
std::string Words(const std::string& name) {
    std::string out;
    for (size_t i = 0; i < name.size(); ++i) {
        // The ctype functions are undefined for negative values, which a plain char can hold,
        // hence the casts to unsigned char.
        const unsigned char c = static_cast<unsigned char>(name[i]);
        const unsigned char before = i ? static_cast<unsigned char>(name[i - 1]) : ' ';
        if (c == '_' || c == '-') {
            // Several separators in a row give one space, and leading ones give none.
            if (!out.empty() && out.back() != ' ') out += ' ';
            continue;
        }
        // A word starts where lower case meets a capital or where letters and digits meet:
        // "Slot12b" becomes "Slot 12 b".
        const bool wordStart = (std::isupper(c) && std::islower(before)) ||
                               (std::isdigit(c) && std::isalpha(before)) ||
                               (std::isalpha(c) && std::isdigit(before));
        if (wordStart && !out.empty() && out.back() != ' ') out += ' ';
        // The first letter is raised. A later capital is lowered only when a small letter follows,
        // so "SeaVIP" becomes "Sea VIP" while "SandZone" becomes "Sand zone".
        out += out.empty() ? static_cast<char>(std::toupper(c))
                           : (std::isupper(c) && i + 1 < name.size() &&
                                      std::islower(static_cast<unsigned char>(name[i + 1]))
                                  ? static_cast<char>(std::tolower(c))
                                  : static_cast<char>(c));
    }
    // Reached with nothing in hand when the name is empty or made of separators alone.
    return out.empty() ? "Build slot" : out;
}

}  // namespace

std::string StationText(const Station& station, const Wallet* wallet) {
    std::string text;
    if (const char* type = TypeText(station.typeLocation)) {
        text = type;
        // The goods are named only when there is a wallet to ask and an output is set; an empty
        // name leaves the plain type.
        const std::string food = wallet && station.itemOutput != EItemId::None
                                     ? wallet->GetNameOfFood(static_cast<int>(station.itemOutput))
                                     : std::string();
        if (!food.empty() && station.typeLocation == StationType::Kitchen) text += ": " + food;
    } else {
        text = Words(station.gameObject()->name);
    }
    return text;
}

ReportRecorder::ReportRecorder(engine::World& world, std::string label) : world_(world) {
    record_.label = std::move(label);
    // At one point every ten seconds, 512 points cover about 85 simulated minutes before the
    // vector has to grow.
    record_.points.reserve(512);
    paidSoFar_.reserve(8);
    staff_.reserve(32);
    // Connected at once, so changes in the first tick are caught if the wallet and economy already
    // exist.
    Connect();
}

void ReportRecorder::Connect() {
    engine::Context& context = world_.context();
    Wallet* wallet = context.Get<Wallet>();
    // Called every frame, so it acts only when the context gives a different object from last
    // time; the old subscription is dropped before the new one is made.
    if (wallet != wallet_) {
        wallet_ = wallet;
        money_.Reset();
        if (wallet)
            money_.Connect(context, *wallet, wallet->moneyChanged,
                           [this](const BalanceChange& change) { MoneyChanged(change); });
    }
    MapEconomy* economy = context.Get<MapEconomy>();
    if (economy != economy_) {
        economy_ = economy;
        paidInto_.Reset();
        finished_.Reset();
        // These sums are keyed by stations of the old economy. If kept, a new station at a reused
        // address could be charged for payments it never received.
        paidSoFar_.clear();
        if (economy) {
            paidInto_.Connect(context, *economy, economy->slotPaidInto,
                              [this](Station* s) { SlotPaidInto(s); });
            finished_.Connect(context, *economy, economy->slotFinished,
                              [this](Station* s, bool free) { SlotFinished(s, free); });
        }
    }
}

void ReportRecorder::MoneyChanged(const BalanceChange& change) {
    // Gains and debits are kept apart, so income is not reduced by spending: 100 to 150 adds 50 to
    // this second's income, and 150 to 120 adds 30 to the money spent and to the unclaimed debit.
    const int delta = change.after - change.before;
    if (delta > 0) incomeThisSecond_ += delta;
    if (delta < 0) {
        spent_ += -delta;
        unclaimedDebit_ += -delta;
    }
}

// A slot takes its price a little at a time: each payment is the debit just before its news.
void ReportRecorder::SlotPaidInto(Station* station) {
    // News with no debit before it adds nothing and makes no entry.
    if (unclaimedDebit_ == 0) return;
    auto it =
        std::find_if(paidSoFar_.begin(), paidSoFar_.end(), [&](const auto& p) { return p.first == station; });
    if (it == paidSoFar_.end())
        paidSoFar_.emplace_back(station, unclaimedDebit_);
    else
        it->second += unclaimedDebit_;
    // Cleared once claimed, or Frame would log the same money again as a staff upgrade.
    unclaimedDebit_ = 0;
}

void ReportRecorder::SlotFinished(Station* station, bool free) {
    // Payments of 20, 20 and 10 are logged as one price of 50. The news of the last payment has to
    // come before this call, or its money is absent from the price.
    int paid = 0;
    auto it =
        std::find_if(paidSoFar_.begin(), paidSoFar_.end(), [&](const auto& p) { return p.first == station; });
    if (it != paidSoFar_.end()) {
        paid = it->second;
        // Removed so that the station's next level starts again from zero.
        paidSoFar_.erase(it);
    }
    std::string what = station ? StationText(*station, wallet_) : "Build slot";
    // The level the slot just gave: a first build is the station itself.
    if (station && station->upgradeControl && station->upgradeControl->indexCurrentBuff > 0)
        what += ", level " + std::to_string(station->upgradeControl->indexCurrentBuff + 1);
    // A free slot is logged at 0 even if something had been paid into it.
    Log(std::move(what), free ? 0 : paid, free, station);
}

void ReportRecorder::Log(std::string what, int price, bool free, const Station* station) {
    Purchase p;
    // The current frame is not counted yet, so a purchase in the 60th frame is stamped second 0
    // and one in the 61st second 1.
    p.seconds = static_cast<int>(frames_ / 60);
    p.map = world_.store().GetInt(StoreKey::MapCurrent, 0);
    p.what = std::move(what);
    p.price = price;
    p.moneyLeft = wallet_ ? wallet_->GetMoney() : 0;
    p.free = free;
    if (station) p.station = station->transform().Path();
    record_.purchases.push_back(std::move(p));
}

void ReportRecorder::Frame() {
    // Comes first, so a wallet or economy replaced during the tick is followed from here on, and
    // the balance logged below is the current wallet's.
    Connect();
    // Money spent outside every build slot is the staff room's upgrades (bought in one go).
    if (unclaimedDebit_ > 0) {
        // All unclaimed debits of one frame make one row: 100 and 150 spent in the same frame are
        // logged as 250.
        Log("Staff upgrade", unclaimedDebit_, false, nullptr);
        unclaimedDebit_ = 0;
    }
    if (++frames_ % 60 == 0) Second();
}

MapTotals& ReportRecorder::Totals(int map) {
    // A map the run comes back to continues its old row. The reference returned is valid only
    // until another map is added.
    for (MapTotals& t : record_.maps)
        if (t.map == map) return t;
    MapTotals t;
    t.map = map;
    // Called at the end of a second, so one is taken off to get its start: at frame 60 this is 1 -
    // 1 = 0.
    t.firstSecond = static_cast<int>(frames_ / 60) - 1;
    record_.maps.push_back(std::move(t));
    return record_.maps.back();
}

int ReportRecorder::CheapestOffer() const {
    const MapController* map = world_.context().Get<MapController>();
    if (!map) return -1;
    int cheapest = -1;
    for (const Station* l : map->offers.currentUpgradableLocation) {
        const LocationUpgradeControl* control = l ? l->upgradeControl : nullptr;
        const UpgradeLocationSlot* slot = control ? control->upgradeSection : nullptr;
        // Inactive slots, free ones and those with expandZone set do not count as paid offers.
        if (!slot || !slot->gameObject()->activeInHierarchy() || slot->expandZone || slot->isFree) continue;
        if (cheapest < 0 || slot->Price < cheapest) cheapest = slot->Price;
    }
    return cheapest;
}

void ReportRecorder::Second() {
    const int now = static_cast<int>(frames_ / 60);
    const int map = world_.store().GetInt(StoreKey::MapCurrent, 0);
    // The whole second goes to the map that is current at its end.
    MapTotals& totals = Totals(map);
    // A wait does not run on from one map to the next.
    if (map != lastMap_) wait_ = waitBuilding_ = 0;
    lastMap_ = map;
    ++totals.seconds;

    const int money = wallet_ ? wallet_->GetMoney() : 0;
    const int price = CheapestOffer();
    if (price >= 0) ++totals.secondsWithOffer;
    if (price >= 0 && money >= price) {
        ++totals.secondsMoneyAbovePrice;
        wait_ = 0;
        waitBuilding_ = 0;
    } else {
        // Counts the present second too, so the first one gives 1. A second without an offer
        // lengthens wait_ but only pauses waitBuilding_: 5 seconds short of money, 3 with no offer
        // and 2 more short give 10 and 7.
        totals.longestWait = std::max(totals.longestWait, ++wait_);
        // A finished map offers nothing: its idle stretch is not a wait for the next purchase.
        if (price >= 0) totals.longestWaitBuilding = std::max(totals.longestWaitBuilding, ++waitBuilding_);
    }

    // A ring of the last sixty seconds: second 75 overwrites entry 15, which held second 15.
    incomeBySecond_[static_cast<size_t>(now % 60)] = incomeThisSecond_;
    incomeThisSecond_ = 0;

    const CustomerSpawner* spawner = world_.context().Get<CustomerSpawner>();
    // A counter lower than last time means a restart even at the same address. Going from 40 to 3
    // without this reset would add -37 instead of 3.
    if (spawner != spawner_ || (spawner && spawner->customersServed < servedAtSpawner_)) {
        spawner_ = spawner;
        servedAtSpawner_ = turnedAwayAtSpawner_ = leftUnservedAtSpawner_ = 0;
    }
    if (spawner) {
        // Only the growth since the last reading is added, once for the whole run and once for
        // this map.
        servedBefore_ += spawner->customersServed - servedAtSpawner_;
        totals.served += spawner->customersServed - servedAtSpawner_;
        totals.turnedAway += spawner->customersTurnedAway - turnedAwayAtSpawner_;
        totals.leftUnserved += spawner->customersLeftUnserved - leftUnservedAtSpawner_;
        servedAtSpawner_ = spawner->customersServed;
        turnedAwayAtSpawner_ = spawner->customersTurnedAway;
        leftUnservedAtSpawner_ = spawner->customersLeftUnserved;
    }

    int longestQueue = 0;
    if (const TaskGroupController* areas = world_.context().Get<TaskGroupController>())
        for (const StationRegistry* area : areas->locationManagerLists)
            if (area)
                for (const Station* counter : area->ListCashier) {
                    if (!counter) continue;
                    int queued = 0;
                    for (const InputLocation* p : counter->inputLocationsCustomer)
                        if (p) queued += static_cast<int>(p->listBot.size());
                    // One counter's line is the sum over its customer positions; the lines of
                    // different counters are compared, not added.
                    longestQueue = std::max(longestQueue, queued);
                }
    totals.longestQueue = std::max(totals.longestQueue, longestQueue);
    totals.queueSum += longestQueue;

    // The member vector is reused, so its storage is kept from one second to the next.
    CollectStaff(world_, staff_);
    const int staff = static_cast<int>(staff_.size());
    totals.mostStaff = std::max(totals.mostStaff, staff);
    totals.staffAtEnd = staff;

    const int level = world_.store().GetInt(StoreKey::CurrentFundingLevelMap(map), 0);
    // The limits keep a negative or huge stored level from indexing or growing the vector.
    if (level >= 0 && level < 1000) {
        // New entries start at -1 and every open one is then stamped, so skipped levels are filled
        // too: going from level 1 to 3 at second 90 puts 90 in both 2 and 3.
        if (static_cast<int>(totals.fundingLevelAt.size()) <= level)
            totals.fundingLevelAt.resize(static_cast<size_t>(level) + 1, -1);
        for (int& at : totals.fundingLevelAt)
            if (at < 0) at = now;
    }

    record_.seconds = now;
    if (now % kPointEvery == 0) record_.points.push_back(Point(now, map, money, level, longestQueue, staff));
}

ReportPoint ReportRecorder::Point(int now, int map, int money, int level, int longestQueue, int staff) const {
    ReportPoint p;
    p.seconds = now;
    p.map = map;
    p.money = money;
    p.spent = spent_;
    // During the first minute the unused entries are zero, so this is the income so far, not
    // scaled up to a minute.
    p.incomePerMinute = std::accumulate(incomeBySecond_.begin(), incomeBySecond_.end(), 0);
    p.fundingLevel = level;
    p.customersServed = servedBefore_;
    p.longestQueue = longestQueue;
    p.staff = staff;
    p.customersInside = spawner_ ? static_cast<int>(spawner_->ListCustomer.size()) : 0;
    return p;
}

void ReportRecorder::Finish() {
    // A run of 65 seconds has points up to 60 and gains one at 65, while one of 60 gains none. A
    // run too short for a first point stays without points.
    if (!record_.points.empty() && record_.points.back().seconds != record_.seconds) {
        ReportPoint last = record_.points.back();
        // Money, spending and income are current; funding level, queue and staff are carried over
        // from the last point.
        const ReportPoint now = Point(record_.seconds, lastMap_, wallet_ ? wallet_->GetMoney() : 0,
                                      last.fundingLevel, last.longestQueue, last.staff);
        record_.points.push_back(now);
    }
    // Lets a second call rebuild the list instead of doubling it.
    record_.stations.clear();
    if (const TaskGroupController* areas = world_.context().Get<TaskGroupController>())
        for (const StationRegistry* area : areas->locationManagerLists) {
            if (!area) continue;
            for (const Station* l : area->ListedStations()) {
                StationAtEnd e;
                e.what = StationText(*l, wallet_);
                e.area = l->idArea;
                // Without an upgrade control an unlocked station is level 0 and a locked one -1.
                e.level = l->upgradeControl ? l->upgradeControl->indexCurrentBuff : (l->Unlocked ? 0 : -1);
                e.pileMoney = l->locationMoney ? l->locationMoney->CurMoney : -1;
                record_.stations.push_back(std::move(e));
            }
        }
}
