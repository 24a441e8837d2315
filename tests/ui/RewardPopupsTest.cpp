// The reward popups as a player works them: the level-up bonus whatever closes
// it, the wheel that cannot be closed mid-spin, the skill tree's buy button, and
// a map load that leaves closed popups alone.
#include "engine/platform/Ads.h"
#include "engine/platform/Services.h"
#include "engine/render/InputState.h"
#include "engine/ui/UiDriver.h"
#include "foundation/StoreKey.h"
#include "foundation/StringTable.h"
#include "foundation/UiRequests.h"
#include "foundation/Wallet.h"
#include "player/PlayerStatManager.h"
#include "progression/LevelUpBonus.h"
#include "progression/LuckyWheel.h"
#include "progression/ProgressionTestEnv.h"
#include "ui/PopUpLevelUpBonus.h"
#include "ui/PopUpSkillTree.h"
#include "ui/PopupLuckyWheel.h"
#include "ui/UIController.h"
#include "ui/UiGameComponents.h"

namespace {

using engine::UiDriver;

// An advert network whose next advert is always watched to the end.
class AlwaysWatchedAds final : public engine::Ads {
  public:
    // The callback runs before the call returns, as in Load, so a test need not tick for this
    // network to become ready.
    void Initialize(const engine::AdsConfig&, engine::Action done) override { done(); }
    void Load(LoadCallback done) override { done(true); }
    bool IsReady() const override { return true; }
    // Reward comes before close and both run inside Show, so the caller has its reward by the time
    // Show returns. Either action may be empty; the last one is not called.
    void Show(std::string_view, engine::Action onReward, engine::Action onClosed, engine::Action) override {
        if (onReward) onReward();
        if (onClosed) onClosed();
    }
};

// A popup that counts how often it was asked to close.
class CountingPopup : public BLBasePopUp {
    SS_COMPONENT(CountingPopup)
  public:
    int closes = 0;
    // Counts the call and then lets the base close the popup, so a call that changes nothing still
    // shows up in the count.
    void HideEndTask() override {
        ++closes;
        BLBasePopUp::HideEndTask();
    }
};

// Managers and HUD share one world: LevelUpBonus and LuckyWheelController feed the popups, and
// what they pay ends up in the wallet, where the tests check it. Press goes through UiDriver like
// a player's tap, while Seconds moves the frames on between steps.
class RewardPopups : public progressiontest::Env {
  protected:
    // The HUD over a loaded map, with the managers the rewards need.
    void Build(const SkillTreeData* tree = nullptr) {
        NewWorld(progressiontest::Assets());
        engine::Object* managers = world->CreateObject("Managers");
        // The managers stay inactive while components are added, so the skill tree and the wheel's
        // prizes are in place before the object is switched on.
        managers->SetActive(false);
        managers->AddComponent<UiRequests>();
        wallet = managers->AddComponent<Wallet>();
        stats = managers->AddComponent<PlayerStatManager>();
        // The tree is copied in before activation; with no tree given, the component keeps its own
        // data.
        if (tree) stats->skillTreeData = *tree;
        bonus = managers->AddComponent<LevelUpBonus>();
        wheel = managers->AddComponent<LuckyWheelController>();
        // Six gem prizes of 5 to 10: whichever the wheel stops on, the win is at least 5, which
        // the spin test relies on.
        for (int i = 0; i < 6; ++i)
            wheel->luckyWheelData.luckySpinData.push_back({GeneralReward(RewardType::Gem, 5 + i), 1});
        managers->SetActive(true);
        engine::Object* root = world->CreateObject("HUD");
        ui = BuildHud(*world, &root->transform);
        ASSERT_TRUE(ui && ui->popups.levelUpPopup && ui->popups.popupLuckyWheel && ui->popups.popupSkillTree);
        Controller([](MapController&) {});  // a map is up: level-up popups may show
    }
    // Sixty ticks make a second, and the cast drops a part tick: 0.5 becomes 30 ticks.
    void Seconds(float s) { Tick(static_cast<int>(s * 60)); }
    // A null button gives false instead of reaching the driver, so a missing button fails the
    // caller's assertion.
    bool Press(engine::Object* button) { return button && UiDriver::Click(*world, button); }
    PopUpLevelUpBonus* LevelUp() const { return ui->popups.levelUpPopup; }
    Wallet* wallet = nullptr;
    PlayerStatManager* stats = nullptr;
    LevelUpBonus* bonus = nullptr;
    LuckyWheelController* wheel = nullptr;
    UIController* ui = nullptr;
};

TEST_F(RewardPopups, TheLevelUpBonusIsClaimedOnceWhateverClosesThePopup) {
    enum class Close { ClaimButton, Back, MapLoad, Doubled };
    struct Row {
        Close close;
        int money, tokens;
    };
    // Claiming, Back and a map load must pay the same 400 and 1 token, since leaving the popup may
    // not cost the player the bonus. The advert pays twice that.
    const Row rows[] = {{Close::ClaimButton, 400, 1},
                        {Close::Back, 400, 1},
                        {Close::MapLoad, 400, 1},
                        {Close::Doubled, 800, 2}};
    for (const auto& [close, money, tokens] : rows) {
        SCOPED_TRACE(static_cast<int>(close));
        // A new store for each row, set before Build makes the world, keeps one row's money and
        // tokens out of the next row's totals.
        store = gameworld::FreshStore();
        Build();
        bonus->Remember(0, 1);
        bonus->ShowNow();
        Seconds(0.5f);
        ASSERT_TRUE(LevelUp()->IsOpen());
        LevelUp()->ClaimNormal();
        EXPECT_TRUE(LevelUp()->IsOpen()) << "a tap before the buttons appeared is ignored";
        // Long enough for the claim buttons to appear; from here on a press counts.
        Seconds(6);
        switch (close) {
            case Close::ClaimButton:
                ASSERT_TRUE(Press(LevelUp()->ClaimButton(false)));
                break;
            case Close::Back:
                world->input().backPressed = true;
                Tick();
                break;
            case Close::MapLoad:
                // Sends the close request for in-game popups directly, without loading a map.
                world->context().Get<UiRequests>()->ClosePopup(PopupId::InGame);
                break;
            case Close::Doubled:
                // The network goes in before DoubleOffered is asked, so an advert is ready when
                // the offer is checked.
                world->services().SetAds(std::make_shared<AlwaysWatchedAds>());
                ASSERT_TRUE(LevelUp()->DoubleOffered());
                ASSERT_TRUE(Press(LevelUp()->ClaimButton(true)));
                break;
        }
        Seconds(3);
        EXPECT_FALSE(LevelUp()->IsOpen());
        // With nothing pending the same level cannot come up again, and the exact totals below
        // would show a second payment.
        EXPECT_FALSE(bonus->HasPending());
        EXPECT_EQ(wallet->GetMoney(), money);
        EXPECT_EQ(wallet->TalentToken(), tokens);
    }
}

TEST_F(RewardPopups, ASecondLevelUpWhileThePopupIsOpenIsShownNext) {
    Build();
    bonus->Remember(0, 4);
    bonus->ShowNow();
    Seconds(0.5f);
    // Level 5 arrives while level 4 is on screen. It has to wait: six seconds later the popup must
    // still show level 4.
    bonus->Remember(0, 5);
    bonus->ShowNow();
    Seconds(6);
    ASSERT_EQ(LevelUp()->shown().level, 4);
    ASSERT_TRUE(Press(LevelUp()->ClaimButton(false)));
    // No ShowNow is called here; claiming level 4 must bring up the waiting level 5 by itself.
    Seconds(2);
    ASSERT_TRUE(LevelUp()->IsOpen());
    EXPECT_EQ(LevelUp()->shown().level, 5);
    EXPECT_TRUE(LevelUp()->incomeRow->activeSelf()) << "a fifth level shows its income row";
    Seconds(6);
    ASSERT_TRUE(Press(LevelUp()->ClaimButton(false)));
    // The totals cover both claims: the tokens are 1 for level 4 and 6 for level 5.
    EXPECT_EQ(wallet->GetMoney(), 1600);
    EXPECT_EQ(wallet->GetGem(), 10);
    EXPECT_EQ(wallet->TalentToken(), 1 + 6);
}

TEST_F(RewardPopups, AMapLoadClosesOnlyThePopupsThatAreOpen) {
    Build();
    auto add = [this](const char* name, bool open) {
        // The close request is expected to reach popups under this parent, so both are created
        // there. The active flag is set before the component is added, so the closed one is closed
        // from the start.
        engine::Object* o = world->CreateObject(name, ui->popups.ingamePopUpParent);
        o->SetActive(open);
        return o->AddComponent<CountingPopup>();
    };
    CountingPopup* open = add("Open", true);
    CountingPopup* closed = add("Closed", false);
    world->context().Get<UiRequests>()->ClosePopup(PopupId::InGame);
    EXPECT_EQ(open->closes, 1);
    // The count is of calls and not of effects, so even a call that would leave a closed popup as
    // it was fails here.
    EXPECT_EQ(closed->closes, 0);
}

TEST_F(RewardPopups, TheWheelCannotBeClosedWhileItSpins) {
    Build();
    Tick(2);
    auto* popup = static_cast<PopupLuckyWheel*>(ui->popups.popupLuckyWheel);
    popup->Show();
    Seconds(0.5f);
    ASSERT_TRUE(Press(popup->buttonFree));
    ASSERT_TRUE(popup->spinning);
    // Three ways to close are tried during the spin: the direct call, Back, and the map load's
    // request. The popup must still be open after all of them.
    popup->HideEndTask();
    world->input().backPressed = true;
    Tick();
    world->context().Get<UiRequests>()->ClosePopup(PopupId::InGame);
    EXPECT_TRUE(popup->IsOpen());
    // Waits in steps of a second and stops as soon as the wheel does, so the spin may change
    // length up to 40 s. The assertion after it separates a finished spin from a timeout.
    for (int s = 0; s < 40 && popup->spinning; ++s) Seconds(1);
    ASSERT_FALSE(popup->spinning);
    EXPECT_GE(wallet->GetGem(), 5) << "the prize was paid";
    EXPECT_TRUE(popup->panelClaimReward->gameObject()->activeSelf());
    EXPECT_FALSE(Press(popup->buttonFree)) << "the day's free spin is used";
    // The same call that was ignored during the spin closes the popup now that the wheel is at
    // rest.
    popup->HideEndTask();
    EXPECT_FALSE(popup->IsOpen());
}

TEST_F(RewardPopups, ATokenBuyRaisesTheStatTheNodeNames) {
    SkillTreeData tree;
    // One set of three small buffs and two big nodes. The buys below walk the resulting order: the
    // three small ones, the Tips node, then the set again from its first buff.
    tree.listSet = {{{{SmallBuffType::moveSpeedBuff, 2},
                      {SmallBuffType::incomeBuff, 3},
                      {SmallBuffType::capacityBuff, 1}}}};
    tree.listBigNodes = {{BigBuffType::tips, 10}, {BigBuffType::price, 5}};
    // The nodes come from the two lists, so both are filled first, and Build copies the finished
    // tree.
    tree.BuildNodes();
    // Stored before Build, so the wallet has the 100 tokens when it starts.
    Store().SetInt(StoreKey::SavedTokenTalent, 100);
    Build(&tree);
    Tick(2);
    auto* popup = static_cast<PopUpSkillTree*>(ui->popups.popupSkillTree);
    popup->Show();
    Seconds(0.5f);
    struct Buy {
        int cost;
        // Null marks the capacity buy, whose total is kept in TreeCapacityBuff and checked apart
        // from the float stats.
        float PlayerStatManager::*stat;
        // The running total and not the step: the second Speed buy adds 2 to the first 2 and
        // expects 4.
        float after;
        std::string described;
    };
    const Buy buys[] = {
        {1, &PlayerStatManager::TreeSpeedBuff, 2, "Speed +2%"},
        {2, &PlayerStatManager::TreeIncomeBuff, 3, "Income +3%"},
        {2, nullptr, 1, "Capacity +1"},
        {4, &PlayerStatManager::TreeTipsBuff, 10, "Tips +10%"},
        {3, &PlayerStatManager::TreeSpeedBuff, 4, "Speed +2%"},
    };
    int tokens = 100;
    for (size_t n = 0; n < std::size(buys); ++n) {
        SCOPED_TRACE(n);
        // Read before the press, because node n is the one that press will buy.
        EXPECT_EQ(PopUpSkillTree::NodeDescription(StringTable::Of(*world), stats->skillTreeData,
                                                  static_cast<int>(n)),
                  buys[n].described);
        ASSERT_TRUE(Press(popup->bottomButtonUpgrade));
        // The balance runs 99, 97, 95, 91, 88, so a wrong price shows up at the node that charged
        // it.
        tokens -= buys[n].cost;
        EXPECT_EQ(wallet->TalentToken(), tokens);
        // The level is the index of the last node bought, not a count: 0 after the first buy and 4
        // after five.
        EXPECT_EQ(stats->currentSkillLevel, static_cast<int>(n));
        if (buys[n].stat)
            EXPECT_FLOAT_EQ(stats->*buys[n].stat, buys[n].after);
        else
            EXPECT_EQ(stats->TreeCapacityBuff, 1);
    }
    EXPECT_GT(stats->currentMoveSpeed, stats->baseMoveSpeed);
    EXPECT_EQ(Store().GetInt(StoreKey::currentSkillLevel), 4);
}

TEST_F(RewardPopups, ATreeOfOneGroupAndNoSetsStillScrollsAndCompletes) {
    SkillTreeData tree;
    // Without sets the big node still has three small ones before it: four presses finish the
    // tree, and just the last one adds anything, the capacity of 2.
    tree.listBigNodes = {{BigBuffType::capacity, 2}};
    tree.BuildNodes();
    Store().SetInt(StoreKey::SavedTokenTalent, 50);
    Build(&tree);
    Tick(2);
    auto* popup = static_cast<PopUpSkillTree*>(ui->popups.popupSkillTree);
    popup->Show();
    for (int n = 0; n < 4; ++n) {
        ASSERT_TRUE(Press(popup->bottomButtonUpgrade)) << n;
        // Index 9 lies beyond the four nodes, so the scroll has to cope with a target that does
        // not exist, before and after the tree is complete.
        popup->RollToScroll(9);  // past the last node
        Tick(2);
    }
    EXPECT_EQ(PopUpSkillTree::NodeDescription(StringTable::Of(*world), stats->skillTreeData, 0), "")
        << "a small node without a set adds nothing";
    EXPECT_EQ(stats->TreeCapacityBuff, 2);
    EXPECT_EQ(popup->bottomBarText->text, "Complete");
    EXPECT_FALSE(popup->bottomButtonUpgrade->activeSelf());
}

}  // namespace
