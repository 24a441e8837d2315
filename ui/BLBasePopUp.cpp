/*
 * Opens and closes a popup by switching its object on and off. Show readies the panel, activates
 * the object and starts ShowFx, whose tween ends in OnCompleteShow. HideEndTask reverses this at
 * once and is also what the close button calls.
 */
#include "ui/BLBasePopUp.h"

#include "engine/tween/Tween.h"
#include "engine/ui/Selectable.h"
#include "ui/BLSoundManager.h"
#include "ui/UIController.h"

void BLBasePopUp::Fields(engine::FieldVisitor& v) {
    v("popupPanel", popupPanel);
    v("startingScale", startingScale);
    v("scaleTime", scaleTime);
    v("isPlaySound", isPlaySound);
    v("mySound", mySound);
    v("fullScreen", fullScreen);
    v("btnClose", btnClose);
}

void BLBasePopUp::Awake() {
    if (!btnClose) return;
    if (auto* b = btnClose->GetComponent<engine::Button>()) b->onClick.AddListener([this] { HideEndTask(); });
}

void BLBasePopUp::Show() {
    engine::Object* self = gameObject();
    // Showing an open popup does nothing, so its sound and the full-screen notice are not
    // repeated.
    if (self->activeSelf()) return;
    if (fullScreen && Find<UIController>()) Find<UIController>()->FullScreenPopupShow();
    if (BLSoundManager* sound = Find<BLSoundManager>(); sound && isPlaySound) {
        if (!mySound.empty())
            sound->PlaySingleSound(mySound, 1);
        else
            sound->PlayPopUpSound();
    }
    // Shrunk before the object turns active, so the panel is not seen at full size first.
    if (popupPanel) popupPanel->transform.SetLocalScale(startingScale);
    self->SetActive(true);
    StartSequence(ShowFx(scaleTime));
    transform().SetAsLastSibling();
}

engine::Sequence BLBasePopUp::ShowFx(float timeDelay) {
    if (popupPanel) {
        engine::Tween::KillTweensOf(&popupPanel->transform);
        engine::Tween::Scale(popupPanel->transform, 1.0f, timeDelay)
            .SetEase(engine::EaseType::OutBack, kOpenOvershoot)
            .SetUnscaled()
            .OnComplete([this] { OnCompleteShow(); });
    } else {
        // With no panel to animate, the popup counts as shown right away, before the wait.
        OnCompleteShow();
    }
    // Keeps the sequence running as long as the pop itself.
    co_await engine::WaitSecondsRealtime(timeDelay);
}

void BLBasePopUp::HideEndTask() {
    if (fullScreen && Find<UIController>()) Find<UIController>()->FullScreenPopupHide();
    if (popupPanel) {
        // A half-finished pop must not keep growing a closed panel.
        engine::Tween::KillTweensOf(&popupPanel->transform);
        popupPanel->transform.SetLocalScale(startingScale);
    }
    gameObject()->SetActive(false);
}
