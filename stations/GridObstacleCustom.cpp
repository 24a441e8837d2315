/*
 * Ties a navigation obstacle to a collider by routing each change through Push, which registers
 * the obstacle again with the collider's on or off state. Awake finds or creates the obstacle
 * before the other methods rely on it.
 */
#include "stations/GridObstacleCustom.h"

#include "engine/core/Object.h"
#include "engine/nav/NavObstacle.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/Colliders.h"

void GridObstacleCustom::Awake() {
    if (!m_collider) m_collider = GetComponent<engine::Collider>();
    obstacle_ = GetComponent<engine::NavObstacle>();
    if (!obstacle_) {
        obstacle_ = gameObject()->AddComponent<engine::NavObstacle>();
        obstacle_->useColliders = true;
    }
    // A carve without its collider would fall back to a default box: keep them together.
    obstacle_->SetEnabled(m_collider && m_collider->enabled());
    prevBounds = CurrentBounds();
}

engine::NavBox GridObstacleCustom::CurrentBounds() const {
    return obstacle_ ? obstacle_->WorldBox() : engine::NavBox{};
}

// Asking for a collider that is already on measures the box afresh, which picks up a moved model.
// A real switch passes on the last known box.
void GridObstacleCustom::ActiveCollider(bool active) {
    if (!m_collider) return;
    if (active) {
        if (m_collider->enabled()) {
            Push(CurrentBounds());
            return;
        }
        m_collider->SetEnabled(true);
    } else {
        m_collider->SetEnabled(false);
    }
    Push(prevBounds);
}

void GridObstacleCustom::OnEnable() {
    Push(prevBounds);
}
void GridObstacleCustom::OnDisable() {
    Push(prevBounds);
}

void GridObstacleCustom::Push(const engine::NavBox& box) {
    // Remembered even when there is no navigation to tell.
    prevBounds = box;
    if (!obstacle_) return;
    engine::NavSystem* nav = engine::NavSystem::Of(*this);
    if (!nav) return;
    ++pushCount;
    // Re-registering makes the navigation measure the box again at the end of the frame.
    const bool carve = m_collider && m_collider->enabled();
    // Switched off first, so that enabling it again is a real change even if it was on.
    if (obstacle_->enabled()) obstacle_->SetEnabled(false);
    obstacle_->SetEnabled(carve);
}
