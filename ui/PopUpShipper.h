#pragma once
// The open shipper order: a row per ordered food (held / wanted, with a bar),
// the order's reward and its countdown. The shipper's stand asks for it
// (PopupId::Shipper) while the player stands in its drop zone; it follows the
// order live and closes itself when the order is no longer open.
#include <string>
#include <vector>

#include "data/GameEnums.h"
#include "engine/core/Fields.h"
#include "ui/BLBasePopUp.h"

class ShipperStation;

namespace engine {
class Image;
class Text;
}  // namespace engine

// One row: a food's icon, held / wanted and a bar.
class PopUpShipperItem : public engine::Component {
    SS_COMPONENT(PopUpShipperItem)
  public:
    engine::Image* Icon = nullptr;
    engine::Text* progressText = nullptr;
    engine::Image* imageProgress = nullptr;
    int IdOfFood = 0;

    void Fields(engine::FieldVisitor& v) override;
    void Fill(int held, int wanted);
};

class PopUpShipper : public BLBasePopUp {
    SS_COMPONENT(PopUpShipper)
  public:
    static constexpr float kRowHeight = 150;

    bool MoneyClaimable = false;  // the order is complete
    engine::Text* textMoney = nullptr;
    int AmountToClaim = 0;
    engine::Object* countdown = nullptr;
    engine::Image* countDownFill = nullptr;
    engine::Text* countDownText = nullptr;
    engine::Transform* templateParent = nullptr;
    std::string rowTemplate = "ui/ShipperOrderRow";  // layout of one row
    std::vector<PopUpShipperItem*> popupShipperItems;
    ShipperStation* station = nullptr;  // whose order it shows

    void Fields(engine::FieldVisitor& v) override;

    void UpdateState(int amount);
    // Opens on `shipper`'s open order; does nothing when it has none.
    void ShowFor(ShipperStation* shipper);
    void HideEndTask() override;

  protected:
    void Update() override;

  private:
    void InitializePopup();
    PopUpShipperItem* SpawnTemplate(EItemId food);
    void Refresh();
    int shownOrder_ = -1;
};
