/*
 * Builds a small world with the service managers on one object and lets a test drive it by hand:
 * frames through Tick and Wait, advert results through ScriptedAds, dates through the manual
 * clock. SetUp makes the store, clock, advert network and notification service, which a test may
 * alter or replace before Build hands them to a new world. They outlive that world, so a second
 * Build acts as a restart on the same device. The manager pointers are null until Build and refer
 * to the latest world only.
 */
#pragma once
// A session with the services' managers and what they lean on (the request
// board, the wallet, the map list), a clock that moves only when told, and an
// advert network the test answers by hand.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/World.h"
#include "engine/platform/Ads.h"
#include "engine/platform/Notifications.h"
#include "engine/platform/Services.h"
#include "engine/store/MemoryPreferenceStore.h"
#include "foundation/MapManager.h"
#include "foundation/SceneController.h"
#include "foundation/UiRequests.h"
#include "foundation/Wallet.h"
#include "services/AdsManager.h"
#include "services/AnalyticsManager.h"
#include "services/AttributionTracking.h"
#include "services/GameTuning.h"
#include "services/NotificationController.h"
#include "services/ShopController.h"
#include "sim/Boot.h"

namespace servicestest {

// Loads wait for AnswerLoad; a shown advert waits for Reward / Hide / FailDisplay.
class ScriptedAds final : public engine::Ads {
  public:
    // Counts requests, not answers, so a test can see that a retry went out before deciding how it
    // ends.
    int loads = 0;
    bool showing = false;

    void Initialize(const engine::AdsConfig&, engine::Action onInitialized) override {
        if (onInitialized) onInitialized();
    }
    void Load(LoadCallback onDone) override {
        ++loads;
        // Only the newest callback is kept: a second Load before an answer replaces the first,
        // which is then never called.
        pending_ = std::move(onDone);
    }
    bool IsReady() const override { return ready_; }
    void Show(std::string_view, engine::Action onReward, engine::Action onClosed,
              engine::Action onFailed) override {
        // With nothing loaded the failure is reported inside the call, and the callbacks of an
        // earlier advert stay as they were.
        if (!ready_) {
            if (onFailed) onFailed();
            return;
        }
        // One load is good for one showing; another needs a new AnswerLoad(true).
        ready_ = false;
        showing = true;
        reward_ = std::move(onReward);
        closed_ = std::move(onClosed);
        failed_ = std::move(onFailed);
        ReportRevenue({0.02, "scripted", "unit-1", "REWARDED", "rewarded"});
    }
    bool IsShowing() const override { return showing; }

    void AnswerLoad(bool ok) {
        // The callback is taken out before it runs because it may call Load again, and clearing
        // pending_ afterwards would wipe out that new request. ready_ is set first too, so the
        // callback already sees the result.
        LoadCallback done = std::move(pending_);
        pending_ = nullptr;
        ready_ = ok;
        if (done) done(ok);
    }
    // The network's reward report; some report twice for one view.
    void Reward() {
        // reward_ stays in place, so a second call reports again, even after Hide. A copy is run
        // so that the function survives if it leads to a Show that replaces reward_.
        if (engine::Action r = reward_) r();
    }
    void Hide() {
        // Cleared before the callback, which may ask IsShowing or start the next load.
        showing = false;
        if (engine::Action c = closed_) c();
    }
    void FailDisplay() {
        showing = false;
        if (engine::Action f = failed_) f();
    }

  private:
    bool ready_ = false;
    LoadCallback pending_;
    engine::Action reward_, closed_, failed_;
};

// Times fall in May 2024, so At(10, 18) is the 10th at 18:00.
inline engine::DateTime At(int day, int hour, int minute = 0) {
    return engine::DateTime::FromParts(2024, 5, day, hour, minute, 0);
}

class Env : public testing::Test {
  protected:
    void SetUp() override {
        RegisterGameComponents();
        store = std::make_shared<engine::MemoryPreferenceStore>();
        clock = std::make_shared<engine::ManualClock>(At(10, 12));
        ads = std::make_shared<ScriptedAds>();
        notifications = std::make_shared<engine::NullNotifications>();
    }
    void TearDown() override { world.reset(); }

    // The session; `beforeStart` may change its managers' fields before they wake.
    void Build() {
        world = std::make_unique<engine::World>();
        world->SetStore(store);
        world->SetClock(clock);
        world->services().SetAds(ads);
        world->services().SetNotifications(notifications);
        // Left null, the world keeps the remote config service it came with.
        if (remoteConfig) world->services().SetRemoteConfig(remoteConfig);
        engine::Object* base = world->CreateObject("Base");
        // Inactive while the components are added, so none wakes before the others exist and the
        // shop has its table. SetActive(true) below then starts them together.
        base->SetActive(false);
        requests = base->AddComponent<UiRequests>();
        wallet = base->AddComponent<Wallet>();
        maps = base->AddComponent<MapManager>();
        if (withScenes) scenes = base->AddComponent<SceneController>();
        tuning = base->AddComponent<GameTuning>();
        analytics = base->AddComponent<AnalyticsManager>();
        attribution = base->AddComponent<AttributionTracking>();
        adverts = base->AddComponent<AdsManager>();
        reminders = base->AddComponent<NotificationController>();
        shop = base->AddComponent<ShopController>();
        shop->shopDataAsset.clear();
        shop->data = ShopTable();
        base->SetActive(true);
        // Runs the first frame, so the session has started by the time Build returns.
        Tick();
    }
    static ShopData ShopTable() {
        ShopData d;
        d.allMoneyPackages = {{1000, 20, "cash"}, {5000, 80, "cash"}};
        d.allDailyOffers.QuantityMoney = {500, 1000, 2000};
        d.allDailyOffers.offer2 = {
            {RewardType::Gem, -1, 5}, {RewardType::Gem, -1, 10}, {RewardType::Gem, -1, 15}};
        d.allDailyOffers.offer3 = {
            {RewardType::TokenTalent, -1, 1}, {RewardType::Skin, 3, 1}, {RewardType::TokenTalent, -1, 3}};
        return d;
    }
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) world->Tick(1.0f / 60.0f);
    }
    // Adding a half rounds to the nearest frame: 0.2 s is 12 frames. Without it, a product a hair
    // under a whole number would lose a frame.
    void Wait(float seconds) { Tick(static_cast<int>(seconds * 60.0f + 0.5f)); }
    engine::Ads& Ads() { return world->services().ads(); }
    const engine::NullAnalytics& Events() const {
        // Build leaves the world's own analytics in place, and this reads back what it recorded.
        // The cast throws if the service is of another type.
        return dynamic_cast<const engine::NullAnalytics&>(world->services().analytics());
    }

    std::shared_ptr<engine::MemoryPreferenceStore> store;
    std::shared_ptr<engine::ManualClock> clock;
    std::shared_ptr<ScriptedAds> ads;
    std::shared_ptr<engine::NullNotifications> notifications;
    std::shared_ptr<engine::RemoteConfig> remoteConfig;
    std::unique_ptr<engine::World> world;
    bool withScenes = false;  // a scene controller, for its map-switching news
    // Stays null unless withScenes was set before Build.
    SceneController* scenes = nullptr;
    UiRequests* requests = nullptr;
    Wallet* wallet = nullptr;
    MapManager* maps = nullptr;
    GameTuning* tuning = nullptr;
    AnalyticsManager* analytics = nullptr;
    AttributionTracking* attribution = nullptr;
    AdsManager* adverts = nullptr;
    NotificationController* reminders = nullptr;
    ShopController* shop = nullptr;
};

}  // namespace servicestest
