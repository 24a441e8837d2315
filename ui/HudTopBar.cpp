/*
 * Passes new money, gem and token amounts to their number widgets, and records the bar's first
 * parent so that a borrowed bar can be put back.
 */
#include "ui/HudTopBar.h"

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/FillBarWithTextIncrement.h"
#include "ui/FxNumber.h"

void HudTopBar::Fields(engine::FieldVisitor& v) {
    v("bar", bar);
    v("fxNumberMoney", fxNumberMoney);
    v("fxNumberGem", fxNumberGem);
    v("fxNumberToken", fxNumberToken);
    v("fundingText", fundingText);
    v("TextLevel", TextLevel);
}

void HudTopBar::Start() {
    // Must run before anything borrows the bar; until a parent is recorded, ResetTopBar does
    // nothing.
    if (bar) barParent = bar->transform().parent();
}

void HudTopBar::ChangeTextMoney(int money) {
    if (fxNumberMoney) fxNumberMoney->SetRaw(money);
}

void HudTopBar::ChangeTextGem(int gem) {
    if (fxNumberGem) fxNumberGem->SetRaw(gem);
}

void HudTopBar::ChangeTextToken(int token) {
    if (fxNumberToken) fxNumberToken->SetRaw(token);
}

void HudTopBar::ResetTopBar() {
    if (bar && barParent) bar->transform().SetParent(barParent, false);
}
