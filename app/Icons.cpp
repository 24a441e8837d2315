/*
 * Draws small pictures from a fixed name table as layered ImGui shapes. DrawIcon looks the name
 * up, builds a Painter holding the draw list, centre, half size and tint, and passes it to that
 * entry's function. Those functions work in a -1..1 square with y growing downwards, and the
 * Painter's helpers turn coordinates and 0xRRGGBB colours into screen values. Later shapes cover
 * earlier ones, so the order of calls inside a picture matters. Nothing is kept between calls; the
 * result is the geometry appended to the caller's draw list.
 */
#include "app/Icons.h"

#include <cmath>

namespace app {

namespace {

constexpr float kPi = 3.14159265f;

// Radii, corner rounding and line widths scale with s just as positions do, so a picture keeps its
// proportions; the thin outline in Star is the exception. Layers blend one by one, so a tint with
// alpha below 1 lets lower shapes show through upper ones.
struct Painter {
    ImDrawList* dl;
    ImVec2 c;
    float s;  // half the size: coordinates below are in -1..1
    ImVec4 tint;

    // With centre (100, 100) and an icon size of 48, s is 24, so P(0.9, -0.5) gives (121.6, 88).
    ImVec2 P(float x, float y) const { return {c.x + x * s, c.y + y * s}; }
    // Multiplies each channel by the tint: the red of 0xF6B928 is 246, about 0.965, and a tint of
    // 0.5 makes it 0.48.
    ImU32 Col(unsigned rgb, float alpha = 1) const {
        const float r = static_cast<float>((rgb >> 16) & 255) / 255.0f,
                    g = static_cast<float>((rgb >> 8) & 255) / 255.0f,
                    b = static_cast<float>(rgb & 255) / 255.0f;
        return ImGui::ColorConvertFloat4ToU32({r * tint.x, g * tint.y, b * tint.z, alpha * tint.w});
    }
    void Circle(float x, float y, float r, unsigned rgb, float a = 1) const {
        dl->AddCircleFilled(P(x, y), r * s, Col(rgb, a));
    }
    // The stroke is centred on r, so r + w / 2 has to stay within 1 for the ring to fit the icon.
    void Ring(float x, float y, float r, unsigned rgb, float w) const {
        dl->AddCircle(P(x, y), r * s, Col(rgb), 0, w * s);
    }
    // Takes the top left and bottom right corners. With f left at 0 and a rounding above 0, ImGui
    // rounds all four corners.
    void Rect(float x0, float y0, float x1, float y1, unsigned rgb, float round = 0,
              ImDrawFlags f = 0) const {
        dl->AddRectFilled(P(x0, y0), P(x1, y1), Col(rgb), round * s, f);
    }
    void Poly(std::initializer_list<ImVec2> pts, unsigned rgb) const {
        // Holds at most 16 points and the loop does not check, so a longer outline needs a larger
        // buffer.
        ImVec2 buf[16];
        int n = 0;
        for (const ImVec2& p : pts) buf[n++] = P(p.x, p.y);
        dl->AddConvexPolyFilled(buf, n, Col(rgb));
    }
    void Line(float x0, float y0, float x1, float y1, unsigned rgb, float w) const {
        dl->AddLine(P(x0, y0), P(x1, y1), Col(rgb), w * s);
    }
    // A five-pointed star: kites filled without edge smoothing (it would show
    // as seams between them), then a thin smooth outline.
    void Star(float x, float y, float outer, float inner, unsigned rgb) const {
        ImVec2 pts[10];
        for (int i = 0; i < 10; ++i) {
            // Starts straight up, as y grows downwards, and steps 36 degrees, so even points are
            // tips and odd ones the notches.
            const float a = -kPi / 2 + static_cast<float>(i) * kPi / 5;
            const float r = i % 2 ? inner : outer;
            pts[i] = P(x + r * std::cos(a), y + r * std::sin(a));
        }
        // The draw list is shared with whatever is drawn next, so its flags are put back after the
        // kites.
        const ImDrawListFlags saved = dl->Flags;
        dl->Flags &= ~ImDrawListFlags_AntiAliasedFill;
        // Each kite joins the centre, the notch before a tip, the tip and the notch after it. For
        // i = 0 these are points 9, 0 and 1; adding 9 modulo 10 is a step back that wraps.
        for (int i = 0; i < 10; i += 2)
            dl->AddQuadFilled(P(x, y), pts[(i + 9) % 10], pts[i], pts[i + 1], Col(rgb));
        dl->Flags = saved;
        dl->AddPolyline(pts, 10, Col(rgb), ImDrawFlags_Closed, 1.0f);
    }
    // Angles run clockwise on screen from the right, so kPi to 2 * kPi is the upper half. A slice
    // should span at most half a turn, or it stops being convex as the fill requires.
    void Ellipse(float x, float y, float rx, float ry, unsigned rgb, float a0 = 0, float a1 = 2 * kPi) const {
        const int n = 28;
        // The 29 rim points for i = 0 to 28 plus the centre of a slice fill the 30 places exactly.
        ImVec2 buf[30];
        int k = 0;
        // A partial sweep starts at the centre and becomes a pie slice; a full one leaves it out.
        // The margin absorbs float rounding.
        if (a1 - a0 < 2 * kPi - 1e-3f) buf[k++] = P(x, y);
        for (int i = 0; i <= n && k < 30; ++i) {
            const float a = a0 + (a1 - a0) * static_cast<float>(i) / n;
            buf[k++] = P(x + rx * std::cos(a), y + ry * std::sin(a));
        }
        dl->AddConvexPolyFilled(buf, k, Col(rgb));
    }
};

void Coin(const Painter& p) {
    // The same radius shifted down by 0.06 leaves a dark crescent below the face.
    p.Circle(0, 0.06f, 0.9f, 0xB8741A);  // edge
    p.Circle(0, 0, 0.9f, 0xF6B928);
    p.Circle(0, 0, 0.68f, 0xFFD75A);
    p.Ring(0, 0, 0.68f, 0xE39A14, 0.08f);
    p.Star(0, 0.02f, 0.42f, 0.18f, 0xE39A14);          // stamped in the middle
    p.Ellipse(-0.35f, -0.4f, 0.16f, 0.09f, 0xFFF3C4);  // shine
}

void Gem(const Painter& p) {
    // The full outline goes down first. The facets above share its corners and leave only the two
    // upper side triangles in this colour.
    p.Poly({{-0.85f, -0.25f}, {-0.45f, -0.75f}, {0.45f, -0.75f}, {0.85f, -0.25f}, {0, 0.9f}}, 0x1FA7E0);
    p.Poly({{-0.45f, -0.75f}, {0.45f, -0.75f}, {0.25f, -0.25f}, {-0.25f, -0.25f}}, 0x8FE3FF);
    p.Poly({{-0.85f, -0.25f}, {-0.25f, -0.25f}, {0, 0.9f}}, 0x43C4F5);
    p.Poly({{0.25f, -0.25f}, {0.85f, -0.25f}, {0, 0.9f}}, 0x1486C0);
    p.Poly({{-0.25f, -0.25f}, {0.25f, -0.25f}, {0, 0.9f}}, 0x2DB5EE);
}

void Token(const Painter& p) {
    ImVec2 hex[6], inner[6];
    for (int i = 0; i < 6; ++i) {
        // Starting at 30 degrees puts corners at the top and bottom and keeps the left and right
        // sides upright.
        const float a = kPi / 6 + static_cast<float>(i) * kPi / 3;
        hex[i] = p.P(0.9f * std::cos(a), 0.9f * std::sin(a));
        inner[i] = p.P(0.62f * std::cos(a), 0.62f * std::sin(a));
    }
    // These points are already in screen space, so they skip Poly, which would apply P a second
    // time.
    p.dl->AddConvexPolyFilled(hex, 6, p.Col(0x7A4FD8));
    p.dl->AddConvexPolyFilled(inner, 6, p.Col(0xA98BF0));
    p.Poly({{-0.08f, -0.42f}, {0.08f, -0.42f}, {0.08f, 0.42f}, {-0.08f, 0.42f}}, 0xFFFFFF);
    p.Poly({{-0.3f, -0.42f}, {0.3f, -0.42f}, {0.3f, -0.28f}, {-0.3f, -0.28f}}, 0xFFFFFF);
}

void Cash(const Painter& p) {
    // The darker note lies 0.1 lower, so a strip of it shows below the lighter one.
    p.Rect(-0.95f, -0.5f, 0.95f, 0.55f, 0x2E8B46, 0.12f);
    p.Rect(-0.95f, -0.6f, 0.95f, 0.45f, 0x4CC46A, 0.12f);
    p.Rect(-0.8f, -0.47f, 0.8f, 0.32f, 0x7FDA92, 0.08f);
    p.Circle(0, -0.07f, 0.27f, 0x2E8B46);
    p.Circle(0, -0.07f, 0.17f, 0x7FDA92);
}

void Burger(const Painter& p) {
    p.Ellipse(0, -0.1f, 0.88f, 0.72f, 0xE8973A, kPi, 2 * kPi);  // top bun
    // The seeds sit lower the farther they are from the middle, following the dome: x = -0.1 gives
    // y = -0.43, x = 0.5 gives -0.35.
    for (float x : {-0.45f, -0.1f, 0.25f, 0.5f})
        p.Ellipse(x, -0.45f + std::abs(x) * 0.2f, 0.07f, 0.04f, 0xFFF1C9);
    p.Poly({{-0.95f, -0.08f},
            {0.95f, -0.08f},
            {0.75f, 0.1f},
            {0.4f, 0.02f},
            {0.1f, 0.12f},
            {-0.3f, 0.02f},
            {-0.7f, 0.12f}},
           0x5FC04A);                                                                      // lettuce
    p.Rect(-0.9f, 0.06f, 0.9f, 0.18f, 0xFFC928, 0.05f);                                    // cheese
    p.Rect(-0.88f, 0.14f, 0.88f, 0.42f, 0x7A3F1D, 0.14f);                                  // patty
    p.Rect(-0.85f, 0.42f, 0.85f, 0.72f, 0xE8973A, 0.18f, ImDrawFlags_RoundCornersBottom);  // bottom bun
}

void Chicken(const Painter& p) {
    // Drawn before the meat, which covers the bone's inner end.
    p.Line(0.25f, 0.25f, 0.7f, 0.7f, 0xF4EBDD, 0.22f);  // bone
    p.Circle(0.72f, 0.58f, 0.13f, 0xF4EBDD);
    p.Circle(0.6f, 0.75f, 0.13f, 0xF4EBDD);
    p.Ellipse(-0.15f, -0.15f, 0.62f, 0.55f, 0xC9762B);  // meat
    p.Ellipse(-0.2f, -0.22f, 0.5f, 0.43f, 0xE39A3B);
    p.Ellipse(-0.38f, -0.42f, 0.14f, 0.08f, 0xF6C77A);  // shine
}

void Fries(const Painter& p) {
    const float xs[] = {-0.5f, -0.28f, -0.06f, 0.16f, 0.38f, 0.55f};
    for (int i = 0; i < 6; ++i) {
        // The tops cycle through -0.85, -0.73 and -0.61. The lower ends at 0.2 disappear behind
        // the carton, which starts at -0.15 and is painted afterwards.
        const float top = -0.85f + 0.12f * static_cast<float>(i % 3);
        p.Rect(xs[i] - 0.08f, top, xs[i] + 0.08f, 0.2f, i % 2 ? 0xFFD54A : 0xF7C531, 0.04f);
    }
    p.Poly({{-0.75f, -0.15f}, {0.75f, -0.15f}, {0.55f, 0.9f}, {-0.55f, 0.9f}}, 0xE2352D);
    p.Poly({{-0.75f, -0.15f}, {0.75f, -0.15f}, {0.72f, 0.02f}, {-0.72f, 0.02f}}, 0xB8231C);
    p.Circle(0, 0.42f, 0.2f, 0xFFC928);
}

void Drink(const Painter& p) {
    p.Line(0.05f, -0.55f, 0.35f, -0.95f, 0xF2F2F2, 0.12f);  // straw
    p.Poly({{-0.6f, -0.5f}, {0.6f, -0.5f}, {0.45f, 0.9f}, {-0.45f, 0.9f}}, 0x3D8FE0);
    p.Rect(-0.68f, -0.62f, 0.68f, -0.45f, 0xE9EEF4, 0.06f);  // lid
    p.Poly({{-0.52f, 0.0f}, {0.55f, 0.0f}, {0.5f, 0.35f}, {-0.48f, 0.35f}}, 0xFFFFFF);
}

void IceCream(const Painter& p) {
    // The scoop reaches down to y 0.22 and hides the cone's flat top, so it has to come second.
    p.Poly({{-0.5f, -0.05f}, {0.5f, -0.05f}, {0, 0.95f}}, 0xE0A458);
    p.Circle(0, -0.3f, 0.52f, 0xFFB3C7);
    p.Circle(-0.2f, -0.5f, 0.15f, 0xFFD6E1);
}

void Coffee(const Painter& p) {
    p.Poly({{-0.55f, -0.45f}, {0.55f, -0.45f}, {0.42f, 0.9f}, {-0.42f, 0.9f}}, 0xF7F3EC);  // paper cup
    // The corners follow the cup's taper, whose half-width is about 0.51 at y 0 and 0.46 at y
    // 0.45; change both shapes together.
    p.Poly({{-0.5f, 0.0f}, {0.5f, 0.0f}, {0.46f, 0.45f}, {-0.46f, 0.45f}}, 0x8A5A34);      // sleeve
    p.Rect(-0.65f, -0.68f, 0.65f, -0.42f, 0x3B2A20, 0.08f);                                // lid
    p.Rect(-0.2f, -0.85f, 0.2f, -0.66f, 0x3B2A20, 0.05f);
}

void Latte(const Painter& p) {
    // The cup is painted over this ring up to x 0.6, leaving only the right part visible.
    p.Ring(0.62f, 0.15f, 0.25f, 0x3D8FE0, 0.14f);  // handle
    p.Rect(-0.7f, -0.35f, 0.6f, 0.7f, 0x5AA9E6, 0.3f, ImDrawFlags_RoundCornersBottom);
    p.Ellipse(-0.05f, -0.35f, 0.65f, 0.2f, 0xF3E1C6);  // the foam
    p.Circle(-0.15f, -0.37f, 0.1f, 0xC98F5A);          // its heart
    p.Circle(0.05f, -0.37f, 0.1f, 0xC98F5A);
    p.Poly({{-0.27f, -0.33f}, {0.17f, -0.33f}, {-0.05f, -0.18f}}, 0xC98F5A);
    p.Ellipse(0, 0.8f, 0.95f, 0.14f, 0xF7F3EC);  // saucer
}

void Donut(const Painter& p) {
    p.Circle(0, 0.06f, 0.88f, 0xC27C3A);
    p.Circle(0, 0, 0.86f, 0xE0A05A);
    p.Circle(0, -0.04f, 0.72f, 0xF38BB4);  // icing
    // The hole is a disc in the dough's colour on top of the icing, so the background does not
    // show through.
    p.Circle(0, 0, 0.26f, 0xE0A05A);
    struct Sprinkle {
        float x, y;
        unsigned rgb;
    };
    constexpr Sprinkle sprinkles[] = {{-0.45f, -0.3f, 0xFFFFFF},
                                      {0.4f, -0.35f, 0xFFD34D},
                                      {0.5f, 0.2f, 0x7FD1C7},
                                      {-0.35f, 0.4f, 0xFFFFFF},
                                      {0.05f, -0.55f, 0x7FD1C7}};
    for (const Sprinkle& s : sprinkles) p.Line(s.x - 0.07f, s.y, s.x + 0.07f, s.y + 0.05f, s.rgb, 0.08f);
}

void Flour(const Painter& p) {
    p.Rect(-0.65f, -0.45f, 0.65f, 0.9f, 0xEFE6D2, 0.25f);  // sack
    p.Poly({{-0.4f, -0.45f}, {0.4f, -0.45f}, {0.2f, -0.75f}, {-0.2f, -0.75f}}, 0xE4D8BD);
    p.Rect(-0.22f, -0.82f, 0.22f, -0.68f, 0xB07A4A, 0.05f);  // the tie
    p.Rect(-0.65f, 0.2f, 0.65f, 0.42f, 0x5AA9E6);
    p.Line(0, -0.25f, 0, 0.12f, 0xE3B23C, 0.09f);  // an ear of wheat
    p.Ellipse(-0.1f, -0.12f, 0.08f, 0.05f, 0xE3B23C);
    p.Ellipse(0.1f, -0.02f, 0.08f, 0.05f, 0xE3B23C);
}

void Milk(const Painter& p) {
    p.Rect(-0.5f, -0.3f, 0.5f, 0.9f, 0xF7F7F7, 0.06f);
    // Shares the carton's top edge and narrows to the width of the strip above, which overlaps it
    // by 0.02 so that no gap opens.
    p.Poly({{-0.5f, -0.3f}, {0.5f, -0.3f}, {0.25f, -0.72f}, {-0.25f, -0.72f}}, 0x5AA9E6);  // the gable
    p.Rect(-0.25f, -0.86f, 0.25f, -0.7f, 0xF7F7F7, 0.03f);
    p.Rect(-0.5f, 0.1f, 0.5f, 0.45f, 0x5AA9E6);
    p.Circle(0, 0.27f, 0.12f, 0xF7F7F7);
}

void Star(const Painter& p) {
    // The shift of 0.06 balances the height: the top tip is at -0.89 and the lower tips at about
    // 0.83.
    p.Star(0, 0.06f, 0.95f, 0.42f, 0xFFC928);
}

void Heart(const Painter& p) {
    // The triangle's sides run almost tangent to the two lobes, so moving or resizing one shape
    // alone leaves a notch in the outline.
    p.Circle(-0.42f, -0.25f, 0.48f, 0xF2475B);
    p.Circle(0.42f, -0.25f, 0.48f, 0xF2475B);
    p.Poly({{-0.88f, -0.08f}, {0.88f, -0.08f}, {0, 0.88f}}, 0xF2475B);
}

void Lock(const Painter& p) {
    // The body painted next covers the bottom of the ring, leaving an arch.
    p.Ring(0, -0.3f, 0.42f, 0x8A93A6, 0.18f);
    p.Rect(-0.7f, -0.2f, 0.7f, 0.85f, 0xF6B928, 0.15f);
    p.Circle(0, 0.25f, 0.13f, 0x8A5A10);
    p.Rect(-0.05f, 0.25f, 0.05f, 0.55f, 0x8A5A10);
}

void Unlock(const Painter& p) {
    p.Ring(0.32f, -0.42f, 0.38f, 0x8A93A6, 0.18f);  // the shackle swung open
    p.Rect(-0.7f, -0.2f, 0.7f, 0.85f, 0xF6B928, 0.15f);
    p.Circle(0, 0.25f, 0.13f, 0x8A5A10);
    p.Rect(-0.05f, 0.25f, 0.05f, 0.55f, 0x8A5A10);
}

void Upgrade(const Painter& p) {
    p.Circle(0, 0, 0.95f, 0x45B649);
    p.Poly({{0, -0.65f}, {0.55f, 0}, {-0.55f, 0}}, 0xFFFFFF);
    // Starts 0.05 above the arrowhead's base so that the two smoothed edges overlap without a
    // seam.
    p.Rect(-0.2f, -0.05f, 0.2f, 0.6f, 0xFFFFFF);
}

// A lightning bolt: faster work.
void Speed(const Painter& p) {
    p.Poly({{0.25f, -0.95f}, {-0.5f, 0.12f}, {0.08f, 0.12f}}, 0xFFC93C);
    p.Poly({{-0.08f, -0.12f}, {0.5f, -0.12f}, {-0.25f, 0.95f}}, 0xFFC93C);
}

// Stacked crates: more room.
void Capacity(const Painter& p) {
    // Gaps of 0.03 and 0.04 between the crates let the background separate them.
    p.Rect(-0.75f, 0.25f, 0.75f, 0.85f, 0xB7763B, 0.08f);
    p.Rect(-0.58f, -0.32f, 0.58f, 0.22f, 0xD08A45, 0.08f);
    p.Rect(-0.42f, -0.88f, 0.42f, -0.36f, 0xE3A25C, 0.08f);
}

// A packed drive-thru order: a closed carton with a red band.
void MealBox(const Painter& p) {
    p.Rect(-0.85f, -0.35f, 0.85f, 0.8f, 0xC99A5B, 0.1f);
    p.Rect(-0.92f, -0.62f, 0.92f, -0.3f, 0xD8AA6A, 0.08f);
    // Painted last so that the band runs unbroken over lid and carton.
    p.Rect(-0.14f, -0.62f, 0.14f, 0.8f, 0xE0302A);
}

// A rewarded advert: a play button.
void Advert(const Painter& p) {
    p.Rect(-0.9f, -0.65f, 0.9f, 0.65f, 0x8E5CF6, 0.3f);
    p.Poly({{-0.25f, -0.35f}, {0.4f, 0}, {-0.25f, 0.35f}}, 0xFFFFFF);
}

void Check(const Painter& p) {
    p.Circle(0, 0, 0.95f, 0x45B649);
    // Both strokes meet at (-0.12, 0.35), the corner of the tick.
    p.Line(-0.45f, 0.0f, -0.12f, 0.35f, 0xFFFFFF, 0.22f);
    p.Line(-0.12f, 0.35f, 0.5f, -0.35f, 0xFFFFFF, 0.22f);
}

void Close(const Painter& p) {
    p.Circle(0, 0, 0.95f, 0xE5484D);
    p.Line(-0.38f, -0.38f, 0.38f, 0.38f, 0xFFFFFF, 0.22f);
    p.Line(0.38f, -0.38f, -0.38f, 0.38f, 0xFFFFFF, 0.22f);
}

void Plus(const Painter& p) {
    p.Circle(0, 0, 0.95f, 0x45B649);
    p.Line(-0.45f, 0, 0.45f, 0, 0xFFFFFF, 0.22f);
    p.Line(0, -0.45f, 0, 0.45f, 0xFFFFFF, 0.22f);
}

void Arrow(const Painter& p) {
    p.Poly({{-0.8f, -0.2f}, {0.1f, -0.2f}, {0.1f, 0.2f}, {-0.8f, 0.2f}}, 0xFFFFFF);
    p.Poly({{0.05f, -0.6f}, {0.9f, 0}, {0.05f, 0.6f}}, 0xFFFFFF);
}

// The settings: a cog with eight teeth.
void Gear(const Painter& p) {
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * kPi / 4;
        // The disc painted after the loop has radius 0.66, so it covers the inner ends of the
        // teeth, which start at 0.55, and joins them.
        p.Line(0.55f * std::cos(a), 0.55f * std::sin(a), 0.92f * std::cos(a), 0.92f * std::sin(a), 0xFFFFFF,
               0.3f);
    }
    p.Circle(0, 0, 0.66f, 0xFFFFFF);
    p.Circle(0, 0, 0.26f, 0x6B7280);
}

// Pure white, so the tint alone decides the colour; the same holds for the ring below.
void Circle(const Painter& p) {
    p.Circle(0, 0, 1, 0xFFFFFF);
}
void RingShape(const Painter& p) {
    p.Ring(0, 0, 0.88f, 0xFFFFFF, 0.2f);
}

// Faces for a customer's mood: a smile, a frown, and a frown with a cross vein.
void FaceBase(const Painter& p, unsigned rgb) {
    // A faint shadow, 0.04 lower and 0.02 larger than the face, so it shows by 0.06 at the bottom.
    p.Circle(0, 0.04f, 0.92f, 0x000000, 0.18f);
    p.Circle(0, 0, 0.9f, rgb);
    p.Circle(-0.3f, -0.18f, 0.12f, 0x3A2A20);
    p.Circle(0.3f, -0.18f, 0.12f, 0x3A2A20);
}

// PathArcTo appends to the list's current path, and PathStroke draws and clears it. The path has
// to be empty on entry, or leftover points would join the arc.
void Arc(const Painter& p, float cy, float r, float a0, float a1, unsigned rgb, float w) {
    p.dl->PathArcTo(p.P(0, cy), r * p.s, a0, a1, 16);
    p.dl->PathStroke(p.Col(rgb), 0, w * p.s);
}

void Happy(const Painter& p) {
    FaceBase(p, 0xFFD23F);
    // 36 to 144 degrees is the lower part of the circle: the ends are at y 0.31 and the middle at
    // 0.5, which curves up into a smile.
    Arc(p, 0.05f, 0.45f, 0.2f * kPi, 0.8f * kPi, 0x3A2A20, 0.13f);
    p.Circle(-0.55f, 0.2f, 0.14f, 0xFF8A7A, 0.8f);
    p.Circle(0.55f, 0.2f, 0.14f, 0xFF8A7A, 0.8f);
}

void Angry(const Painter& p) {
    FaceBase(p, 0xFF7A5C);
    // 216 to 324 degrees is the upper part: the middle at y 0.3 lies above the ends at about 0.46.
    Arc(p, 0.7f, 0.4f, 1.2f * kPi, 1.8f * kPi, 0x3A2A20, 0.13f);
    p.Line(-0.5f, -0.48f, -0.12f, -0.32f, 0x3A2A20, 0.12f);
    p.Line(0.5f, -0.48f, 0.12f, -0.32f, 0x3A2A20, 0.12f);
}

void Annoyed(const Painter& p) {
    FaceBase(p, 0xFFB04A);
    p.Line(-0.3f, 0.38f, 0.3f, 0.38f, 0x3A2A20, 0.13f);
    // the cross vein of a short temper, top right
    p.Line(0.5f, -0.9f, 0.9f, -0.5f, 0xE0302A, 0.14f);
    p.Line(0.5f, -0.5f, 0.9f, -0.9f, 0xE0302A, 0.14f);
}

struct Entry {
    const char* name;
    void (*draw)(const Painter&);
};
// Names may share a picture: money and tips draw the coin, soda the drink and funding the star. A
// new drawing function needs a row here before DrawIcon can reach it.
constexpr Entry kIcons[] = {
    {"coin", Coin},     {"money", Coin},      {"gem", Gem},           {"token", Token},
    {"cash", Cash},     {"burger", Burger},   {"chicken", Chicken},   {"fries", Fries},
    {"drink", Drink},   {"soda", Drink},      {"icecream", IceCream}, {"star", Star},
    {"heart", Heart},   {"lock", Lock},       {"check", Check},       {"close", Close},
    {"plus", Plus},     {"arrow", Arrow},     {"circle", Circle},     {"ring", RingShape},
    {"unlock", Unlock}, {"upgrade", Upgrade}, {"speed", Speed},       {"capacity", Capacity},
    {"ad", Advert},     {"tips", Coin},       {"box", MealBox},       {"gear", Gear},
    {"funding", Star},  {"happy", Happy},     {"angry", Angry},       {"annoyed", Annoyed},
    {"coffee", Coffee}, {"latte", Latte},     {"donut", Donut},       {"flour", Flour},
    {"milk", Milk},
};

// Compares whole names, case included. The result points into the constant table, so it stays
// valid and nobody frees it.
const Entry* Find(std::string_view name) {
    for (const Entry& e : kIcons)
        if (name == e.name) return &e;
    return nullptr;
}

}  // namespace

// Also true for pill, for which DrawIcon returns false, so a caller has to handle that name
// itself.
bool HasIcon(std::string_view name) {
    return Find(name) != nullptr || name == "pill";
}

bool DrawIcon(ImDrawList* dl, std::string_view name, ImVec2 centre, float size, ImVec4 tint) {
    if (name == "pill") return false;  // a shape of the rectangle, drawn by the caller
    const Entry* e = Find(name);
    // An unknown name or an empty size leaves the draw list untouched.
    if (!e || size <= 0) return false;
    e->draw(Painter{dl, centre, size * 0.5f, tint});
    return true;
}

}  // namespace app
