// Reward effects: a burst completes once, when its first icon lands, however
// many icons it stands for (none included: a zero gain must still finish, or
// whoever waits on it waits for ever); bursts share the pool without stealing
// each other's icons; a rising label with no count shows no number; and money
// picked up in the HUD flies into the money counter, which shows it on arrival.
#include <string>

#include "UiTestEnv.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/Wallet.h"
#include "player/PlayerController.h"
#include "ui/FxNumber.h"
#include "ui/HudRewardFx.h"
#include "ui/UIController.h"

namespace {

// Bursts and rising labels are started on a bare HudRewardFx under a canvas, then ticked until
// their icons return to the pool, which Playing() reports as 0. Completions reach the tests
// through callbacks that write to captured locals. The money tests further down use the whole HUD
// instead, where a wallet change travels through the effects to the counter.
class RewardFx : public uitest::Env {
  protected:
    void SetUp() override {
        uitest::Env::SetUp();
        NewWorld(uitest::Assets());
        engine::Object* root = world->CreateObject("Hud");
        root->AddComponent<engine::Canvas>();
        root->AddComponent<engine::RectTransform>()->Stretch();
        engine::Object* o = world->CreateObject("RewardFx", &root->transform);
        o->AddComponent<engine::RectTransform>()->Stretch();
        fx = o->AddComponent<HudRewardFx>();
        Tick();
    }

    // Ticks until `done` or `seconds` pass; the seconds it took.
    float TickUntil(const bool& done, float seconds) {
        float t = 0;
        // The flag is taken by reference because a callback sets it during Tick; a copy would stay
        // false and the loop would run to its limit.
        while (!done && t < seconds) {
            Tick();
            // Time is counted in ticks of a sixtieth of a second, so the result can be up to one
            // tick late.
            t += 1.0f / 60.0f;
        }
        return t;
    }

