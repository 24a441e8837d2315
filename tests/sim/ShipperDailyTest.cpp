// The shipper and the daily tasks in a running game on map 0: a courier's
// order is drawn from what the map cooks, the camera shows the first courier
// only, a completed order is stored before its popup is claimed (a kill or Back
// loses nothing, a late advert adds nothing), a daily goal pays once however
// fast its popup is closed and reopened, and the day resets once whichever way
// the clock jumps.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/platform/Ads.h"
#include "engine/platform/Services.h"
#include "engine/render/InputState.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDriver.h"
#include "foundation/SceneController.h"
#include "foundation/StoreKey.h"
#include "foundation/TaskProgress.h"
#include "foundation/UiRequests.h"
#include "foundation/Wallet.h"
#include "player/CameraFollow.h"
#include "progression/DailyTaskController.h"
#include "progression/MapController.h"
#include "progression/ShipperStation.h"
#include "sim/GameSession.h"
#include "stations/PrefabRegistry.h"
#include "support/GameRun.h"
#include "support/TempDir.h"
#include "ui/PopUpCompleteShipping.h"
#include "ui/PopUpDailyTask.h"
#include "ui/PopUpShipper.h"
#include "ui/UIController.h"

namespace {

// One frame of simulated time, so a loop bounded by 60 * N frames waits at most N seconds.
constexpr float kShipperFrame = 1.0f / 60.0f;

// Adverts the test ends by hand: the reward is kept until the test says the advert was watched.
class HeldAds final : public engine::Ads {
  public:
    engine::Action reward;
    // Reports ready at once, inside the call, so no test has to wait for an advert to load.
    void Initialize(const engine::AdsConfig&, engine::Action done) override {
        if (done) done();
    }
    void Load(LoadCallback done) override {
        if (done) done(true);
    }
    bool IsReady() const override { return true; }
    // Keeps the reward callback alone. The other two are dropped, so the game hears nothing more
    // about this advert until Watched runs.
    void Show(std::string_view, engine::Action onReward, engine::Action, engine::Action) override {
        reward = std::move(onReward);
    }
    void Watched() {
        // Moved to a local first, so a new Show made from inside the callback can store its own
        // reward without replacing the one that is running.
        engine::Action r = std::move(reward);
        if (r) r();
    }
};

// The folder, the clock and the adverts belong to the fixture and not to the session, so calling
// Start again within a test acts as a restart on the same save at the same time of day.
class ShipperDaily : public testing::Test {
  protected:
    void SetUp() override {
        dir_ = testfiles::NewTempDir();
        clock_ = std::make_shared<engine::ManualClock>(kMorning);
    }
    void TearDown() override {
        // The session goes first, because it works on files in the folder that is deleted next.
        session_.reset();
        std::filesystem::remove_all(dir_);
    }

