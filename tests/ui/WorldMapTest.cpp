// The world map, worked through its buttons: idle money, income levels, the
// doubling offer and reconstruction.
#include "engine/core/SceneLoader.h"
#include "engine/platform/Ads.h"
#include "engine/platform/Services.h"
#include "engine/ui/UiDriver.h"
#include "foundation/MapManager.h"
#include "foundation/StoreKey.h"
#include "foundation/StoredDates.h"
#include "foundation/Wallet.h"
#include "progression/ProgressionTestEnv.h"
#include "ui/PopupMap.h"
#include "ui/PopupMapClaimGetMoreMoney.h"
#include "ui/PopupReconstructionGain.h"
#include "ui/UpgradeMapUI.h"

namespace {

using engine::UiDriver;

// An advert network whose next advert is always watched to the end.
class WatchedAds final : public engine::Ads {
  public:
    // Lets a test tell a doubling that came from an advert from one that happened without it.
    int shown = 0;
    void Initialize(const engine::AdsConfig&, engine::Action done) override { done(); }
    void Load(LoadCallback done) override { done(true); }
    bool IsReady() const override { return true; }
    // Calls back before returning, reward first and closed second, so the popup is paid before it
    // hears that the advert has gone. The last callback is never used, as no advert fails here.
    void Show(std::string_view, engine::Action onReward, engine::Action onClosed, engine::Action) override {
        ++shown;
        if (onReward) onReward();
        if (onClosed) onClosed();
    }
};

// Holds only the managers, as the popups come from a prefab. Money starts at 0, so the totals in
// the tests are exactly what was claimed.
constexpr const char* kScene = R"({ "scene": "WorldMapTest", "objects": [
  { "name": "Managers", "components": {
      "MapManager": { "mapData": "MapData", "reconstructionGainData": "ReconstructionGainData",
                      "mapTotalGroup": [2, 1, 1] },
      "Wallet": { "InitialMoney": 0 } } } ] })";

// Works the real map prefab against fixture data and a clock the tests set. Stored values are
// written straight to the store, then the popup is opened and used through its buttons. Calling
// Build again stands for restarting the game on the same save.
class WorldMap : public progressiontest::Env {
  protected:
    void Build() {
        NewWorld(progressiontest::Fixtures());
        // The game data comes from the fixtures folder and the popup layouts from the assets. This
        // folder must be added before the Instantiate call below, which asks for a prefab under
        // "ui/".
        world->loader().AddPrefabFolder("ui/", progressiontest::Assets() + "/ui");
        std::string error;
        ASSERT_TRUE(world->LoadSceneFromJson("WorldMapTest", kScene, &error)) << error;
        // Comes after the scene, so that the managers are there when the popups start.
        ASSERT_NE(world->Instantiate("ui/WorldMap"), nullptr);
        Tick(2);
        maps = world->context().Get<MapManager>();
        rm = world->context().Get<Wallet>();
        popup = Find("WorldMapCanvas/PopupMap")->GetComponent<PopupMap>();
        claim = Find("WorldMapCanvas/PopupMapClaimGetMoreMoney")->GetComponent<PopupMapClaimGetMoreMoney>();
        ASSERT_TRUE(maps && rm && popup && claim);
    }
    engine::Object* Find(const std::string& path) { return world->Find(path); }
    // Fails with the driver's reason if the object can't be clicked, so use it only for buttons
    // that should respond.
    void Press(const std::string& path) {
        std::string why;
        engine::Object* o = Find(path);
        ASSERT_NE(o, nullptr) << path;
        ASSERT_TRUE(UiDriver::Click(*world, o, &why)) << path << ": " << why;
        Tick(40);  // flights land, panels slide
    }
    // Separates a label that isn't there from one that is empty.
    std::string Label(const std::string& path) {
        return UiDriver::FindText(*world, path) ? UiDriver::ReadText(*world, path) : "(missing)";
    }
    // The stored values go in before Show so that the rows and the detail panel open with them.
    // The map has to be unlocked first, because a locked row does not open its detail.
    void OpenDetail(int map, int fundingLevel) {
        Store().SetInt(StoreKey::UnlockMapId(map), 1);
        Store().SetInt(StoreKey::CurrentFundingLevelMap(map), fundingLevel);
        Store().SetInt(StoreKey::UnlockIdleEarningMap(map), 1);  // opened on an earlier visit
        popup->Show();
        Tick(30);
        Press("WorldMapCanvas/PopupMap/Panel/Maps/Map" + std::to_string(map));
    }
    void ClaimedHoursAgo(int map, double hours) {
        // The date is relative to the test clock, so after moving the clock call this again. Hours
        // become whole seconds: 4.99 hours is 17964 s, which at 100 an hour earns 499.
        StoredDates::SaveDate(*world, StoreKey::LastTimeClaimMoneyMapId(map),
                              clock->Now().AddSeconds(static_cast<int64_t>(-hours * 3600)));
    }
    static constexpr const char* kDetail = "WorldMapCanvas/PopupMap/Panel/Detail/";
    MapManager* maps = nullptr;
    Wallet* rm = nullptr;
    PopupMap* popup = nullptr;
    PopupMapClaimGetMoreMoney* claim = nullptr;
};

