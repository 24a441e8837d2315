/*
 * Switches a spot between messy and clean and times the cleaning. CheckClean makes both changes:
 * it restarts the timer, then shows or hides the spot, its collider and its trash. While the spot
 * is messy, a CanGetItem call adds the frame's time, so the caller's asking is what cleans it;
 * Update just draws the share done. SpecialCleanAll sets one real spot and gives the others the
 * look alone, then clears that look once the real one is clean.
 */
#include "venues/MessSpot.h"

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/WorldLabel.h"
#include "engine/tween/Tween.h"

namespace {
constexpr float kTrashScale = 15;
constexpr float kTrashGrowTime = 0.15f;
}  // namespace

void MessSpot::Fields(engine::FieldVisitor& v) {
    Station::Fields(v);
    v("anim", anim);
    v("NeedClean", NeedClean);
    v("spriteProgress", spriteProgress);
    v("TimeInterval", TimeInterval);
    v("interactionObject", interactionObject);
    v("uiProgress", uiProgress);
    v("colliderInteract", colliderInteract);
    v("Trash", Trash);
}

void MessSpot::Awake() {
    Station::Awake();
    if (colliderInteract) sizeCollider = colliderInteract->transform.localScale();
}

void MessSpot::animationDone() {
    if (anim) anim->SetBool("Messy", true);
}

void MessSpot::animationUndone() {
    if (anim) anim->SetBool("Messy", false);
}

void MessSpot::CheckClean(bool needClean) {
    TimeInterval = 0;
    NeedClean = needClean;
    if (needClean) {
        // The size was read in Awake. If it was zero then, the collider gets 1 instead, or there
        // would be nothing to stand on.
        const bool zero = sizeCollider == engine::Vector3(0);
        if (colliderInteract)
            colliderInteract->transform.SetLocalScale(zero ? engine::Vector3(1) : sizeCollider);
        if (interactionObject) interactionObject->SetActive(true);
        animationDone();
        if (Trash) {
            Trash->gameObject()->SetActive(true);
            Trash->SetLocalScale(engine::Vector3(0));
            engine::Tween::Scale(*Trash, kTrashScale, kTrashGrowTime).SetEase(engine::EaseType::InOutBack);
        }
        return;
    }
    if (!hiding_ && interactionObject && interactionObject->activeSelf()) {
        // The collider shrinks now and the object goes off a frame later; the flag keeps a second
        // call in between from starting the sequence twice.
        hiding_ = true;
        if (colliderInteract) colliderInteract->transform.SetLocalScale(engine::Vector3(0));
        animationUndone();
        StartSequence(HideNextFrame());
    }
    if (Trash) Trash->gameObject()->SetActive(false);
}

engine::Sequence MessSpot::HideNextFrame() {
    co_await engine::NextFrame();
    hiding_ = false;
    // Made messy again in the meantime: the spot stays.
    if (!NeedClean && interactionObject) interactionObject->SetActive(false);
}

bool MessSpot::CanGetItem(const Carrier&) {
    if (!NeedClean) return true;
    TimeInterval += world()->time().deltaTime;
    // The limit has to be passed, not just reached: at 0.5 s a call the fourth makes 2.0 and is
    // refused, the fifth cleans.
    if (TimeInterval > kCleanTime) {
        CheckClean(false);
        return true;
    }
    return false;
}

void MessSpot::Update() {
    Station::Update();
    if (uiProgress && spriteProgress && uiProgress->activeInHierarchy())
        spriteProgress->fill = TimeInterval / kCleanTime;
}

void SpecialCleanAll::GetDirty() {
    for (size_t i = 0; i < allLocationsClean.size(); ++i) {
        MessSpot* spot = allLocationsClean[i];
        if (!spot) continue;
        if (i == 0)
            spot->CheckClean(true);
        else
            spot->animationDone();
    }
}

void SpecialCleanAll::Update() {
    // Without a first spot nothing tells when the cleaning is over, so the others keep their look.
    if (allLocationsClean.empty() || !allLocationsClean[0] || allLocationsClean[0]->NeedClean) return;
    for (size_t i = 1; i < allLocationsClean.size(); ++i)
        if (allLocationsClean[i] && allLocationsClean[i]->anim &&
            allLocationsClean[i]->anim->GetBool("Messy"))
            allLocationsClean[i]->animationUndone();
}
