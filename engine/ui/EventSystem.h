#pragma once
// Routes pointer events (mouse, each finger of a touch) to widgets.
//
// A press goes to the top-most raycast target under the pointer: canvases by
// sortingOrder, then the hierarchy (later siblings on top), counting only
// active, enabled graphics with raycastTarget, inside their rectangle and any
// mask above them, not under a canvas group that blocks no raycasts. The
// event then goes to that widget or the nearest parent that handles it.
//
// A click is a press and a release on the same widget with the pointer never
// moving dragThreshold pixels from where it went down. Moving that far starts
// a drag on the nearest drag handler (a scroll view around a button, say);
// the pressed widget is released without a click.
//
// The window build calls these between frames; each returns at once after
// the handlers ran. PointerDown says whether a widget took the press, so the
// game's joystick starts only on presses the UI did not take.
#include <array>
#include <cstdint>

#include "engine/ui/PointerEvents.h"

namespace engine {

class UiSystem;
class Object;

class EventSystem {
  public:
    static constexpr int kMaxPointers = 10;

    explicit EventSystem(UiSystem& ui) : ui_(ui) {}

    float dragThreshold = 10;  // screen pixels

    // True when a widget was under the pointer and took the press.
    bool PointerDown(int64_t pointerId, Vector2 screen);
    void PointerMove(int64_t pointerId, Vector2 screen);
    // True when this pointer's press had been taken by a widget.
    bool PointerUp(int64_t pointerId, Vector2 screen);
    // Releases every pointer without clicks (focus lost, app sent to the background).
    void CancelAll();

    bool IsPointerDown(int64_t pointerId) const;
    // The pointer is down and its press was taken by a widget.
    bool IsPressTaken(int64_t pointerId) const;
    // Top-most raycast target under the point, or null.
    Object* Raycast(Vector2 screen);
    bool IsOverUi(Vector2 screen) { return Raycast(screen) != nullptr; }

    // The object (`from` or its nearest parent) whose active components handle
    // events of type H; null if none.
    template <class H>
    static Object* FindHandler(Object* from);

    // The world tells the UI system an object is going away.
    void Forget(const Object& o);

  private:
    struct Pointer {
        int64_t id = 0;
        bool down = false;
        bool taken = false;
        bool dragging = false;
        bool eligibleForClick = false;
        Vector2 pressPosition{0, 0};
        Vector2 position{0, 0};
        Object* pressed = nullptr;  // gets the up
        Object* drag = nullptr;     // gets the drag events
    };
    Pointer* Find(int64_t id);
    const Pointer* Find(int64_t id) const;
    Pointer* Acquire(int64_t id);
    PointerEvent MakeEvent(const Pointer& p, Vector2 screen, Vector2 delta, Object* hit) const;
    void Release(Pointer& p, Vector2 screen, bool allowClick);

    template <class H, class F>
    static bool Send(Object* o, F&& call);

    UiSystem& ui_;
    std::array<Pointer, kMaxPointers> pointers_{};
};

}  // namespace engine

#include "engine/core/Component.h"
#include "engine/core/Object.h"

template <class H>
engine::Object* engine::EventSystem::FindHandler(Object* from) {
    for (Object* o = from; o; o = o->transform.parent() ? o->transform.parent()->gameObject() : nullptr) {
        for (auto& c : o->components())
            if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return o;
    }
    return nullptr;
}
