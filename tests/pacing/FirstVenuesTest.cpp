// A fresh save played by the autopilot as an attentive player would: the first
// venue is built up with something affordable every few minutes until nothing is
// left to build, its next-map slot is bought, and the trip to the beach ends with
// a purchase there, all within the first hour.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/World.h"
#include "sim/Autopilot.h"
#include "sim/GameSession.h"
#include "sim/ReportRecorder.h"
#include "support/GameRun.h"
#include "support/TempDir.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kHour = 60 * 60;

bool BoughtOnMap(const RunRecord& record, int map) {
    return std::any_of(record.purchases.begin(), record.purchases.end(),
                       [map](const Purchase& p) { return p.map == map; });
}

const MapTotals* TotalsOf(const RunRecord& record, int map) {
    for (const MapTotals& t : record.maps)
        if (t.map == map) return &t;
    return nullptr;
}

std::string Log(const RunRecord& record) {
    std::string out;
    for (const Purchase& p : record.purchases)
        out += std::to_string(p.seconds) + "s map " + std::to_string(p.map) + " " + p.what + " " +
               std::to_string(p.price) + "\n";
    return out;
}

}  // namespace

TEST(FirstVenues, AFreshSaveBuildsMapZeroWithoutLongWaitsThenReachesMapOneAndBuysThere) {
    testfiles::TempDir dir;
    auto clock = std::make_shared<engine::ManualClock>(engine::DateTime::FromParts(2026, 3, 2, 9, 0, 0));
    std::unique_ptr<GameSession> session = testsupport::NewSession(dir.path(), 1, clock);
    std::string error;
    ASSERT_TRUE(session->Start(error)) << error;
    engine::World& world = session->world();
    Autopilot pilot(world);
    ReportRecorder recorder(world, "seed 1");

    double carried = 0;
    for (long long frame = 0; frame < 60LL * kHour && !BoughtOnMap(recorder.record(), 1); ++frame) {
        pilot.Update(kFrame);
        world.Tick(kFrame);
        ASSERT_FALSE(world.halted());
        carried += kFrame;
        if (carried >= 1.0) {
            clock->Advance(1);
            carried -= 1.0;
        }
        recorder.Frame();
    }
    recorder.Finish();
    const RunRecord& record = recorder.record();

    ASSERT_TRUE(BoughtOnMap(record, 1)) << "within an hour the beach is reached and built on\n"
                                        << Log(record);
    const MapTotals* first = TotalsOf(record, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_LE(first->longestWaitBuilding, 3 * 60)
        << "while map 0 still offered a build, something on offer became affordable within three minutes\n"
        << Log(record);
}
