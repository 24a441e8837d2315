#pragma once
// The world map's detail panel for one map: its idle earnings (claim, raise the
// income level) and its reconstruction.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine {
class Image;
class Object;
class Slider;
class Text;
}  // namespace engine

class UpgradeMapUI : public engine::Component {
    SS_COMPONENT(UpgradeMapUI)
  public:
    int IdMap = 0;
    int incomeLevel = 0;  // the map's stored income level
    int money = 0;        // idle money waiting now
    int maxStorage = 0;
    engine::Image* icon = nullptr;
    engine::Text* txtName = nullptr;
    engine::Object* lockPanel = nullptr;
    engine::Text* txtLock = nullptr;
    engine::Object* idlePanel = nullptr;
    std::vector<engine::Object*> reconstructIcons;
    engine::Object* btnReconstruct = nullptr;
    engine::Object* btnReconstructGrey = nullptr;
    engine::Text* txtIncome = nullptr;
    engine::Text* txtMaxStorage = nullptr;
    engine::Slider* sliderStorage = nullptr;
    engine::Text* txtStorage = nullptr;
    engine::Text* txtPriceUpgrade = nullptr;
    engine::Object* buttonUpgrade = nullptr;
    engine::Object* buttonUpgradeGrey = nullptr;
    engine::Object* buttonMax = nullptr;
    engine::Object* btnClaim = nullptr;

    void Fields(engine::FieldVisitor& v) override;

    void SetInfo(int idMap);
    void LoadUI();
    // Idle earning is open for the map (its funding level reached the requirement).
    bool IdleOpen() const;
};
