/*
 * Describes how graphics are coloured, filled and fitted, as plain geometry that a drawer can
 * read. The fill fraction feeds both the straight fills, which cut a rectangle, and the radial
 * one, which is given as a start angle and a sweep. All results are computed on demand from the
 * fields, with nothing cached.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/core/Fields.h"

namespace engine {

void Graphic::Fields(FieldVisitor& v) {
    v("color", color);
    v("raycastTarget", raycastTarget);
}

void Image::Fields(FieldVisitor& v) {
    Graphic::Fields(v);
    v("sprite", sprite);
    v("type", type);
    v("fillMethod", fillMethod);
    v("fillAmount", fillAmount);
    v("fillOrigin", fillOrigin);
    v("fillClockwise", fillClockwise);
    v("cornerRadius", cornerRadius);
    v("preserveAspect", preserveAspect);
}

float Image::fill() const {
    if (type != ImageType::Filled) return 1;
    return fillAmount >= 0 ? std::min(fillAmount, 1.0f) : 0.0f;  // NaN reads as empty
}

UiRect Image::FilledPart(const UiRect& r, bool yDown) const {
    const float f = fill();
    UiRect out = r;
    if (!filled() || fillMethod == FillMethod::Radial360) return out;
    if (fillMethod == FillMethod::Horizontal) {
        out.width = r.width * f;
        if (fillOrigin == 1) out.x = r.xMax() - out.width;
    } else {
        out.height = r.height * f;
        const bool fromBottom = fillOrigin != 1;
        // Bottom is the yMax end when y runs down, and top is the yMax end when y runs up; in
        // those two cases the kept part must slide to that end. With y up, height 100, fill 0.25
        // and origin 1, it covers 75 to 100.
        if (fromBottom == yDown) out.y = r.yMax() - out.height;
    }
    return out;
}

float Image::RadialStartDegrees() const {
    static constexpr float kStart[] = {270, 0, 90, 180};  // bottom, right, top, left
    // An origin out of range takes the nearest valid entry instead of reading past the table.
    return kStart[std::clamp(fillOrigin, 0, 3)];
}

float Image::RadialSweepDegrees() const {
    return 360.0f * fill() * (fillClockwise ? -1.0f : 1.0f);
}

UiRect Image::FitAspect(const UiRect& r, float aspect) {
    if (aspect <= 0 || r.width <= 0 || r.height <= 0) return r;
    UiRect out = r;
    // The rectangle is too wide for the aspect, so height decides: 200 x 100 at aspect 1 becomes
    // 100 x 100, moved 50 to the right.
    if (r.width / r.height > aspect) {
        out.width = r.height * aspect;
        out.x = r.x + (r.width - out.width) * 0.5f;
    } else {
        out.height = r.width / aspect;
        out.y = r.y + (r.height - out.height) * 0.5f;
    }
    return out;
}

}  // namespace engine
