// The autopilot plays map 0 from a fresh save for twenty simulated minutes,
// as a person would: the venue must grow (funding level 2, a staff robot),
// every customer who came in is served or still inside, and what is stored
// agrees with the dumped world. A second run on the same save folder starts
// exactly where the first stopped.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bots/CustomerSpawner.h"
#include "engine/core/Clock.h"
#include "engine/core/World.h"
#include "engine/render/InputState.h"
#include "engine/store/PreferenceStore.h"
#include "foundation/MapManager.h"
#include "foundation/StoreKey.h"
#include "foundation/StringTable.h"
#include "player/PlayerStatManager.h"
#include "progression/MapController.h"
#include "sim/Autopilot.h"
#include "sim/GameSession.h"
#include "sim/StateDump.h"
#include "support/SessionTest.h"
#include "venues/CleanableFloor.h"

namespace {

class MapZeroAutopilot : public testsupport::SessionTest {
  protected:
    // A run of the game on the test's save folder (again, after a restart).
    void Start() {
        StartSession(5);
        WaitForMap(Stored(StoreKey::MapCurrent));
    }
    using SessionTest::Play;
    void Play(float seconds) {
        Autopilot pilot(session_->world());
        Play(pilot, seconds);
    }
    static std::map<std::string, int> Levels(const engine::Json& dump) {
        std::map<std::string, int> out;
        for (const auto& s : dump["stations"]) out[s["path"].get<std::string>()] = s["level"].get<int>();
        return out;
    }
};

TEST_F(MapZeroAutopilot, TwentyMinutesGrowTheVenueAndTheNextRunContinuesIt) {
    Start();
    Play(20 * 60);

    const engine::Json dump = DumpWorldState(session_->world(), 20 * 60);
    EXPECT_GE(Stored(StoreKey::CurrentFundingLevelMap(0)), 2) << dump["maps"].dump();
    int staff = 0;
    for (const auto& r : dump["robots"]) staff += r["kind"] == "staff";
    EXPECT_GE(staff, 1) << "a staff robot was hired; stations: " << dump["stations"].dump();

    const CustomerSpawner* game = session_->world().context().Get<CustomerSpawner>();
    ASSERT_NE(game, nullptr);
    EXPECT_GT(game->customersServed, 20);
    EXPECT_EQ(game->customersLeftUnserved, 0);
    EXPECT_EQ(game->customersEntered, game->customersLeftServed + static_cast<int>(game->ListCustomer.size()))
        << "every customer who came in left served or is still inside";

    // The dump reads the world; the store holds the save. They must agree.
    EXPECT_EQ(dump["money"].get<int>(), Stored(StoreKey::SavedMoney));
    ASSERT_FALSE(dump["maps"].empty());
    EXPECT_EQ(dump["maps"][0]["fundingLevel"].get<int>(),
              session_->world().context().Get<MapController>()->funding.currentFundingLevel);
    EXPECT_EQ(dump["maps"][0]["fundingAmount"].get<int>(),
              session_->world().context().Get<MapController>()->funding.currentFundingAmount);

    // A new run on the same folder: same balance, same funding, every station rebuilt to its level.
    const int money = Stored(StoreKey::SavedMoney);
    const auto levels = Levels(dump);
    session_->Flush();
    Start();
    const engine::Json again = DumpWorldState(session_->world(), 0);
    EXPECT_EQ(again["money"].get<int>(), money);
    EXPECT_EQ(again["maps"][0]["fundingLevel"], dump["maps"][0]["fundingLevel"]);
    EXPECT_EQ(again["maps"][0]["fundingAmount"], dump["maps"][0]["fundingAmount"]);
    EXPECT_EQ(Levels(again), levels);
}

// A fresh start: the hints of the first loop come up where the play reaches
// them, and a newcomer doing the chores finishes each; the settings looked at
// once stay as they were.
TEST_F(MapZeroAutopilot, AFreshStartFinishesEveryHintOfTheFirstLoop) {
    Start();
    Play(12 * 60);
    for (const char* flag :
         {"TutIngredient", "TutDeliver", "TutCleanTable", "TutThrowTrash", "TutBotUpgrade"})
        EXPECT_EQ(Stored(flag), 1) << flag;
    EXPECT_EQ(Stored("TutBuild_0") + Stored("TutBuild_10") + Stored("TutBuild_11") > 0, true)
        << "a build hint was followed";
    for (std::string_view key :
         {StoreKey::SoundOn, StoreKey::MusicOn, StoreKey::VibrationOn, StoreKey::NotifyOn})
        EXPECT_EQ(session_->world().store().GetInt(key, -1), -1) << key << ": the settings were left alone";
}

// Whatever a player can do the autopilot does: on its look at the settings it
// tries another finished language and goes back to its own.
TEST_F(MapZeroAutopilot, OnItsLookAtTheSettingsItTriesAnotherLanguageAndGoesBack) {
    Start();
    StringTable& strings = StringTable::Of(session_->world());
    std::vector<std::string> chosen;
    strings.languageChanged.Connect([&chosen, &strings] { chosen.push_back(strings.language().code); });
    Play(3 * 60);
    EXPECT_EQ(chosen, (std::vector<std::string>{"fr", "en"}));
    EXPECT_EQ(session_->world().store().GetString(StoreKey::Language), "en");
}

// The map reloads under the autopilot's feet (every slot bought at once, as
// the developer panel does): it forgets the old stations and plays on.
TEST_F(MapZeroAutopilot, PlaysOnAcrossAMapReload) {
    Start();
    Autopilot pilot(session_->world());
    Play(pilot, 90);
    MapController* before = session_->world().context().Get<MapController>();
    before->offers.UpgradeFull(false);
    for (int f = 0; f < 60 * 20 && session_->world().context().Get<MapController>() == before; ++f)
        Play(pilot, kFrame);
    ASSERT_NE(session_->world().context().Get<MapController>(), before) << "the map reloaded";
    Play(pilot, 120);
    const CustomerSpawner* game = session_->world().context().Get<CustomerSpawner>();
    ASSERT_NE(game, nullptr);
    EXPECT_GT(game->customersServed, 0) << "customers are served on the rebuilt map";
}

// Map 0 from a fresh save for up to an hour, until its next-map slot is bought
// (the autopilot then leaves for the next venue): the floor gets dirty every few
// minutes, the autopilot cleans it by hand until it buys the robot and then sends
// that, so the meter is seldom full; the stored meter is what the next run starts from.
TEST_F(MapZeroAutopilot, MapZerosFirstHourKeepsTheFloorBelowFullMostOfTheTimeAndItsDirtSurvivesARestart) {
    Start();
    Autopilot pilot(session_->world());
    engine::Context& context = session_->world().context();
    int full = 0, dirty = 0, cleanings = 0, seconds = 0;
    bool robotOut = false, wasDirty = false;
    auto nextMapOpen = [&context] {
        return context.Get<MapManager>() && context.Get<MapManager>()->MapUnlockMax > 0;
    };
    for (; seconds < 60 * 60 && !nextMapOpen(); ++seconds) {
        for (int f = 0; f < 60 && !nextMapOpen(); ++f) {
            pilot.Update(kFrame);
            Tick();
        }
        const CleanableFloor* floor = context.Get<CleanableFloor>();
        ASSERT_NE(floor, nullptr);
        full += floor->CheckFullDirty();
        dirty += floor->dirtMeter > 0;
        // A clean-up: the meter was over half and came down under a quarter, by hand or robot.
        if (floor->dirtMeter > floor->maxDirtMeter / 2) {
            wasDirty = true;
        } else if (wasDirty && floor->dirtMeter < floor->maxDirtMeter / 4) {
            ++cleanings;
            wasDirty = false;
        }
        robotOut =
            robotOut || (context.Get<PlayerStatManager>() && context.Get<PlayerStatManager>()->cleanBotOut);
    }
    session_->world().input() = engine::InputState{};
    ASSERT_GE(seconds, 20 * 60) << "map 0 is played for a good while first";
    EXPECT_GT(dirty, seconds / 6) << "the floor gets dirty";
    EXPECT_GE(cleanings, 2) << "a chore that comes back";
    EXPECT_LT(full, seconds / 10) << "full for less than a tenth of the time";
    EXPECT_TRUE(robotOut) << "the robot was bought and sent out";

    const int stored = Stored(StoreKey::FloorDirt(0));
    EXPECT_EQ(stored, static_cast<int>(context.Get<CleanableFloor>()->dirtMeter));
    session_->Flush();
    Start();
    const CleanableFloor* again = session_->world().context().Get<CleanableFloor>();
    ASSERT_NE(again, nullptr);
    EXPECT_NEAR(again->dirtMeter, static_cast<float>(stored), 2.5f) << "half a second of growth at most";
}

}  // namespace
