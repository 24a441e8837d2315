/*
 * Turns the UI system's draw list, the world labels and the touch joystick into ImGui draw-list
 * calls. DrawUi walks the items in order and hands each to DrawImage or DrawText. DrawLabels
 * measures the labels through Look and Extent, lets the layout move or hide them around the HUD,
 * then paints the survivors through DrawLabel. Two things carry over between calls: the sprite
 * names already warned about and the offsets of the labels last shown. Extent and the label
 * drawing functions repeat the same size formulas, so a change to one has to be made in the other.
 */
#include "app/UiDrawer.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "app/Fonts.h"
#include "app/Icons.h"
#include "engine/core/Log.h"
#include "engine/render/InputState.h"
#include "engine/render/WorldLabel.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace app {

namespace {

constexpr float kPiDrawer = 3.14159265f;

ImU32 U32(const engine::Color& c) {
    return ImGui::ColorConvertFloat4ToU32({c.r, c.g, c.b, c.a});
}
ImVec4 V4(const engine::Color& c) {
    return {c.r, c.g, c.b, c.a};
}
// Scales the alpha the colour already has instead of replacing it, and drops the fraction: an
// alpha of 255 with 0.25 gives 63.
ImU32 WithAlpha(ImU32 c, float a) {
    const unsigned alpha =
        static_cast<unsigned>(std::clamp(a, 0.0f, 1.0f) * static_cast<float>((c >> IM_COL32_A_SHIFT) & 0xFF));
    return (c & ~IM_COL32_A_MASK) | (alpha << IM_COL32_A_SHIFT);
}

// A filled pie as a fan of convex slices (ImGui fills convex shapes only).
// Angles in ImGui's screen convention: radians, clockwise from +x. The slices
// are filled without edge smoothing, which would show as seams between them;
// a thin stroke along the rim smooths the outside instead.
void Pie(ImDrawList* dl, ImVec2 c, float r, float a0, float sweep, ImU32 col) {
    if (std::abs(sweep) < 1e-4f || r <= 0) return;
    // Each slice spans about a quarter turn at most, which keeps it convex. A sweep of 200 degrees
    // gives ceil(2.22) = 3 slices of about 67 degrees.
    const int slices = std::max(1, static_cast<int>(std::ceil(std::abs(sweep) / (kPiDrawer / 2))));
    // The flags belong to the whole draw list, so they are put back after the fill; otherwise
    // later shapes would lose their smooth edges, and so would the rim stroke below.
    const ImDrawListFlags saved = dl->Flags;
    dl->Flags &= ~ImDrawListFlags_AntiAliasedFill;
    for (int i = 0; i < slices; ++i) {
        const float s0 = a0 + sweep * static_cast<float>(i) / static_cast<float>(slices);
        const float s1 = a0 + sweep * static_cast<float>(i + 1) / static_cast<float>(slices);
        dl->PathLineTo(c);
        // With a negative sweep s1 is below s0. Ordering the pair gives each slice the same
        // winding whichever way the pie runs.
        dl->PathArcTo(c, r, std::min(s0, s1), std::max(s0, s1));
        dl->PathFillConvex(col);
    }
    dl->Flags = saved;
    // A one-pixel stroke centred half a pixel inside the rim covers r - 1 to r, so the smoothing
    // does not make the pie larger.
    dl->PathArcTo(c, r - 0.5f, std::min(a0, a0 + sweep), std::max(a0, a0 + sweep));
    dl->PathStroke(col, 0, 1.0f);
}

// A ring from angle a0 over `sweep`, drawn as a thick arc.
void Arc(ImDrawList* dl, ImVec2 c, float r, float a0, float sweep, ImU32 col, float thickness) {
    if (std::abs(sweep) < 1e-4f) return;
    // Twelve segments per radian and never fewer than twelve: a full turn gets 75, a quarter turn
    // 18.
    dl->PathArcTo(c, r, std::min(a0, a0 + sweep), std::max(a0, a0 + sweep),
                  std::max(12, static_cast<int>(std::abs(sweep) * 12)));
    dl->PathStroke(col, 0, thickness);
}

}  // namespace

