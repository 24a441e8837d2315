// Map 0's drive-thru under the autopilot from a fresh save: the autopilot buys
// the lane and the window when they are offered, cars queue, take packed boxes
// and pay into the window's pile, the autopilot and the staff stock the window,
// and never more cars are out than the road allows.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bots/BotTask.h"
#include "bots/StaffController.h"
#include "engine/core/Clock.h"
#include "engine/core/World.h"
#include "foundation/MapManager.h"
#include "progression/MapController.h"
#include "sim/Autopilot.h"
#include "sim/GameSession.h"
#include "sim/StateDump.h"
#include "stations/MoneyPile.h"
#include "support/GameRun.h"
#include "support/TempDir.h"
#include "venues/DriveThruStation.h"
#include "venues/RoadController.h"

namespace drivethruautopilot {

constexpr float kStep = 1.0f / 60.0f;

// Starts a session with a fixed seed and clock on an empty directory, so the run begins from a
// fresh save and doesn't depend on the time of day.
class DriveThruAutopilot : public testing::Test {
  protected:
    void SetUp() override {
        dir_ = testfiles::NewTempDir();
        clock_ = std::make_shared<engine::ManualClock>(engine::DateTime::FromParts(2026, 3, 2, 9, 0, 0));
        session_ = testsupport::NewSession(dir_, 5, clock_);
        std::string error;
        ASSERT_TRUE(session_->Start(error)) << error;
        // The map appears some frames after the start. The wait is capped at 20 simulated seconds,
        // so a map that never loads fails the assertion below instead of hanging.
        for (int f = 0; f < 60 * 20 && !session_->world().context().Get<MapController>(); ++f) Tick();
        ASSERT_NE(session_->world().context().Get<MapController>(), nullptr);
    }
    void TearDown() override {
        // The session goes first, as it works on the directory removed next.
        session_.reset();
        std::filesystem::remove_all(dir_);
    }
    void Tick() {
        session_->world().Tick(kStep);
        carried_ += kStep;
        if (carried_ >= 1) {
            // The clock moves in whole seconds while frames are a sixtieth. Subtracting one,
            // rather than setting zero, keeps the remainder, so rounding doesn't add up over a
            // long run.
            clock_->Advance(1);
            carried_ -= 1;
        }
    }
    template <class T>
    T* Get() {
        return session_->world().context().Get<T>();
    }

    std::filesystem::path dir_;
    std::shared_ptr<engine::ManualClock> clock_;
    std::unique_ptr<GameSession> session_;
    float carried_ = 0;
};

TEST_F(DriveThruAutopilot, IsBoughtStockedAndPaidIntoWithinHalfAnHour) {
    Autopilot pilot(session_->world());
    int stockingFrames = 0, staffStockingFrames = 0, payments = 0, mostCars = 0, maxAllowed = 0;
    int lastPile = 0;
    // Until the next venue opens: from then on the autopilot is on its way there.
    auto nextMapOpen = [this] { return Get<MapManager>() && Get<MapManager>()->MapUnlockMax > 0; };
    // At 60 frames a second this is 108,000 frames, or 30 simulated minutes, unless the next map
    // opens sooner.
    for (long f = 0; f < 30L * 60 * 60 && !nextMapOpen(); ++f) {
        pilot.Update(kStep);
        Tick();
        // The comparison adds one or nothing, so this counts frames spent on the chore, not
        // deliveries.
        stockingFrames += pilot.chore() == Autopilot::Chore::StockDriveThru;
        engine::Object* o = session_->world().Find("DriveThru");
        // Looked up anew each frame, and frames without a window are skipped.
        DriveThruStation* window = o ? o->GetComponent<DriveThruStation>() : nullptr;
        if (!window) continue;
        if (RoadController* road = session_->world().Find("Road")->GetComponent<RoadController>()) {
            mostCars = std::max(mostCars, static_cast<int>(road->cars.size()));
            maxAllowed = road->MaxCarCount;
        }
        const int pile = window->locationMoney ? window->locationMoney->CurMoney : 0;
        // Counts the frames in which the pile grew. Collecting the money lowers it and is not
        // counted: 0, 12, 12, 0, 12 makes two payments. Two cars paying within one frame would
        // count as one.
        payments += pile > lastPile;
        lastPile = pile;
        // Gathered afresh each frame, so staff hired during the run are included.
        std::vector<StaffController*> staff;
        CollectStaff(session_->world(), staff);
        for (StaffController* s : staff)
            staffStockingFrames +=
                s->CurTask && s->CurTask->source == window && s->CurTask->taskType == TaskType::Deliver;
    }
    const engine::Json dump = DumpWorldState(session_->world(), 30 * 60);
    engine::Object* o = session_->world().Find("DriveThru");
    ASSERT_NE(o, nullptr);
    // On failure the message holds every station's state, which shows how far the building got.
    EXPECT_TRUE(o->GetComponent<DriveThruStation>()->Unlocked) << dump["stations"].dump();
    EXPECT_GT(payments, 3) << "cars paid for their boxes";
    EXPECT_GT(stockingFrames, 0) << "the autopilot brought food to the window";
    EXPECT_GT(staffStockingFrames, 0) << "a staff robot stocked the window";
    EXPECT_LE(mostCars, maxAllowed);
    // Without this the limit above would also hold on a road that stayed empty.
    EXPECT_GT(mostCars, 1) << "cars queued";
    ASSERT_TRUE(dump.contains("cars"));
    ASSERT_TRUE(dump.contains("driveThrus"));
    ASSERT_EQ(dump["driveThrus"].size(), 1u);
    EXPECT_TRUE(dump["driveThrus"][0].contains("stock"));
    EXPECT_TRUE(dump["driveThrus"][0].contains("pileMoney"));
}

}  // namespace drivethruautopilot
