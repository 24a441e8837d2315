#pragma once
// A label that belongs to a point in the world and is drawn in the UI layer
// where that point lands on screen: a customer's order bubble, a speech
// bubble, a price tag over a build slot, a progress ring over a machine.
// The window build draws it; headless runs and tests read its fields.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine {

class Camera;

enum class WorldLabelKind {
    Text,          // text with an outline, no background
    Bubble,        // rounded bubble with a tail: icon and/or text (orders)
    Speech,        // wider speech bubble with text
    PriceTag,      // pill with a currency icon and an amount
    ProgressRing,  // a ring filled by `fill`, with an optional icon inside
    Icon,          // an icon alone
};

class WorldLabel : public Component {
    SS_COMPONENT(WorldLabel)
  public:
    WorldLabelKind kind = WorldLabelKind::Bubble;
    std::string text;
    std::string icon;             // "coin", "gem", "burger" ...; empty for none
    Vector3 offset{0, 2.2f, 0};   // from the object's position, world units
    float fill = 0;               // 0..1, for progress rings
    float size = 1;               // scales the label on screen
    Color color{1, 1, 1, 0.96f};  // background
    Color textColor{0.16f, 0.16f, 0.22f, 1};
    Color fillColor{0.36f, 0.82f, 0.36f, 1};
    bool visible = true;

    void Fields(FieldVisitor& v) override {
        v("kind", kind);
        v("text", text);
        v("icon", icon);
        v("offset", offset);
        v("fill", fill);
        v("size", size);
        v("color", color);
        v("textColor", textColor);
        v("fillColor", fillColor);
        v("visible", visible);
    }

    Vector3 WorldPoint() const;
    // Where the label's anchor lands on screen (pixels, y down) and its
    // depth; false when the point is behind the camera.
    bool Project(const Camera& camera, const Vector2& viewport, Vector2& screen, float& depth) const;

    static const std::vector<WorldLabel*>& Enabled(const World& world);
    ~WorldLabel() override;

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine

SS_ENUM_NAMES(engine::WorldLabelKind, {0, "Text"}, {1, "Bubble"}, {2, "Speech"}, {3, "PriceTag"},
              {4, "ProgressRing"}, {5, "Icon"})
