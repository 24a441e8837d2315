/*
 * Spawns a pooled effect whenever the current map's economy reports a finished slot, and holds the
 * pieces that time and animate effects. GameFXController follows the economy found now and calls
 * GetFX on its signal; FXAutoDisable later gives the object back. MovingObject runs on unscaled
 * time, while FXAutoDisable and RotateObject follow the scaled clock.
 */
#include "ui/WorldFx.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "foundation/ObjectPoolManager.h"
#include "foundation/Pool.h"
#include "stations/Station.h"

void GameFXController::Awake() {
    // A later controller does not replace the one already provided.
    if (!context()->Get<GameFXController>()) context()->Provide(this);
}

void GameFXController::OnDestroy() {
    slotWatch_.Reset();
    context()->Withdraw(this);
}

void GameFXController::Update() {
    const MapEconomy* map = Find<MapEconomy>();
    // Reconnects only when a different economy is found; the old connection is dropped first, even
    // when no map is left.
    if (map == watched_) return;
    watched_ = map;
    slotWatch_.Reset();
    if (!map) return;
    GameFXController* self = this;
    slotWatch_.Connect(*context(), *map, const_cast<MapEconomy*>(map)->slotFinished,
                       [self](Station* s, bool) {
                           if (s) self->GetFX(s->transform().position());
                       });
}

engine::Object* GameFXController::GetFX(const engine::Vector3& pos, engine::Transform* parent) {
    if (templateFx.empty()) return nullptr;
    engine::Object* fx =
        ObjectPoolManager::Spawn(*world(), templateFx, pos, engine::Quaternion(1, 0, 0, 0), nullptr);
    if (fx && parent) fx->transform.SetParent(parent, true);
    return fx;
}

void FXAutoDisable::Update() {
    left_ -= world()->time().deltaTime;
    if (left_ > 0) return;
    left_ = timeExist;
    engine::Object* self = gameObject();
    // Only a pool that counts this object as active takes it back; otherwise it is just switched
    // off below.
    if (ObjectPoolManager* pools = Find<ObjectPoolManager>())
        for (const auto& pool : pools->poolList)
            if (pool->IsActive(self)) {
                ObjectPoolManager::Unspawn(self);
                return;
            }
    self->SetActive(false);
}

void MovingObject::Fields(engine::FieldVisitor& v) {
    v("moveDistance", moveDistance);
    v("speed", speed);
    v("back", back);
    v("isLocal", isLocal);
    v("initWhenEnable", initWhenEnable);
}

void MovingObject::Init() {
    startPos = isLocal ? transform().localPosition() : transform().position();
    endPos = startPos + moveDistance;
    back = false;
    initialised_ = true;
}

void MovingObject::OnEnable() {
    if (initWhenEnable) {
        // A pooled effect comes back where it was left: it starts from its first place again.
        if (initialised_)
            isLocal ? transform().SetLocalPosition(startPos) : transform().SetPosition(startPos);
        // Runs after the place is restored: an object left at 0.5 of a 1 unit path would otherwise
        // take 0.5 as its new start and drift with each reuse.
        Init();
    }
}

void MovingObject::Start() {
    if (!initialised_) Init();
}

void MovingObject::Update() {
    const engine::Vector3 at = isLocal ? transform().localPosition() : transform().position();
    const engine::Vector3 target = back ? startPos : endPos;
    const engine::Vector3 d = target - at;
    const float step = speed * world()->time().unscaledDeltaTime;
    const float dist = glm::length(d);
    // Lands on the target when the step reaches it, so 0.1 left with a step of 0.25 does not
    // overshoot; the tiny bound also avoids dividing by a zero length.
    engine::Vector3 next = dist <= step || dist < 1e-6f ? target : at + d / dist * step;
    if (isLocal)
        transform().SetLocalPosition(next);
    else
        transform().SetPosition(next);
    if (glm::dot(target - next, target - next) < 1e-10f) back = !back;
}

void RotateObject::Update() {
    currentRot += rotateSpeed * world()->time().deltaTime;
    // The second fmod brings negative angles into range: -30 becomes 330, and 370 becomes 10.
    for (int a = 0; a < 3; ++a) currentRot[a] = std::fmod(std::fmod(currentRot[a], 360.0f) + 360.0f, 360.0f);
    transform().SetLocalRotation(engine::math::Euler(currentRot));
}
