#pragma once
// Showing the player a place: a slot or control that opens somewhere asks the
// camera to look there for a moment. The camera provides it in the context.
namespace engine {
class Transform;
}

class CameraFocus {
  public:
    virtual void FocusNewLocation(engine::Transform* target) = 0;

  protected:
    ~CameraFocus() = default;
};
