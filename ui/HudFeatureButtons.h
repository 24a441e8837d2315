#pragma once
// The HUD's feature buttons in their side columns, with their notice dots. A
// button shows once its funding-level gate is open and its feature is built:
// its popup is on the HUD (a feature turns its button on by adding its popup).
// The staff button shows while a staff room binds it.
#include "engine/core/Fields.h"
#include "foundation/UiRequests.h"
#include "ui/LayoutGroupCustomUI.h"

class HudPopups;

namespace engine {
class Context;
class PreferenceStore;
class Object;
}  // namespace engine

class HudFeatureButtons {
  public:
    engine::Object* buttonDailyTask = nullptr;
    engine::Object* buttonLuckyWheel = nullptr;
    engine::Object* buttonMap = nullptr;
    engine::Object* buttonShop = nullptr;
    engine::Object* buttonSkillTree = nullptr;
    engine::Object* buttonSkin = nullptr;
    engine::Object* buttonSetting = nullptr;
    engine::Object* buttonUpgradeStaff = nullptr;
    engine::Object* buttonFundingPass = nullptr;  // shown while the pass's popup is on the HUD
    LayoutGroupCustomUI* layoutLeftFunction = nullptr;
    LayoutGroupCustomUI* layoutRightFunction = nullptr;
    engine::Object* noticeDaily = nullptr;
    engine::Object* noticeFunding = nullptr;
    engine::Object* compassNotice = nullptr;
    engine::Object* noticeUpgradeStaff = nullptr;
    engine::Object* noticeShop = nullptr;  // the free daily offer waits
    engine::Object* noticeLuckyWheel = nullptr;
    engine::Object* noticeSkillTree = nullptr;

    void Fields(engine::FieldVisitor& v);

    // Each button opens its popup; the staff button runs what its room bound, else opens the popup.
    void Bind(HudPopups& popups, engine::Context& context);
    // Shows the buttons whose gates are open and whose popups exist, and lays their columns out again.
    void ReloadButton(const HudPopups& popups, const engine::PreferenceStore& store);
    void ShowNotice(Notice notice, bool on);
    void ShowButton(HudButton button, bool bound);
};