    // A run of the game on the test's save; map 0 at funding level 3 (the shipper and daily tasks open).
    void Start() {
        // The old session must be gone before the new one starts, since a second game on a folder
        // in use is refused.
        session_.reset();
        session_ = testsupport::NewSession(dir_, 11, clock_);
        std::string error;
        ASSERT_TRUE(session_->Start(error)) << error;
        // Set again on each Start, because the services belong to the world of the new session.
        World().services().SetAds(ads_);
        World().store().SetInt(StoreKey::CurrentFundingLevelMap(0), 3);  // read when the map loads
        // Gives the map up to 20 simulated seconds. If it does not load, the loop just ends and
        // the check below reports it.
        for (int f = 0; f < 60 * 20 && !Get<MapController>(); ++f) Tick();
        ASSERT_NE(Get<ShipperStation>(), nullptr) << "map 0 has the shipper's stand";
        // Play starts once the loading screen is down.
        engine::Object* loading = Get<SceneController>()->loadingScreen;
        for (int f = 0; f < 60 * 10 && loading->activeInHierarchy(); ++f) Tick();
        Tick(30);
    }
    engine::World& World() { return session_->world(); }
    template <class T>
    T* Get() {
        return World().context().Get<T>();
    }
    // Frames do not move clock_, so the date stays where the test put it and a day changes only
    // when a test calls Set.
    void Tick(int frames = 1) {
        for (int f = 0; f < frames; ++f) World().Tick(kShipperFrame);
    }
    // Skips the cool-down and waits for the courier's order.
    void OrderNow() {
        ShipperStation* s = Get<ShipperStation>();
        s->countTimeShipper = 0;
        // Zeroing the cool-down only sends for the courier, who still needs time to arrive, so
        // this waits up to 30 seconds for the order to open.
        for (int f = 0; f < 60 * 30 && !s->OrderOpen(); ++f) Tick();
        ASSERT_TRUE(s->OrderOpen()) << "the courier came and ordered";
    }
    // Lets the order run out and the courier walk off.
    void Expire() {
        ShipperStation* s = Get<ShipperStation>();
        // Half a frame is less than one Tick takes off, so the order runs out on the next frame by
        // the normal countdown.
        s->timeLeft = kShipperFrame / 2;
        for (int f = 0; f < 60 * 30 && s->phase() != ShipperStation::Phase::Absent; ++f) Tick();
        ASSERT_EQ(s->phase(), ShipperStation::Phase::Absent);
    }
    // Hands the stand every item the order asks for, as the player's put-down does.
    void Deliver() {
        ShipperStation* s = Get<ShipperStation>();
        PrefabRegistry* templates = Get<PrefabRegistry>();
        // A copy, so the loop keeps the counts as ordered even if AddItem changes the stand's own
        // list.
        const auto lines = s->listPickUp;
        for (const ShipperOrderLine& line : lines)
            for (int k = 0; k < line.count; ++k) {
                engine::Object* o = templates->GetItem(line.food);
                ASSERT_NE(o, nullptr);
                // Checked before each single item: the stand must still want this food until the
                // last piece of the line is in.
                ASSERT_TRUE(s->IsRefillable(line.food));
                s->AddItem(o->GetComponent<Item>());
            }
        // Callers look at the completion popup right after this, so the frame it needs is run
        // here.
        Tick();
    }
    // Whether the camera flies to the courier within the next two seconds.
    bool CameraVisitsCourier() {
        const engine::Transform* courier = &Get<ShipperStation>()->courier->transform;
        bool visited = false;
        // Runs all 120 frames even after a hit, and visited latches, so a short visit counts
        // although the camera has left again by the end.
        for (int f = 0; f < 120; ++f) {
            Tick();
            visited = visited || Get<CameraFollow>()->CameraFollowObj == courier;
        }
        return visited;
    }
    int StoredInt(std::string_view key) { return World().store().GetInt(key, 0); }
    UIController* Hud() { return Get<UIController>(); }

    // Ten in the morning on 2 March, so the next daily reset is due at midnight on 3 March, 14
    // hours away.
    static inline const engine::DateTime kMorning = engine::DateTime::FromParts(2026, 3, 2, 10, 0, 0);
    std::filesystem::path dir_;
    std::shared_ptr<engine::ManualClock> clock_;
    std::shared_ptr<HeldAds> ads_ = std::make_shared<HeldAds>();
    std::unique_ptr<GameSession> session_;
};

// ---- the shipper

TEST_F(ShipperDaily, AnOrderAsksEachCookedFoodOnceWithCountsBelowTheRowsMaximum) {
    Start();
    MapController* map = Get<MapController>();
    // One row replaces the whole table, so each round draws under the same limits: a count of 2, 3
    // or 4, with 5 left out.
    map->shipperData.shipperFundingData = {ShipperFundingData{99, 5, 2, 5, 0, 0}};
    // The count is drawn anew for each order, so several rounds give a wrong upper bound a chance
    // to show.
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        OrderNow();
        const auto& lines = Get<ShipperStation>()->listPickUp;
        ASSERT_EQ(lines.size(), 1u) << "map 0 cooks only fried chicken at the start";
        EXPECT_EQ(lines[0].food, EItemId::FriedChicken);
        EXPECT_GE(lines[0].count, 2);
        EXPECT_LT(lines[0].count, 5) << "the row's maximum is never asked";
        Expire();
    }
}

