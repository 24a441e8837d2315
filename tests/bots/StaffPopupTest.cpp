// The staff popup on the game's own HUD and layout, pressed through the UI
// driver: the HUD staff button opens the room's popup, money and gem buttons
// buy levels, rows stay covered until a robot is hired, a purchase the player
// cannot afford does nothing, and the last level shows MAX. Also the upgrade
// table's lookups and its load errors.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "bots/BotBuffConfig.h"
#include "bots/StaffRoom.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/render/InputState.h"
#include "engine/render/RenderComponents.h"
#include "engine/store/MemoryPreferenceStore.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiDriver.h"
#include "foundation/StoreKey.h"
#include "foundation/Wallet.h"
#include "progression/MapController.h"
#include "sim/Boot.h"
#include "support/GameWorld.h"
#include "support/TestFiles.h"
#include "ui/PopUpStaffUpgrade.h"
#include "ui/UIController.h"
#include "ui/UiGameComponents.h"

namespace {

// Both the popup's world and the final table test load from here, so they run against the shipped
// layout and data, not a test copy.
std::string GameAssets() {
    return testfiles::ShippedAssets();
}

// Builds a world with physics and navigation switched off, then adds the HUD, a wallet and a staff
// room in that order. Tests drive the popup through clicks or ShowPopUp and check the result in
// three places: the row's widgets, the room's level and the wallet or store.
class StaffPopup : public testing::Test {
  protected:
    void SetUp() override {
        store = gameworld::FreshStore();
        // Written before the wallet is created, this is the balance of 1000 that the tests start
        // from.
        store->SetInt(StoreKey::SavedMoney, 1000);
        gameworld::RegisterComponents();
        world = gameworld::Make(GameAssets(), {.physics = false, .nav = false});
        world->SetStore(store);
        ui = BuildHud(*world, &world->CreateObject("HUD")->transform);
        money = world->CreateObject("Resources")->AddComponent<Wallet>();
        // The HUD and wallet run for three frames before the room joins them, and the room gets
        // one frame of its own before the tests begin.
        Tick(3);
        room = world->CreateObject("StaffRoom")->AddComponent<StaffRoom>();
        Tick();
        popup = ui->popups.popUpBotUpgrade;
        ASSERT_TRUE(ui && popup && room);
    }
    // The world owns the HUD, wallet, room and popup, so the raw pointers below dangle from here
    // on.
    void TearDown() override { world.reset(); }
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) world->Tick(1.0f / 60.0f);
    }
    // Finds a row by its type, so tests don't depend on the layout's row order. Returns null when
    // no row has that type, which callers assert against before use.
    StaffUpgradeRow* Row(BotBuffType t) {
        for (StaffUpgradeRow* r : popup->listItem)
            if (r->typeBuff == t) return r;
        return nullptr;
    }
    // Clicks through the UI driver and then runs one frame so the popup can react. The result
    // tells whether the button took the click, not whether anything was bought: it is false when
    // something covers the button.
    bool Press(engine::Button* b) {
        const bool took = engine::UiDriver::Click(*world, b->gameObject());
        Tick();
        return took;
    }
    int Level(BotBuffType t) { return room->GetBuffTypeIndex(t); }

    std::shared_ptr<engine::MemoryPreferenceStore> store;
    std::unique_ptr<engine::World> world;
    UIController* ui = nullptr;
    Wallet* money = nullptr;
    StaffRoom* room = nullptr;
    PopUpStaffUpgrade* popup = nullptr;
};

TEST_F(StaffPopup, TheHudButtonOpensTheRoomsPopupWithPricesAndCoveredRows) {
    ASSERT_TRUE(ui->featureButtons.buttonUpgradeStaff->activeSelf()) << "the room shows the staff button";
    EXPECT_TRUE(ui->featureButtons.noticeUpgradeStaff->activeSelf()) << "1000 money buys the first robot";
    std::string why;
    ASSERT_TRUE(engine::UiDriver::Click(*world, ui->featureButtons.buttonUpgradeStaff, &why)) << why;
    Tick();
    ASSERT_TRUE(popup->IsOpen());
    EXPECT_EQ(popup->currentController, room);
    ASSERT_EQ(popup->listItem.size(), 3u) << "rows from the popup's layout";
    StaffUpgradeRow* number = Row(BotBuffType::BuffNumber);
    StaffUpgradeRow* speed = Row(BotBuffType::BuffSpeed);
    ASSERT_TRUE(number && speed);
    EXPECT_EQ(number->priceMoney->text, "300");
    EXPECT_EQ(number->priceGem->text, "5");
    EXPECT_FALSE(number->LockedVeil->activeSelf());
    EXPECT_TRUE(speed->LockedVeil->activeSelf()) << "no robot hired yet";

    EXPECT_FALSE(Press(speed->buttonBuyMoney)) << "the veil takes the tap";
    EXPECT_EQ(Level(BotBuffType::BuffSpeed), 0) << "a covered row sells nothing";
    EXPECT_EQ(money->GetMoney(), 1000);
}

