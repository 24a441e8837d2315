// The tutorial: each hint shows until done, then its stored flag keeps it away;
// build spots keep the keys the saves already hold and never share one.
#include "UiTestEnv.h"
#include "engine/core/Object.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Services.h"
#include "engine/ui/Text.h"
#include "foundation/UiRequests.h"
#include "ui/TutorialController.h"
#include "ui/UIController.h"

namespace {

// Plays the tutorial through hint requests: a request with true and a target asks for a hint, one
// with false says its task is done, and a tick lies between each request and the checks. The
// controller shows one hint at a time and records finished ones in the preference store. Build can
// run more than once in a test, and because the store outlives the world, a second Build acts as a
// restart of the game.
class Tutorial : public uitest::Env {
  protected:
    void Build() {
        NewWorld(uitest::Assets());
        // Each Build gets a new recorder, so event counts start from zero. The fixture shares
        // ownership to read them later.
        analytics = std::make_shared<engine::NullAnalytics>();
        world->services().SetAnalytics(analytics);
        engine::Object* root = world->CreateObject("HUD");
        BuildHud(*world, &root->transform);
        spot = &world->CreateObject("Spot")->transform;
        Tick(2);
        tutorial = world->context().Get<TutorialController>();
        requests = world->context().Get<UiRequests>();
        ASSERT_TRUE(tutorial && requests);
    }
    std::string Caption() const { return tutorial->tutorialText ? tutorial->tutorialText->text : ""; }
    std::shared_ptr<engine::NullAnalytics> analytics;
    TutorialController* tutorial = nullptr;
    UiRequests* requests = nullptr;
    engine::Transform* spot = nullptr;
};

TEST_F(Tutorial, EachHintShowsUntilDoneIsStoredAndNeverShowsAgain) {
    struct Case {
        Hint hint;
        std::string key;
        std::string caption;
    };
    // The keys are spelled out because they can't be derived from the hint names: HireStaff is
    // stored as "TutBotUpgrade". Changing one would make players who finished that hint see it
    // again.
    const Case cases[] = {
        {Hint::Ingredient, "TutIngredient", "Refill the ingredients!"},
        {Hint::CleanTable, "TutCleanTable", "Clean the table!"},
        {Hint::ThrowTrash, "TutThrowTrash", "Throw the garbage"},
        {Hint::HireStaff, "TutBotUpgrade", "Hire an employee!"},
        {Hint::CleanFloor, "TutCleanFloor", "Clean the floor!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Each case needs an empty store, and it must be replaced before Build, which hands the
        // current store to the new world.
        store = std::make_shared<engine::MemoryPreferenceStore>();
        Build();
        requests->ShowHintAt({c.hint, true, spot});
        Tick();
        EXPECT_EQ(tutorial->Current(), c.hint);
        EXPECT_EQ(tutorial->CurrentTarget(), spot);
        EXPECT_EQ(Caption(), c.caption);
        ASSERT_NE(tutorial->tutorialArrow, nullptr);
        EXPECT_TRUE(tutorial->tutorialArrow->activeSelf());
        requests->ShowHintAt({c.hint, false});
        Tick();
        EXPECT_EQ(store->GetInt(c.key, 0), 1);
        // Hint::Count is the controller's value for "no hint showing".
        EXPECT_EQ(tutorial->Current(), Hint::Count);
        EXPECT_FALSE(tutorial->tutorialArrow->activeSelf());
        requests->ShowHintAt({c.hint, true, spot});
        Tick();
        EXPECT_EQ(tutorial->Current(), Hint::Count) << "shown once";
        // The store is not replaced this time, so only the saved flag can keep the hint away from
        // the new controller.
        Build();  // and after a restart
        requests->ShowHintAt({c.hint, true, spot});
        Tick();
        EXPECT_EQ(tutorial->Current(), Hint::Count);
    }
}

TEST_F(Tutorial, AMomentThatPassedUnseenDoesNotCountAsDone) {
    Build();
    // Finishing counts only for a hint that was on screen. If this request set the flag, the
    // player would never see the hint.
    requests->ShowHintAt({Hint::CleanTable, false});  // cleaned before the hint ever showed
    Tick();
    EXPECT_EQ(store->GetInt("TutCleanTable", 0), 0);
    requests->ShowHintAt({Hint::CleanTable, true, spot});
    Tick();
    EXPECT_EQ(tutorial->Current(), Hint::CleanTable);
}

TEST_F(Tutorial, TheHintEarliestInTheLoopHoldsTheArrowAndTheOthersWait) {
    Build();
    engine::Transform* slot = &world->CreateObject("Slot")->transform;
    // The last three numbers are the build spot's group, node and index.
    requests->ShowHintAt({Hint::Build, true, slot, 0, 0, 0});
    Tick();
    EXPECT_EQ(tutorial->Current(), Hint::Build);
    requests->ShowHintAt({Hint::Ingredient, true, spot});
    Tick();
    EXPECT_EQ(tutorial->Current(), Hint::Ingredient) << "fetching comes before building";
    // No new Build request follows. The waiting hint must come back by itself, with the target it
    // was first given.
    requests->ShowHintAt({Hint::Ingredient, false});
    Tick();
    EXPECT_EQ(tutorial->Current(), Hint::Build);
    EXPECT_EQ(tutorial->CurrentTarget(), slot);
}

TEST_F(Tutorial, BuildSpotsKeepTheStoredFormWhereItIsUniqueAndNeverShareAKey) {
    // The short form is group * 1000 + node * 10 + index, so 2, 3, 1 gives 2031. It is used only
    // while index stays below 10 and node below 100. Past that, two spots could meet on one
    // number: 0, 1, 12 and 0, 2, 2 both give 22, so the first is written 0_1_12 instead.
    const struct {
        int group, node, index;
        const char* id;
    } ids[] = {
        {2, 3, 1, "2031"}, {0, 0, 0, "0"}, {1, 99, 9, "1999"}, {0, 1, 12, "0_1_12"}, {0, 100, 0, "0_100_0"}};
    for (const auto& c : ids) EXPECT_EQ(BuildSpotId(c.group, c.node, c.index), c.id);
    // Index 12 of step 1 and index 2 of step 2 were one number in the old form.
    EXPECT_NE(BuildSpotId(0, 1, 12), BuildSpotId(0, 2, 2));

    store->SetInt("TutBuild_2031", 1);  // written by the old form
    // Key 22 counts as done for spot 0, 2, 2, which still uses the short form, and must not
    // silence spot 0, 1, 12.
    store->SetInt("TutBuild_22", 1);
    Build();
    // Replaces the list of spots that have hints, so the captions are known and 5, 5, 5 is certain
    // to be absent.
    tutorial->buildIndexTut = {
        {2, 3, 1, "Old"}, {0, 1, 12, "Twelfth"}, {0, 2, 2, "Second"}, {0, 0, 0, "First"}};
    EXPECT_FALSE(tutorial->CheckBuildTut(2, 3, 1, spot)) << "the old key says done";
    EXPECT_FALSE(tutorial->CheckBuildTut(0, 2, 2, spot));
    EXPECT_TRUE(tutorial->CheckBuildTut(0, 1, 12, spot)) << "its old number was another spot's";
    EXPECT_FALSE(tutorial->CheckBuildTut(5, 5, 5, spot)) << "not a spot with a hint";
    Tick();
    EXPECT_EQ(Caption(), "Twelfth");
    tutorial->CheckHideBuildTut(0, 1, 12);
    EXPECT_EQ(store->GetInt("TutBuild_0_1_12", 0), 1);
    // The event names carry the same spot id as the stored key, so a change to BuildSpotId alters
    // both.
    EXPECT_EQ(analytics->CountOf("StartBuildTut_0_1_12"), 1);
    EXPECT_EQ(analytics->CountOf("HideBuildTut_0_1_12"), 1);
    EXPECT_TRUE(tutorial->CheckBuildTut(0, 0, 0, spot));
    tutorial->CheckHideBuildTut(0, 0, 0);
    EXPECT_EQ(store->GetInt("TutBuild_0", 0), 1) << "a spot the old form names keeps its key";
}

}  // namespace