TEST_F(ShipperDaily, TheCameraShowsTheFirstCourierEverAndNoOther) {
    Start();
    ASSERT_FALSE(World().store().GetBool(StoreKey::ShowCamShipper, false));
    OrderNow();
    EXPECT_TRUE(CameraVisitsCourier()) << "the first courier is shown";
    EXPECT_TRUE(World().store().GetBool(StoreKey::ShowCamShipper, false));
    Expire();
    CameraFollow* cam = Get<CameraFollow>();
    // Waits for the first tour to finish. A camera still on its way back from the first courier
    // would be taken for a visit to the second.
    for (int f = 0; f < 60 * 30 && (cam->GetQueueRunning() || cam->CameraFollowObj != cam->PlayerFollow); ++f)
        Tick();
    OrderNow();
    EXPECT_FALSE(CameraVisitsCourier()) << "later couriers are not";
    Expire();
    // The same folder is opened again, so the stored flag, and not memory, has to hold the camera
    // back.
    Start();  // nor after a restart
    OrderNow();
    EXPECT_FALSE(CameraVisitsCourier());
}

TEST_F(ShipperDaily, TheOrderPopupOpensOnlyOnAnOpenOrder) {
    Start();
    UiRequests* requests = Get<UiRequests>();
    PopUpShipper* popup = Hud()->popups.popupShipper;
    ShipperStation* s = Get<ShipperStation>();
    // An order popup needs both a stand and an open order. The three requests try a stand without
    // an order, an order without a stand, and then both together.
    requests->OpenPopup({PopupId::Shipper, s});
    Tick();
    EXPECT_FALSE(popup->IsOpen()) << "no courier, no order";
    OrderNow();
    requests->OpenPopup({PopupId::Shipper, nullptr});
    Tick();
    EXPECT_FALSE(popup->IsOpen()) << "asked by no stand";
    requests->OpenPopup({PopupId::Shipper, s});
    Tick();
    EXPECT_TRUE(popup->IsOpen());
    // The HUD's order timer counts the same time down.
    ASSERT_NE(Hud()->ShipperRemainText, nullptr);
    EXPECT_TRUE(Hud()->ShipperRemainText->gameObject()->activeInHierarchy());
    // Compares the two texts with each other and not with a fixed time, so the check holds however
    // long the courier took to arrive.
    EXPECT_EQ(Hud()->ShipperRemainText->text, popup->countDownText->text);
    requests->ClosePopup(PopupId::Shipper, s);
    Tick();
    EXPECT_FALSE(popup->IsOpen());
}

TEST_F(ShipperDaily, ACompletedOrderIsStoredBeforeItsPopupIsClaimedSoAKillLosesNothing) {
    Start();
    OrderNow();
    const int money = Get<Wallet>()->GetMoney(), gems = Get<Wallet>()->GetGem();
    Deliver();
    // Copied by value, because the restart below destroys the station that holds it.
    const ShipperReward paid = Get<ShipperStation>()->reward;
    ASSERT_GT(paid.money, 0);
    ASSERT_TRUE(Hud()->popups.popupCompleteShipping->IsOpen());
    EXPECT_EQ(StoredInt(StoreKey::TaskStat(static_cast<int>(DailyTaskType::Shipper))), 1);
    // The popup is still unclaimed here, yet the store already holds the old balance plus the pay.
    // The claim is therefore not what saves the reward.
    EXPECT_EQ(StoredInt(StoreKey::SavedMoney), money + paid.money) << "stored while the popup shows";
    EXPECT_EQ(StoredInt(StoreKey::SavedGem), gems + paid.gems);

    // Nothing is claimed or flushed before the restart, so the new session has just what the
    // completed order stored by itself.
    Start();  // the game was killed with the popup open
    EXPECT_EQ(Get<Wallet>()->GetMoney(), money + paid.money);
    EXPECT_EQ(Get<Wallet>()->GetGem(), gems + paid.gems);
    EXPECT_FALSE(Hud()->popups.popupCompleteShipping->IsOpen()) << "nothing is left to claim twice";
}