TEST_F(WorldMap, RowsShowNamesLocksAndLevels) {
    Build();
    Store().SetInt(StoreKey::CurrentFundingLevelMap(0), 5);
    popup->Show();
    Tick(30);
    EXPECT_EQ(Label("WorldMapCanvas/PopupMap/Panel/Maps/Map0/Name"), "Corner Diner");
    EXPECT_EQ(Label("WorldMapCanvas/PopupMap/Panel/Maps/Map0/Unlocked/Level"), "5");
    EXPECT_FALSE(Find("WorldMapCanvas/PopupMap/Panel/Maps/Map1/Unlocked")->activeSelf());
    EXPECT_TRUE(Find("WorldMapCanvas/PopupMap/Panel/Maps/Map1/Lock")->activeSelf());
    std::string why;
    // Clicked directly and not through Press, which would fail the test if the locked row refused
    // the click.
    UiDriver::Click(*world, Find("WorldMapCanvas/PopupMap/Panel/Maps/Map1"), &why);
    Tick(40);
    // kDetail ends in a slash for joining child names. The slash is cut off here to find the panel
    // itself.
    EXPECT_FALSE(Find(std::string(kDetail).substr(0, std::string(kDetail).size() - 1))->activeSelf());
}

TEST_F(WorldMap, BelowTheLevelRequirementTheDetailExplainsHowToOpenIdleEarnings) {
    Build();
    // OpenDetail marks idle earnings as already opened, so the funding level, one short of 2, is
    // all that keeps the panel shut.
    OpenDetail(0, 1);
    EXPECT_EQ(Label(std::string(kDetail) + "LockPanel/Text"),
              "Reach funding level 2 to unlock idle earnings");
    EXPECT_FALSE(Find(std::string(kDetail) + "IdlePanel")->activeSelf());
}

TEST_F(WorldMap, ClaimingPaysTheIdleMoneyOnceAndNeverMoreThanTheCap) {
    Build();
    ClaimedHoursAgo(0, 4.99);  // 100/h: 499, one below half the 1000 cap
    OpenDetail(0, 2);
    EXPECT_EQ(Label(std::string(kDetail) + "IdlePanel/StorageText"), "499/1000");
    EXPECT_EQ(Label(std::string(kDetail) + "IdlePanel/Income"), "100/h");
    Press(std::string(kDetail) + "IdlePanel/Claim");
    // Below half the cap the money is paid at once, without the doubling offer.
    EXPECT_FALSE(claim->IsOpen());
    EXPECT_EQ(rm->GetMoney(), 499);
    EXPECT_EQ(Store().GetInt(StoreKey::SavedMoney), 499);
    EXPECT_EQ(Label(std::string(kDetail) + "IdlePanel/StorageText"), "0/1000");
    Press(std::string(kDetail) + "IdlePanel/Claim");
    EXPECT_EQ(rm->GetMoney(), 499);  // nothing twice

    // 100 hours at 100 an hour would be 10,000, but storage stops at 1000. That is over half the
    // cap, so the offer opens and holds the sum instead of paying it.
    clock->Advance(100 * 3600);  // far past the cap
    Press(std::string(kDetail) + "IdlePanel/Claim");
    ASSERT_TRUE(claim->IsOpen());
    EXPECT_EQ(claim->countMoney, 1000);
}