// Returns the extent of the text on unwrapped lines at `size` pixels, or zero when no font can be
// picked. The font choice depends on the text as well as the size, so measuring and drawing must
// pass the same string.
ImVec2 UiDrawer::Measure(float size, const char* begin, const char* end) const {
    ImFont* f = fonts_.Pick(size, std::string_view(begin, static_cast<size_t>(end - begin)));
    if (!f) return {0, 0};
    return f->CalcTextSizeA(size, FLT_MAX, 0, begin, end);
}

void UiDrawer::OutlinedText(ImDrawList* dl, float size, ImVec2 p, ImU32 color, ImU32 outlineColor,
                            float outline, const char* begin, const char* end) {
    ImFont* f = fonts_.Pick(size, std::string_view(begin, static_cast<size_t>(end - begin)));
    if (!f || begin == end) return;
    if (outline > 0.05f) {
        // Eight copies around the text, and a ring halfway in for wide outlines.
        const int rings = outline > 2.5f ? 2 : 1;
        // An outline of 3 gives two rings at distances 1.5 and 3, so the text is added 17 times:
        // 16 outline copies and the face. An outline of 2 stays at one ring and 9 copies.
        for (int ring = 1; ring <= rings; ++ring) {
            const float d = outline * static_cast<float>(ring) / static_cast<float>(rings);
            for (int k = 0; k < 8; ++k) {
                const float a = static_cast<float>(k) * kPiDrawer / 4;
                dl->AddText(f, size, {p.x + d * std::cos(a), p.y + d * std::sin(a)}, outlineColor, begin,
                            end);
            }
        }
    }
    // The face goes last so that it covers the inner parts of the outline copies.
    dl->AddText(f, size, p, color, begin, end);
}

// ------------------------------------------------------------------- widgets

void UiDrawer::DrawUi(ImDrawList* dl, engine::UiSystem& ui) {
    for (const engine::UiDrawItem& item : ui.DrawList()) {
        // Items that are practically transparent are dropped before any clip rectangle is pushed,
        // so the push and pop below stay paired.
        if (!item.rect || !item.graphic || item.color.a <= 0.001f) continue;
        if (item.clipped)
            dl->PushClipRect({item.clip.x, item.clip.y}, {item.clip.xMax(), item.clip.yMax()}, true);
        if (engine::Image* img = item.graphic->AsImage())
            DrawImage(dl, item, *img);
        else if (engine::Text* txt = item.graphic->AsText())
            DrawText(dl, item, *txt);
        if (item.clipped) dl->PopClipRect();
    }
}

