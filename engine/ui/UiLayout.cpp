/*
 * Rebuilds the draw list from the enabled top canvases, lowest sortingOrder first. Each tree is
 * walked parent before child: a node is sized, placed on screen, added to the draw list if it has
 * a graphic, and then hands its map, clip and group state down in a Frame. Selectables are only
 * collected on the way; their tints are applied once the list is complete. The pass number, raised
 * at the start, tells results of this run from older ones left in the components.
 */
#include "engine/ui/UiLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {
// The search starts at the parent, so a canvas does not count itself. A canvas below another is
// reached through the outer one's tree and must not start a second walk.
bool HasCanvasAbove(const Canvas& c) {
    for (const Transform* t = c.transform().parent(); t; t = t->parent())
        if (t->gameObject()->GetComponent<Canvas>()) return true;
    return false;
}

// Rotation about z of a local rotation, in radians counter-clockwise (y up).
float RollOf(const Quaternion& q) {
    if (q.x == 0 && q.y == 0 && q.z == 0) return 0;
    // The angle is read off the turned x axis: a quarter turn takes it to (0, 1, 0), which gives
    // pi/2.
    const Vector3 x = q * Vector3(1, 0, 0);
    return std::atan2(x.y, x.x);
}

bool Same(const Affine2& x, const Affine2& y) {
    return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d && x.tx == y.tx && x.ty == y.ty;
}
bool Same(const UiRect& x, const UiRect& y) {
    return x.x == y.x && x.y == y.y && x.width == y.width && x.height == y.height;
}

Vector2 NodeSize(const RectTransform& rt, Vector2 parentSize) {
    // Anchors spanning the whole of a 200 wide parent with a sizeDelta of -20 give 180; a negative
    // result becomes 0.
    const Vector2 s = (rt.anchorMax - rt.anchorMin) * parentSize + rt.sizeDelta;
    return {std::max(0.0f, s.x), std::max(0.0f, s.y)};
}
}  // namespace

UiLinks UiLayout::Gather(const Object& o) {
    UiLinks l;
    for (auto& c : o.components()) {
        Component* comp = c.get();
        // The rectangle is taken before the enabled test, so a disabled RectTransform still counts
        // and no second one is added.
        if (comp->TypeName() == RectTransform::kTypeName) {
            l.rect = static_cast<RectTransform*>(comp);
            continue;
        }
        if (!comp->isActiveAndEnabled()) continue;
        if (UiBehaviour* u = comp->AsUiBehaviour()) u->Link(l);
    }
    return l;
}

RectTransform& UiLayout::EnsureRect(Object& o) {
    if (RectTransform* rt = RectOf(&o)) return *rt;
    RectTransform* rt = o.AddComponent<RectTransform>();
    rt->Stretch();
    return *rt;
}

void UiLayout::Run() {
    // Raised before anything is stamped, so a drawPass_ from the last run no longer matches and
    // its drawIndex_ is not used on the new list.
    ++ui_.pass_;
    order_ = 0;
    ui_.drawList_.clear();
    selectables_.clear();
    sorted_.clear();
    for (Canvas* c : ui_.canvases_)
        if (c->isActiveAndEnabled() && !HasCanvasAbove(*c)) sorted_.push_back(c);
    // Insertion sort: stable, and unlike std::stable_sort it needs no buffer.
    for (size_t i = 1; i < sorted_.size(); ++i)
        for (size_t j = i; j > 0 && sorted_[j - 1]->sortingOrder > sorted_[j]->sortingOrder; --j)
            std::swap(sorted_[j - 1], sorted_[j]);
    for (Canvas* c : sorted_) LayoutCanvas(*c);
    // Has to wait for all canvases, because a targetGraphic may be visited later than the
    // selectable that tints it.
    ApplySelectableVisuals();
}

