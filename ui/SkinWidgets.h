#pragma once
// The small widgets of the wardrobe and the timed vehicle offer: a bonus label
// (StatBuffItem), one tile of the wardrobe (SkinItemUI) and the drag area that
// turns the preview (SkinPreviewTurntable).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Function.h"
#include "engine/ui/PointerEvents.h"
#include "foundation/ContextConnection.h"
#include "player/PlayerSkinManager.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

// "+10%" for income and speed, "+2" for capacity.
std::string BonusText(SkinUniqueBonus kind, float amount);
// The icon of a bonus kind: the wallet's, or a built-in picture when it names none.
std::string BonusIcon(const engine::Component& c, SkinUniqueBonus kind);

class StatBuffItem : public engine::Component {
    SS_COMPONENT(StatBuffItem)
  public:
    engine::Image* iconBuff = nullptr;
    engine::Text* textBuff = nullptr;

    void Fields(engine::FieldVisitor& v) override;
    void SetInfo(const SkinUniqueBonusEntry& bonus);
};

class SkinItemUI : public engine::Component {
    SS_COMPONENT(SkinItemUI)
  public:
    engine::Image* bg = nullptr;
    engine::Image* iconSprite = nullptr;  // the collection bonus's kind
    engine::Image* skinSprite = nullptr;
    engine::Text* txtName = nullptr;
    engine::Text* amountBuff = nullptr;
    engine::Object* containerStat = nullptr;
    engine::Object* containerNone = nullptr;
    engine::Object* containerLock = nullptr;
    engine::Object* selectedFrame = nullptr;
    engine::Button* button = nullptr;
    int myid = -1;
    bool vehicle = false;

    void Fields(engine::FieldVisitor& v) override;
    // Shows skin or vehicle `id`; `owned` hides the lock.
    void Load(int id, const SkinStat& stat, bool isVehicle, bool owned, const std::string& bonusIcon);
    void Selected(bool on);
};

// Dragging over it turns the player's model about the vertical.
class SkinPreviewTurntable : public engine::Component, public engine::DragHandler {
    SS_COMPONENT(SkinPreviewTurntable)
  public:
    float inputSensitivity = 200;  // degrees per screen width
    float rotY = 0;
    float baseYaw = 0;                    // world heading the drag starts from (facing the camera)
    engine::Transform* target = nullptr;  // set while the wardrobe is open

    void Fields(engine::FieldVisitor& v) override { v("inputSensitivity", inputSensitivity); }
    void OnDrag(const engine::PointerEvent& e) override;
    // Turns `model` to face a camera heading `cameraYaw` degrees, and turns it from there on.
    void Attach(engine::Transform* model, float cameraYaw);
    void Reset();
};

// The HUD's box while a lent vehicle runs: its icon and the time left.
class HudVehicleLend : public engine::Component {
    SS_COMPONENT(HudVehicleLend)
  public:
    engine::Object* containerVehicleTimeLimit = nullptr;
    engine::Image* iconVehicleTimeLimit = nullptr;
    engine::Text* timeCoolDownVehicleTimeLimit = nullptr;

    void Fields(engine::FieldVisitor& v) override;

  protected:
    void Start() override;

  private:
    ContextConnection<PlayerSkinManager, int> startedWatch_;
    ContextConnection<PlayerSkinManager, int> tickWatch_;
    ContextConnection<PlayerSkinManager> endedWatch_;
};