TEST_F(WorldMap, ExactlyHalfTheCapOpensTheDoublingOfferAndClosingItPaysTheAmount) {
    Build();
    ClaimedHoursAgo(0, 5);  // 500 of 1000
    OpenDetail(0, 2);
    Press(std::string(kDetail) + "IdlePanel/Claim");
    ASSERT_TRUE(claim->IsOpen());
    // While the offer is open the money is in neither place: the storage has been emptied and the
    // wallet is not yet paid. Closing the offer has to pay the plain 500.
    EXPECT_EQ(rm->GetMoney(), 0);
    EXPECT_EQ(Label("WorldMapCanvas/PopupMapClaimGetMoreMoney/Panel/Chance"), "Chance left: 2/2");
    EXPECT_FALSE(Find("WorldMapCanvas/PopupMapClaimGetMoreMoney/Panel/Gem")->activeSelf());  // no gems
    Press("WorldMapCanvas/PopupMapClaimGetMoreMoney/Panel/Close");
    EXPECT_FALSE(claim->IsOpen());
    EXPECT_EQ(rm->GetMoney(), 500);
}

TEST_F(WorldMap, AClaimWhoseDoublingOfferIsOpenWhenTheGameDiesIsPaidOnceAtTheNextStart) {
    Build();
    ClaimedHoursAgo(0, 5);
    OpenDetail(0, 2);
    Press(std::string(kDetail) + "IdlePanel/Claim");
    ASSERT_TRUE(claim->IsOpen());
    ASSERT_EQ(rm->GetMoney(), 0);
    // The unpaid claim must be in the store by now, since the new world pays it at start. The
    // third Build shows that paying also clears it.
    Build();  // killed with the offer open: the storage was emptied already
    EXPECT_EQ(rm->GetMoney(), 500);
    Build();
    EXPECT_EQ(rm->GetMoney(), 500);
}

TEST_F(WorldMap, GemsDoubleTheClaim) {
    Build();
    // Six hours earn 600, doubled to 1200. The doubling costs 10 gems, so 5 of the 15 are left.
    rm->ChangeGem(15, false);
    ClaimedHoursAgo(0, 6);
    OpenDetail(0, 2);
    Press(std::string(kDetail) + "IdlePanel/Claim");
    Press("WorldMapCanvas/PopupMapClaimGetMoreMoney/Panel/Gem");
    EXPECT_FALSE(claim->IsOpen());
    EXPECT_EQ(rm->GetMoney(), 1200);
    EXPECT_EQ(rm->GetGem(), 5);
}

TEST_F(WorldMap, TwoAdvertDoublingsADayRefillAtMidnight) {
    auto ads = std::make_shared<WatchedAds>();
    Build();
    // Set after Build, because the services belong to the world that Build creates.
    world->services().SetAds(ads);
    // Each call claims a fresh 600 and doubles it to 1200 if the advert button shows. With no
    // chances left the button is hidden and the offer stays open, so the caller has to close it.
    const auto claimAndWatch = [&] {
        ClaimedHoursAgo(0, 6);
        popup->ClaimMoney();
        Tick();
        if (Find("WorldMapCanvas/PopupMapClaimGetMoreMoney/Panel/Ads")->activeSelf())
            Press("WorldMapCanvas/PopupMapClaimGetMoreMoney/Panel/Ads");
    };
    OpenDetail(0, 2);
    claimAndWatch();
    claimAndWatch();
    EXPECT_EQ(ads->shown, 2);
    EXPECT_EQ(rm->GetMoney(), 2 * 1200);
    ClaimedHoursAgo(0, 6);
    popup->ClaimMoney();
    Tick();
    EXPECT_FALSE(Find("WorldMapCanvas/PopupMapClaimGetMoreMoney/Panel/Ads")->activeSelf());
    // The chances come back at midnight, so twelve hours left means the test clock stands at noon.
    EXPECT_EQ(Label("WorldMapCanvas/PopupMapClaimGetMoreMoney/Panel/Chance"), "Reset in: 12:00:00");
    Press("WorldMapCanvas/PopupMapClaimGetMoreMoney/Panel/Close");

    // The last second of the same day: a refill based on hours since the last advert, or one that
    // came early, would show up here.
    clock->Set(engine::DateTime::FromParts(2024, 5, 10, 23, 59, 59));
    claimAndWatch();
    EXPECT_EQ(ads->shown, 2);  // still the same day
    Press("WorldMapCanvas/PopupMapClaimGetMoreMoney/Panel/Close");
    clock->Set(engine::DateTime::FromParts(2024, 5, 11, 0, 0, 0));
    ClaimedHoursAgo(0, 6);
    // Closing without an advert must not use up a chance, so two more adverts can still follow and
    // the count reaches 4.
    popup->ClaimMoney();  // the refill is seen, then the offer is closed without an advert
    Tick();
    Press("WorldMapCanvas/PopupMapClaimGetMoreMoney/Panel/Close");
    claimAndWatch();
    claimAndWatch();
    EXPECT_EQ(ads->shown, 4);
}

