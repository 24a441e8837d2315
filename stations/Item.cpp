/*
 * Moves a carried good in two exclusive ways: a tweened jump between holders, and a per-frame
 * glide towards a local pose. A transfer calls BeginTransfer, then JumpTo, whose landing clears
 * isMoving. While that flag is set, Update and the glide requests stand back.
 */
#include "stations/Item.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Colliders.h"
#include "engine/tween/Tween.h"
#include "foundation/GlobalStat.h"
#include "foundation/Wallet.h"

namespace {

// Squared, to spare the root; limits compared with it have to be squared as well.
float SqrDistance(const engine::Vector3& a, const engine::Vector3& b) {
    const engine::Vector3 d = a - b;
    return glm::dot(d, d);
}

}  // namespace

void Item::Fields(engine::FieldVisitor& v) {
    v("height", height);
    v("itemId", itemId);
    v("isMoving", isMoving);
    v("weight", weight);
    v("type", type);
    v("autoMoving", autoMoving);
    v("boxCollider", boxCollider);
    v("originPos", originPos);
    v("targetPos", targetPos);
    v("targetAngle", targetAngle);
    v("currentAngle", currentAngle);
}

int Item::GetMoney() {
    if (!Find<Wallet>()) return 0;
    return Find<Wallet>()->GetPrice(static_cast<int>(itemId));
}

void Item::StartAutoMove(const engine::Vector3& target, const engine::Vector3& angle) {
    if (isMoving) return;
    targetPos = target;
    targetAngle = angle;
    autoMoving = true;
}

void Item::BackToOrigin() {
    if (isMoving) return;
    targetPos = originPos;
    targetAngle = engine::Vector3(0);
    autoMoving = true;
}

void Item::BeginTransfer(engine::Transform* newParent) {
    // Set here and not in JumpTo, so the item is already locked between the two calls.
    isMoving = true;
    autoMoving = false;
    transform().SetParent(newParent, true);
}

void Item::JumpTo(const engine::Vector3& to, bool local, float power, float duration, Landed landed) {
    engine::Transform& t = transform();
    // An earlier jump would pull on the same transform and could land with its own callback.
    engine::Tween::KillTweensOf(&t);
    engine::TweenHandle h = local ? engine::Tween::LocalJump(t, to, power, 1, duration)
                                  : engine::Tween::Jump(t, to, power, 1, duration);
    // Kept on the item rather than in the tween, so OnDisable can drop it.
    landed_ = std::move(landed);
    Item* self = this;
    h.SetEase(engine::EaseType::Linear).OnComplete([self] {
        self->isMoving = false;
        self->transform().SetLocalRotation(engine::Quaternion(1, 0, 0, 0));
        self->currentAngle = engine::Vector3(0);
        // Moved out before the call, because the callback may start another jump that stores its
        // own landing.
        Landed done = std::move(self->landed_);
        self->landed_ = nullptr;
        if (done) done(self);
    });
}

void Item::Update() {
    if (isMoving) {
        autoMoving = false;
        return;
    }
    if (!autoMoving) return;
    const float dt = world()->time().deltaTime;
    engine::Transform& t = transform();
    const engine::Vector3 pos =
        engine::math::MoveTowards(t.localPosition(), targetPos, GlobalStat::itemAutoMoveSpeed * dt);
    t.SetLocalPosition(pos);
    currentAngle =
        engine::math::MoveTowards(currentAngle, targetAngle, GlobalStat::itemAutoRotationSpeed * dt);
    t.SetLocalEulerAngles(currentAngle);
    // Both limits are squares: 1e-10 means within 0.00001 of the target position and angle.
    if (SqrDistance(pos, targetPos) < 1e-10f && SqrDistance(currentAngle, targetAngle) < 1e-10f)
        autoMoving = false;
}

void Item::OnDisable() {
    // A pooled item must come back at rest: a flight cut short by going back to
    // the pool would otherwise land later on whoever holds the item next.
    autoMoving = false;
    engine::World* w = gameObject()->world();
    // An item at rest has no jump to cancel, and a world being torn down needs no reset.
    if (!isMoving || !w || w->isTearingDown()) return;
    engine::Tween::KillTweensOf(&transform());
    isMoving = false;
    landed_ = nullptr;
}