    HudRewardFx* fx = nullptr;
};

struct BurstCase {
    int quantity;
    int icons;
};

TEST_F(RewardFx, ABurstFliesAtLeastOneAndAtMostAHandfulOfIcons) {
    // Zero and negative quantities still fly one icon, 1 and 5 pass through unchanged, and 15000
    // is held to 8. That last row goes with the component's default maxIcons.
    const BurstCase cases[] = {{0, 1}, {-3, 1}, {1, 1}, {5, 5}, {15000, 8}};
    for (const BurstCase& c : cases) {
        EXPECT_EQ(HudRewardFx::BurstCount(c.quantity, fx->maxIcons), c.icons) << c.quantity;
        int completions = 0;
        fx->CallSequenceSpawnItem("coin", c.quantity, {500, 1800, 0}, {540, 900, 0},
                                  [&completions] { ++completions; });
        // Four seconds let the burst end before the next case. The callback holds a reference to
        // this pass's counter, so it must not run after the pass is over.
        for (int f = 0; f < 60 * 4; ++f) Tick();
        EXPECT_EQ(completions, 1) << "a burst of " << c.quantity << " completes once";
        EXPECT_EQ(fx->Playing(), 0) << "and every icon it flew is back in the pool";
    }
}

TEST_F(RewardFx, ABurstCompletesWhenItsFirstIconLandsWhileTheOthersStillFly) {
    bool landed = false;
    fx->CallSequenceSpawnItem("gem", 5, {500, 1800, 0}, {540, 900, 0}, [&landed] { landed = true; });
    const float t = TickUntil(landed, 5);
    ASSERT_TRUE(landed);
    // The expected landing time is 0.4 s plus flySpeed, which counts here as seconds; the
    // tolerance of 0.1 s is six ticks.
    EXPECT_NEAR(t, 0.4f + fx->flySpeed, 0.1f);
    EXPECT_GE(fx->Playing(), 4) << "four icons (and the first one's flash) are still playing";
}

TEST_F(RewardFx, TwoBurstsStartedTogetherBothComplete) {
    int a = 0, b = 0;
    fx->CallSequenceSpawnItem("coin", 3, {100, 1800, 0}, {540, 900, 0}, [&a] { ++a; });
    fx->CallSequenceSpawnItem("gem", 3, {900, 1800, 0}, {540, 900, 0}, [&b] { ++b; });
    // No tick has run yet, so the icons are taken from the pool during the calls themselves: 3 + 3
    // = 6.
    EXPECT_EQ(fx->Playing(), 6) << "each icon is its own pooled object";
    for (int f = 0; f < 60 * 4; ++f) Tick();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
}

TEST_F(RewardFx, ARisingLabelShowsItsCountOnlyWhenItHasOne) {
    // An empty text switches the icon's Count child off, which is what the loop below tells the
    // two labels apart by.
    fx->SpawnFlyUpItem("coin", "", {540, 900, 0}, {1, 1, 1});
    fx->SpawnFlyUpItem("coin", "+25", {540, 700, 0}, {1, 1, 1});
    Tick();
    engine::Transform* parent = &fx->transform();
    int withNumber = 0, withoutNumber = 0;
    for (int i = 0; i < parent->childCount(); ++i) {
        engine::Object* icon = parent->GetChild(i)->gameObject();
        // Inactive children are icons resting in the pool and would distort the count.
        if (!icon->activeSelf()) continue;
        engine::Transform* count = icon->transform.Find("Count");
        if (!count) continue;
        (count->gameObject()->activeSelf() ? withNumber : withoutNumber) += 1;
    }
    EXPECT_EQ(withNumber, 1);
    EXPECT_EQ(withoutNumber, 1);
    for (int f = 0; f < 60; ++f) Tick();
    EXPECT_EQ(fx->Playing(), 0) << "both rose, faded and went back to the pool";
}

// The full HUD with a wallet and a player, both made before it so that they exist from its first
// frame.
class MoneyCoins : public uitest::Env {
  protected:
    void SetUp() override {
        uitest::Env::SetUp();
        NewWorld(uitest::Assets());
        wallet = world->CreateObject("Wallet")->AddComponent<Wallet>();
        world->CreateObject("Player")->AddComponent<PlayerController>();
        engine::Object* root = world->CreateObject("HUD");
        ui = BuildHud(*world, &root->transform);
        engine::UiSystem::Of(*world).SetScreenSize({540, 960});
        Tick(3);
    }
    // The cast drops a fraction, so a counter still rolling at 29.9 reads 29 and has to arrive
    // before it matches the sum.
    int Shown() const { return static_cast<int>(ui->topBar.fxNumberMoney->Value); }
    Wallet* wallet = nullptr;
    UIController* ui = nullptr;
};

TEST_F(MoneyCoins, MoneyPickedUpFliesIntoTheCounterWhichShowsItOnArrival) {
    HudRewardFx* fx = world->context().Get<HudRewardFx>();
    ASSERT_NE(fx, nullptr) << "the HUD's layout places the reward effects";
    const int start = wallet->GetMoney();
    // Credit and landing happen with no tick between them, so the counter must hold its old value
    // although the money has landed.
    wallet->CreditMoneyInFlight(30);
    wallet->LandMoneyInFlight(30);
    EXPECT_EQ(Shown(), start) << "the coin is still on its way";
    EXPECT_EQ(fx->Playing(), 1);
    for (int f = 0; f < 60; ++f) Tick();
    EXPECT_EQ(Shown(), start + 30);
    // Many bundles landing at once fly a few coins, and the counter ends on the sum.
    for (int i = 0; i < 20; ++i) {
        wallet->CreditMoneyInFlight(10);
        wallet->LandMoneyInFlight(10);
    }
    // Twenty bundles of 10 share at most two coins, so the counter must also take in bundles that
    // got no coin of their own: 30 + 200 = 230 over the start.
    EXPECT_LE(fx->Playing(), 2);
    for (int f = 0; f < 60; ++f) Tick();
    EXPECT_EQ(Shown(), start + 230);
    EXPECT_EQ(fx->Playing(), 0);
}

}  // namespace
