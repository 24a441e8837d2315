/*
 * Switches the layout components on for a short time and then off again. LayoutActive enables them
 * and stores a callback, but does not itself start the countdown; LayoutDisable does, through
 * Freeze, which runs the callback at the end.
 */
#include "ui/LayoutGroupCustomUI.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

void LayoutGroupCustomUI::Fields(engine::FieldVisitor& v) {
    v("rectTransform", rectTransform);
    v("layoutGroup", layoutGroup);
    v("contentSizeFitter", contentSizeFitter);
}

void LayoutGroupCustomUI::Awake() {
    if (!rectTransform) rectTransform = GetComponent<engine::RectTransform>();
    if (!layoutGroup) layoutGroup = GetComponent<engine::LayoutGroup>();
    if (!contentSizeFitter) contentSizeFitter = GetComponent<engine::ContentSizeFitter>();
}

void LayoutGroupCustomUI::SetLayoutEnabled(bool on) {
    if (layoutGroup) layoutGroup->SetEnabled(on);
    if (contentSizeFitter) contentSizeFitter->SetEnabled(on);
}

void LayoutGroupCustomUI::LayoutActive(engine::Action action) {
    SetLayoutEnabled(true);
    actionCallBack = std::move(action);
}

void LayoutGroupCustomUI::LayoutDisable() {
    if (!gameObject()->activeInHierarchy()) return;
    // A repeated call restarts the two-frame wait, so only the latest Freeze gets to switch the
    // layout off.
    StopSequence(corLayoutDisable);
    corLayoutDisable = StartSequence(Freeze());
}

bool LayoutGroupCustomUI::IsFrozen() const {
    return (!layoutGroup || !layoutGroup->enabled()) && (!contentSizeFitter || !contentSizeFitter->enabled());
}

engine::Sequence LayoutGroupCustomUI::Freeze() {
    co_await engine::NextFrame();
    // Forces a layout pass while the components are still enabled, so the children are placed
    // before the freeze.
    if (rectTransform && gameObject()->world()) engine::UiSystem::Of(*gameObject()->world()).UpdateLayout();
    co_await engine::NextFrame();
    SetLayoutEnabled(false);
    if (actionCallBack) {
        // Emptied before the call, so the callback can store a new action through LayoutActive
        // without it being wiped.
        engine::Action run = std::move(actionCallBack);
        actionCallBack = nullptr;
        run();
    }
}
