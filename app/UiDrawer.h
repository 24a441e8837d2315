#pragma once
// Draws the UI with Dear ImGui's draw lists (no ImGui windows): world labels
// first, then every canvas's widgets in the UI system's draw order, then the
// floating joystick on top. Coordinates are window points, as the UI system's
// screen and pointer events use.
#include <string>
#include <vector>

#include <imgui.h>

#include "engine/render/LabelLayout.h"
#include "engine/render/RenderList.h"

namespace engine {
class UiSystem;
struct UiDrawItem;
struct InputState;
class Image;
class Text;
class WorldLabel;
}  // namespace engine

namespace app {

class FontSet;

class UiDrawer {
  public:
    explicit UiDrawer(const FontSet& fonts) : fonts_(fonts) {}

    // `uiScale` sizes world labels: 1 on a 960-point-tall screen. Labels stay inside
    // `screen`, clear of each other and of the widgets `ui` draws.
    void DrawLabels(ImDrawList* dl, const engine::RenderList& list, float uiScale, engine::UiSystem& ui,
                    ImVec2 screen);
    void DrawUi(ImDrawList* dl, engine::UiSystem& ui);
    void DrawJoystick(ImDrawList* dl, const engine::InputState& input, float uiScale);

  private:
    void DrawImage(ImDrawList* dl, const engine::UiDrawItem& item, engine::Image& image);
    void DrawText(ImDrawList* dl, const engine::UiDrawItem& item, engine::Text& text);
    struct LabelLook;
    LabelLook Look(const engine::WorldLabel& label, float scale) const;
    // The box a label covers around its anchor (min.x, min.y, max.x, max.y, relative to the anchor).
    static ImVec4 Extent(const LabelLook& look);
    void DrawLabel(ImDrawList* dl, const LabelLook& look, ImVec2 anchor);
    void DrawBubble(ImDrawList* dl, const LabelLook& look, ImVec2 anchor);
    void DrawPriceTag(ImDrawList* dl, const LabelLook& look, ImVec2 anchor);
    void DrawRing(ImDrawList* dl, const LabelLook& look, ImVec2 anchor);
    // Text from its top-left corner with an outline of `outline` points (0 for none).
    void OutlinedText(ImDrawList* dl, float size, ImVec2 topLeft, ImU32 color, ImU32 outlineColor,
                      float outline, const char* begin, const char* end);
    ImVec2 Measure(float size, const char* begin, const char* end) const;

    const FontSet& fonts_;
    std::vector<std::string> warnedSprites_;
    // Kept from frame to frame, so placing labels does not allocate.
    engine::LabelLayout labelLayout_;
    std::vector<engine::LabelSlot> labelSlots_;
    std::vector<engine::ScreenBox> hudBoxes_;
    std::vector<std::pair<const engine::WorldLabel*, engine::Vector2>> lastOffsets_, offsets_;
};

}  // namespace app
