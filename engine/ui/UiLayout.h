#pragma once
// The layout pass behind UiSystem::UpdateLayout: walks each canvas's tree top
// down, sizes rectangles (fitters, layout groups, a slider's fill), computes
// every rectangle's place on screen, breaks texts into lines and fills the
// draw list. Scratch lists keep their capacity, so a steady frame allocates
// nothing.
#include <vector>

#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UiBehaviour.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class UiSystem;
class Object;
class Canvas;
class Selectable;
struct UiDrawItem;

class UiLayout {
  public:
    explicit UiLayout(UiSystem& ui) : ui_(ui) {}
    void Run();

    // The enabled UI components of an object, by the slot they play.
    static UiLinks Gather(const Object& o);
    // The object's rectangle; an object under a canvas without one gets one
    // that fills its parent.
    static RectTransform& EnsureRect(Object& o);

  private:
    // What a node hands down to its children.
    struct Frame {
        Affine2 toScreen;  // the parent's local units to screen pixels
        UiRect rect;       // the parent's local rectangle
        UiRect clip;
        bool clipped = false;
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
        Canvas* canvas = nullptr;
    };

    void LayoutCanvas(Canvas& canvas);
    void Visit(Object& o, const Frame& parent, bool isRoot);
    void SizeNode(RectTransform& rt, const UiLinks& links, Vector2 parentSize, bool isRoot);
    void PlaceNode(RectTransform& rt, const UiLinks& links, const Frame& parent, bool isRoot);
    // True when nothing the node's last placing read has changed since.
    static bool PlacedAsBefore(const RectTransform& rt, const Frame& parent, float press, bool isRoot);
    void AddDrawItem(RectTransform& rt, Graphic& g, const Frame& parent, float alpha, bool blocks);
    void ApplySelectableVisuals();
    static void WriteLocalPosition(RectTransform& rt, Vector2 pivotPosition);

    UiSystem& ui_;
    std::vector<Canvas*> sorted_;
    struct Pressable {
        Selectable* selectable;
        Graphic* ownGraphic;
    };
    std::vector<Pressable> selectables_;
    int order_ = 0;
};

}  // namespace engine