TEST_F(StaffPopup, MoneyAndGemButtonsBuyLevelsAndWhatCannotBePaidDoesNothing) {
    // Opens the popup straight from the room, without going through the HUD button.
    room->ShowPopUp();
    StaffUpgradeRow* number = Row(BotBuffType::BuffNumber);
    StaffUpgradeRow* speed = Row(BotBuffType::BuffSpeed);
    ASSERT_TRUE(number && speed);

    ASSERT_TRUE(Press(number->buttonBuyMoney));
    EXPECT_EQ(Level(BotBuffType::BuffNumber), 1);
    // The first robot costs 300, so 1000 becomes 700.
    EXPECT_EQ(money->GetMoney(), 700);
    // The key is spelled out in full, so a change to its format, which would lose saved levels,
    // fails here.
    EXPECT_EQ(store->GetInt("BOTBUFFmap0typeBuffNumber", -1), 1);
    EXPECT_EQ(number->priceMoney->text, "900") << "the row shows the next level's price";
    EXPECT_FALSE(speed->LockedVeil->activeSelf()) << "one robot hired opens the other rows";

    // No gems: the gem button is shown disabled and pressing it does nothing.
    EXPECT_EQ(speed->imageBuyGem->sprite, popup->buttonSpriteDisable);
    Press(speed->buttonBuyGem);
    EXPECT_EQ(Level(BotBuffType::BuffSpeed), 0);

    // Five gems is exactly the price of the first speed level, so the balance must end at zero
    // after the purchase.
    money->ChangeGem(5, false);
    room->ShowPopUp();  // refreshed with the new balance
    EXPECT_EQ(speed->imageBuyGem->sprite, popup->buttonSprite[0]);
    Press(speed->buttonBuyGem);
    EXPECT_EQ(Level(BotBuffType::BuffSpeed), 1);
    EXPECT_EQ(money->GetGem(), 0);
    // The bonus is a fraction: 0.1 means ten percent faster.
    EXPECT_FLOAT_EQ(room->UpgradeBotSpeed, 0.1f);

    // 700 money does not pay 900: nothing happens.
    Press(number->buttonBuyMoney);
    EXPECT_EQ(Level(BotBuffType::BuffNumber), 1);
    EXPECT_EQ(money->GetMoney(), 700);
}

TEST_F(StaffPopup, TheLastLevelShowsMaxAndNoButtons) {
    // Levels go into the store after the room has started, so the popup has to pick them up when
    // it is shown. One hired robot also lifts the veil from the other rows.
    store->SetInt("BOTBUFFmap0typeBuffNumber", 1);
    store->SetInt("BOTBUFFmap0typeBuffCapacity", 5);
    room->ShowPopUp();
    StaffUpgradeRow* capacity = Row(BotBuffType::BuffCapacity);
    ASSERT_NE(capacity, nullptr);
    EXPECT_TRUE(capacity->max->activeSelf());
    EXPECT_FALSE(capacity->buttonBuyMoney->gameObject()->activeSelf());
    EXPECT_FALSE(capacity->buttonBuyGem->gameObject()->activeSelf());
}

TEST_F(StaffPopup, PricesGrowWithTheMap) {
    // The arguments are the base price and the map index: on map 2, 100 money becomes 400 and 5
    // gems become 15.
    EXPECT_EQ(StaffRoom::MoneyPrice(100, 2), 400);
    EXPECT_EQ(StaffRoom::GemPrice(5, 2), 15);
    // A price that overflowed and wrapped below zero would fail here.
    EXPECT_GT(StaffRoom::MoneyPrice(100, 40), 0) << "a far map's price stays positive";
}