// The cases run from most to least specific, and each that matches returns: radial fills, dots,
// buttons, icons, rotated quads, then plain rounded rectangles. A new skin has to be tested before
// the icon lookup and the missing-picture warning.
void UiDrawer::DrawImage(ImDrawList* dl, const engine::UiDrawItem& item, engine::Image& image) {
    const engine::RectTransform& rt = *item.rect;
    const engine::UiRect r = rt.screenRect();
    if (r.width <= 0 || r.height <= 0) return;
    const ImU32 col = U32(item.color);
    // The scaled corner radius is capped at half the shorter side. A radius of 20 at scale 2 wants
    // 40, but a 100 by 50 rectangle limits it to 25.
    const float radius =
        std::min(image.cornerRadius * rt.screenScale().y, std::min(r.width, r.height) * 0.5f);
    const bool rotated = std::abs(rt.screenRotation()) > 0.01f;
    const std::string& sprite = image.sprite;
    const bool round = sprite == "circle" || sprite == "ring";

    if (image.filled() && image.fillMethod == engine::FillMethod::Radial360) {
        const float fill = image.fill();
        if (fill <= 0) return;
        const ImVec2 c{r.center().x, r.center().y};
        // Screen y is down, so a counter-clockwise angle as seen is negative for ImGui.
        const float a0 = -image.RadialStartDegrees() * kPiDrawer / 180;
        const float sweep = -image.RadialSweepDegrees() * kPiDrawer / 180;
        if (round) {
            // The ring's stroke is centred at 0.88 of the radius and is 0.2 wide, so it covers
            // 0.78 to 0.98 and stays inside the rectangle. For a radius of 50 that is 39 to 49.
            const float rad = std::min(r.width, r.height) * 0.5f;
            if (sprite == "ring")
                Arc(dl, c, rad * 0.88f, a0, sweep, col, rad * 0.2f);
            else
                Pie(dl, c, rad, a0, sweep, col);
        } else {
            // Other sprites fill as a rectangle: the pie is made big enough to reach the corners
            // and the clip trims it. A 60 by 80 rectangle has a half diagonal of 50, so the pie's
            // radius is 51.
            dl->PushClipRect({r.x, r.y}, {r.xMax(), r.yMax()}, true);
            Pie(dl, c, std::hypot(r.width, r.height) * 0.5f + 1, a0, sweep, col);
            dl->PopClipRect();
        }
        return;
    }

    // The game's widget skins: level dots and the coloured buy buttons (grey while unaffordable).
    if (sprite == "dot_on" || sprite == "dot_off") {
        const ImVec2 c{r.center().x, r.center().y};
        const float rad = std::min(r.width, r.height) * 0.5f;
        if (sprite == "dot_on") {
            // Painted back to front: a shadow shifted down by 12% of the radius, the green disc,
            // then a pale highlight towards the upper left.
            dl->AddCircleFilled({c.x, c.y + rad * 0.12f}, rad,
                                WithAlpha(IM_COL32(20, 30, 60, 255), 0.25f * item.color.a));
            dl->AddCircleFilled(c, rad, IM_COL32(92, 200, 92, 255));
            dl->AddCircleFilled({c.x - rad * 0.3f, c.y - rad * 0.3f}, rad * 0.28f,
                                IM_COL32(255, 255, 255, 110));
        } else {
            dl->AddCircleFilled(c, rad, IM_COL32(200, 204, 214, 255));
            dl->AddCircle(c, rad * 0.9f, IM_COL32(170, 174, 186, 255), 0, rad * 0.2f);
        }
        return;
    }
    // Matches any name that starts with the prefix. The item's colour becomes the face, except for
    // the disabled skin, which has its own grey.
    if (sprite.rfind("button_", 0) == 0) {
        const ImU32 face = sprite == "button_disable" ? IM_COL32(170, 172, 180, 255) : col;
        // The shadow peeks out below the face by 8% of the height, but by at least 2 pixels: 8 for
        // a height of 100, 2 for a height of 20.
        const float lip = std::max(2.0f, r.height * 0.08f);
        dl->AddRectFilled({r.x, r.y + lip}, {r.xMax(), r.yMax() + lip},
                          WithAlpha(IM_COL32(20, 30, 60, 255), 0.3f * item.color.a), radius);
        dl->AddRectFilled({r.x, r.y}, {r.xMax(), r.yMax()}, face, radius);
        return;
    }

    // `part` is what a linear fill leaves visible and stays the whole rectangle for an unfilled
    // image. Radial fills have already returned above.
    engine::UiRect part = r;
    if (image.filled()) {
        part = image.FilledPart(r, true);
        if (part.width <= 0 || part.height <= 0) return;
    }
    if (!sprite.empty() && sprite != "pill" && HasIcon(sprite)) {
        // The icon is sized from the whole rectangle and only clipped to `part`, so a partial fill
        // uncovers it instead of squashing it.
        dl->PushClipRect({part.x, part.y}, {part.xMax(), part.yMax()}, true);
        const engine::UiRect box = engine::Image::FitAspect(r, 1.0f);  // icons are square
        DrawIcon(dl, sprite, {box.center().x, box.center().y}, std::min(box.width, box.height),
                 V4(item.color));
        dl->PopClipRect();
        return;
    }
    // An empty name, "pill" and "panel" are plain shapes and need no picture. Any other name that
    // gets here is logged once and remembered, because this code would otherwise log it on each
    // draw.
    if (!sprite.empty() && sprite != "pill" && sprite != "panel" &&
        std::find(warnedSprites_.begin(), warnedSprites_.end(), sprite) == warnedSprites_.end()) {
        warnedSprites_.push_back(sprite);
        engine::Log::Warning("ui: no picture named '", sprite, "'; drawing a plain rectangle");
    }
    // AddRectFilled only makes axis-aligned boxes, so a turned image is drawn from its four
    // transformed corners.
    if (rotated) {
        const auto& q = rt.screenCorners();
        dl->AddQuadFilled({q[0].x, q[0].y}, {q[1].x, q[1].y}, {q[2].x, q[2].y}, {q[3].x, q[3].y}, col);
        return;
    }
    // A pill rounds by the visible part, not the whole bar, so a short fill keeps round ends: a
    // part 10 wide and 20 high gets a radius of 5.
    const float rounding = sprite == "pill" ? std::min(part.width, part.height) * 0.5f : radius;
    if (sprite == "panel") {
        // Panels sit on a soft shadow, so they read as cards over the scene.
        const float d = std::max(2.0f, std::min(r.width, r.height) * 0.02f);
        dl->AddRectFilled({part.x, part.y + d}, {part.xMax(), part.yMax() + d},
                          WithAlpha(IM_COL32(20, 30, 60, 255), 0.22f * item.color.a), rounding);
    }
    dl->AddRectFilled({part.x, part.y}, {part.xMax(), part.yMax()}, col, rounding);
}

