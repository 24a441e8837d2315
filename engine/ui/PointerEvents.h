#pragma once
// What a pointer (mouse or finger) did, and the interfaces a component
// implements to hear about it. The event system sends each event to the
// top-most widget under the pointer, or the nearest of its parents that
// implements the interface.
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class Object;

struct PointerEvent {
    int64_t pointerId = 0;
    Vector2 position{0, 0};       // screen pixels, y down
    Vector2 pressPosition{0, 0};  // where the press began
    Vector2 delta{0, 0};          // since this pointer's previous event
    Object* hit = nullptr;        // top-most widget under the pointer now (null over nothing)
    bool dragging = false;
};

class PointerDownHandler {
  public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEvent&) = 0;
};
// Sent to whatever took the press, wherever the pointer is released.
class PointerUpHandler {
  public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEvent&) = 0;
};
// Down and up on the same widget with no drag in between.
class PointerClickHandler {
  public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEvent&) = 0;
};
class DragBeginHandler {
  public:
    virtual ~DragBeginHandler() = default;
    virtual void OnDragBegin(const PointerEvent&) = 0;
};
class DragHandler {
  public:
    virtual ~DragHandler() = default;
    virtual void OnDrag(const PointerEvent&) = 0;
};
class DragEndHandler {
  public:
    virtual ~DragEndHandler() = default;
    virtual void OnDragEnd(const PointerEvent&) = 0;
};

}  // namespace engine