void UiLayout::LayoutCanvas(Canvas& canvas) {
    Object& o = *canvas.gameObject();
    RectTransform& rt = EnsureRect(o);
    const Vector2 screen = ui_.screen_;
    canvas.screen_ = screen;
    canvas.scale_ = canvas.ComputeScaleFactor(screen);
    const float s = canvas.scale_;
    // These fields are overwritten in every pass, so values set on a top canvas's rectangle do not
    // last. At scale 2, a 1080 x 1920 screen gives a size of 540 x 960 units.
    rt.anchorMin = rt.anchorMax = rt.pivot = {0.5f, 0.5f};
    rt.sizeDelta = screen / s;
    rt.anchoredPosition = {0, 0};
    if (!o.transform.parent()) {
        // A root canvas's Transform maps canvas units to screen pixels (y up),
        // so world positions of widgets are screen positions.
        const Vector3 scale{s, s, 1}, pos{screen.x * 0.5f, screen.y * 0.5f, 0};
        if (o.transform.localScale() != scale) o.transform.SetLocalScale(scale);
        if (o.transform.localPosition() != pos) o.transform.SetLocalPosition(pos);
    }
    Frame root;
    // Reads right to left: scale units to pixels, move the origin to the screen's centre, flip y.
    // On a 1080 x 1920 screen at scale 2, the point (0, 100) becomes (0, 200), then (540, 1160),
    // then (540, 760), which is above the centre.
    root.toScreen =
        Affine2{1, 0, 0, -1, 0, screen.y} * Affine2::Translate(screen * 0.5f) * Affine2::Scale({s, s});
    root.rect = {0, 0, screen.x / s, screen.y / s};
    root.clip = {0, 0, screen.x, screen.y};
    root.canvas = &canvas;
    Visit(o, root, true);
}

void UiLayout::Visit(Object& o, const Frame& parent, bool isRoot) {
    UiLinks links = Gather(o);
    if (!links.rect) links.rect = &EnsureRect(o);
    RectTransform& rt = *links.rect;
    SizeNode(rt, links, parent.rect.size(), isRoot);
    PlaceNode(rt, links, parent, isRoot);

    Frame f;
    f.toScreen = rt.toScreen_;
    f.rect = rt.rect_;
    f.canvas = parent.canvas;
    f.clip = parent.clip;
    f.clipped = parent.clipped;
    f.alpha = parent.alpha;
    f.interactable = parent.interactable;
    f.blocksRaycasts = parent.blocksRaycasts;
    // Alphas multiply down the tree: 0.5 under 0.5 gives 0.25. With ignoreParentGroups the group
    // starts again from 1 and from unblocked flags, so only its own values count.
    if (const CanvasGroup* g = links.group) {
        const bool fresh = g->ignoreParentGroups;
        f.alpha = (fresh ? 1.0f : f.alpha) * g->alpha;
        f.interactable = (fresh || f.interactable) && g->interactable;
        f.blocksRaycasts = (fresh || f.blocksRaycasts) && g->blocksRaycasts;
    }
    if (links.graphic) {
        // Comes after PlaceNode, since the text is rebuilt for the rectangle computed there.
        if (Text* t = links.graphic->AsText()) t->Rebuild(ui_.textMeasurer(), rt.rect_);
        // Gets the parent's frame for clipping, so a mask does not clip the graphic on its own
        // object, but the alpha and blocking of the object's own group do apply.
        AddDrawItem(rt, *links.graphic, parent, f.alpha, f.blocksRaycasts);
    }
    if (Selectable* s = links.selectable) {
        s->groupAllows_ = f.interactable;
        selectables_.push_back({s, links.graphic});
    }
    // Changes only what the children receive. Nested masks narrow to their common part, and a
    // turned mask clips to the upright box around it, as screenRect_ is that box.
    if (links.mask) {
        f.clip = f.clipped ? UiRect::Intersect(f.clip, rt.screenRect_) : rt.screenRect_;
        f.clipped = true;
    }
    const std::vector<Transform*>& children = o.transform.children();
    // Children follow their parent's draw item in list order, so they are drawn over it and later
    // siblings over earlier ones.
    for (size_t i = 0; i < children.size(); ++i) {
        Object& child = *children[i]->gameObject();
        if (child.activeInHierarchy()) Visit(child, f, false);
    }
}

// Sizes first, the way common engines order it: x from the fitter, the
// children's x from the group, then y (a wrapped text's height needs its width).
void UiLayout::SizeNode(RectTransform& rt, const UiLinks& links, Vector2 parentSize, bool isRoot) {
    LayoutContext ctx(ui_.textMeasurer());
    rt.parentSize_ = parentSize;
    // A top canvas always has the size of the screen, so a fitter on it is ignored.
    const ContentSizeFitter* fit = isRoot ? nullptr : links.fitter;
    auto fitAxis = [&](int axis, FitMode mode, float width) {
        if (mode == FitMode::Unconstrained) return;
        const LayoutSizes s = ctx.Sizes(rt, axis, width);
        const float target = mode == FitMode::MinSize ? s.min : s.preferred;
        // The inverse of NodeSize: for a target of 120 and anchors spanning half of a 200 wide
        // parent, sizeDelta becomes 20, and NodeSize later adds the 100 back.
        rt.sizeDelta[axis] = target - (rt.anchorMax[axis] - rt.anchorMin[axis]) * parentSize[axis];
    };
    if (fit) fitAxis(0, fit->horizontalFit, 0);
    const float width = NodeSize(rt, parentSize).x;
    if (links.layoutGroup) links.layoutGroup->SetLayoutHorizontal(ctx, rt, width);
    if (fit) fitAxis(1, fit->verticalFit, width);
    if (links.layoutGroup) links.layoutGroup->SetLayoutVertical(ctx, rt, width, NodeSize(rt, parentSize).y);
    if (links.driver) links.driver->DriveLayout();
}

