// A HUD and a popup written as scene data, read and pressed the way game tests will.
#include "UiFixture.h"

using namespace engine;

namespace {
// Sibling order matters here: Popup comes after TopBar, so its full-screen Blocker and its Panel
// lie over the bar and keep clicks from it. Blocker comes before Panel, which leaves the panel's
// buttons on top of it. With matchWidthOrHeight at 1 the canvas scale follows the screen height
// alone.
const char* kHud = R"({ "scene": "Hud", "objects": [
  { "name": "HUD", "components": { "Canvas": { "referenceResolution": [1080, 1920], "matchWidthOrHeight": 1 } },
    "children": [
      { "name": "TopBar",
        "components": { "RectTransform": { "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                           "sizeDelta": [0, 160] },
                        "Image": { "color": "#203040" },
                        "HorizontalLayoutGroup": { "spacing": 20, "padding": { "left": 30 },
                                                   "childAlignment": "MiddleLeft" } },
        "children": [
          { "name": "MoneyText", "components": {
              "RectTransform": { "sizeDelta": [300, 80] },
              "Text": { "text": "1.2K", "fontSize": 48, "alignment": "MiddleLeft", "color": "#ffffff",
                        "outlineWidth": 2, "raycastTarget": false } } },
          { "name": "BtnShop", "components": {
              "RectTransform": { "sizeDelta": [120, 120] }, "Image": { "sprite": "icon_shop" }, "Button": {} } } ] },
      { "name": "Popup", "components": { "RectTransform": { "anchorMin": [0, 0], "anchorMax": [1, 1],
                                                             "sizeDelta": [0, 0] } },
        "children": [
          { "name": "Blocker", "components": {
              "RectTransform": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
              "Image": { "color": [0, 0, 0, 0.6] } } },
          { "name": "Panel", "components": {
              "RectTransform": { "sizeDelta": [800, 600] }, "Image": { "cornerRadius": 24 },
              "VerticalLayoutGroup": { "padding": { "left": 40, "right": 40, "top": 40, "bottom": 40 },
                                       "spacing": 20, "childControlWidth": true,
                                       "childForceExpandWidth": true } },
            "children": [
              { "name": "Title", "components": { "RectTransform": { "sizeDelta": [0, 80] },
                  "Text": { "text": "Upgrade Fryer", "fontSize": 56, "alignment": "MiddleCenter" } } },
              { "name": "Price", "components": { "RectTransform": { "sizeDelta": [0, 60] },
                  "Text": { "text": "250", "fontSize": 40, "alignment": "MiddleCenter" } } },
              { "name": "BtnUpgrade", "components": { "RectTransform": { "sizeDelta": [0, 120] },
                  "Image": { "sprite": "button_green" }, "Button": { "transition": "Scale" } },
                "children": [ { "name": "Label", "components": {
                  "Text": { "text": "Upgrade", "fontSize": 44, "alignment": "MiddleCenter" } } } ] },
              { "name": "BtnClose", "components": { "RectTransform": { "sizeDelta": [0, 100] },
                  "Image": {}, "Button": {} } } ] } ] } ] } ] })";

class PopupScene : public ::testing::Test {
  protected:
    // Components are registered before the load because the scene names them by string. The ASSERT
    // is fatal, so a scene that fails to load stops the test before its body runs. The tick gives
    // the body a world that has already had a frame.
    void SetUp() override {
        RegisterUiComponents();
        std::string error;
        ASSERT_TRUE(world.LoadSceneFromJson("Hud", kHud, &error)) << error;
        world.Tick(1.0f / 60.0f);
    }
    // Null means either that nothing lies at the path or that the object there has no Button, so
    // callers check before dereferencing.
    Button* ButtonAt(const char* path) {
        Object* o = world.Find(path);
        return o ? o->GetComponent<Button>() : nullptr;
    }
    World world;
};
}  // namespace

