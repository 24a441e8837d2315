#pragma once
// A money bundle. It rests on a pile (or the floor) until the player's
// money-collecting capsule touches it, pops out, homes in on the player and
// pays its share once on arrival, then goes back to the object pool.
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
};
