#pragma once
// A venue door that swings open while a robot or the player stands in its
// trigger zone and closes a moment after the last one has gone.
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class Collider;
}

class Door : public engine::Component {
    SS_COMPONENT(Door)
  public:
    engine::Transform* actualDoor = nullptr;
    float timeToCloseDoor = 0;
    float timeReset = 1;
    bool openDoor = false;
    engine::Vector3 rotateOpen{0, 90, 0};
    engine::Vector3 rotateClose{0, 0, 0};
    float rotateTime = 0.3f;

    void Fields(engine::FieldVisitor& v) override;
    void OnTriggerStay(engine::Collider* other) override;
    // Whether a collider on this layer holds the door open.
    static bool OpensFor(int layer);

  protected:
    void Update() override;
    void OnDisable() override { swing_.Kill(); }

  private:
    void Swing(bool open);
    engine::TweenHandle swing_;
};