// --- the upgrade table

BotBuffConfig Table() {
    BotBuffConfig c;
    // The lists are gem prices, money prices and bonuses, one entry per level. BuffNumber gets no
    // row in this table, which gives the lookup test its missing type.
    c.botBuffData.push_back({BotBuffType::BuffSpeed, {5, 10, 15}, {100, 200, 300}, {0.1f, 0.2f, 0.3f}});
    c.botBuffData.push_back({BotBuffType::BuffCapacity, {5}, {100}, {2.5f}});
    return c;
}

TEST(BotBuffTable, BonusesAndPricesByLevel) {
    const BotBuffConfig c = Table();
    struct Case {
        BotBuffType type;
        int level;
        float bonus;
        // Gems come first, then money.
        std::pair<int, int> price;
    };
    // A level counts the steps already bought, so the bonus comes from entry level - 1 and the
    // price from entry level. Speed at level 2 has bonus 0.2 and next costs 15 gems or 300 money.
    // At level 3 nothing is left to buy, so the price is {0, 0}, and level 7 keeps the last bonus.
    // A missing type gives no bonus and {-1, -1}, which tells it apart from a finished one.
    const Case cases[] = {
        {BotBuffType::BuffSpeed, 0, 0.0f, {5, 100}},  {BotBuffType::BuffSpeed, 2, 0.2f, {15, 300}},
        {BotBuffType::BuffSpeed, 3, 0.3f, {0, 0}},    {BotBuffType::BuffSpeed, 7, 0.3f, {0, 0}},
        {BotBuffType::BuffNumber, 1, 0.0f, {-1, -1}}, {BotBuffType::BuffCapacity, 1, 2.5f, {0, 0}},
    };
    for (const Case& k : cases) {
        EXPECT_FLOAT_EQ(c.GetBonusAmount(k.type, k.level), k.bonus) << int(k.type) << "@" << k.level;
        EXPECT_EQ(c.GetPrice(k.type, k.level), k.price) << int(k.type) << "@" << k.level;
    }
    // Halves round to the even neighbour: 2.5 gives 2 where ordinary rounding would give 3, while
    // 3.5 gives 4.
    EXPECT_EQ(StaffRoom::ToCount(2.5f), 2);
    EXPECT_EQ(StaffRoom::ToCount(3.5f), 4);
}

TEST(BotBuffTable, ABadFileIsRefusedNamingTheFileAndField) {
    const std::string dir = testing::TempDir() + "/staffcfg";
    std::filesystem::create_directories(dir + "/data");
    struct Case {
        const char* text;
        const char* mentions;
    };
    // In order: price lists of unequal length, an unknown type name, a gem price of zero, and text
    // that isn't JSON, where only the file name can be reported.
    const Case cases[] = {
        {R"({ "botBuffData": [ { "typeBuff": "BuffSpeed", "priceInGem": [5], "priceInMoney": [1, 2],
                                 "bonusAmount": [0.1] } ] })",
         "botBuffData[0].priceInMoney"},
        {R"({ "botBuffData": [ { "typeBuff": "Fast", "priceInGem": [5], "priceInMoney": [1],
                                 "bonusAmount": [0.1] } ] })",
         "typeBuff"},
        {R"({ "botBuffData": [ { "typeBuff": "BuffSpeed", "priceInGem": [0], "priceInMoney": [1],
                                 "bonusAmount": [0.1] } ] })",
         "above 0"},
        {"{ not json", "BotBuffConfig.json"},
    };
    for (const Case& k : cases) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // Load reads it. Each case overwrites the one before.
        std::ofstream(dir + "/data/BotBuffConfig.json") << k.text;
        // Starts from a filled table of two rows. The bad files hold at most one, so a partial
        // load would change the count.
        BotBuffConfig c = Table();
        std::string error;
        EXPECT_FALSE(c.Load(dir, "BotBuffConfig", error)) << k.text;
        EXPECT_NE(error.find(k.mentions), std::string::npos) << error;
        EXPECT_EQ(c.botBuffData.size(), 2u) << "a refused file leaves the table as it was";
    }
    BotBuffConfig shipped;
    std::string error;
    EXPECT_TRUE(shipped.Load(GameAssets(), "BotBuffConfig", error)) << error;
}

}  // namespace
