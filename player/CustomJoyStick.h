#pragma once
// The floating joystick the player drags. The platform layer turns touches,
// the mouse and keys into engine::InputState's joystick values; this widget
// shows the background where the press began and the handle under the
// finger, and reads zero while the game has switched it off (camera moves).
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {
class RectTransform;
}

class CustomJoyStick : public engine::UiBehaviour,
                       public engine::PointerDownHandler,
                       public engine::PointerUpHandler,
                       public engine::DragHandler {
    SS_COMPONENT(CustomJoyStick)
  public:
    engine::Object* background = nullptr;
    engine::RectTransform* handle = nullptr;
    float handleRange = 1;

    void Fields(engine::FieldVisitor& v) override;

    // -1..1 each; zero while switched off.
    float Horizontal() const;
    float Vertical() const;
    // Switched off: reads zero, the handle back in the middle, the background hidden.
    void SetInteractable(bool on);
    bool interactable() const { return interactable_; }
    void ResetHandle();

    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;
    void OnDrag(const engine::PointerEvent& e) override;

  protected:
    void Awake() override;

  private:
    bool interactable_ = true;
};