TEST_F(ShipperDaily, BackClaimsThePlainRewardAndALateAdvertAddsNothing) {
    struct Case {
        const char* name;
        bool watchBeforeClosing;
        int times;  // the reward paid, in plain rewards
    };
    // With a plain reward of 40, an advert watched while the popup is open pays 80 in all, and one
    // that ends after Back pays 40.
    const Case cases[] = {{"watched while open", true, 2}, {"watched after Back", false, 1}};
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OrderNow();
        // Read anew for each case, since the first case's reward is already in the wallet when the
        // second begins.
        const int money = Get<Wallet>()->GetMoney();
        Deliver();
        PopUpCompleteShipping* popup = Hud()->popups.popupCompleteShipping;
        ASSERT_TRUE(popup->IsOpen());
        const int plain = Get<ShipperStation>()->reward.money;
        // Starts the advert, which HeldAds holds open, so the doubling waits for Watched.
        popup->ClaimX2Reward();
        if (c.watchBeforeClosing) ads_->Watched();
        // Back is pressed only if the popup is still open, as the watched advert may already have
        // closed it.
        World().input().backPressed = popup->IsOpen();
        Tick();
        EXPECT_FALSE(popup->IsOpen());
        // In the second case this is the late advert: its reward callback arrives after Back has
        // claimed the plain reward and must not pay again.
        ads_->Watched();
        // Two seconds for the flying money to land, so that the wallet and the store can be
        // compared with the final sum.
        Tick(120);
        EXPECT_EQ(Get<Wallet>()->GetMoney(), money + c.times * plain);
        EXPECT_EQ(StoredInt(StoreKey::SavedMoney), money + c.times * plain);
        EXPECT_EQ(Get<Wallet>()->MoneyInFlight(), 0) << "the claim landed";
        // Waits until the courier has gone, so the next case starts from an empty stand.
        Expire();
    }
}

// ---- the daily tasks

TEST_F(ShipperDaily, ADailyGoalPaysOnceHoweverFastItsPopupIsClosedAndReopened) {
    Start();
    DailyTaskController* tasks = Get<DailyTaskController>();
    const int shipperGoal = static_cast<int>(DailyTaskType::Shipper);
    Get<TaskProgress>()->Report(DailyTaskType::Shipper, 1);
    ASSERT_TRUE(tasks->IsReached(shipperGoal));
    const int tokens = Get<Wallet>()->TalentToken();
    const int reward = tasks->tasks.taskData[static_cast<size_t>(shipperGoal)].TokenReward;

    auto* popup = dynamic_cast<PopUpDailyTask*>(Hud()->popups.popUpDailyTasks);
    ASSERT_NE(popup, nullptr);
    std::string why;
    ASSERT_TRUE(engine::UiDriver::Click(World(), Hud()->featureButtons.buttonDailyTask, &why)) << why;
    Tick();
    ASSERT_TRUE(popup->IsOpen());
    DailyTaskItem* row = nullptr;
    // The row is found by its quest id, so the test does not depend on the order in which the
    // popup lists the goals.
    for (DailyTaskItem* r : popup->listItem)
        if (r->QuestId == shipperGoal) row = r;
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(engine::UiDriver::Click(World(), row->btnClaim->gameObject()));
    // The claim is stored at the tap, before the tokens land. That mark is what a second tap
    // during the flight has to run into.
    EXPECT_TRUE(World().store().GetBool(StoreKey::ClaimQuest(shipperGoal), false)) << "stored at the tap";
    // Closed and reopened while the tokens fly, and tapped again.
    popup->HideEndTask();
    popup->Show();
    // Calls the handler directly and not through UiDriver, so the second tap reaches the claim
    // code whatever state the button is in.
    row->OnClickClaim();
    popup->HideEndTask();
    popup->Show();
    Tick(120);
    // Two taps and two reopenings must still add the reward exactly once, in the wallet and in the
    // store.
    EXPECT_EQ(Get<Wallet>()->TalentToken(), tokens + reward);
    EXPECT_EQ(StoredInt(StoreKey::SavedTokenTalent), tokens + reward);
    EXPECT_FALSE(row->btnClaim->gameObject()->activeSelf()) << "the row shows the goal claimed";
}

