/*
 * Turns a widget's path or a screen point into press, move and release calls on the world's event
 * system, all under one pointer id. A click on an object first refreshes the layout, then decides
 * from a raycast whether the tap can succeed, sends the tap either way and returns the earlier
 * verdict. Text lookups read the component directly and need no layout.
 */
#include "engine/ui/UiDriver.h"

#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {
bool Fail(std::string* why, std::string text) {
    if (why) *why = std::move(text);
    return false;
}
// The reason is spelled only when someone asks for it.
template <class Text>
bool FailWith(std::string* why, Text text) {
    if (why) *why = text();
    return false;
}
}  // namespace

bool UiDriver::Click(World& world, std::string_view path, std::string* why) {
    Object* o = world.Find(path);
    if (!o) return Fail(why, "no object at '" + std::string(path) + "'");
    return Click(world, o, why);
}

bool UiDriver::Click(World& world, Object* target, std::string* why) {
    if (!target) return Fail(why, "no object");
    // Paths are spelled only for a failure someone asks about: the autopilot taps many times a minute.
    auto name = [target] { return target->transform.Path(); };
    if (!target->activeInHierarchy()) return FailWith(why, [&] { return "'" + name() + "' is inactive"; });
    UiSystem& ui = UiSystem::Of(world);
    // Runs a full pass instead of EnsureLayout, which would keep rectangles cached earlier in this
    // frame and miss what the caller has just changed.
    ui.UpdateLayout();
    const RectTransform* rt = RectOf(target);
    if (!rt || !rt->visible())
        return FailWith(why, [&] { return "'" + name() + "' is not under an enabled canvas"; });
    Object* handler = EventSystem::FindHandler<PointerClickHandler>(target);
    if (!handler)
        return FailWith(why, [&] { return "nothing on '" + name() + "' or above it takes clicks"; });
    const Vector2 at = rt->screenCenter();
    // Judged before the tap: its listeners may close the very popup it is on.
    Object* hit = ui.events().Raycast(at);
    // The hit object need not be the target itself: a label on a button may be what the raycast
    // finds, and it counts as long as its nearest click handler is the same object.
    const bool reaches = hit && EventSystem::FindHandler<PointerClickHandler>(hit) == handler;
    const auto* selectable = handler->GetComponent<Selectable>();
    const bool interactable = !selectable || selectable->IsInteractable();
    const bool taken = hit && reaches && interactable;
    std::string failure;
    // The message is spelled before the tap as well, since a listener could destroy the objects
    // whose paths go into it.
    if (!taken && why) {
        if (!hit)
            failure = "nothing at the centre of '" + name() + "' takes a press (raycastTarget off?)";
        else if (!reaches)
            failure = "'" + name() + "' is covered by '" + hit->transform.Path() + "'";
        else
            failure = "'" + handler->transform.Path() + "' is not interactable";
    }
    ui.events().PointerDown(kPointerId, at);
    ui.events().PointerUp(kPointerId, at);
    if (!taken) return Fail(why, std::move(failure));
    return true;
}

bool UiDriver::ClickAt(World& world, Vector2 screen) {
    EventSystem& events = UiSystem::Of(world).events();
    const bool taken = events.PointerDown(kPointerId, screen);
    events.PointerUp(kPointerId, screen);
    return taken;
}

void UiDriver::Drag(World& world, Vector2 from, Vector2 to, int steps) {
    EventSystem& events = UiSystem::Of(world).events();
    events.PointerDown(kPointerId, from);
    // At least one move is sent, and the last one lands on `to`: a drag from x 0 to 80 in 8 steps
    // moves to 10, 20 and so on up to 80.
    steps = steps < 1 ? 1 : steps;
    for (int i = 1; i <= steps; ++i)
        events.PointerMove(kPointerId,
                           from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
    events.PointerUp(kPointerId, to);
}

Text* UiDriver::FindText(World& world, std::string_view path) {
    Object* o = world.Find(path);
    return o ? o->GetComponent<Text>() : nullptr;
}

std::string UiDriver::ReadText(World& world, std::string_view path) {
    const Text* t = FindText(world, path);
    return t ? t->text : std::string();
}

}  // namespace engine
