/*
 * Drives the speech bubble from a single call: SetInfo sets the text, shows at most one emotion
 * icon and reports how long it should stay up.
 */
#include "bots/UIMessage3D.h"

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/WorldLabel.h"
#include "foundation/GlobalStat.h"

namespace {

void Show(engine::Object* o, bool on) {
    if (o) o->SetActive(on);
}

}  // namespace

void UIMessage3D::Fields(engine::FieldVisitor& v) {
    v("containerChat", containerChat);
    v("txtChat", txtChat);
    v("emotionAngry1", emotionAngry1);
    v("emotionAngry2", emotionAngry2);
    v("emotionHappy", emotionHappy);
}

void UIMessage3D::SetInfo(const std::string& text, EEmotionType emotionType, float& duration) {
    Show(containerChat, !text.empty());
    if (txtChat) txtChat->text = text;
    // All icons go off first, so the one from the previous call cannot stay beside the new one.
    Show(emotionAngry1, false);
    Show(emotionAngry2, false);
    Show(emotionHappy, false);
    engine::Object* icon = nullptr;
    // Happy has one icon and Angry picks one of two at random; any other value leaves no icon and
    // gives the standard time.
    if (emotionType == EEmotionType::Happy)
        icon = emotionHappy;
    else if (emotionType == EEmotionType::Angry)
        icon = world()->random().Range(0, 2) == 0 ? emotionAngry2 : emotionAngry1;
    Show(icon, true);
    duration = icon ? AnimationLength(icon) : GlobalStat::TimeDurationEmote;
}

float UIMessage3D::AnimationLength(engine::Object* icon) {
    const engine::Animator* a = icon->GetComponent<engine::Animator>();
    if (!a) a = icon->GetComponentInChildren<engine::Animator>(true);
    const int state = a ? a->currentStateIndex() : -1;
    // Without an animator the index is -1, so that case and an index outside the state list share
    // the standard time.
    if (state < 0 || state >= static_cast<int>(a->states.size())) return GlobalStat::TimeDurationEmote;
    return a->states[static_cast<size_t>(state)].length;
}
