/*
 * Turns raw pointer positions into handler calls by keeping one slot per held pointer from its
 * press to its release. PointerDown hit-tests the draw list and fixes which objects will get the
 * release and the drag; PointerMove and PointerUp then work from that slot, so those events keep
 * going to the same objects wherever the pointer wanders. Both a normal release and a cancel end
 * in Release, which empties the slot. Handlers run inside these calls and may change the scene or
 * the slots, so state is copied or read again around them.
 */
#include "engine/ui/EventSystem.h"

#include <glm/geometric.hpp>

#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

// Calls every active component of the object that implements H, not just the first. The size is
// read again on each turn, so a component added by a handler gets the event too.
template <class H, class F>
bool EventSystem::Send(Object* o, F&& call) {
    if (!o) return false;
    bool any = false;
    // By index: a handler may add components.
    for (size_t i = 0; i < o->components().size(); ++i) {
        Component* c = o->components()[i].get();
        if (!c->isActiveAndEnabled()) continue;
        if (H* h = dynamic_cast<H*>(c)) {
            call(*h);
            any = true;
        }
    }
    return any;
}

// Only held slots match. A free slot has id 0, which would otherwise be mistaken for a real
// pointer 0.
EventSystem::Pointer* EventSystem::Find(int64_t id) {
    for (Pointer& p : pointers_)
        if (p.down && p.id == id) return &p;
    return nullptr;
}

const EventSystem::Pointer* EventSystem::Find(int64_t id) const {
    for (const Pointer& p : pointers_)
        if (p.down && p.id == id) return &p;
    return nullptr;
}

// Resets a free slot but does not mark it down; the caller must do that, or the slot still counts
// as free. Null means all kMaxPointers slots are held.
EventSystem::Pointer* EventSystem::Acquire(int64_t id) {
    if (Pointer* p = Find(id)) return p;
    for (Pointer& p : pointers_)
        if (!p.down) {
            p = Pointer{};
            p.id = id;
            return &p;
        }
    return nullptr;
}

bool EventSystem::IsPointerDown(int64_t id) const {
    return Find(id) != nullptr;
}

bool EventSystem::IsPressTaken(int64_t id) const {
    const Pointer* p = Find(id);
    return p && p->taken;
}

Object* EventSystem::Raycast(Vector2 screen) {
    const std::vector<UiDrawItem>& items = ui_.DrawList();
    // The draw list runs from back to front, so walking it backwards meets the top-most graphic
    // first.
    for (size_t i = items.size(); i-- > 0;) {
        const UiDrawItem& it = items[i];
        if (!it.raycast) continue;
        // Checked again: a handler may have switched it off since the layout pass.
        const Graphic* g = it.graphic;
        if (!g->raycastTarget || !g->isActiveAndEnabled()) continue;
        if (it.clipped && !it.clip.Contains(screen)) continue;
        if (!it.rect->ContainsScreenPoint(screen)) continue;
        return g->gameObject();
    }
    return nullptr;
}

PointerEvent EventSystem::MakeEvent(const Pointer& p, Vector2 screen, Vector2 delta, Object* hit) const {
    PointerEvent e;
    e.pointerId = p.id;
    e.position = screen;
    e.pressPosition = p.pressPosition;
    e.delta = delta;
    e.hit = hit;
    e.dragging = p.dragging;
    return e;
}

bool EventSystem::PointerDown(int64_t id, Vector2 screen) {
    if (Pointer* stale = Find(id)) Release(*stale, stale->position, false);  // its release was lost
    Object* hit = Raycast(screen);
    Pointer* p = Acquire(id);
    if (!p) return hit != nullptr;  // more fingers than we track: the UI still shields the game
    p->down = true;
    // Set for any hit, even one with no handler up its tree, so a plain panel still keeps the
    // press from the game.
    p->taken = hit != nullptr;
    p->eligibleForClick = true;
    p->pressPosition = p->position = screen;
    if (!hit) return false;
    Object* downTarget = FindHandler<PointerDownHandler>(hit);
    // The release goes to the object that handled the press, or failing that to the nearest click
    // handler, so a widget that only listens for clicks can still be pressed.
    p->pressed = downTarget ? downTarget : FindHandler<PointerClickHandler>(hit);
    p->drag = FindHandler<DragHandler>(hit);
    const PointerEvent e = MakeEvent(*p, screen, {0, 0}, hit);
    Send<PointerDownHandler>(downTarget, [&](PointerDownHandler& h) { h.OnPointerDown(e); });
    return true;
}

