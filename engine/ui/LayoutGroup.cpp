/*
 * Measures and places the children of rows, columns and grids. Measuring is recursive: Sizes asks
 * an object's group, the group asks Sizes for each child it controls, and so on down the tree.
 * Placing goes one axis at a time, horizontal first, because a child's height can depend on the
 * width it was just given. Every entry point refills children_ through CollectChildren before the
 * helpers read it. Positions are counted from the group's upper-left corner with y growing
 * downwards, and are turned into anchored positions only in SetChildPosition.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"

namespace engine {
namespace {
// Clamp where a minimum above the maximum wins, as layout sizes need.
float ClampMinWins(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
}  // namespace

// Combines what an object says about its own size. A group gives the base, text can only raise the
// preferred size, and a LayoutElement then replaces whatever it sets. The width matters for
// heights, where text needs it.
LayoutSizes LayoutContext::Sizes(RectTransform& rt, int axis, float width) {
    const UiLinks l = UiLayout::Gather(*rt.gameObject());
    LayoutSizes s;
    if (l.layoutGroup) s = l.layoutGroup->CalcAlongAxis(*this, rt, axis, width);
    if (l.graphic)
        if (const Text* t = l.graphic->AsText()) {
            const float p = axis == 0 ? t->PreferredWidth(measurer) : t->PreferredHeight(measurer, width);
            s.preferred = std::max(s.preferred, p);
        }
    if (const LayoutElement* e = l.element) {
        auto pick = [](float v, float& out) {
            // A negative value means not set. A set one replaces rather than raises: text
            // preferring 80 with an element preferring 50 ends at 50.
            if (v >= 0) out = v;
        };
        pick(axis ? e->minHeight : e->minWidth, s.min);
        pick(axis ? e->preferredHeight : e->preferredWidth, s.preferred);
        pick(axis ? e->flexibleHeight : e->flexibleWidth, s.flexible);
    }
    // Keeps preferred at or above min, which the interpolation between the two in
    // SetChildrenAlongAxis relies on. With min 60 and preferred 50, both become 60.
    s.preferred = std::max(s.preferred, s.min);
    return s;
}

// ------------------------------------------------------------------ base

void LayoutGroup::Fields(FieldVisitor& v) {
    v("padding", padding);
    v("childAlignment", childAlignment);
}

// Refills and returns the member list, so the reference shows new contents after the next call on
// this group. Inactive children and those with ignoreLayout take up no room and are never moved.
const std::vector<RectTransform*>& LayoutGroup::CollectChildren(RectTransform& self) {
    children_.clear();
    for (Transform* c : self.transform().children()) {
        Object* o = c->gameObject();
        if (!o->activeInHierarchy()) continue;
        const UiLinks l = UiLayout::Gather(*o);
        if (l.element && l.element->ignoreLayout) continue;
        children_.push_back(&UiLayout::EnsureRect(*o));
    }
    return children_;
}

// `required` excludes the padding. With 200 available, padding 10 on each side, 80 required and
// alignment 0.5, the start is 10 + (200 - 80 - 20) * 0.5 = 60. When the content is too large the
// leftover is negative, and any alignment above 0 spreads the overflow to both sides or to the
// front.
float LayoutGroup::StartOffset(int axis, float required, float available) const {
    const float pad = axis == 0 ? padding.horizontal() : padding.vertical();
    const float alignment = axis == 0 ? AnchorX(childAlignment) : AnchorYFromTop(childAlignment);
    return (axis == 0 ? padding.left : padding.top) + (available - required - pad) * alignment;
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    // The size has to be written first, since SetChildPosition reads it back to find the pivot.
    child.sizeDelta[axis] = size;
    SetChildPosition(child, axis, pos);
}

void LayoutGroup::SetChildPosition(RectTransform& child, int axis, float pos) {
    // Both anchors go to the parent's upper-left corner. With the anchors together, sizeDelta is
    // the child's actual size and no longer depends on the parent.
    child.anchorMin = child.anchorMax = {0, 1};
    const float size = child.sizeDelta[axis];
    if (axis == 0)
        child.anchoredPosition.x = pos + size * child.pivot.x;
    else
        child.anchoredPosition.y = -pos - size * (1 - child.pivot.y);
}

// ------------------------------------------------------------------ rows and columns

void HorizontalOrVerticalLayoutGroup::Fields(FieldVisitor& v) {
    LayoutGroup::Fields(v);
    v("spacing", spacing);
    v("childControlWidth", childControlWidth);
    v("childControlHeight", childControlHeight);
    v("childForceExpandWidth", childForceExpandWidth);
    v("childForceExpandHeight", childForceExpandHeight);
    v("reverseArrangement", reverseArrangement);
}

// Sizes of one child as this group sees it. A child the group does not control reports its current
// size as both min and preferred, so its slot cannot be squeezed.
LayoutSizes HorizontalOrVerticalLayoutGroup::ChildSizes(LayoutContext& ctx, RectTransform& child, int axis,
                                                        float width) const {
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    LayoutSizes s;
    if (!control) {
        s.min = s.preferred = child.sizeDelta[axis];
    } else {
        // The child's present width: a stretched child with sizeDelta.x -20 in a group 300 wide is
        // 280. After the horizontal pass the anchors coincide and this is just the width that pass
        // assigned, which is why it must run before heights are asked for.
        const float childWidth = child.sizeDelta.x + (child.anchorMax.x - child.anchorMin.x) * width;
        s = ctx.Sizes(child, axis, childWidth);
    }
    // Applies to uncontrolled children too: their slot grows while they keep their size and are
    // aligned inside it.
    if (expand) s.flexible = std::max(s.flexible, 1.0f);
    return s;
}

// Adds up the children along the flow, or takes the largest across it. With padding 20 in total,
// spacing 10 and children preferring 50 and 70, the preferred size is 150 along and 90 across.
// Needs children_ to be filled already.
LayoutSizes HorizontalOrVerticalLayoutGroup::Totals(LayoutContext& ctx, int axis, float width) const {
    const float pad = axis == 0 ? padding.horizontal() : padding.vertical();
    const bool across = vertical_ != (axis == 1);
    LayoutSizes t{pad, pad, 0};
    for (RectTransform* child : children_) {
        const LayoutSizes s = ChildSizes(ctx, *child, axis, width);
        if (across) {
            t.min = std::max(t.min, s.min + pad);
            t.preferred = std::max(t.preferred, s.preferred + pad);
            t.flexible = std::max(t.flexible, s.flexible);
        } else {
            t.min += s.min + spacing;
            t.preferred += s.preferred + spacing;
            t.flexible += s.flexible;
        }
    }
    // The loop added a gap after every child, and the last one has none. An empty group added
    // none, so its size stays at the padding.
    if (!across && !children_.empty()) {
        t.min -= spacing;
        t.preferred -= spacing;
    }
    t.preferred = std::max(t.preferred, t.min);
    return t;
}

LayoutSizes HorizontalOrVerticalLayoutGroup::CalcAlongAxis(LayoutContext& ctx, RectTransform& self, int axis,
                                                           float width) {
    CollectChildren(self);
    return Totals(ctx, axis, width);
}

void HorizontalOrVerticalLayoutGroup::SetLayoutHorizontal(LayoutContext& ctx, RectTransform& self,
                                                          float width) {
    CollectChildren(self);
    SetChildrenAlongAxis(ctx, 0, width, width);
}

// Takes the final width as well, because the heights of controlled children are worked out from
// the widths set by SetLayoutHorizontal.
void HorizontalOrVerticalLayoutGroup::SetLayoutVertical(LayoutContext& ctx, RectTransform& self, float width,
                                                        float height) {
    CollectChildren(self);
    SetChildrenAlongAxis(ctx, 1, height, width);
}

// Places the collected children on one axis. `size` is the group's extent on that axis, while
// `width` is its width on either axis and only serves to measure the children.
void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(LayoutContext& ctx, int axis, float size,
                                                           float width) {
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const float alignment = axis == 0 ? AnchorX(childAlignment) : AnchorYFromTop(childAlignment);
    const float pad = axis == 0 ? padding.horizontal() : padding.vertical();
    const size_t n = children_.size();
    if (vertical_ != (axis == 1)) {  // across the flow: each child on its own
        const float inner = size - pad;
        for (RectTransform* child : children_) {
            const LayoutSizes s = ChildSizes(ctx, *child, axis, width);
            // With size 100 and padding 20, a child preferring 50 gets 50, or the whole 80 if it
            // is flexible. A minimum of 90 is kept even though it overflows.
            const float space = ClampMinWins(inner, s.min, s.flexible > 0 ? size : s.preferred);
            const float start = StartOffset(axis, space, size);
            // An uncontrolled child is only moved: a 50 wide child in a space of 80 with alignment
            // 0.5 sits 15 after the start.
            if (control)
                SetChildAlongAxis(*child, axis, start, space);
            else
                SetChildPosition(*child, axis, start + (space - child->sizeDelta[axis]) * alignment);
        }
        return;
    }
    const LayoutSizes t = Totals(ctx, axis, width);
    float pos = axis == 0 ? padding.left : padding.top;
    float flexibleShare = 0;
    const float surplus = size - t.preferred;
    if (surplus > 0) {
        // Room left over with nobody to take it: the children move as one block according to the
        // alignment. The padding is taken off because StartOffset accounts for it itself.
        // Otherwise the surplus is shared per unit of flexible size, so 150 over a total of 3
        // gives a child with flexible 2 another 100.
        if (t.flexible == 0)
            pos = StartOffset(axis, t.preferred - pad, size);
        else
            flexibleShare = surplus / t.flexible;
    }
    float squeeze = 0;  // 0 everyone at minimum .. 1 everyone at preferred
    // With min 100, preferred 150 and size 120, the squeeze is 0.4, so a child between 20 and 70
    // gets 40. Below the total minimum it stays 0 and the children overflow. When min equals
    // preferred the test avoids dividing by zero, and 0 gives the right size anyway.
    if (t.min != t.preferred) squeeze = std::clamp((size - t.min) / (t.preferred - t.min), 0.0f, 1.0f);
    for (size_t k = 0; k < n; ++k) {
        // Reversing changes only which child takes each slot; the padding and the start of the
        // block stay where they are.
        RectTransform* child = children_[reverseArrangement ? n - 1 - k : k];
        const LayoutSizes s = ChildSizes(ctx, *child, axis, width);
        const float childSize = s.min + (s.preferred - s.min) * squeeze + s.flexible * flexibleShare;
        if (control)
            SetChildAlongAxis(*child, axis, pos, childSize);
        else
            SetChildPosition(*child, axis, pos + (childSize - child->sizeDelta[axis]) * alignment);
        // Advances by the slot and not by the child's own size, so uncontrolled children keep the
        // spacing between slots.
        pos += childSize + spacing;
    }
}

// ------------------------------------------------------------------ grid

void GridLayoutGroup::Fields(FieldVisitor& v) {
    LayoutGroup::Fields(v);
    v("cellSize", cellSize);
    v("spacing", spacing);
    v("startCorner", startCorner);
    v("startAxis", startAxis);
    v("constraint", constraint);
    v("constraintCount", constraintCount);
}

int GridLayoutGroup::CellsThatFit(float available, int axis) const {
    const float pad = axis == 0 ? padding.horizontal() : padding.vertical();
    const float step = cellSize[axis] + spacing[axis];
    if (step <= 0) return INT_MAX;
    // n cells need only n - 1 gaps, so one extra gap is added before dividing. Cells of 100 with
    // spacing 10 fit three times into 320: 330 / 110 = 3, where 320 / 110 would round down to 2.
    // The small constant absorbs rounding errors, and one cell is allowed even if it does not fit.
    return std::max(1, static_cast<int>(std::floor((available - pad + spacing[axis] + 0.001f) / step)));
}

// Reports sizes without moving anything. Columns can be estimated from the child count alone, but
// the number of rows may depend on the width, so heights should be asked for with the final width.
LayoutSizes GridLayoutGroup::CalcAlongAxis(LayoutContext&, RectTransform& self, int axis, float width) {
    const int n = static_cast<int>(CollectChildren(self).size());
    // A count below 1 would divide by zero in the row and column sums.
    const int count = std::max(1, constraintCount);
    const float pad = axis == 0 ? padding.horizontal() : padding.vertical();
    // Three cells of 100 with spacing 10 take 320 plus padding. No cells take the padding alone,
    // without subtracting a gap that was never there.
    auto extent = [&](int cells) {
        return cells <= 0
                   ? pad
                   : pad + (cellSize[axis] + spacing[axis]) * static_cast<float>(cells) - spacing[axis];
    };
    auto ceilDiv = [](int a, int b) { return b <= 0 ? 0 : (a + b - 1) / b; };
    if (axis == 0) {
        // With no constraint the grid can shrink to one column and prefers a roughly square shape:
        // 10 children ask for 4 columns. The empty case comes last so that it also overrides a
        // fixed column count.
        int minCols = 1, prefCols = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
        if (constraint == GridConstraint::FixedColumnCount) minCols = prefCols = count;
        if (constraint == GridConstraint::FixedRowCount) minCols = prefCols = ceilDiv(n, count);
        if (n == 0) minCols = prefCols = 0;
        return {extent(minCols), extent(prefCols), 0};
    }
    // Ten children in a width that fits 3 columns need 4 rows. A fixed row count is reported in
    // full even when there are fewer children than rows.
    int rows = 0;
    if (constraint == GridConstraint::FixedColumnCount)
        rows = ceilDiv(n, count);
    else if (constraint == GridConstraint::FixedRowCount)
        rows = n == 0 ? 0 : count;
    else
        rows = ceilDiv(n, std::min(n, CellsThatFit(width, 0)));
    return {extent(rows), extent(rows), 0};
}

// Only sizes the cells. Positions wait for SetLayoutVertical, since filling by columns needs the
// height to know where even the x of a child falls.
void GridLayoutGroup::SetLayoutHorizontal(LayoutContext&, RectTransform& self, float) {
    for (RectTransform* child : CollectChildren(self)) {
        child->anchorMin = child->anchorMax = {0, 1};
        child->sizeDelta = cellSize;
    }
}

void GridLayoutGroup::SetLayoutVertical(LayoutContext&, RectTransform& self, float width, float height) {
    const int n = static_cast<int>(CollectChildren(self).size());
    // Besides having nothing to place, the clamps below need an upper bound of at least 1.
    if (n == 0) return;
    const int count = std::max(1, constraintCount);
    int cols = 1, rows = 1;
    if (constraint == GridConstraint::FixedColumnCount) {
        cols = count;
        rows = (n + cols - 1) / cols;
    } else if (constraint == GridConstraint::FixedRowCount) {
        rows = count;
        cols = (n + rows - 1) / rows;
    } else {
        cols = CellsThatFit(width, 0);
        rows = CellsThatFit(height, 1);
    }
    const bool byRows = startAxis == GridAxis::Horizontal;
    // A line is a row when filling horizontally and a column otherwise. Five children at 3 per
    // line make 2 lines.
    const int perLine = std::max(1, byRows ? cols : rows);
    const int lines = (n + perLine - 1) / perLine;
    // Counts only the columns actually occupied, so that two children in a grid with room for four
    // are aligned as a block of two.
    const int usedCols = byRows ? std::clamp(cols, 1, n) : std::clamp(cols, 1, lines);
    const int usedRows = byRows ? std::clamp(rows, 1, lines) : std::clamp(rows, 1, n);
    const float needX =
        static_cast<float>(usedCols) * cellSize.x + static_cast<float>(usedCols - 1) * spacing.x;
    const float needY =
        static_cast<float>(usedRows) * cellSize.y + static_cast<float>(usedRows - 1) * spacing.y;
    const float startX = StartOffset(0, needX, width), startY = StartOffset(1, needY, height);
    const bool fromRight = startCorner == GridCorner::UpperRight || startCorner == GridCorner::LowerRight;
    const bool fromBottom = startCorner == GridCorner::LowerLeft || startCorner == GridCorner::LowerRight;
    for (int i = 0; i < n; ++i) {
        // With 3 per line and filling by rows, child 3 falls at x 0, y 1. Starting from the right
        // mirrors that to x 2, so a partly filled last line stays against the start corner.
        int x = byRows ? i % perLine : i / perLine;
        int y = byRows ? i / perLine : i % perLine;
        if (fromRight) x = usedCols - 1 - x;
        if (fromBottom) y = usedRows - 1 - y;
        RectTransform& child = *children_[static_cast<size_t>(i)];
        SetChildAlongAxis(child, 0, startX + (cellSize.x + spacing.x) * static_cast<float>(x), cellSize.x);
        SetChildAlongAxis(child, 1, startY + (cellSize.y + spacing.y) * static_cast<float>(y), cellSize.y);
    }
}

// ------------------------------------------------------------------ fitter and element

void ContentSizeFitter::Fields(FieldVisitor& v) {
    v("horizontalFit", horizontalFit);
    v("verticalFit", verticalFit);
}

// The six sizes count only when they are zero or more, as Sizes reads them; ignoreLayout is read
// by CollectChildren.
void LayoutElement::Fields(FieldVisitor& v) {
    v("ignoreLayout", ignoreLayout);
    v("minWidth", minWidth);
    v("minHeight", minHeight);
    v("preferredWidth", preferredWidth);
    v("preferredHeight", preferredHeight);
    v("flexibleWidth", flexibleWidth);
    v("flexibleHeight", flexibleHeight);
}

}  // namespace engine