void UiLayout::WriteLocalPosition(RectTransform& rt, Vector2 p) {
    Transform& t = rt.transform();
    const Vector3& lp = t.localPosition();
    // Written only when x or y differs, or the first time, so a resting widget's Transform is left
    // alone; z stays as game code set it. The position and parent kept below let the next pass
    // notice a move or a new parent.
    if (!rt.wroteLocal_ || lp.x != p.x || lp.y != p.y) t.SetLocalPosition({p.x, p.y, lp.z});
    rt.writtenLocal_ = p;
    rt.writtenParent_ = t.parent();
    rt.wroteLocal_ = true;
}

bool UiLayout::PlacedAsBefore(const RectTransform& rt, const Frame& parent, float press, bool isRoot) {
    if (!rt.placed_) return false;
    const RectTransform::PlacedFrom& p = rt.placedFrom_;
    // Compared exactly, without a tolerance, so even a tiny change places the node again. Any new
    // input to PlaceNode's result must be added here and to placedFrom_, or widgets will keep
    // stale places.
    return p.transformVersion == rt.transform().version() && p.isRoot == isRoot && p.press == press &&
           p.anchoredPosition == rt.anchoredPosition && p.sizeDelta == rt.sizeDelta &&
           p.anchorMin == rt.anchorMin && p.anchorMax == rt.anchorMax && p.pivot == rt.pivot &&
           Same(p.parentRect, parent.rect) && Same(p.parentToScreen, parent.toScreen);
}

void UiLayout::PlaceNode(RectTransform& rt, const UiLinks& links, const Frame& parent, bool isRoot) {
    const float press = links.selectable ? links.selectable->CurrentScale() : 1.0f;
    if (PlacedAsBefore(rt, parent, press, isRoot)) {
        // Nothing it is placed from changed: the rectangle, its map to the
        // screen and its corners are still right; only the pass's order is new.
        rt.drawOrder_ = order_++;
        rt.canvas_ = parent.canvas;
        rt.passSource_ = &ui_.pass_;
        rt.pass_ = ui_.pass_;
        return;
    }
    const Vector2 size = NodeSize(rt, parent.rect.size());
    // The local origin is the pivot: a width of 100 with pivot 0.5 runs from -50 to 50.
    rt.rect_ = {-rt.pivot.x * size.x, -rt.pivot.y * size.y, size.x, size.y};
    if (isRoot) {
        rt.toScreen_ = parent.toScreen;
    } else {
        const Transform& t = rt.transform();
        const Vector2 pmin = parent.rect.min(), psize = parent.rect.size();
        // In a parent running from -100 to 100, anchors 0.25 and 0.75 give -50 and 50; a pivot of
        // 0.5 then puts the anchor point at 0.
        const Vector2 refMin = pmin + rt.anchorMin * psize, refMax = pmin + rt.anchorMax * psize;
        const Vector2 anchorPoint = refMin + (refMax - refMin) * rt.pivot;
        // Someone moved the Transform since the last pass: that is a move of the rectangle.
        const Vector2 lp(t.localPosition().x, t.localPosition().y);
        // A Transform written at x 10 and found at 15 under the same parent adds 5 to
        // anchoredPosition, so a change made to that field meanwhile is kept too. Under a new
        // parent the old difference means nothing, and the offset is taken afresh from the anchor
        // point.
        if (rt.wroteLocal_ && lp != rt.writtenLocal_) {
            if (t.parent() == rt.writtenParent_)
                rt.anchoredPosition += lp - rt.writtenLocal_;
            else
                rt.anchoredPosition = lp - anchorPoint;  // reparented keeping its world position
        }
        const Vector2 pivotPos = anchorPoint + rt.anchoredPosition;
        WriteLocalPosition(rt, pivotPos);
        // The press scale goes into the screen map only and is not written to the Transform, so
        // the scale set by game code survives a press.
        const Vector2 scale = Vector2(t.localScale().x, t.localScale().y) * press;
        // Most widgets are not turned: skip the trigonometry (cos 0 and sin 0 are exact).
        const float roll = RollOf(t.localRotation());
        const float cs = roll == 0 ? 1.0f : std::cos(roll), sn = roll == 0 ? 0.0f : std::sin(roll);
        const Affine2 local{cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, pivotPos.x, pivotPos.y};
        rt.toScreen_ = parent.toScreen * local;
    }
    rt.laidPosition_ = rt.anchoredPosition;
    const UiRect& r = rt.rect_;
    const Affine2& m = rt.toScreen_;
    rt.corners_ = {m.Apply({r.x, r.yMax()}), m.Apply({r.xMax(), r.yMax()}), m.Apply({r.xMax(), r.y}),
                   m.Apply({r.x, r.y})};
    Vector2 lo = rt.corners_[0], hi = rt.corners_[0];
    for (const Vector2& c : rt.corners_) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    // The upright box around the corners, larger than the widget itself when that is turned.
    rt.screenRect_ = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    // Axis-aligned (the usual case) needs no square roots: hypot(a, 0) is |a| exactly,
    // and atan2(-0, a > 0) is the signed zero itself.
    rt.screenScale_ = {m.b == 0   ? std::fabs(m.a)
                       : m.a == 0 ? std::fabs(m.b)
                                  : std::hypot(m.a, m.b),
                       m.d == 0   ? std::fabs(m.c)
                       : m.c == 0 ? std::fabs(m.d)
                                  : std::hypot(m.c, m.d)};
    // Screen y points down, so b is negated to keep counter-clockwise positive: a quarter turn at
    // scale 1 gives a 0 and b -1, hence 90 degrees.
    rt.screenRotation_ = (m.b == 0 && m.a > 0 ? -m.b : std::atan2(-m.b, m.a)) * math::kRad2Deg;
    rt.drawOrder_ = order_++;
    rt.canvas_ = parent.canvas;
    rt.passSource_ = &ui_.pass_;
    rt.pass_ = ui_.pass_;
    RectTransform::PlacedFrom& from = rt.placedFrom_;
    from.parentToScreen = parent.toScreen;
    from.parentRect = parent.rect;
    from.anchorMin = rt.anchorMin;
    from.anchorMax = rt.anchorMax;
    from.pivot = rt.pivot;
    from.sizeDelta = rt.sizeDelta;
    from.anchoredPosition = rt.anchoredPosition;
    from.press = press;
    // Read after WriteLocalPosition, so that this pass's own write is not taken for an outside
    // change next time.
    from.transformVersion = rt.transform().version();
    from.isRoot = isRoot;
    rt.placed_ = true;
}

