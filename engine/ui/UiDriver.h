#pragma once
// Works the UI as a player's finger would, for tests and the autopilot:
// presses go through the event system at the widget's place on screen, so a
// button hidden behind a popup, switched off or not interactable is reported
// instead of silently "pressed".
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

class World;
class Object;
class Text;

class UiDriver {
  public:
    // A pointer id of its own, clear of mouse and finger ids.
    static constexpr int64_t kPointerId = -7001;

    // A press and a release at the centre of the widget at `path` (or `target`).
    // True when its click handler (the widget or the nearest parent that takes
    // clicks) got the click and is interactable; otherwise false with the
    // reason in `why`. A widget that is covered, or not interactable, still
    // gets the tap that a player would have made.
    static bool Click(World& world, std::string_view path, std::string* why = nullptr);
    static bool Click(World& world, Object* target, std::string* why = nullptr);
    // A tap at a screen point; true when a widget took it.
    static bool ClickAt(World& world, Vector2 screen);
    // Press at `from`, move to `to` in `steps` moves, release there.
    static void Drag(World& world, Vector2 from, Vector2 to, int steps = 8);

    // The label at `path`, or null.
    static Text* FindText(World& world, std::string_view path);
    // Its text, or "" when there is no label there.
    static std::string ReadText(World& world, std::string_view path);
};

}  // namespace engine
