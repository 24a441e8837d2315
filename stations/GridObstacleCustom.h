#pragma once
// Keeps the robots' navigation in step with a station model's solid part:
// while its collider is on (and its object active) the box is carved out of
// the walkable floor; switching either off gives the floor back.
#include "engine/core/Component.h"
#include "engine/nav/NavMesh.h"

namespace engine {
class Collider;
class NavObstacle;
}  // namespace engine

class GridObstacleCustom : public engine::Component {
    SS_COMPONENT(GridObstacleCustom)
  public:
    engine::Collider* m_collider = nullptr;  // found when the component wakes
    engine::NavBox prevBounds;               // last box handed to the navigation
    int pushCount = 0;                       // how often the navigation was asked to re-scan

    void ActiveCollider(bool active);

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    // Hands the box to the navigation: the carve follows the collider's state.
    void Push(const engine::NavBox& box);
    engine::NavBox CurrentBounds() const;
    engine::NavObstacle* obstacle_ = nullptr;
};
