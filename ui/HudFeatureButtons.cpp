/*
 * Wires the HUD's feature buttons to their popups and decides which of them are visible. Bind
 * attaches the click handlers, ReloadButton applies the gates and lays out the two side columns,
 * and ShowNotice and ShowButton switch a single object on or off. The popups belong to HudPopups
 * and are passed in, so this class holds only the buttons, columns and notice dots.
 */
#include "ui/HudFeatureButtons.h"
#include "engine/store/PreferenceStore.h"

#include "engine/core/Context.h"
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "foundation/FeatureGates.h"
#include "ui/HudPopups.h"
#include "ui/LayoutGroupCustomUI.h"
#include "ui/PopUpPlayerStat.h"
#include "ui/PopupMap.h"
#include "ui/WidgetBinding.h"

void HudFeatureButtons::Fields(engine::FieldVisitor& v) {
    v("buttonDailyTask", buttonDailyTask);
    v("buttonLuckyWheel", buttonLuckyWheel);
    v("buttonMap", buttonMap);
    v("buttonShop", buttonShop);
    v("buttonSkillTree", buttonSkillTree);
    v("buttonSkin", buttonSkin);
    v("buttonSetting", buttonSetting);
    v("buttonUpgradeStaff", buttonUpgradeStaff);
    v("buttonFundingPass", buttonFundingPass);
    v("layoutLeftFunction", layoutLeftFunction);
    v("layoutRightFunction", layoutRightFunction);
    v("noticeDaily", noticeDaily);
    v("noticeFunding", noticeFunding);
    v("compassNotice", compassNotice);
    v("noticeUpgradeStaff", noticeUpgradeStaff);
    v("noticeShop", noticeShop);
    v("noticeLuckyWheel", noticeLuckyWheel);
    v("noticeSkillTree", noticeSkillTree);
}

using widgets::OnClick;

void HudFeatureButtons::Bind(HudPopups& popups, engine::Context& context) {
    // The handlers keep this address and read the popup fields on each click, so a popup joined
    // after Bind is still found. The HudPopups must outlive the handlers.
    HudPopups* p = &popups;
    OnClick(buttonDailyTask, [p] { HudPopups::Open(p->popUpDailyTasks); });
    OnClick(buttonLuckyWheel, [p] { HudPopups::Open(p->popupLuckyWheel); });
    OnClick(buttonMap, [p] { HudPopups::Open(p->popupMap); });
    OnClick(buttonShop, [p] { HudPopups::Open(p->popupShop); });
    OnClick(buttonSkillTree, [p] { HudPopups::Open(p->popupSkillTree); });
    OnClick(buttonSkin, [p] { HudPopups::Open(p->popupSkin); });
    OnClick(buttonSetting, [p] { HudPopups::Open(p->popupSetting); });
    OnClick(buttonFundingPass, [p] { HudPopups::Open(p->popupFundingPass); });
    engine::Context* c = &context;
    OnClick(buttonUpgradeStaff, [p, c] {
        // The request board is looked up at click time, so a staff room that has bound or released
        // the button since Bind is respected. Without a board or a binding the shared popup opens
        // instead.
        UiRequests* requests = c->Get<UiRequests>();
        if (requests && requests->IsBound(HudButton::Staff))
            requests->Press(HudButton::Staff);
        else
            HudPopups::Open(p->popUpBotUpgrade);
    });
}

void HudFeatureButtons::ReloadButton(const HudPopups& popups, const engine::PreferenceStore& store) {
    // The button changes sit between LayoutActive and LayoutDisable on both columns; keep new ones
    // inside this pair.
    for (LayoutGroupCustomUI* column : {layoutLeftFunction, layoutRightFunction})
        if (column) column->LayoutActive(nullptr);
    // Hands the wanted state back so the column tests below can reuse it, even where the button
    // field is null.
    auto show = [](engine::Object* button, bool on) {
        if (button) button->SetActive(on);
        return on;
    };
    // A button shows once its gate opens and its feature is built (its popup is in the layout).
    auto built = [](const BLBasePopUp* popup) { return popup != nullptr; };
    // The daily gate also opens the daily tasks' counting, built or not.
    const bool dailyOpen = FeatureGates::CheckUnlockDailyTask(store);
    const bool daily = show(buttonDailyTask, dailyOpen && built(popups.popUpDailyTasks));
    const bool wheel =
        show(buttonLuckyWheel, FeatureGates::CheckUnlockLuckyWheel(store) && built(popups.popupLuckyWheel));
    const bool shop = show(buttonShop, FeatureGates::CheckUnlockShop(store) && built(popups.popupShop));
    const bool map = show(buttonMap, FeatureGates::CheckUnlockMap(store) && built(popups.popupMap));
    const bool tree =
        show(buttonSkillTree, FeatureGates::CheckUnlockSkillTree(store) && built(popups.popupSkillTree));
    const bool skin = show(buttonSkin, FeatureGates::CheckUnlockSkin(store) && built(popups.popupSkin));
    show(buttonSetting, FeatureGates::CheckUnlockSetting(store) && built(popups.popupSetting));
    show(buttonFundingPass, built(popups.popupFundingPass));
    // A column shows while at least one feature in its test does: with only the shop available,
    // the left one shows and the right one hides. The setting, funding pass and staff buttons do
    // not count towards either.
    if (layoutLeftFunction) layoutLeftFunction->gameObject()->SetActive(map || shop || tree || skin);
    if (layoutRightFunction) layoutRightFunction->gameObject()->SetActive(daily || wheel);
    for (LayoutGroupCustomUI* column : {layoutLeftFunction, layoutRightFunction})
        if (column) column->LayoutDisable();
}

void HudFeatureButtons::ShowNotice(Notice notice, bool on) {
    engine::Object* dot = nullptr;
    switch (notice) {
        case Notice::Compass:
            dot = compassNotice;
            break;
        case Notice::Funding:
            dot = noticeFunding;
            break;
        case Notice::UpgradeStaff:
            dot = noticeUpgradeStaff;
            break;
        case Notice::Shop:
            dot = noticeShop;
            break;
        case Notice::Daily:
            dot = noticeDaily;
            break;
        case Notice::LuckyWheel:
            dot = noticeLuckyWheel;
            break;
        case Notice::SkillTree:
            dot = noticeSkillTree;
            break;
        case Notice::Count:
            break;
    }
    // Count, or a notice whose object is not set, leaves `dot` null and changes nothing.
    if (dot) dot->SetActive(on);
}

// Switches the staff button only. ReloadButton never touches that button, so a gate check cannot
// undo the state the binding gave it.
void HudFeatureButtons::ShowButton(HudButton button, bool bound) {
    switch (button) {
        case HudButton::Staff:
            if (buttonUpgradeStaff) buttonUpgradeStaff->SetActive(bound);
            return;
        case HudButton::Count:
            return;
    }
}