void UiLayout::AddDrawItem(RectTransform& rt, Graphic& g, const Frame& parent, float alpha, bool blocks) {
    g.drawPass_ = ui_.pass_;
    // Stays -1 when the item is clipped away, which tells ApplySelectableVisuals that there is
    // nothing to tint.
    g.drawIndex_ = -1;
    // Fully clipped away: nothing to draw or hit (long scroll lists stay cheap).
    if (parent.clipped && !parent.clip.Overlaps(rt.screenRect_)) return;
    UiDrawItem item;
    item.rect = &rt;
    item.graphic = &g;
    item.color = g.color;
    item.color.a *= alpha;
    item.alpha = alpha;
    item.clip = parent.clip;
    item.clipped = parent.clipped;
    item.raycast = g.raycastTarget && blocks;
    g.drawIndex_ = static_cast<int>(ui_.drawList_.size());
    ui_.drawList_.push_back(item);
}

void UiLayout::ApplySelectableVisuals() {
    std::vector<UiDrawItem>& items = ui_.drawList_;
    auto itemOf = [&](const Graphic* g) -> UiDrawItem* {
        // A graphic that was not reached in this pass still holds an old index, which could now
        // belong to another widget's item.
        if (!g || g->drawPass_ != ui_.pass_ || g->drawIndex_ < 0) return nullptr;
        return &items[static_cast<size_t>(g->drawIndex_)];
    };
    for (const Pressable& p : selectables_) {
        const Graphic* target = p.selectable->targetGraphic ? p.selectable->targetGraphic : p.ownGraphic;
        if (UiDrawItem* it = itemOf(target))
            it->color = MultiplyColor(it->color, p.selectable->CurrentTint());
        // The hidden item stays in the list, fully transparent and not hittable; removing it would
        // shift the indices held by the graphics after it.
        if (UiDrawItem* it = itemOf(p.selectable->HiddenGraphic())) {
            it->color.a = 0;
            it->alpha = 0;
            it->raycast = false;
        }
    }
}

}  // namespace engine
