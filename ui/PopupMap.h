#pragma once
// The world-map popup: a row per map, the detail panel of the chosen one,
// claiming idle money, raising income, reconstruction and travel.
#include <vector>

#include "engine/core/Fields.h"
#include "foundation/ContextConnection.h"
#include "foundation/Wallet.h"
#include "ui/BLBasePopUp.h"

class FxNumber;
class MapItemUI;
class UpgradeMapUI;
class PopupMapClaimGetMoreMoney;
class PopupReconstructionGain;

namespace engine {
class Object;
class RectTransform;
}  // namespace engine

class PopupMap : public BLBasePopUp {
    SS_COMPONENT(PopupMap)
  public:
    static constexpr float kPanelSlideTime = 0.5f;
    static constexpr float kPanelHiddenDrop = 1000;
    static constexpr float kPanelShownY = 180;

    FxNumber* fxMoneyCurrent = nullptr;
    std::vector<MapItemUI*> mapItems;
    UpgradeMapUI* upgradeMapUI = nullptr;
    PopupMapClaimGetMoreMoney* popupClaimGetMoreMoney = nullptr;
    PopupReconstructionGain* popupReconstructionGain = nullptr;
    engine::Object* btnTravel = nullptr;
    engine::Object* btnCloseDetail = nullptr;
    engine::Object* btnClaim = nullptr;
    engine::Object* btnUpgrade = nullptr;
    engine::Object* btnReconstruct = nullptr;
    int idMapSelected = -1;

    void Fields(engine::FieldVisitor& v) override;

    void Show() override;
    void LoadItem();
    void OnClickSelectMap(int idMap);
    void CloseUpgradeMapUI();
    void LoadMap();
    void ClaimMoney();
    void UpgradeMap();
    void OnClickReconstruct();

  protected:
    void Awake() override;

  private:
    engine::RectTransform* DetailRect() const;
    // While open, its money counter counts along with the HUD's.
    void WatchWallet();
    ContextConnection<Wallet, const BalanceChange&> moneyWatch_;
};