void UiDrawer::DrawText(ImDrawList* dl, const engine::UiDrawItem& item, engine::Text& text) {
    const engine::RectTransform& rt = *item.rect;
    const float scale = rt.screenScale().y;
    const float size = text.renderFontSize() * scale;
    // Text under one pixel high could not be read, so it is skipped before any font is picked.
    if (size < 1) return;
    const ImU32 col = U32(item.color);
    engine::Color oc = text.outlineColor;
    // The outline fades along with the text: an outline alpha of 0.8 under an item alpha of 0.5
    // becomes 0.4.
    oc.a *= item.color.a;
    const ImU32 outline = U32(oc);
    const float ow = text.outlineWidth * scale;
    const float top = FontSet::GlyphTop(size);
    for (size_t i = 0; i < text.lines().size(); ++i) {
        const std::string_view line = text.LineText(i);
        if (line.empty()) continue;
        const engine::Vector2 p = text.LineScreenPosition(i);
        // A line is a view into a longer string and need not end in a null character, so both ends
        // are passed on.
        OutlinedText(dl, size, {p.x, p.y + top}, col, outline, ow, line.data(), line.data() + line.size());
    }
}

// -------------------------------------------------------------- world labels

// What every kind of label needs to know, worked out once.
struct UiDrawer::LabelLook {
    // A reference, as `tb` and `te` below are pointers into the label's text. A look is therefore
    // good only while the label lives and its text is unchanged; the code here builds one, uses it
    // and drops it.
    const engine::WorldLabel& label;
    float s;  // scale: 1 on a 960-point-tall screen
    ImU32 bg, fg, shade;
    float textSize;
    ImVec2 textExtent;
    // Both are set whether or not the label has an icon, so size formulas must check `hasIcon`
    // before they count `icon`.
    float icon, pad;
    bool hasIcon, hasText;
    const char* tb;
    const char* te;
};

namespace {
// Which labels keep their place when two meet: prices and orders are what a player reads first.
int LabelPriority(engine::WorldLabelKind kind) {
    using K = engine::WorldLabelKind;
    switch (kind) {
        case K::PriceTag:
            return 0;
        case K::Bubble:
            return 1;
        case K::ProgressRing:
            return 2;
        case K::Speech:
            return 3;
        case K::Icon:
            return 4;
        case K::Text:
            return 5;
    }
    // Reached only by a value outside the listed kinds, which then ranks behind all of them.
    return 6;
}
}  // namespace

