#pragma once
// Automatic layout: groups that place their active children in a row, a
// column or a grid; a fitter that sizes a rectangle to its content; and
// LayoutElement, which gives a child its own minimum / preferred / flexible
// sizes. The model is the familiar one of common engines:
//
// - Each element has a minimum, preferred and flexible size per axis. A text
//   prefers its unwrapped width and its wrapped height; a group prefers what
//   its children need; anything else prefers 0 unless a LayoutElement says.
// - A group that controls its children's size on an axis sizes them between
//   minimum and preferred to fit, and shares leftover space by flexible size
//   (force-expand makes every child at least 1 flexible). A group that does not
//   control the size places children at their own sizeDelta.
// - Placed children are anchored to the group's top-left corner.
//
// Groups here default to not controlling and not expanding children: a list
// of fixed-size items stacks as drawn.
#include <vector>

#include "engine/ui/UiBehaviour.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class TextMeasurer;

struct LayoutSizes {
    float min = 0, preferred = 0, flexible = 0;
};

// The measuring the layout pass offers to groups and fitters.
class LayoutContext {
  public:
    explicit LayoutContext(const TextMeasurer& m) : measurer(m) {}
    const TextMeasurer& measurer;
    // Sizes of `rt` on `axis` (0 x, 1 y); `width` is its width, for wrapped text.
    LayoutSizes Sizes(RectTransform& rt, int axis, float width);
};

class LayoutGroup : public UiBehaviour {
  public:
    static constexpr const char* kTypeName = "LayoutGroup";

    Padding padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    void Fields(FieldVisitor& v) override;
    void Link(UiLinks& l) override { l.layoutGroup = this; }

    // What the group needs on `axis`, its own width being `width`.
    virtual LayoutSizes CalcAlongAxis(LayoutContext& ctx, RectTransform& self, int axis, float width) = 0;
    // Places the children: x first (the group's width known), then y.
    virtual void SetLayoutHorizontal(LayoutContext& ctx, RectTransform& self, float width) = 0;
    virtual void SetLayoutVertical(LayoutContext& ctx, RectTransform& self, float width, float height) = 0;

    // Active children that take part (have a rectangle, not ignoreLayout), in order.
    const std::vector<RectTransform*>& CollectChildren(RectTransform& self);

  protected:
    // Where content of `required` size (without padding) starts on `axis`, from the top-left.
    float StartOffset(int axis, float required, float available) const;
    // Anchors the child to the top-left corner and puts it `pos` in from it on
    // `axis`, `size` long; SetChildPosition keeps the child's own size.
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);
    static void SetChildPosition(RectTransform& child, int axis, float pos);
    std::vector<RectTransform*> children_;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
  public:
    float spacing = 0;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;
    bool reverseArrangement = false;

    void Fields(FieldVisitor& v) override;
    LayoutSizes CalcAlongAxis(LayoutContext& ctx, RectTransform& self, int axis, float width) override;
    void SetLayoutHorizontal(LayoutContext& ctx, RectTransform& self, float width) override;
    void SetLayoutVertical(LayoutContext& ctx, RectTransform& self, float width, float height) override;

  protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

  private:
    LayoutSizes ChildSizes(LayoutContext& ctx, RectTransform& child, int axis, float width) const;
    LayoutSizes Totals(LayoutContext& ctx, int axis, float width) const;
    void SetChildrenAlongAxis(LayoutContext& ctx, int axis, float size, float width);
    bool vertical_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    SS_COMPONENT(HorizontalLayoutGroup)
  public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    SS_COMPONENT(VerticalLayoutGroup)
  public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };
enum class GridAxis { Horizontal, Vertical };
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

// Children in cells of cellSize, filled along startAxis from startCorner.
// Flexible fits as many columns (rows) as the width (height) allows.
class GridLayoutGroup : public LayoutGroup {
    SS_COMPONENT(GridLayoutGroup)
  public:
    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    GridCorner startCorner = GridCorner::UpperLeft;
    GridAxis startAxis = GridAxis::Horizontal;
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;

    void Fields(FieldVisitor& v) override;
    LayoutSizes CalcAlongAxis(LayoutContext& ctx, RectTransform& self, int axis, float width) override;
    void SetLayoutHorizontal(LayoutContext& ctx, RectTransform& self, float width) override;
    void SetLayoutVertical(LayoutContext& ctx, RectTransform& self, float width, float height) override;

  private:
    int CellsThatFit(float available, int axis) const;
};

enum class FitMode { Unconstrained, MinSize, PreferredSize };

// Sizes its own rectangle to its content (a text's size, or its layout
// group's need) on the axes that are not Unconstrained.
class ContentSizeFitter : public UiBehaviour {
    SS_COMPONENT(ContentSizeFitter)
  public:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void Fields(FieldVisitor& v) override;
    void Link(UiLinks& l) override { l.fitter = this; }
};

// A child's own sizes for its group; -1 leaves a size to the content.
class LayoutElement : public UiBehaviour {
    SS_COMPONENT(LayoutElement)
  public:
    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;

    void Fields(FieldVisitor& v) override;
    void Link(UiLinks& l) override { l.element = this; }
};

}  // namespace engine

SS_ENUM_NAMES(engine::GridCorner, {0, "UpperLeft"}, {1, "UpperRight"}, {2, "LowerLeft"}, {3, "LowerRight"})
SS_ENUM_NAMES(engine::GridAxis, {0, "Horizontal"}, {1, "Vertical"})
SS_ENUM_NAMES(engine::GridConstraint, {0, "Flexible"}, {1, "FixedColumnCount"}, {2, "FixedRowCount"})
SS_ENUM_NAMES(engine::FitMode, {0, "Unconstrained"}, {1, "MinSize"}, {2, "PreferredSize"})
