#pragma once
// Reconstructing a map: what the next reconstruction level brings, and the
// button that resets the map for it.
#include <vector>

#include "engine/core/Fields.h"
#include "engine/tween/TweenHandle.h"
#include "ui/BLBasePopUp.h"

namespace engine {
class Image;
class Object;
class Text;
}  // namespace engine

class PopupReconstructionGain : public BLBasePopUp {
    SS_COMPONENT(PopupReconstructionGain)
  public:
    int IdMap = 0;
    int blinkingIcon = -1;  // the icon of the level a reconstruction would reach
    std::vector<engine::Image*> icons;
    engine::Text* txtLevelRequire = nullptr;
    engine::Text* txtBonusIncome = nullptr;
    engine::Text* txtTalentToken = nullptr;
    engine::Text* txtGem = nullptr;
    engine::Object* btnReconstruct = nullptr;
    BLBasePopUp* popupMap = nullptr;  // closed together with this one

    void Fields(engine::FieldVisitor& v) override;

    void Show(int idMap);
    void OnClickReconstruct();

  protected:
    void Awake() override;

  private:
    engine::TweenHandle blink_;
};
