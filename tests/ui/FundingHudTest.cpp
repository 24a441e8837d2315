// What the HUD shows of the map's funding, and the reconstruction cap.
#include "engine/ui/Text.h"
#include "foundation/MapManager.h"
#include "foundation/StoreKey.h"
#include "progression/ProgressionTestEnv.h"
#include "ui/UIController.h"
#include "ui/UiGameComponents.h"

namespace {

// Checks the funding numbers the player reads on the HUD, and that funding stops growing at the
// cap before reconstruction. Build makes the world, the HUD, one station and the map controller,
// so a test that needs a saved level has to store it first. Tests then add funding through the
// controller, let frames pass for the display to catch up, and read its texts. The cap test has no
// HUD and looks at the controller, the store and the log of offers instead.
class FundingHud : public progressiontest::Env {
  protected:
    void Build() {
        NewWorld(progressiontest::Assets());
        engine::Object* root = world->CreateObject("HUD");
        ui = BuildHud(*world, &root->transform);
        ASSERT_TRUE(ui && ui->topBar.fundingText && ui->topBar.TextLevel);
        station = MakeStation("S");
        mc = Controller([this](MapController& m) {
            locationListQueue g;
            // Eight steps on the same station give the controller upgrades to work with, though
            // the tests only look at funding.
            for (int i = 0; i < 8; ++i) g.locationsGroup.push_back(UpgradeLocation{{station}});
            m.GroupLocationUpgrade = {g};
        });
    }
    std::string Bar() const { return ui->topBar.fundingText->normText->text; }
    std::string Level() const { return ui->topBar.TextLevel->text; }
    UIController* ui = nullptr;
    MapController* mc = nullptr;
    Station* station = nullptr;
};

TEST_F(FundingHud, TheBarFillsWithTheGainAndALevelUpCarriesTheRestIntoTheNextLevel) {
    Build();
    mc->funding.fundingRequired = {100, 250, 400};  // independent of the shipped table's balance
    EXPECT_EQ(Level(), "0");
    mc->funding.IncreaseFundingAmount(80, &station->transform(), true);
    Tick(180);
    EXPECT_EQ(Bar(), "80/100");
    // 80 + 40 is 120: the first 100 complete the level, and the remaining 20 count towards the
    // next 250.
    mc->funding.IncreaseFundingAmount(40, &station->transform(), true);
    Tick(240);
    EXPECT_EQ(Level(), "1");
    EXPECT_EQ(Bar(), "20/250");
    EXPECT_TRUE(ui->popups.levelUpPopup->IsOpen());
}

// A stored level past the table is held to the level just past its last row.
TEST_F(FundingHud, PastTheTableTheBarReadsMax) {
    Store().SetInt(StoreKey::CurrentFundingLevelMap(0), 99);
    Build();
    mc->funding.IncreaseFundingAmount(10, nullptr, true);
    Tick(5);
    // Rows are numbered from 0, so the level equal to the row count has no row of its own: with
    // three rows that is level 3.
    const std::string past = std::to_string(mc->funding.fundingRequired.size());
    EXPECT_EQ(Bar(), "MAX");
    EXPECT_EQ(Level(), past);
    // The corrected level is also written back, replacing the 99 in the save.
    EXPECT_EQ(std::to_string(Store().GetInt(StoreKey::CurrentFundingLevelMap(0))), past);
}

constexpr const char* kMaps = R"({ "scene": "Maps", "objects": [
  { "name": "Managers", "components": { "MapManager": {
      "mapData": "MapData", "reconstructionGainData": "ReconstructionGainData", "mapTotalGroup": [1] } } } ] })";

class ReconstructionCap : public progressiontest::Env {};

TEST_F(ReconstructionCap, AtTheCapNoPointsAreAddedButTheOfferStillMovesOn) {
    NewWorld(progressiontest::Fixtures());
    ASSERT_TRUE(world->LoadSceneFromJson("Maps", kMaps));
    // Level and amount are stored before the controller is made, so it starts at the cap.
    Store().SetInt(StoreKey::CurrentFundingLevelMap(0),
                   4);  // the fixture caps map 0 at 4 before reconstruction
    Store().SetInt(StoreKey::CurrentFundingAmount(0), 7);
    Station* s = MakeStation("S");
    MapController* mc = Controller([s](MapController& m) {
        locationListQueue g;
        // Two steps are needed: the first is completed below, and the second is the offer that
        // must follow.
        g.locationsGroup = {UpgradeLocation{{s}}, UpgradeLocation{{s}}};
        m.GroupLocationUpgrade = {g};
    });
    // Taken after the controller has started, so an offer made at the start is not counted.
    const int offers = slots->log[s].offers;
    mc->offers.GetBuffForLocation(s);
    mc->funding.IncreaseFundingAmount(500, nullptr, true);
    // Without the cap the amount would have changed from 7; neither the live value nor the saved
    // one may move.
    EXPECT_EQ(mc->funding.currentFundingAmount, 7);
    EXPECT_EQ(Store().GetInt(StoreKey::CurrentFundingAmount(0)), 7);
    Tick(20);
    EXPECT_EQ(slots->log[s].offers, offers);
    Tick(30);  // after half a second the next step is offered
    EXPECT_EQ(slots->log[s].offers, offers + 1);
    EXPECT_EQ(mc->funding.currentFundingLevel, 4);
}

}  // namespace
