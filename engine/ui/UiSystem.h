#pragma once
// The UI's hook into the frame: it knows the canvases and the screen, lays
// every tree out once a frame (after LateUpdate, so it sees what game code
// did that frame), keeps the draw list the window build draws, and owns the
// event system that pointer events go through.
//
// The first Canvas enabled in a world adds the system, so a scene with a
// canvas works without setup; the window build then sets the screen size and
// the text measurer. Results are cached for the frame: EnsureLayout() lays
// out again only when the world's frame changed, one of its UI components went
// away or MarkDirty() was called; UpdateLayout() always does (tests that change
// fields and read rectangles at once call it).
#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class Canvas;
class Graphic;
class RectTransform;
class TextMeasurer;
class UiLayout;

// One thing to draw, in order (later on top).
struct UiDrawItem {
    RectTransform* rect = nullptr;
    Graphic* graphic = nullptr;  // an Image or a Text (see AsImage / AsText)
    Color color;                 // the graphic's colour x press tint x canvas-group alpha
    float alpha = 1;             // canvas-group alpha alone, for a text's outline colour
    UiRect clip;                 // screen pixels; only when clipped
    bool clipped = false;
    bool raycast = false;  // takes hits: raycastTarget and no group above blocks them
};

class UiSystem : public System {
  public:
    UiSystem();
    ~UiSystem() override;

    // The world's UI system, added when it has none.
    static UiSystem& Of(World& world);

    // Screen pixels; 1080 x 1920 until the window build says otherwise.
    void SetScreenSize(Vector2 size);
    Vector2 screenSize() const { return screen_; }
    // Null restores the default measurer. The measurer must outlive its use.
    void SetTextMeasurer(const TextMeasurer* measurer);
    const TextMeasurer& textMeasurer() const;

    void UpdateLayout();
    void EnsureLayout();
    void MarkDirty() { dirty_ = true; }
    // Everything visible, bottom first.
    const std::vector<UiDrawItem>& DrawList();
    EventSystem& events() { return events_; }

    // Canvases register themselves while enabled.
    void Register(Canvas* canvas);
    void Unregister(Canvas* canvas);
    const std::vector<Canvas*>& canvases() const { return canvases_; }

    void LateUpdate() override { UpdateLayout(); }
    void OnObjectDestroyed(Object& o) override { events_.Forget(o); }

  private:
    friend class UiLayout;
    Vector2 screen_{1080, 1920};
    const TextMeasurer* measurer_ = nullptr;
    std::vector<Canvas*> canvases_;
    std::vector<UiDrawItem> drawList_;
    std::unique_ptr<UiLayout> layout_;
    EventSystem events_;
    unsigned pass_ = 0;
    long long layoutFrame_ = -1;
    bool dirty_ = true;
};

}  // namespace engine
