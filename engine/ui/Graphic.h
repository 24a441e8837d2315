#pragma once
// Things that draw: the base Graphic (colour, and whether it takes pointer
// hits) and Image (a sprite or a plain rounded rectangle, optionally filled
// part-way for bars and radial timers). The drawer reads these fields and the
// rectangle; nothing here draws.
#include <string>

#include "engine/ui/UiBehaviour.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class Image;
class Text;

class Graphic : public UiBehaviour {
  public:
    static constexpr const char* kTypeName = "Graphic";  // for references in scene data

    Color color{1, 1, 1, 1};
    bool raycastTarget = true;  // takes pointer hits (even when fully transparent)

    void Fields(FieldVisitor& v) override;
    void Link(UiLinks& l) override {
        if (!l.graphic) l.graphic = this;
    }
    virtual Image* AsImage() { return nullptr; }
    virtual Text* AsText() { return nullptr; }

  private:
    friend class UiLayout;
    unsigned drawPass_ = 0;  // the pass that put it in the draw list, and where
    int drawIndex_ = -1;
};

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
    SS_COMPONENT(Image)
  public:
    std::string sprite;  // name of the sprite; empty draws a plain rectangle in `color`
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;  // 0..1, used when type is Filled
    // Where a fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
    // Radial360: 0 bottom, 1 right, 2 top, 3 left (where the pie grows from).
    int fillOrigin = 0;
    bool fillClockwise = true;
    float cornerRadius = 0;  // canvas units
    bool preserveAspect = false;

    void Fields(FieldVisitor& v) override;
    Image* AsImage() override { return this; }

    bool filled() const { return type == ImageType::Filled; }
    float fill() const;  // fillAmount clamped to 0..1 (1 when not Filled)
    // The part of `r` a Horizontal or Vertical fill covers (r itself otherwise).
    // `r` may be in either space; `yDown` says which way "Bottom" is.
    UiRect FilledPart(const UiRect& r, bool yDown) const;
    // Radial360: the angle the pie starts at, in degrees counter-clockwise
    // from the +x axis as seen, and its signed sweep (negative: clockwise).
    float RadialStartDegrees() const;
    float RadialSweepDegrees() const;
    // The largest rectangle of aspect `aspect` (width / height) centred in `r`:
    // what preserveAspect draws once the sprite's aspect is known.
    static UiRect FitAspect(const UiRect& r, float aspect);
};

}  // namespace engine

SS_ENUM_NAMES(engine::ImageType, {0, "Simple"}, {1, "Filled"})
SS_ENUM_NAMES(engine::FillMethod, {0, "Horizontal"}, {1, "Vertical"}, {2, "Radial360"})
