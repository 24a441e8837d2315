#pragma once
// Every carried good: raw ingredients, cooked food, litter, swim rings, boxes.
// An item always has exactly one holder (a station pool or output stack, a
// carrier's stack, a box). Moving between holders is a jump; while it flies
// `isMoving` is set and nobody may take or drop it.
#include "data/GameEnums.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Function.h"
#include "engine/core/Math.h"

namespace engine {
class BoxCollider;
}

class Item : public engine::Component {
    SS_COMPONENT(Item)
  public:
    float height = 1;
    EItemId itemId = EItemId::None;
    bool isMoving = false;
    int weight = 1;
    ItemType type = ItemType::Default;
    bool autoMoving = false;
    engine::BoxCollider* boxCollider = nullptr;
    engine::Vector3 originPos{0};
    engine::Vector3 targetPos{0};
    engine::Vector3 targetAngle{0};
    engine::Vector3 currentAngle{0};

    void Fields(engine::FieldVisitor& v) override;

    // Selling price; 0 when there is no currency manager.
    virtual int GetMoney();
    virtual void Reset() {}

    void SetOriginLocalPos(const engine::Vector3& pos) { originPos = pos; }
    engine::Vector3 GetOriginPos() const { return originPos; }
    // Sway towards a pose in the carrier's stack; ignored while flying.
    void StartAutoMove(const engine::Vector3& target, const engine::Vector3& angle);
    void BackToOrigin();

    // --- the transfer protocol, receiver side.
    using Landed = engine::Function<void(Item*)>;
    // Step 2: mark flying and ride with `newParent` (null: no parent), keeping
    // the world pose. The caller adds the item to its own list right after.
    void BeginTransfer(engine::Transform* newParent);
    // Step 3-4: jump to `to` (local to the parent when `local`), then clear
    // `isMoving`, reset the rotation and run `landed`.
    void JumpTo(const engine::Vector3& to, bool local, float power, float duration, Landed landed = nullptr);

  protected:
    void Update() override;
    void OnDisable() override;

  private:
    Landed landed_;  // run once when the current jump lands
};
