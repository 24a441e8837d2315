// The HUD's widgets never cover each other, on a tall phone screen and a wide
// one: the counters, the funding bar, the lone buttons and every feature
// button, also when more features add buttons to the side columns than fit
// in one column.
#include <string>
#include <vector>

#include "UiTestEnv.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "ui/UIController.h"

namespace {

// The parameter is the screen size in pixels, so the test body runs once for each size listed at
// the end.
class HudLayout : public uitest::Env, public testing::WithParamInterface<engine::Vector2> {
  protected:
    UIController* Build() {
        NewWorld(uitest::Assets());
        engine::Object* root = world->CreateObject("HUD");
        UIController* ui = BuildHud(*world, &root->transform);
        // The size is set before the first frames, so the HUD is first laid out for the screen
        // under test.
        engine::UiSystem::Of(*world).SetScreenSize(GetParam());
        Tick(3);
        return ui;
    }
    engine::Object* At(const std::string& path) { return world->Find("HUD/HudCanvas/" + path); }
    // Paths that are missing, inactive or without a rect are dropped without a failure, so a
    // caller has to check how many came back.
    std::vector<std::pair<std::string, engine::UiRect>> Shown(const std::vector<std::string>& paths) {
        std::vector<std::pair<std::string, engine::UiRect>> out;
        for (const std::string& p : paths) {
            engine::Object* o = At(p);
            if (!o || !o->activeInHierarchy()) continue;
            if (auto* rt = engine::RectOf(o)) out.push_back({p, rt->screenRect()});
        }
        return out;
    }
};

// The comparisons are strict, so widgets that only touch do not overlap: with a spanning 0 to 100
// and b starting at 100, b.x < a.xMax() is false.
bool Overlap(const engine::UiRect& a, const engine::UiRect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

TEST_P(HudLayout, NoWidgetCoversAnother) {
    UIController* ui = Build();
    std::vector<std::string> paths = {"TopBar/Money", "TopBar/Gem",       "TopBar/Token",
                                      "FundingBar",   "ButtonSetting",    "ButtonUpgradeStaff",
                                      "Compass",      "ButtonFundingPass"};
    // Everything a finished game may show at once, and three features more on each side.
    for (const char* column : {"LeftFunctions", "RightFunctions"}) {
        engine::Transform& t = At(column)->transform;
        for (int k = 0; k < 3; ++k)
            world->CreateObject("More" + std::to_string(k), &t)->AddComponent<engine::RectTransform>();
        // The names are collected after the extra buttons are made, so those are checked along
        // with the column's own.
        for (int i = 0; i < t.childCount(); ++i)
            paths.push_back(std::string(column) + "/" + t.GetChild(i)->gameObject()->name);
    }
    ui->ReloadButton();  // hides what the gates keep closed; open them all by hand
    for (const char* path :
         {"LeftFunctions", "RightFunctions", "ButtonSetting", "ButtonUpgradeStaff", "ButtonFundingPass"})
        At(path)->SetActive(true);
    for (LayoutGroupCustomUI* column :
         {ui->featureButtons.layoutLeftFunction, ui->featureButtons.layoutRightFunction}) {
        engine::Transform& t = column->transform();
        // ReloadButton may have hidden some of these, so they are switched on after it, and before
        // the column is laid out again, for each button to get a place of its own.
        for (int i = 0; i < t.childCount(); ++i) t.GetChild(i)->gameObject()->SetActive(true);
        column->LayoutActive(nullptr);
        column->LayoutDisable();
    }
    Tick(3);

    const auto shown = Shown(paths);
    // Eight single widgets, three added buttons in each of two columns and at least six buttons of
    // the columns' own make 20. Without this floor, a renamed path would drop out of Shown and the
    // overlap check would pass with less to compare.
    EXPECT_GE(shown.size(), 8u + 2 * 3 + 6) << "the test sees what it means to";
    const engine::Vector2 screen = GetParam();
    // Each widget must lie wholly on the screen, and starting j at i + 1 compares each pair once
    // and never a widget with itself.
    for (size_t i = 0; i < shown.size(); ++i) {
        const engine::UiRect& a = shown[i].second;
        EXPECT_GE(a.x, 0) << shown[i].first;
        EXPECT_GE(a.y, 0) << shown[i].first;
        EXPECT_LE(a.xMax(), screen.x) << shown[i].first;
        EXPECT_LE(a.yMax(), screen.y) << shown[i].first;
        for (size_t j = i + 1; j < shown.size(); ++j)
            EXPECT_FALSE(Overlap(a, shown[j].second)) << shown[i].first << " covers " << shown[j].first;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, HudLayout,
                         testing::Values(engine::Vector2{540, 960}, engine::Vector2{1280, 720}),
                         [](const testing::TestParamInfo<engine::Vector2>& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names. The casts to int give "540x960", where a float would bring
                             // in a decimal point.
                             return std::to_string(static_cast<int>(info.param.x)) + "x" +
                                    std::to_string(static_cast<int>(info.param.y));
                         });

}  // namespace
