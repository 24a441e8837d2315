#pragma once
// A money bundle. It rests on a pile (or the floor) until the player's
// money-collecting capsule touches it; then its share is credited to the
// wallet at once, and it pops out, homes in on the player and, on arrival,
// lets the HUD show the share before going back to the object pool.
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Function.h"

class MoneyPile;

namespace engine {
class Collider;
}

class ItemMoney : public engine::Component {
    SS_COMPONENT(ItemMoney)
  public:
    float height = 1;
    bool isMoving = false;
    MoneyPile* locationMoney = nullptr;
    engine::Transform* target = nullptr;
    engine::Collider* collider = nullptr;
    int CurMoney = 0;
    engine::Function<void()> actionCallBack;

    void Fields(engine::FieldVisitor& v) override;

    void FollowTarget(engine::Transform* newTarget, float minPlace, float maxPlace);
    void FollowTarget2(engine::Transform* newTarget) { FollowTarget(newTarget, 0.1f, 0.2f); }

    void OnTriggerEnter(engine::Collider* other) override;

  protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

  private:
    void Collected();
    // Shows on the HUD the share credited when the bundle was taken.
    void LandShare();
    int shareInFlight_ = 0;
};