// Works in passes: collect the HUD's boxes, build one slot per label, let the layout place the
// slots, remember the offsets, then draw. Placement needs all the boxes at once, so no label can
// be drawn while the slots are still being gathered.
void UiDrawer::DrawLabels(ImDrawList* dl, const engine::RenderList& list, float uiScale, engine::UiSystem& ui,
                          ImVec2 screen) {
    // What the HUD shows is off limits: bars, counters, buttons and their texts. A
    // popup's full-window veil is not; the labels sit under it anyway.
    hudBoxes_.clear();
    const float screenArea = std::max(1.0f, screen.x * screen.y);
    for (const engine::UiDrawItem& item : ui.DrawList()) {
        // The threshold is higher than the 0.001 in DrawUi, so a HUD item that is fading out stops
        // pushing labels away shortly before it vanishes.
        if (!item.rect || !item.graphic || item.color.a <= 0.05f) continue;
        const engine::UiRect r = item.rect->screenRect();
        // Anything over 40% of the screen is no obstacle. On a 1000 by 500 screen the limit is
        // 200,000 square pixels, so a 300 by 100 bar counts and a full-window veil does not.
        if (r.width <= 0 || r.height <= 0 || r.width * r.height > 0.4f * screenArea) continue;
        hudBoxes_.push_back({{r.x, r.y}, {r.xMax(), r.yMax()}});
    }
    labelSlots_.clear();
    for (const engine::LabelDraw& l : list.labels) {
        // The floor of 0.1 keeps a label with a zero or negative size from collapsing or turning
        // its box inside out. The drawing pass below must use the same expression, or the label
        // would not match the box reserved for it.
        const LabelLook look = Look(*l.label, uiScale * std::max(0.1f, l.label->size));
        const ImVec4 e = Extent(look);
        engine::LabelSlot slot;
        // Extent is relative to the anchor as left, top, right, bottom; adding the label's screen
        // position gives the box the layout works with.
        slot.box = {{l.screen.x + e.x, l.screen.y + e.y}, {l.screen.x + e.z, l.screen.y + e.w}};
        slot.priority = LabelPriority(l.label->kind);
        for (const auto& [label, offset] : lastOffsets_)
            if (label == l.label) {
                slot.lastOffset = offset;
                slot.hasLast = true;
                break;
            }
        // Exactly one slot is pushed per label, with none skipped, because the loops below use the
        // same index for `labelSlots_` and `list.labels`.
        labelSlots_.push_back(slot);
    }
    engine::LabelLayoutSettings settings;
    settings.gap = 2 * uiScale;
    settings.margin = 4 * uiScale;
    labelLayout_.Place(labelSlots_, hudBoxes_, {screen.x, screen.y}, settings);
    // Only shown labels are remembered, so one that was hidden comes back without a previous
    // offset. Labels are matched by address alone, and the stored pointers are never followed
    // here. The swap lets the two vectors trade buffers instead of allocating new ones each time.
    offsets_.clear();
    for (size_t i = 0; i < list.labels.size(); ++i)
        if (labelSlots_[i].shown) offsets_.push_back({list.labels[i].label, labelSlots_[i].offset});
    lastOffsets_.swap(offsets_);
    // Far to near, as gathered: nearer labels draw over farther ones' shadows.
    for (size_t i = 0; i < list.labels.size(); ++i) {
        const engine::LabelSlot& slot = labelSlots_[i];
        if (!slot.shown) continue;
        const engine::LabelDraw& l = list.labels[i];
        DrawLabel(dl, Look(*l.label, uiScale * std::max(0.1f, l.label->size)),
                  {l.screen.x + slot.offset.x, l.screen.y + slot.offset.y});
    }
}

UiDrawer::LabelLook UiDrawer::Look(const engine::WorldLabel& label, float s) const {
    using K = engine::WorldLabelKind;
    // Sizes are for scale 1: 17 for speech, 20 for the other kinds. At s = 2 a price is drawn at
    // 40 pixels.
    const float textSize = (label.kind == K::Speech ? 17.0f : 20.0f) * s;
    const char* tb = label.text.c_str();
    const char* te = tb + label.text.size();
    return LabelLook{label,
                     s,
                     U32(label.color),
                     U32(label.textColor),
                     WithAlpha(IM_COL32(20, 30, 60, 255), 0.25f * label.color.a),
                     textSize,
                     label.text.empty() ? ImVec2(0, 0) : Measure(textSize, tb, te),
                     30 * s,
                     8 * s,
                     HasIcon(label.icon),
                     !label.text.empty(),
                     tb,
                     te};
}