TEST_F(ShipperDaily, AResetDuringTheFlightLeavesTheNewDaysGoalUnclaimed) {
    Start();
    DailyTaskController* tasks = Get<DailyTaskController>();
    const int goal = static_cast<int>(DailyTaskType::Shipper);
    Get<TaskProgress>()->Report(DailyTaskType::Shipper, 1);
    const int tokens = Get<Wallet>()->TalentToken();
    ASSERT_TRUE(tasks->ClaimGoal(goal));
    // Midnight passes before any frame has run since the claim, so the reset comes while the
    // tokens are still on their way.
    clock_->Set(engine::DateTime::FromParts(2026, 3, 3, 0, 0, 1));
    Tick(120);
    // The landing must not mark the goal claimed after the reset, or the new day's reward would be
    // lost to the player.
    EXPECT_FALSE(tasks->IsClaimed(goal));
    EXPECT_EQ(tasks->Progress(goal), 0);
    // The reset does not take back what was earned the day before: the tokens still arrive in
    // full.
    EXPECT_EQ(Get<Wallet>()->TalentToken(),
              tokens + tasks->tasks.taskData[static_cast<size_t>(goal)].TokenReward);
}

TEST_F(ShipperDaily, TheDayResetsOnceOnAJumpForwardAndAClockMovedBackIsNotLockedOut) {
    Start();
    DailyTaskController* tasks = Get<DailyTaskController>();
    const int goal = static_cast<int>(DailyTaskType::ClearTrash);
    // The stored date is the next midnight, written month first: started on 2 March, the day
    // resets on 3 March.
    EXPECT_EQ(World().store().GetString(StoreKey::DailyTaskResetDate, ""), "03/03/2026 00:00:00");
    Get<TaskProgress>()->Report(DailyTaskType::ClearTrash, 3);

    clock_->Set(engine::DateTime::FromParts(2026, 3, 5, 9, 0, 0));  // three days on
    Tick();
    EXPECT_EQ(tasks->Progress(goal), 0) << "the jump reset the day";
    // The next reset is counted from the new date and not from the old one: 5 March at nine gives
    // midnight on 6 March, although several midnights were skipped.
    EXPECT_EQ(World().store().GetString(StoreKey::DailyTaskResetDate, ""), "03/06/2026 00:00:00");
    Get<TaskProgress>()->Report(DailyTaskType::ClearTrash, 2);
    // A second of further frames: if each skipped day brought its own reset, the 2 just reported
    // would be wiped here.
    Tick(60);
    EXPECT_EQ(tasks->Progress(goal), 2) << "once";

    clock_->Set(kMorning);  // moved back: the stored reset is days away
    Tick();
    // Left at 6 March, the stored reset would keep the player waiting for more than three days, so
    // it is pulled back to the next midnight of the earlier clock.
    EXPECT_EQ(World().store().GetString(StoreKey::DailyTaskResetDate, ""), "03/03/2026 00:00:00");
    EXPECT_EQ(tasks->Progress(goal), 2) << "moving the clock back resets nothing";
    // From ten in the morning to midnight is 14 hours, or 50400 seconds, well within the one-day
    // limit of 86400.
    EXPECT_LE(tasks->timeLeftTillReset, 24 * 3600);

    Start();  // and so it stays after a restart
    EXPECT_EQ(Get<DailyTaskController>()->resetDate, engine::DateTime::FromParts(2026, 3, 3));
    EXPECT_EQ(Get<DailyTaskController>()->Progress(goal), 2);
}

}  // namespace