TEST_F(WorldMap, RaisingTheIncomeLevelSpendsTalentTokensAndStopsAtTheTop) {
    Build();
    // The first level costs 5 tokens and the second 10, so 40 goes to 35 and then 25. Level 2 is
    // the top.
    rm->ChangeToken(40, false);
    OpenDetail(0, 2);
    EXPECT_EQ(Label(std::string(kDetail) + "IdlePanel/Price"), "5");
    Press(std::string(kDetail) + "IdlePanel/Upgrade");
    EXPECT_EQ(rm->TalentToken(), 35);
    EXPECT_EQ(Store().GetInt(StoreKey::IncomeLevelMapId(0)), 1);
    EXPECT_EQ(Label(std::string(kDetail) + "IdlePanel/Income"), "200/h");
    Press(std::string(kDetail) + "IdlePanel/Upgrade");
    EXPECT_EQ(rm->TalentToken(), 25);
    EXPECT_TRUE(Find(std::string(kDetail) + "IdlePanel/Max")->activeSelf());
    EXPECT_FALSE(Find(std::string(kDetail) + "IdlePanel/Upgrade")->activeSelf());
    // The button is hidden by now, so the method is called directly. UpgradeMap itself has to
    // refuse, whatever the panel shows.
    popup->UpgradeMap();  // at the top nothing more is bought
    EXPECT_EQ(rm->TalentToken(), 25);
    EXPECT_EQ(Store().GetInt(StoreKey::IncomeLevelMapId(0)), 2);
}

TEST_F(WorldMap, ReconstructingResetsTheMapAndClosesBothPopups) {
    Build();
    // A level above zero, so that the reset can be seen afterwards.
    Store().SetInt(StoreKey::IndexUpgradeOfGroup(0, 0), 3);
    OpenDetail(0, 4);
    ASSERT_TRUE(Find(std::string(kDetail) + "Reconstruct")->activeSelf());
    Press(std::string(kDetail) + "Reconstruct");
    auto* recon = Find("WorldMapCanvas/PopupReconstructionGain")->GetComponent<PopupReconstructionGain>();
    ASSERT_TRUE(recon->IsOpen());
    EXPECT_EQ(recon->blinkingIcon, 0);
    EXPECT_EQ(Label("WorldMapCanvas/PopupReconstructionGain/Panel/LevelRequire"), "6");
    EXPECT_EQ(Label("WorldMapCanvas/PopupReconstructionGain/Panel/BonusIncome"), "+12.5%");
    EXPECT_EQ(Label("WorldMapCanvas/PopupReconstructionGain/Panel/TalentToken"), "3");
    EXPECT_EQ(Label("WorldMapCanvas/PopupReconstructionGain/Panel/Gem"), "20");
    Press("WorldMapCanvas/PopupReconstructionGain/Panel/Reconstruct");
    EXPECT_FALSE(recon->IsOpen());
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_EQ(maps->LevelReconstructGain(0), 0);
    // The default of -1 tells a stored 0 from a key that was never written or was removed.
    EXPECT_EQ(Store().GetInt(StoreKey::IndexUpgradeOfGroup(0, 0), -1), 0);
}

TEST_F(WorldMap, TravelLoadsTheChosenMapOnlyWhenItIsNotTheLoadedOne) {
    Build();
    OpenDetail(0, 0);
    Press(std::string(kDetail) + "Travel");
    EXPECT_FALSE(popup->IsOpen());
    // Map 0 is the one loaded, so Travel only closes the popup. Reading -1 shows that MapCurrent
    // was not written at all, not even as 0.
    EXPECT_EQ(Store().GetInt(StoreKey::MapCurrent, -1), -1);
    // Map 1 is not loaded, so here Travel must store it as the current map.
    OpenDetail(1, 0);
    Press(std::string(kDetail) + "Travel");
    EXPECT_EQ(Store().GetInt(StoreKey::MapCurrent, -1), 1);
}

}  // namespace