// The same sizes the drawing below uses.
ImVec4 UiDrawer::Extent(const LabelLook& l) {
    using K = engine::WorldLabelKind;
    // Each case returns left, top, right, bottom around an anchor at zero, including the outline
    // or drop shadow.
    const float s = l.s;
    switch (l.label.kind) {
        case K::Text: {
            const float o = 2 * s;
            return {-l.textExtent.x / 2 - o, -l.textExtent.y / 2 - o, l.textExtent.x / 2 + o,
                    l.textExtent.y / 2 + o};
        }
        case K::Icon: {
            // DrawLabel draws the icon at 1.2 times its size, so half of that is 0.6: at s = 1 a
            // 36-pixel icon reaches 18 each way.
            const float h = l.icon * 0.6f;
            return {-h, -h, h, h};
        }
        case K::Bubble:
        case K::Speech: {
            // With s = 1, an icon and text of 40 by 20, the width is 30 + 4 + 40 + 16 = 90 and the
            // height 30 + 16 = 46. The box is then -45, -56, 45, 3: the body sits above the
            // 10-pixel tail, and 3 is left for the shadow's shift.
            const float gap = l.hasIcon && l.hasText ? 4 * s : 0;
            const float w =
                std::max(l.icon + l.pad, (l.hasIcon ? l.icon : 0) + gap + l.textExtent.x + 2 * l.pad);
            const float h = std::max(l.hasIcon ? l.icon : 0, l.textExtent.y) + 2 * l.pad;
            const float tail = 10 * s;
            return {-w / 2, -tail - h, w / 2, 3 * s};
        }
        case K::PriceTag: {
            const float ic = l.hasIcon ? l.icon * 0.8f : 0;
            const float w = ic + (l.hasText ? l.textExtent.x + 6 * s : 0) + 2 * l.pad;
            // For an icon and text of 40 by 20 at s = 1, the width is 24 + 46 + 16 = 86 and the
            // height 24 + 9.6 = 33.6. The bottom edge adds 3 for the shadow.
            const float h = std::max(ic, l.textExtent.y) + l.pad * 1.2f;
            return {-w / 2, -h / 2, w / 2, h / 2 + 3 * s};
        }
        case K::ProgressRing: {
            // DrawRing's disc of 22 plus the 2 by which its shadow is wider; the shadow also sits
            // 2 lower, hence the extra at the bottom.
            const float r = 24 * s;
            return {-r, -r, r, r + 2 * s};
        }
    }
    return {0, 0, 0, 0};
}

// `a` is the anchor after the layout's offset has been added, so a bubble's tail points at the
// moved position.
void UiDrawer::DrawLabel(ImDrawList* dl, const LabelLook& look, ImVec2 a) {
    using K = engine::WorldLabelKind;
    const engine::WorldLabel& label = look.label;
    const float s = look.s;
    switch (label.kind) {
        case K::Text:
            OutlinedText(dl, look.textSize, {a.x - look.textExtent.x / 2, a.y - look.textExtent.y / 2},
                         look.fg, IM_COL32(255, 255, 255, 230), 2 * s, look.tb, look.te);
            break;
        case K::Icon:
            DrawIcon(dl, label.icon, a, look.icon * 1.2f);
            break;
        case K::Bubble:
        case K::Speech:
            DrawBubble(dl, look, a);
            break;
        case K::PriceTag:
            DrawPriceTag(dl, look, a);
            break;
        case K::ProgressRing:
            DrawRing(dl, look, a);
            break;
    }
}

// A rounded bubble above the anchor with a tail pointing down at it: an icon
// and/or text (an order), or a squarer speech bubble.
void UiDrawer::DrawBubble(ImDrawList* dl, const LabelLook& l, ImVec2 a) {
    const float s = l.s;
    const float gap = l.hasIcon && l.hasText ? 4 * s : 0;
    // The first operand is a minimum width, which keeps a bubble with very short text from
    // becoming a sliver.
    const float w = std::max(l.icon + l.pad, (l.hasIcon ? l.icon : 0) + gap + l.textExtent.x + 2 * l.pad);
    const float h = std::max(l.hasIcon ? l.icon : 0, l.textExtent.y) + 2 * l.pad;
    const float tail = 10 * s;
    const ImVec2 min{a.x - w / 2, a.y - tail - h}, max{a.x + w / 2, a.y - tail};
    const float round = l.label.kind == engine::WorldLabelKind::Speech ? 12 * s : h / 2;
    dl->AddRectFilled({min.x, min.y + 3 * s}, {max.x, max.y + 3 * s}, l.shade, round);
    // The tail's base reaches one pixel into the body, so no gap shows between the two shapes.
    dl->AddTriangleFilled({a.x - tail * 0.8f, max.y - 1}, {a.x + tail * 0.8f, max.y - 1}, {a.x, a.y}, l.bg);
    dl->AddRectFilled(min, max, l.bg, round);
    // `x` is a cursor that runs from the left padding past the icon and the gap to where the text
    // starts.
    float x = min.x + l.pad;
    const float midY = (min.y + max.y) / 2;
    if (l.hasIcon) {
        DrawIcon(dl, l.label.icon, {x + l.icon / 2, midY}, l.icon);
        x += l.icon + gap;
    }
    if (l.hasText)
        dl->AddText(fonts_.Pick(l.textSize, l.label.text), l.textSize, {x, midY - l.textExtent.y / 2}, l.fg,
                    l.tb, l.te);
}

