/*
 * Carries a sum of money from its resting place to whoever collects it. FollowTarget credits the
 * wallet and starts a pop-out tween; when that ends, Update homes in on the target, and Collected
 * settles the share and returns the bundle to the pool. shareInFlight_ is the part credited but
 * not yet landed, so each amount lands once.
 */
#include "stations/ItemMoney.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Colliders.h"
#include "engine/tween/Tween.h"
#include "foundation/ObjectPoolManager.h"
#include "foundation/UiRequests.h"
#include "foundation/Wallet.h"
#include "stations/MoneyPile.h"

namespace {
constexpr float kPopOutTime = 0.5f;
constexpr float kHomingSpeed = 15.0f;
constexpr float kHomingHeight = 0.25f;
constexpr float kArriveDistance = 0.01f;
}  // namespace

void ItemMoney::Fields(engine::FieldVisitor& v) {
    v("height", height);
    v("isMoving", isMoving);
    v("locationMoney", locationMoney);
    v("target", target);
    v("CurMoney", CurMoney);
}

void ItemMoney::Awake() {
    if (!collider) collider = GetComponent<engine::Collider>();
}

void ItemMoney::OnTriggerEnter(engine::Collider* other) {
    // A bundle that already has a target ignores further touches.
    if (!other || target) return;
    if (other->gameObject()->layer != engine::Layers::NameToLayer("GetMoney")) return;
    FollowTarget(&other->transform(), 1, 3);
}

void ItemMoney::FollowTarget(engine::Transform* newTarget, float minPlace, float maxPlace) {
    if (!newTarget) return;
    // The pile lets go before CurMoney is credited and the bundle leaves its parent.
    if (locationMoney) locationMoney->GetOutItemMoney(this);
    // The pile stores its loss by the frame's end; the wallet stores the gain now.
    if (Wallet* wallet = Find<Wallet>(); wallet && CurMoney > shareInFlight_) {
        // Credits only the difference: holding 50 with 20 in flight adds 30, and a repeated call
        // adds nothing.
        wallet->CreditMoneyInFlight(CurMoney - shareInFlight_);
        shareInFlight_ = CurMoney;
    }
    if (collider) collider->SetEnabled(false);
    target = newTarget;
    engine::Transform& t = transform();
    engine::Tween::KillTweensOf(&t);
    t.SetParent(nullptr, true);
    // Holds off the homing in Update until the pop-out has finished.
    isMoving = true;

    engine::Random& rnd = world()->random();
    const float a = static_cast<float>(rnd.Range(-360, 360));
    const float b = static_cast<float>(rnd.Range(-360, 360));
    engine::Tween::Rotate(t, engine::Vector3(a, b, 0), kPopOutTime, engine::RotateMode::FastBeyond360);

    engine::Vector3 away = t.position() - newTarget->position();
    // Normalizing a zero vector would give NaN, so a bundle exactly at the target flies towards
    // +Z.
    away = glm::dot(away, away) > 0 ? glm::normalize(away) : engine::Vector3(0, 0, 1);
    const float yaw = glm::radians(static_cast<float>(rnd.Range(-30, 30)));
    away = glm::angleAxis(yaw, engine::Vector3(0, 1, 0)) * away;
    // Ends 3 units higher and minPlace to maxPlace outwards, turned by up to 30 degrees to either
    // side.
    const engine::Vector3 to = t.position() + engine::Vector3(0, 3, 0) + away * rnd.Range(minPlace, maxPlace);
    ItemMoney* self = this;
    engine::Tween::Move(t, to, kPopOutTime).OnComplete([self] {
        RequestHaptic(*self);
        self->isMoving = false;
    });
}

void ItemMoney::Update() {
    if (isMoving || !target) return;
    engine::Transform& t = transform();
    const engine::Vector3 goal(target->position().x, kHomingHeight, target->position().z);
    const engine::Vector3 d = goal - t.position();
    const float len = glm::length(d);
    const float step = kHomingSpeed * world()->time().deltaTime;
    // Never overshoots: at 60 frames a second a step is 0.25, and anything nearer snaps to the
    // goal. That branch also avoids dividing by a zero length.
    t.SetPosition(len <= step ? goal : t.position() + d / len * step);
    if (glm::distance(t.position(), goal) < kArriveDistance) Collected();
}

void ItemMoney::LandShare() {
    const int share = shareInFlight_;
    // Zeroed before landing, so the OnDisable that follows a collection finds nothing left to
    // land.
    shareInFlight_ = 0;
    if (Wallet* wallet = Find<Wallet>(); wallet && share > 0) wallet->LandMoneyInFlight(share);
}

void ItemMoney::Collected() {
    // Money the bundle holds that no wallet took when it started (none was there) is paid now.
    if (Wallet* wallet = Find<Wallet>(); wallet && CurMoney > shareInFlight_)
        wallet->ChangeMoney(CurMoney - shareInFlight_, false);
    LandShare();
    RequestHaptic(*this);
    RequestSound(*this, Sound::CollectMoney);
    // Taken out first because the fields are reset before it runs; it then sees an emptied bundle
    // that is not yet back in the pool.
    engine::Function<void()> done = std::move(actionCallBack);
    actionCallBack = nullptr;
    locationMoney = nullptr;
    target = nullptr;
    CurMoney = 0;
    if (done) done();
    ObjectPoolManager::Unspawn(gameObject());
}

void ItemMoney::OnDisable() {
    LandShare();  // gone before landing (the map unloads): the money is the player's already
    locationMoney = nullptr;
    target = nullptr;
    actionCallBack = nullptr;
    CurMoney = 0;
}
