/*
 * Lays out a label: picks a font size, breaks the text into lines for a rectangle and works out
 * where each line starts. Rebuild does the costly part and keeps the inputs it used, so an
 * unchanged label costs only a comparison. The line accessors read those stored results, so edits
 * to the text or size show only after the next Rebuild.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Fields.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Text::Fields(FieldVisitor& v) {
    Graphic::Fields(v);
    v("text", text);
    v("fontSize", fontSize);
    v("alignment", alignment);
    v("outlineColor", outlineColor);
    v("outlineWidth", outlineWidth);
    v("lineSpacing", lineSpacing);
    v("bestFit", bestFit);
    v("minFontSize", minFontSize);
    v("horizontalOverflow", horizontalOverflow);
    v("verticalOverflow", verticalOverflow);
}

float Text::PreferredWidth(const TextMeasurer& m) const {
    return m.Measure(text, fontSize, 0, lineSpacing).x;
}

// Uses the full fontSize and counts every line; best fit and truncation play no part.
float Text::PreferredHeight(const TextMeasurer& m, float width) const {
    const float wrap = horizontalOverflow == HorizontalWrapMode::Wrap && width > 0 ? width : 0;
    return m.Measure(text, fontSize, wrap, lineSpacing).y;
}

// Only the rectangle's size counts, since moving it doesn't change the breaks. Alignment is left
// out because LineLocalPosition applies it on each call. The text is compared last, after the
// cheap fields.
bool Text::Unchanged(const TextMeasurer& m, const UiRect& r) const {
    const Key& k = built_;
    return k.measurer == &m && k.fontSize == fontSize && k.width == r.width && k.height == r.height &&
           k.lineSpacing == lineSpacing && k.bestFit == bestFit && k.minFontSize == minFontSize &&
           k.h == horizontalOverflow && k.v == verticalOverflow && k.text == text;
}

void Text::Rebuild(const TextMeasurer& m, const UiRect& r) {
    // Stored before the early return, so a label that only moved still gets new line positions.
    laidRect_ = r;
    if (Unchanged(m, r)) return;
    const bool wrap = horizontalOverflow == HorizontalWrapMode::Wrap && r.width > 0;
    const float wrapWidth = wrap ? r.width : 0;
    float size = fontSize;
    m.BreakLines(text, size, wrapWidth, lines_);
    if (bestFit) {
        const float smallest = std::min(minFontSize, fontSize);
        // Tests the current contents of lines_, so they must be broken again for each size. Width
        // is skipped when wrapping, as the breaking already deals with it.
        auto fits = [&](float s) {
            float widest = 0;
            for (const TextLine& l : lines_) widest = std::max(widest, l.width);
            const float height = static_cast<float>(lines_.size()) * m.LineHeight(s) * lineSpacing;
            return height <= r.height + 1e-3f && (wrap || widest <= r.width + 1e-3f);
        };
        while (!fits(size) && size > smallest) {
            size = std::max(smallest, size - 1);
            m.BreakLines(text, size, wrapWidth, lines_);
        }
    }
    renderSize_ = size;
    lineHeight_ = m.LineHeight(size) * lineSpacing;
    // A height of 50 with lines of 14.4 keeps 3. The small tolerance stops rounding from dropping
    // a line that fits exactly.
    if (verticalOverflow == VerticalWrapMode::Truncate && lineHeight_ > 0) {
        // At least one line: a label a little too short still says something.
        const size_t fit = static_cast<size_t>(std::max(1.0f, std::floor((r.height + 1e-3f) / lineHeight_)));
        if (lines_.size() > fit) lines_.resize(fit);
    }
    // The lines hold byte offsets, so LineText needs this copy: `text` may be edited before the
    // next Rebuild.
    built_.text = text;
    built_.fontSize = fontSize;
    built_.width = r.width;
    built_.height = r.height;
    built_.lineSpacing = lineSpacing;
    built_.minFontSize = minFontSize;
    built_.bestFit = bestFit;
    built_.h = horizontalOverflow;
    built_.v = verticalOverflow;
    built_.measurer = &m;
}

std::string_view Text::LineText(size_t i) const {
    if (i >= lines_.size()) return {};
    return std::string_view(built_.text).substr(lines_[i].begin, lines_[i].length);
}

Vector2 Text::LineLocalPosition(size_t i) const {
    const UiRect& r = laidRect_;
    const float block = static_cast<float>(lines_.size()) * lineHeight_;
    const float width = i < lines_.size() ? lines_[i].width : 0;
    const float x = r.x + (r.width - width) * AnchorX(alignment);
    const float top = r.yMax() - (r.height - block) * AnchorYFromTop(alignment);
    return {x, top - static_cast<float>(i) * lineHeight_};
}

Vector2 Text::LineScreenPosition(size_t i) const {
    const Vector2 local = LineLocalPosition(i);
    const RectTransform* rt = RectOf(gameObject());
    return rt ? rt->LocalToScreen(local) : local;
}

}  // namespace engine
