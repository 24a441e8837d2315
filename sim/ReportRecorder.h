#pragma once
// What one headless run did, gathered for the designer's report while it
// plays: the wallet's changes and the build slots' news as they happen, the
// rest (money, funding, queues, staff, customers) read once per simulated
// second. Nothing is allocated per frame; a six-hour run keeps a point every
// ten seconds and one row per purchase.
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "foundation/ContextConnection.h"

namespace engine {
class World;
}
struct BalanceChange;
class Station;
class MapEconomy;
class Wallet;
class CustomerSpawner;
class StaffController;

// The run's state every ten simulated seconds.
struct ReportPoint {
    int seconds = 0;
    int map = 0;
    int money = 0;
    long long spent = 0;      // money spent since the run began
    int incomePerMinute = 0;  // money earned in the last simulated minute
    int fundingLevel = 0;
    int customersServed = 0;  // since the run began, every map together
    int longestQueue = 0;     // customers in the longest counter line
    int staff = 0;
    int customersInside = 0;
    friend bool operator==(const ReportPoint&, const ReportPoint&) = default;
};

struct Purchase {
    int seconds = 0;
    int map = 0;
    std::string what;  // in plain English, as a designer names it
    int price = 0;     // money paid for it in this run; 0 for one taken free for an advert
    int moneyLeft = 0;
    bool free = false;
    std::string station;  // the station's scene path, for finding it in the map
    friend bool operator==(const Purchase&, const Purchase&) = default;
};

// One map's totals over the seconds the run spent on it.
struct MapTotals {
    int map = 0;
    int firstSecond = 0;
    int seconds = 0;
    int secondsWithOffer = 0;        // a paid build slot was on offer
    int secondsMoneyAbovePrice = 0;  // ... and the balance covered the cheapest
    int longestWait = 0;             // the longest stretch with nothing on offer affordable
    int longestWaitBuilding = 0;     // ... counted only while some paid slot is on offer
    int longestQueue = 0;
    long long queueSum = 0;  // summed per second, for the mean
    int turnedAway = 0;
    int leftUnserved = 0;
    int served = 0;
    int mostStaff = 0;
    int staffAtEnd = 0;
    std::vector<int> fundingLevelAt;  // [level] = second it was first reached, -1 while not
    friend bool operator==(const MapTotals&, const MapTotals&) = default;
};

// A station as the run left it.
struct StationAtEnd {
    std::string what;
    int area = 0;
    int level = -1;      // -1 while not built
    int pileMoney = -1;  // -1 for a station without a money pile
    friend bool operator==(const StationAtEnd&, const StationAtEnd&) = default;
};

struct RunRecord {
    std::string label;  // "seed 3"
    int seconds = 0;
    std::vector<ReportPoint> points;
    std::vector<Purchase> purchases;
    std::vector<MapTotals> maps;
    std::vector<StationAtEnd> stations;
    friend bool operator==(const RunRecord&, const RunRecord&) = default;
};

// A station as the report names it: "Kitchen: Fried Chicken", "Staff room" ...
// (`wallet` names the goods; without one a kitchen is just a kitchen).
std::string StationText(const Station& station, const Wallet* wallet);

class ReportRecorder {
  public:
    ReportRecorder(engine::World& world, std::string label);
    ReportRecorder(const ReportRecorder&) = delete;
    ReportRecorder& operator=(const ReportRecorder&) = delete;

    // After each World::Tick of 1/60 s.
    void Frame();
    // At the end of the run: the last point and the stations as they are left.
    void Finish();
    const RunRecord& record() const { return record_; }

  private:
    void Connect();
    void MoneyChanged(const BalanceChange& change);
    void SlotPaidInto(Station* station);
    void SlotFinished(Station* station, bool free);
    void Log(std::string what, int price, bool free, const Station* station);
    void Second();
    ReportPoint Point(int now, int map, int money, int level, int longestQueue, int staff) const;
    MapTotals& Totals(int map);
    int CheapestOffer() const;  // the cheapest paid build slot on offer, -1 when none

    engine::World& world_;
    RunRecord record_;
    long long frames_ = 0;

    ContextConnection<Wallet, const BalanceChange&> money_;
    const Wallet* wallet_ = nullptr;
    ContextConnection<MapEconomy, Station*> paidInto_;
    ContextConnection<MapEconomy, Station*, bool> finished_;
    const MapEconomy* economy_ = nullptr;

    long long spent_ = 0;
    int unclaimedDebit_ = 0;  // spent this frame and not (yet) paid into a slot
    std::vector<std::pair<const Station*, int>> paidSoFar_;  // slot payments not yet complete
    std::array<int, 60> incomeBySecond_{};
    int incomeThisSecond_ = 0;

    // The spawner's counters restart with each map: carried over here.
    const CustomerSpawner* spawner_ = nullptr;
    int servedBefore_ = 0, servedAtSpawner_ = 0;
    int turnedAwayAtSpawner_ = 0, leftUnservedAtSpawner_ = 0;
    int wait_ = 0;          // seconds since something on offer was affordable
    int waitBuilding_ = 0;  // the same, while some paid slot is on offer
    int lastMap_ = -1;
    std::vector<StaffController*> staff_;  // scratch
};