void EventSystem::PointerMove(int64_t id, Vector2 screen) {
    Pointer* p = Find(id);
    if (!p) return;  // hovering: nothing listens to that
    const Vector2 delta = screen - p->position;
    p->position = screen;
    const bool beyond = glm::distance(screen, p->pressPosition) >= dragThreshold;
    if (!p->dragging && beyond) {
        // Cleared even when nothing can be dragged: going past the threshold and coming back must
        // not click. A distance of exactly dragThreshold already counts as moved.
        p->eligibleForClick = false;
        if (p->drag) {
            // Set before MakeEvent so that the begin event already reports dragging.
            p->dragging = true;
            const PointerEvent e = MakeEvent(*p, screen, delta, Raycast(screen));
            if (p->pressed && p->pressed != p->drag) {
                // The drag belongs to something else (a list around a button): let go of the press.
                Object* pressed = p->pressed;
                p->pressed = nullptr;
                Send<PointerUpHandler>(pressed, [&](PointerUpHandler& h) { h.OnPointerUp(e); });
            }
            Send<DragBeginHandler>(p->drag, [&](DragBeginHandler& h) { h.OnDragBegin(e); });
        }
    }
    // Read from the slot again, because a begin handler may have emptied it through CancelAll or
    // cleared the drag target through Forget. Otherwise the first OnDrag follows OnDragBegin
    // within the same move.
    if (p->dragging && p->drag) {
        const PointerEvent e = MakeEvent(*p, screen, delta, Raycast(screen));
        Send<DragHandler>(p->drag, [&](DragHandler& h) { h.OnDrag(e); });
    }
}

bool EventSystem::PointerUp(int64_t id, Vector2 screen) {
    Pointer* p = Find(id);
    if (!p) return false;
    const bool taken = p->taken;
    Release(*p, screen, true);
    return taken;
}

void EventSystem::CancelAll() {
    for (Pointer& p : pointers_)
        if (p.down) Release(p, p.position, false);
}

void EventSystem::Release(Pointer& p, Vector2 screen, bool allowClick) {
    // A cancelled pointer is over nothing as far as handlers can tell: its hit is null and no
    // click can follow.
    Object* hit = allowClick ? Raycast(screen) : nullptr;
    // The event is built while the slot still holds the press position and the dragging flag, both
    // of which the reset below wipes.
    const PointerEvent e = MakeEvent(p, screen, screen - p.position, hit);
    Object* pressed = p.pressed;
    Object* drag = p.dragging ? p.drag : nullptr;
    const bool click = allowClick && p.eligibleForClick && pressed &&
                       glm::distance(screen, p.pressPosition) < dragThreshold &&
                       FindHandler<PointerClickHandler>(hit) == pressed;
    p = Pointer{};  // free the slot first: a handler may press again
    Send<PointerUpHandler>(pressed, [&](PointerUpHandler& h) { h.OnPointerUp(e); });
    if (click) Send<PointerClickHandler>(pressed, [&](PointerClickHandler& h) { h.OnPointerClick(e); });
    Send<DragEndHandler>(drag, [&](DragEndHandler& h) { h.OnDragEnd(e); });
}

// Drops the object from the slots but leaves them down and taken, so PointerUp still reports that
// the UI had the press.
void EventSystem::Forget(const Object& o) {
    for (Pointer& p : pointers_) {
        if (p.pressed == &o) p.pressed = nullptr;
        if (p.drag == &o) p.drag = nullptr;
    }
}

}  // namespace engine
