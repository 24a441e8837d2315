/*
 * Checks the wallet's money, gems and tokens in four places: the balance in memory, the saved
 * store, the signals and the HUD counters. Most tests call Boot, which builds a HUD and a wallet
 * in a new world and runs one tick so that start loads the balances. They then change a balance
 * and compare the places with each other. Anything start reads, such as saved balances or
 * InitialMoney, has to be in place before that first tick. Later tests cover presaving, rewards,
 * prices and icons, adding the other components they need to the same world.
 */
#include "foundation/Wallet.h"

#include <limits>
#include <string>
#include <vector>

#include "FoundationTestEnv.h"
#include "data/DataLoader.h"
#include "engine/core/Signal.h"
#include "foundation/StoreKey.h"
#include "foundation/UiRequests.h"
#include "player/PlayerSkinManager.h"
#include "progression/MapController.h"
#include "stations/PrefabRegistry.h"
#include "ui/UIController.h"

namespace {

// Both pointers are null until a test fills them, and the objects belong to the world. Destroying
// an object there leaves its pointer dangling, so a test that does so must not use it again.
class Currencies : public foundationtest::Env {
  protected:
    // Only the money counter is attached to the HUD. A test that looks at the gem or token counter
    // has to create it after this call.
    Wallet* Boot(int initialMoney = 300) {
        auto& w = NewWorld();
        engine::Object* hud = w.CreateObject("HUD");
        ui = hud->AddComponent<UIController>();
        ui->topBar.fxNumberMoney = w.CreateObject("M", &hud->transform)->AddComponent<FxNumber>();
        engine::Object* o = w.CreateObject("Resources");
        rm = o->AddComponent<Wallet>();
        // Must be set before the tick below, because start is what turns it into the opening
        // balance.
        rm->InitialMoney = initialMoney;
        Tick();  // Start
        return rm;
    }
    Wallet* rm = nullptr;
    UIController* ui = nullptr;
};

// The -1 fallback tells a missing key from a stored number. Gems and tokens start at 0, which a
// read with a fallback of 0 could not tell from absence, so HasKey is asked instead.
TEST_F(Currencies, AFreshStoreStartsWithInitialMoneyAndStoresAllThree) {
    Boot(300);
    EXPECT_EQ(rm->GetMoney(), 300);
    EXPECT_EQ(rm->GetGem(), 0);
    EXPECT_EQ(rm->TalentToken(), 0);
    EXPECT_EQ(Store().GetInt(StoreKey::SavedMoney, -1), 300);
    EXPECT_TRUE(Store().HasKey(StoreKey::SavedGem));
    EXPECT_TRUE(Store().HasKey(StoreKey::SavedTokenTalent));
    EXPECT_EQ(ui->topBar.fxNumberMoney->Value, 300);
}

// The store is filled before Boot because start does the loading. The saved 42 then replaces the
// 300 that Boot passes in.
TEST_F(Currencies, StoredBalancesWinOverInitialMoney) {
    Store().SetInt(StoreKey::SavedMoney, 42);
    Store().SetInt(StoreKey::SavedGem, 5);
    Boot(300);
    EXPECT_EQ(rm->GetMoney(), 42);
    EXPECT_EQ(rm->GetGem(), 5);
}

struct ChangeCase {
    int held;
    int change;
    int after;
};

// Money is held between 0 and the largest int. 300 - 500 would be -200 and becomes 0, while kMax -
// 10 + 100 would overflow by 90 and stays at kMax. The smallest int is included because it cannot
// be negated within int, so code that flips the sign of a change would overflow.
TEST_F(Currencies, MoneyNeverGoesBelowZeroNorWraps) {
    const int kMax = std::numeric_limits<int>::max();
    const ChangeCase cases[] = {
        {300, -500, 0},
        {300, -300, 0},
        {300, 200, 500},
        {kMax - 10, 100, kMax},
        {0, std::numeric_limits<int>::min(), 0},
    };
    Boot();
    for (const ChangeCase& c : cases) {
        // Setting the field directly gives each case its own starting balance without going
        // through the limits under test. The store still holds the previous case's result until
        // ChangeMoney writes.
        rm->Money = c.held;
        rm->ChangeMoney(c.change, false);
        EXPECT_EQ(rm->GetMoney(), c.after) << c.held << " + " << c.change;
        EXPECT_EQ(Store().GetInt(StoreKey::SavedMoney, -1), c.after);
    }
}

// Unlike money, gems may go negative: 0 - 3 stays -3. The upper limit is shared, so max - 1 + 5
// stops at max. Tokens go 0 + 4 - 1 = 3.
TEST_F(Currencies, GemsAndTokensHaveNoFloorButSaturate) {
    Boot();
    rm->ChangeGem(-3, false);
    EXPECT_EQ(rm->GetGem(), -3);
    rm->Gem = std::numeric_limits<int>::max() - 1;
    rm->ChangeGem(5, false);
    EXPECT_EQ(Store().GetInt(StoreKey::SavedGem), std::numeric_limits<int>::max());
    rm->ChangeToken(4, false);
    rm->ChangeToken(-1, false);
    EXPECT_EQ(Store().GetInt(StoreKey::SavedTokenTalent), 3);
}

// No tick runs between the two changes, so the second count has to start from the 500 held in the
// wallet, not from whatever number the counter is showing on its way there.
TEST_F(Currencies, AnimatedChangeCountsFromWhatWasHeld) {
    Boot(300);
    rm->ChangeMoney(200, true);
    EXPECT_EQ(ui->topBar.fxNumberMoney->ValueFrom, 300);
    EXPECT_EQ(ui->topBar.fxNumberMoney->ValueTo, 500);
    rm->ChangeMoney(-900, true);  // clamped: counts 500 -> 0, not 900 -> 0
    EXPECT_EQ(ui->topBar.fxNumberMoney->ValueFrom, 500);
    EXPECT_EQ(ui->topBar.fxNumberMoney->ValueTo, 0);
}

// What a subscriber saw: the change and the stored balance at that moment.
struct Seen {
    BalanceChange change;
    int stored = 0;
};

// One loop covers all three currencies by reaching the wallet through function pointers. The
// accessors return references because the loop subscribes to the wallet's own signal and writes
// its own balance field; copies would leave the wallet untouched.
TEST_F(Currencies, EachChangeIsStoredThenRaisedWithWhatWasAndIsHeld) {
    using Signal = engine::Signal<const BalanceChange&>;
    struct Currency {
        const char* name;
        Signal& (*signal)(Wallet&);
        int& (*balance)(Wallet&);
        void (*change)(Wallet&, int, bool);
        StoreKey::Text key;
    };
    const Currency currencies[] = {
        {"money", [](Wallet& w) -> Signal& { return w.moneyChanged; },
         [](Wallet& w) -> int& { return w.Money; }, [](Wallet& w, int n, bool a) { w.ChangeMoney(n, a); },
         StoreKey::SavedMoney},
        {"gems", [](Wallet& w) -> Signal& { return w.gemsChanged; }, [](Wallet& w) -> int& { return w.Gem; },
         [](Wallet& w, int n, bool a) { w.ChangeGem(n, a); }, StoreKey::SavedGem},
        {"tokens", [](Wallet& w) -> Signal& { return w.tokensChanged; },
         [](Wallet& w) -> int& { return w.TokenTalent; },
         [](Wallet& w, int n, bool a) { w.ChangeToken(n, a); }, StoreKey::SavedTokenTalent},
    };
    struct Case {
        const char* currency;
        int held;
        int change;
        bool animate;
        int after;
    };
    const Case cases[] = {
        {"money", 300, 200, true, 500}, {"money", 300, -900, false, 0},  // clamped: raised as 300 -> 0
        {"gems", 10, -15, true, -5},    {"gems", 0, 4, false, 4},
        {"tokens", 2, 3, false, 5},     {"tokens", 5, -1, true, 4},
    };
    Boot();
    for (const Case& c : cases) {
        const Currency* cur = nullptr;
        for (const Currency& x : currencies)
            if (std::string(x.name) == c.currency) cur = &x;
        // Catches a currency name in the cases that matches no row of the table, before the null
        // pointer is used.
        ASSERT_NE(cur, nullptr);
        std::vector<Seen> seen;
        const std::string key(cur->key);
        // Declared after seen and key, which its callback holds by reference, so it disconnects
        // before they are destroyed. Being local to the loop body, it also stops one case's
        // watcher from hearing the next case.
        engine::ScopedConnection<const BalanceChange&> watch(
            cur->signal(*rm), [&seen, &key, this](const BalanceChange& ch) {
                // The store is read inside the callback because that is what proves the order.
                // Read after the change returned, it would show the new balance whether it was
                // written before or after the signal.
                seen.push_back({ch, Store().GetInt(key, -1)});
            });
        // This is a plain write to an int, so it raises nothing although the watcher is already
        // connected. The single entry expected below therefore comes from the change alone.
        cur->balance(*rm) = c.held;
        cur->change(*rm, c.change, c.animate);
        // Has to stop the test on failure, since the lines below index the first entry.
        ASSERT_EQ(seen.size(), 1u) << c.currency << " " << c.held << " + " << c.change;
        EXPECT_EQ(seen[0].change.before, c.held) << c.currency;
        EXPECT_EQ(seen[0].change.after, c.after) << c.currency;
        EXPECT_EQ(seen[0].change.animate, c.animate) << c.currency;
        EXPECT_EQ(seen[0].stored, c.after) << c.currency << ": raised before it was stored";
    }
}

// Gems change once animated and once not, and both count, giving 2. The tokens arrive through
// AddReward, so their count of 1 also shows that a reward raises the same signal as a direct
// change.
TEST_F(Currencies, OnlyItsOwnCurrencysSignalIsRaised) {
    Boot();
    int money = 0, gems = 0, tokens = 0;
    engine::ScopedConnection<const BalanceChange&> m(rm->moneyChanged,
                                                     [&money](const BalanceChange&) { ++money; });
    engine::ScopedConnection<const BalanceChange&> g(rm->gemsChanged,
                                                     [&gems](const BalanceChange&) { ++gems; });
    engine::ScopedConnection<const BalanceChange&> t(rm->tokensChanged,
                                                     [&tokens](const BalanceChange&) { ++tokens; });
    rm->ChangeMoney(5, false);
    rm->ChangeGem(1, true);
    rm->ChangeGem(1, false);
    rm->AddReward({RewardType::TokenTalent, 2});
    EXPECT_EQ(money, 1);
    EXPECT_EQ(gems, 2);
    EXPECT_EQ(tokens, 1);
}

// Boot is not used because it ticks before returning, and the watcher must be connected between
// adding the wallet and its start. Money has no saved value here, so 250 comes from InitialMoney,
// while the gems come from the store.
TEST_F(Currencies, StartRaisesTheLoadedBalancesAfterWritingThemBack) {
    Store().SetInt(StoreKey::SavedGem, 9);
    auto& w = NewWorld();
    rm = w.CreateObject("Resources")->AddComponent<Wallet>();
    rm->InitialMoney = 250;
    std::vector<int> storedMoney;
    engine::ScopedConnection<> watch(rm->balancesLoaded, [&storedMoney, this] {
        storedMoney.push_back(Store().GetInt(StoreKey::SavedMoney, -1));
        EXPECT_EQ(rm->GetMoney(), 250);
        EXPECT_EQ(rm->GetGem(), 9);
    });
    // Three ticks against one expected entry show that the signal is raised at start only. An
    // entry of -1 would mean it came before money was written.
    Tick(3);
    EXPECT_EQ(storedMoney, (std::vector<int>{250}));
}

// An animated change sets the counter's range, such as 0 to 7, while a plain one sets Value
// directly: 3 + 2 = 5 tokens and 300 - 100 = 200 money. Gem and token counters are attached after
// start, yet they still follow.
TEST_F(Currencies, TheHudCountersFollowEveryCurrency) {
    Boot(300);
    ui->topBar.fxNumberGem = world->CreateObject("G", &ui->transform())->AddComponent<FxNumber>();
    ui->topBar.fxNumberToken = world->CreateObject("T", &ui->transform())->AddComponent<FxNumber>();
    rm->ChangeGem(7, true);
    EXPECT_EQ(ui->topBar.fxNumberGem->ValueFrom, 0);
    EXPECT_EQ(ui->topBar.fxNumberGem->ValueTo, 7);
    rm->ChangeToken(3, true);
    EXPECT_EQ(ui->topBar.fxNumberToken->ValueFrom, 0);
    EXPECT_EQ(ui->topBar.fxNumberToken->ValueTo, 3);
    rm->ChangeToken(2, false);
    EXPECT_EQ(ui->topBar.fxNumberToken->Value, 5);
    rm->ChangeMoney(-100, false);
    EXPECT_EQ(ui->topBar.fxNumberMoney->Value, 200);
}

TEST_F(Currencies, AHudThatGoesFirstOrLastLeavesTheWalletSound) {
    Boot();
    // The HUD was made before the wallet, so it goes after it when the world ends;
    // going first, it takes its subscriptions with it.
    EXPECT_FALSE(rm->moneyChanged.empty());
    world->DestroyImmediate(ui->gameObject());
    EXPECT_TRUE(rm->moneyChanged.empty());
    EXPECT_TRUE(rm->gemsChanged.empty());
    EXPECT_TRUE(rm->tokensChanged.empty());
    rm->ChangeMoney(5, true);
    EXPECT_EQ(rm->GetMoney(), 305);

    // A HUD that outlives the wallet leaves the freed wallet's signals alone.
    auto* hud = world->CreateObject("HUD2")->AddComponent<UIController>();
    // No tick has run since this HUD was added, so it subscribes to the existing wallet straight
    // away.
    EXPECT_FALSE(rm->moneyChanged.empty());
    world->DestroyImmediate(rm->gameObject());
    rm = nullptr;
    world->DestroyImmediate(hud->gameObject());
}

// Presaving writes the held balance plus the amount to the store and leaves memory alone. The
// later change counts from the 300 still in memory, so it writes 1300 again and not 2300.
TEST_F(Currencies, PresaveStoresAheadAndTheLaterChangeWritesTheSameTotal) {
    Boot(300);
    rm->PresaveMoney(1000);
    EXPECT_EQ(rm->GetMoney(), 300);
    EXPECT_EQ(Store().GetInt(StoreKey::SavedMoney), 1300);
    rm->ChangeMoney(1000, true);
    EXPECT_EQ(Store().GetInt(StoreKey::SavedMoney), 1300);
    rm->PresaveGem(7);
    EXPECT_EQ(rm->GetGem(), 0);
    EXPECT_EQ(Store().GetInt(StoreKey::SavedGem), 7);
}

TEST_F(Currencies, ChangesRefreshTheMapControllersBuildNotice) {
    Boot();
    auto* requests = world->CreateObject("Requests")->AddComponent<UiRequests>();
    world->CreateObject("Map")->AddComponent<MapController>();
    // Lit before: a refresh finds nothing on offer to build and puts the dot out.
    requests->SetNotice(Notice::Compass, true);
    // The gem change has to come first: once the money change has put the dot out, a missing
    // refresh could no longer be seen.
    rm->ChangeGem(1, false);
    EXPECT_TRUE(requests->IsNoticeOn(Notice::Compass)) << "gems pay for no slot: no refresh";
    rm->ChangeMoney(1, false);
    EXPECT_FALSE(requests->IsNoticeOn(Notice::Compass));
}

// Starting from 0 makes each balance equal to what was granted. Currencies use the reward's second
// field as the amount, and cosmetics use the fourth as the id.
TEST_F(Currencies, RewardsGrantByType) {
    Boot(0);
    auto* skins = world->CreateObject("Skins")->AddComponent<PlayerSkinManager>();
    std::vector<std::pair<RewardType, int>> granted;
    engine::ScopedConnection<RewardType, int> watch(
        rm->cosmeticGranted, [&granted](RewardType t, int id) { granted.emplace_back(t, id); });
    rm->AddReward({RewardType::Money, 10});
    rm->AddReward({RewardType::Gem, 3});
    rm->AddReward({RewardType::TokenTalent, 2});
    rm->AddReward({RewardType::Skin, 0, 0, 5});  // a skin with count 0 still unlocks
    rm->AddReward({RewardType::Vehicle, 0, 0, 2});
    rm->AddReward({static_cast<RewardType>(42), 1000});  // unknown kinds do nothing
    EXPECT_EQ(rm->GetMoney(), 10);
    EXPECT_EQ(rm->GetGem(), 3);
    EXPECT_EQ(rm->TalentToken(), 2);
    EXPECT_TRUE(skins->CheckUnlockedSkin(5));
    EXPECT_EQ(Store().GetInt(StoreKey::UnlockedSkinId(5)), 1);
    EXPECT_TRUE(skins->CheckUnlockedVehicle(2));
    // Arguments are type, count and id. Money uses the count and ignores the 99, so 10 + 5 = 15;
    // the skin uses the id 9 even with a count of 0.
    rm->GetItemOfTypeID(static_cast<int>(RewardType::Money), 5, 99);
    rm->GetItemOfTypeID(static_cast<int>(RewardType::Skin), 0, 9);
    EXPECT_EQ(rm->GetMoney(), 15);
    EXPECT_TRUE(skins->CheckUnlockedSkin(9));
    // Only cosmetics are announced here, in the order granted and by either route; the currency
    // rewards and the unknown kind leave no entry.
    const std::vector<std::pair<RewardType, int>> expected{
        {RewardType::Skin, 5}, {RewardType::Vehicle, 2}, {RewardType::Skin, 9}};
    EXPECT_EQ(granted, expected);
}

TEST_F(Currencies, PricesComeFromTheMapsPriceList) {
    Boot();
    auto* tm = world->CreateObject("Templates")->AddComponent<PrefabRegistry>();
    std::string error;
    ASSERT_TRUE(data::LoadDataAsset(foundationtest::Assets() + "/data/ConfigPriceMap0.json", tm->thisMapPrice,
                                    error));
    EXPECT_EQ(rm->GetPrice(static_cast<int>(EItemId::FriedChicken)), 12);  // the first entry wins
    EXPECT_EQ(rm->GetPrice(static_cast<int>(EItemId::Pizza)), 0);
    EXPECT_EQ(rm->GetNameOfFood(static_cast<int>(EItemId::Fries)), "Fries");
    EXPECT_EQ(rm->GetNameOfFood(static_cast<int>(EItemId::Pizza)), "");
    // Both fried-chicken entries of the list count, as the list is walked entry by entry.
    const std::map<EItemId, int> order{{EItemId::FriedChicken, 2}, {EItemId::Fries, 3}, {EItemId::Pizza, 9}};
    // The list prices fried chicken at 12 and again at 99, so two of them cost 24 + 198, and three
    // fries at 5 add 15, making 237. Pizza has no entry, so its nine add nothing.
    EXPECT_EQ(rm->GetTotalPrice(order), 12 * 2 + 5 * 3 + 99 * 2);
}

TEST_F(Currencies, IconsByRewardType) {
    Boot();
    rm->SpriteMoney = "money";
    rm->SpriteGem = "gem";
    rm->SpriteTokenTalent = "token";
    rm->iconOfUniqueBuff = {"income", "speed", "capacity"};
    auto* skins = world->CreateObject("Skins")->AddComponent<PlayerSkinManager>();
    skins->AllSkinStats = {{"skin0", "sq0"}, {"skin1", "sq1"}};
    skins->AllVehiclesStats = {{"car0", ""}};
    EXPECT_EQ(rm->GetRewardIcon(0, 0), "money");
    EXPECT_EQ(rm->GetRewardIcon(1, 0), "gem");
    EXPECT_EQ(rm->GetRewardIcon(3, 0), "token");
    // Skin 1 does exist in the list above, so the empty answer shows that the wallet does not look
    // there.
    EXPECT_EQ(rm->GetRewardIcon(4, 1), "");  // the skins' owner knows those
    EXPECT_EQ(rm->GetRewardIcon(9, 0), "");
    EXPECT_EQ(skins->GetRewardIcon(RewardType::Skin, 1), "skin1");
    EXPECT_EQ(skins->GetRewardIcon(RewardType::Vehicle, 0), "car0");
    // An index past the end, here 7 with two skins, gives an empty name, as buff 3 of three does
    // below.
    EXPECT_EQ(skins->GetRewardIcon(RewardType::Skin, 7), "");
    EXPECT_EQ(skins->GetRewardIcon(RewardType::Money, 0), "");
    EXPECT_EQ(skins->GetSkinSquareIcon(1), "sq1");
    EXPECT_EQ(rm->GetUniqueBuffSprite(2), "capacity");
    EXPECT_EQ(rm->GetUniqueBuffSprite(3), "");
}

}  // namespace
