#pragma once
// Stand-in: the progression subsystem fills this in; only what the foundation calls is here.
#include "foundation/BLBasePopUp.h"
#include "foundation/FxNumber.h"

// The world-map popup.
class PopupMap : public BLBasePopUp {
    SS_COMPONENT(PopupMap)
  public:
    FxNumber* fxMoneyCurrent = nullptr;
    void Fields(engine::FieldVisitor& v) override {
        BLBasePopUp::Fields(v);
        v("fxMoneyCurrent", fxMoneyCurrent);
    }
};
