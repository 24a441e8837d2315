#pragma once
// The HUD's top bar: the money, gem and token counters, and the funding bar
// with its level label. A popup may borrow the bar (it is put back with ResetTopBar).
#include "engine/core/Fields.h"
#include "ui/FillBarWithTextIncrement.h"
#include "ui/FxNumber.h"

namespace engine {
class RectTransform;
class Text;
class Transform;
}  // namespace engine

class HudTopBar {
  public:
    engine::RectTransform* bar = nullptr;
    FxNumber* fxNumberMoney = nullptr;
    FxNumber* fxNumberGem = nullptr;
    FxNumber* fxNumberToken = nullptr;
    FillBarWithTextIncrement* fundingText = nullptr;
    engine::Text* TextLevel = nullptr;
    engine::Transform* barParent = nullptr;  // taken at Start

    void Fields(engine::FieldVisitor& v);
    void Start();

    void ChangeTextMoney(int money);
    void ChangeTextGem(int gem);
    void ChangeTextToken(int token);
    void ResetTopBar();
};
