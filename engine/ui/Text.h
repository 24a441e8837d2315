#pragma once
// A text label. The layout pass breaks it into lines for its rectangle with
// the system's TextMeasurer; the drawer draws `lines()` at
// LineScreenPosition(i) with a pixel size of renderFontSize() x screenScale().y.
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextMeasurer.h"

namespace engine {

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

class Text : public Graphic {
    SS_COMPONENT(Text)
  public:
    std::string text;
    float fontSize = 36;  // canvas units
    TextAnchor alignment = TextAnchor::UpperLeft;
    Color outlineColor{0, 0, 0, 1};
    float outlineWidth = 0;  // canvas units; 0 draws no outline
    float lineSpacing = 1;
    // Shrinks the font (down to minFontSize, whole steps) until the text fits.
    bool bestFit = false;
    float minFontSize = 10;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;

    Text() { color = {0.196f, 0.196f, 0.196f, 1}; }
    void Fields(FieldVisitor& v) override;
    Text* AsText() override { return this; }

    // --- layout inputs
    float PreferredWidth(const TextMeasurer& m) const;
    // At `width` when wrapping (width <= 0: no wrapping).
    float PreferredHeight(const TextMeasurer& m, float width) const;

    // --- results of the last layout pass
    // Lines that fit (all of them unless vertical overflow truncates; at least one).
    const std::vector<TextLine>& lines() const { return lines_; }
    std::string_view LineText(size_t i) const;
    float renderFontSize() const { return renderSize_; }
    float lineHeight() const { return lineHeight_; }  // canvas units, with lineSpacing
    // Top-left of line i in the widget's local canvas units (y up).
    Vector2 LineLocalPosition(size_t i) const;
    // Top-left of line i on screen (pixels, y down).
    Vector2 LineScreenPosition(size_t i) const;

    // Breaks the text for a rectangle of that size; skipped when nothing changed.
    void Rebuild(const TextMeasurer& m, const UiRect& localRect);

  private:
    std::vector<TextLine> lines_;
    UiRect laidRect_;
    float renderSize_ = 0;
    float lineHeight_ = 0;
    // What the lines were built from.
    struct Key {
        std::string text;
        float fontSize = -1, width = -1, height = -1, lineSpacing = 0, minFontSize = 0;
        bool bestFit = false;
        HorizontalWrapMode h = HorizontalWrapMode::Wrap;
        VerticalWrapMode v = VerticalWrapMode::Truncate;
        const TextMeasurer* measurer = nullptr;
    } built_;
    bool Unchanged(const TextMeasurer& m, const UiRect& r) const;
};

}  // namespace engine

SS_ENUM_NAMES(engine::HorizontalWrapMode, {0, "Wrap"}, {1, "Overflow"})
SS_ENUM_NAMES(engine::VerticalWrapMode, {0, "Truncate"}, {1, "Overflow"})