// A pill centred on the anchor: a currency icon and an amount.
void UiDrawer::DrawPriceTag(ImDrawList* dl, const LabelLook& l, ImVec2 a) {
    const float s = l.s;
    const float ic = l.hasIcon ? l.icon * 0.8f : 0;
    const float w = ic + (l.hasText ? l.textExtent.x + 6 * s : 0) + 2 * l.pad;
    const float h = std::max(ic, l.textExtent.y) + l.pad * 1.2f;
    const ImVec2 min{a.x - w / 2, a.y - h / 2}, max{a.x + w / 2, a.y + h / 2};
    // Half the height as the corner radius gives the pill its round ends. The shadow is the same
    // shape moved down, so it has to be drawn first.
    dl->AddRectFilled({min.x, min.y + 3 * s}, {max.x, max.y + 3 * s}, l.shade, h / 2);
    dl->AddRectFilled(min, max, l.bg, h / 2);
    float x = min.x + l.pad;
    if (l.hasIcon) {
        DrawIcon(dl, l.label.icon, {x + ic / 2, a.y}, ic);
        x += ic + 6 * s;
    }
    if (l.hasText)
        dl->AddText(fonts_.Pick(l.textSize, l.label.text), l.textSize, {x, a.y - l.textExtent.y / 2}, l.fg,
                    l.tb, l.te);
}

// A disc with a ring filled clockwise from the top by `fill`, an icon (or a
// short text) inside.
void UiDrawer::DrawRing(ImDrawList* dl, const LabelLook& l, ImVec2 a) {
    const float s = l.s;
    const float r = 22 * s;
    const float fill = std::clamp(l.label.fill, 0.0f, 1.0f);
    const ImU32 ring = U32(l.label.fillColor);
    dl->AddCircleFilled({a.x, a.y + 2 * s}, r + 2 * s, l.shade);
    dl->AddCircleFilled(a, r, l.bg);
    // A faint full track lies under the filled arc. Both are centred at 18 and 6 wide at s = 1, so
    // they cover 15 to 21 and stay within the disc of 22.
    dl->AddCircle(a, r - 4 * s, WithAlpha(ring, 0.25f), 0, 6 * s);
    // The arc starts at the top, and a positive sweep runs clockwise because y points down: a fill
    // of 0.25 sweeps a quarter turn and ends at the right.
    Arc(dl, a, r - 4 * s, -kPiDrawer / 2, fill * 2 * kPiDrawer, ring, 6 * s);
    if (l.hasIcon) {
        DrawIcon(dl, l.label.icon, a, r * 1.1f);
    } else if (l.hasText) {
        const float size = l.textSize * 0.8f;
        // The extent was measured at full text size but the text is drawn at 0.8 of it, so half
        // the drawn width is 0.4 of the measured one: 50 measured is 40 drawn, starting 20 left of
        // the centre.
        dl->AddText(fonts_.Pick(size, l.label.text), size,
                    {a.x - l.textExtent.x * 0.4f, a.y - l.textExtent.y * 0.4f}, l.fg, l.tb, l.te);
    }
}

// ------------------------------------------------------------------ joystick

void UiDrawer::DrawJoystick(ImDrawList* dl, const engine::InputState& input, float) {
    // Nothing is drawn without an active touch or a usable radius, since every size below derives
    // from that radius.
    if (!input.joystickActive || input.joystickRadius <= 0) return;
    const ImVec2 o{input.joystickOrigin.x, input.joystickOrigin.y};
    const ImVec2 h{input.joystickHandle.x, input.joystickHandle.y};
    const float r = input.joystickRadius;
    dl->AddCircleFilled(o, r, IM_COL32(255, 255, 255, 50), 48);
    dl->AddCircle(o, r, IM_COL32(255, 255, 255, 140), 48, 3);
    // The handle's shadow is drawn after the translucent base and before the handle, three pixels
    // lower, so only its lower edge shows clearly.
    dl->AddCircleFilled({h.x, h.y + 3}, r * 0.45f, IM_COL32(20, 30, 60, 60), 32);
    dl->AddCircleFilled(h, r * 0.45f, IM_COL32(255, 255, 255, 220), 32);
}

}  // namespace app
