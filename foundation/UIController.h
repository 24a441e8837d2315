/*
 * Passes balances on to the HUD's number displays and holds the link to the shop popup. Other code
 * reaches it through the static Instance, which is set in Awake and cleared in OnDestroy. A
 * display that is not linked is skipped, so a partial HUD works.
 */
#pragma once
// Stand-in: the UI subsystem fills this in; only what the foundation calls is here.
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "foundation/FxNumber.h"
#include "foundation/PopUpShop.h"

// The HUD root.
class UIController : public engine::Component {
    SS_COMPONENT(UIController)
  public:
    static inline UIController* Instance = nullptr;
    FxNumber* fxNumberMoney = nullptr;
    FxNumber* fxNumberGem = nullptr;
    FxNumber* fxNumberToken = nullptr;
    PopUpShop* popupShop = nullptr;
    // Counts calls to TurnOffIngamePOpUP, which has no other effect.
    int turnOffIngamePopupCalls = 0;

    void Fields(engine::FieldVisitor& v) override {
        v("fxNumberMoney", fxNumberMoney);
        v("fxNumberGem", fxNumberGem);
        v("fxNumberToken", fxNumberToken);
        v("popupShop", popupShop);
    }
    void ChangeTextMoney(int money) {
        if (fxNumberMoney) fxNumberMoney->SetRaw(money);
    }
    void ChangeTextGem(int gem) {
        if (fxNumberGem) fxNumberGem->SetRaw(gem);
    }
    void ChangeTextToken(int token) {
        if (fxNumberToken) fxNumberToken->SetRaw(token);
    }
    void TurnOffIngamePOpUP() { ++turnOffIngamePopupCalls; }

  protected:
    void Awake() override {
        // The first to awake keeps the place; a second neither replaces it nor clears it when
        // destroyed.
        if (!Instance) Instance = this;
    }
    void OnDestroy() override {
        if (Instance == this) Instance = nullptr;
    }
};