TEST_F(PopupScene, LabelsReadAndButtonsPressByPath) {
    EXPECT_EQ(world.Find("HUD/TopBar/MoneyText")->GetComponent<Text>()->text, "1.2K");
    EXPECT_EQ(UiDriver::ReadText(world, "HUD/Popup/Panel/Title"), "Upgrade Fryer");
    // A path that finds nothing reads as an empty string, so a misspelt path looks the same as an
    // empty label.
    EXPECT_EQ(UiDriver::ReadText(world, "HUD/Popup/Panel/Nope"), "");

    Button* upgrade = ButtonAt("HUD/Popup/Panel/BtnUpgrade");
    Button* close = ButtonAt("HUD/Popup/Panel/BtnClose");
    ASSERT_TRUE(upgrade && close);
    int upgrades = 0;
    // The listener holds a reference to a local, so it may fire only while this body runs.
    upgrade->onClick.AddListener([&upgrades] { ++upgrades; });
    Object* popup = world.Find("HUD/Popup");
    // Closing turns off an ancestor of the very button being clicked, from inside that button's
    // own onClick.
    close->onClick.AddListener([popup] { popup->SetActive(false); });

    std::string why;
    EXPECT_TRUE(UiDriver::Click(world, "HUD/Popup/Panel/BtnUpgrade", &why)) << why;
    // Label has no Button; the press counts for BtnUpgrade above it, which brings upgrades to 2.
    EXPECT_TRUE(UiDriver::Click(world, "HUD/Popup/Panel/BtnUpgrade/Label", &why)) << why;
    EXPECT_EQ(upgrades, 2);

    // BtnShop is active and has a Button, but Blocker covers the whole screen. Blocker's Image is
    // enough to stop the click without a Button.
    EXPECT_FALSE(UiDriver::Click(world, "HUD/TopBar/BtnShop", &why));
    EXPECT_EQ(why, "'HUD/TopBar/BtnShop' is covered by 'HUD/Popup/Blocker'");

    EXPECT_TRUE(UiDriver::Click(world, "HUD/Popup/Panel/BtnClose", &why)) << why;
    EXPECT_FALSE(popup->activeSelf());
    // Only Popup was switched off; BtnUpgrade counts as inactive through its ancestor, though the
    // message names the button's own path.
    EXPECT_FALSE(UiDriver::Click(world, "HUD/Popup/Panel/BtnUpgrade", &why));
    EXPECT_EQ(why, "'HUD/Popup/Panel/BtnUpgrade' is inactive");
    EXPECT_TRUE(UiDriver::Click(world, "HUD/TopBar/BtnShop", &why)) << why;
    EXPECT_FALSE(UiDriver::Click(world, "HUD/TopBar/MoneyText", &why));
    EXPECT_NE(why.find("takes clicks"), std::string::npos) << why;
    // The refused click on the hidden button did not reach its listener.
    EXPECT_EQ(upgrades, 2);
}

TEST_F(PopupScene, LayoutFromDataLandsWhereTheDesignerMeantIt) {
    UiSystem& ui = UiSystem::Of(world);
    ui.SetScreenSize({720, 1280});  // a smaller phone: everything at 2/3
    ui.UpdateLayout();
    const RectTransform* bar = RectOf(world.Find("HUD/TopBar"));
    // The anchors stretch the bar over the full width and its top pivot hangs it from the upper
    // edge: 1080 x 2/3 = 720 wide, 160 x 2/3 = 106.67 tall.
    EXPECT_TRUE(uitest::RectNear(bar->screenRect(), {0, 0, 720, 160 * 2 / 3.0f}, 0.05f));
    const RectTransform* money = RectOf(world.Find("HUD/TopBar/MoneyText"));
    // Left padding gives 30 x 2/3 = 20. MiddleLeft centres the 80-unit label in the 160-unit bar:
    // (160 - 80) / 2 = 40, and 40 x 2/3 = 26.67.
    EXPECT_TRUE(uitest::RectNear(money->screenRect(), {20, 26.6667f, 200, 53.3333f}, 0.05f));

    const RectTransform* button = RectOf(world.Find("HUD/Popup/Panel/BtnUpgrade"));
    // Panel 800 x 600 centred: content starts 40 in, title 80 + 20, price 60 + 20.
    const float s = 2 / 3.0f;
    // The panel's corner is at (1080 - 800) / 2 = 140 and (1920 - 600) / 2 = 660. The button's own
    // width is 0 in the data; the layout group gives it 800 - 40 - 40 = 720.
    EXPECT_TRUE(uitest::RectNear(button->screenRect(),
                                 {(140 + 40) * s, (660 + 40 + 100 + 80) * s, 720 * s, 120 * s}, 0.05f));
    const Text* label = UiDriver::FindText(world, "HUD/Popup/Panel/BtnUpgrade/Label");
    ASSERT_EQ(label->lines().size(), 1u);
    EXPECT_EQ(label->LineText(0), "Upgrade");
    // renderFontSize is in canvas units and needs the screen scale to become pixels: 44 x 2/3 =
    // 29.33.
    EXPECT_NEAR(label->renderFontSize() * RectOf(label->gameObject())->screenScale().y, 44 * s, 1e-3f)
        << "the pixel size the drawer uses";

    // Draw order: bar, its children, then the popup over it.
    const auto& items = ui.DrawList();
    ASSERT_GE(items.size(), 4u);
    // HUD has a Canvas but no graphic, so the bar comes first. The last item is the last child of
    // the last branch.
    EXPECT_EQ(items[0].rect, bar);
    EXPECT_EQ(items.back().graphic, world.Find("HUD/Popup/Panel/BtnClose")->GetComponent<Image>());
}

TEST(PopupSceneData, MistakesInLayoutDataAreReportedWithTheirPlace) {
    RegisterUiComponents();
    World world;
    std::string error;
    // Both mistakes sit in one component, so finding both in the error shows that loading goes on
    // past the first to collect the rest.
    const char* bad = R"({ "objects": [ { "name": "HUD", "components": { "Canvas": {} }, "children": [
        { "name": "Title", "components": { "Text": { "text": "Hi", "alignment": "Middle", "fontSise": 20 } } } ] } ] })";
    EXPECT_FALSE(world.LoadSceneFromJson("Bad", bad, &error));
    EXPECT_NE(error.find("HUD/Title > Text.alignment: unknown value \"Middle\""), std::string::npos) << error;
    EXPECT_NE(error.find("Text.fontSise: unknown field"), std::string::npos) << error;
    // HUD's own Canvas data is valid, yet the mistake in its child keeps the whole tree out of the
    // world.
    EXPECT_EQ(world.Find("HUD"), nullptr) << "nothing half-built is left";
}
