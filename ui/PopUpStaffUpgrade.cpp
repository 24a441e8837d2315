/*
 * Sells staff upgrades row by row, for money or for gems. UpdateData points the popup at a room;
 * Refresh then asks that room for each row's level, turns the config's entry into prices and has
 * the row draw itself. A row's buy handler checks its stored price and the wallet, charges, tells
 * the room and calls UpdateItem, which redraws the whole list. Rows other than BuffNumber stay
 * veiled until the room's BuffNumber level is above zero.
 */
#include "ui/PopUpStaffUpgrade.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <filesystem>

#include "bots/BotBuffConfig.h"
#include "bots/StaffRoom.h"
#include "data/GameEnums.h"
#include "data/StringFormats.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/Wallet.h"
#include "progression/MapController.h"
#include "ui/DotBarProgress.h"

namespace {

void SetActive(engine::Object* o, bool on) {
    if (o) o->SetActive(on);
}
// For components; a plain Object pointer picks the non-template overload above. Both ignore null,
// so a layout may leave parts out.
template <class C>
void SetActive(C* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}

// Falls back to map 0 when there is no map controller, so prices can still be worked out.
int CurrentMap(const engine::Component& from) {
    const auto* controller = from.Find<MapController>();
    return controller ? controller->currentMap : 0;
}

}  // namespace

// --- one row

void StaffUpgradeRow::Fields(engine::FieldVisitor& v) {
    // popup and the current prices are not listed: EnsureRows and UpdateData fill them at run
    // time.
    v("typeBuff", typeBuff);
    v("dotBarProgress", dotBarProgress);
    v("priceGem", priceGem);
    v("priceMoney", priceMoney);
    v("imageBuyGem", imageBuyGem);
    v("imageBuyMoney", imageBuyMoney);
    v("OutlineTextBuyGem", OutlineTextBuyGem);
    v("TextBuyMoney", TextBuyMoney);
    v("buttonBuyMoney", buttonBuyMoney);
    v("buttonBuyGem", buttonBuyGem);
    v("max", max);
    v("LockedVeil", LockedVeil);
}

void StaffUpgradeRow::BindButtons() {
    // EnsureRows calls this on every refresh. Without the flag the listeners would pile up and one
    // click could buy several times.
    if (bound_) return;
    bound_ = true;
    if (buttonBuyMoney) buttonBuyMoney->onClick.AddListener([this] { BuyMoney(); });
    if (buttonBuyGem) buttonBuyGem->onClick.AddListener([this] { BuyGem(); });
}

bool StaffUpgradeRow::IsLocked() const {
    return LockedVeil && LockedVeil->activeSelf();
}

void StaffUpgradeRow::UpdateData(int gem, int money, int level) {
    // Set before the early return below, so the veil is also right on a finished row. It relies on
    // popup being set; without one, every row but BuffNumber is veiled.
    SetActive(LockedVeil, typeBuff != BotBuffType::BuffNumber && !(popup && popup->boughtOnePerson()));
    if (dotBarProgress) dotBarProgress->UpdateData(level);
    if (gem == 0) {  // the last level
        SetActive(buttonBuyMoney, false);
        SetActive(buttonBuyGem, false);
        SetActive(max, true);
        // Zero prices make both buy handlers return at once, even if a click still reaches them.
        currentPriceGem = currentPriceMoney = 0;
        return;
    }
    SetActive(buttonBuyMoney, true);
    SetActive(buttonBuyGem, true);
    SetActive(max, false);
    currentPriceGem = gem;
    currentPriceMoney = money;
    const Wallet* rm = Find<Wallet>();
    const bool gemOk = rm && rm->GetGem() >= gem;
    const bool moneyOk = rm && rm->GetMoney() >= money;
    // Index 0 is the gem look and 1 the money look in the popup's sprite and colour lists. An
    // index past the end of a list leaves the graphic as it is. Only the look changes here; the
    // buy handlers check the balance again themselves.
    auto style = [this](engine::Image* image, engine::Text* label, bool ok, size_t index) {
        const std::vector<std::string>& sprites = popup ? popup->buttonSprite : std::vector<std::string>{};
        const std::vector<engine::Color>& colors = popup ? popup->enableColor : std::vector<engine::Color>{};
        if (image) {
            if (!ok && popup)
                image->sprite = popup->buttonSpriteDisable;
            else if (index < sprites.size())
                image->sprite = sprites[index];
        }
        if (label) {
            if (!ok && popup)
                label->outlineColor = popup->disableColor;
            else if (index < colors.size())
                label->outlineColor = colors[index];
        }
    };
    style(imageBuyGem, OutlineTextBuyGem, gemOk, 0);
    style(imageBuyMoney, TextBuyMoney, moneyOk, 1);
    if (priceGem) priceGem->text = StringFormats::ShortNumberText(gem);
    if (priceMoney) priceMoney->text = StringFormats::ShortNumberText(money);
}

void StaffUpgradeRow::BuyMoney() {
    Wallet* rm = Find<Wallet>();
    StaffRoom* room = popup ? popup->currentController : nullptr;
    // A found room implies popup is set, so it is used freely below. The price is the one stored
    // by the last UpdateData, the same one the label shows.
    if (!rm || !room || currentPriceMoney <= 0 || IsLocked()) return;
    if (rm->GetMoney() < currentPriceMoney) return;  // shown disabled; nothing happens
    rm->ChangeMoney(-currentPriceMoney, true);
    if (engine::Object* fx = popup->getFX()) fx->transform.SetPosition(transform().position());
    room->OnClickSuccessBuy(typeBuff);
    // Comes after the room has taken the purchase, so the redraw picks up the new level, the next
    // price and the reduced balance.
    popup->UpdateItem(room->botConfigs, typeBuff);
}

// Same steps as BuyMoney, paid in gems: both raise the same typeBuff, so a level is bought with
// one currency or the other.
void StaffUpgradeRow::BuyGem() {
    Wallet* rm = Find<Wallet>();
    StaffRoom* room = popup ? popup->currentController : nullptr;
    if (!rm || !room || currentPriceGem <= 0 || IsLocked()) return;
    if (rm->GetGem() < currentPriceGem) return;
    rm->ChangeGem(-currentPriceGem, true);
    if (engine::Object* fx = popup->getFX()) fx->transform.SetPosition(transform().position());
    room->OnClickSuccessBuy(typeBuff);
    popup->UpdateItem(room->botConfigs, typeBuff);
}

// --- the popup

void PopUpStaffUpgrade::Fields(engine::FieldVisitor& v) {
    BLBasePopUp::Fields(v);
    v("enableColor", enableColor);
    v("buttonSprite", buttonSprite);
    v("buttonSpriteDisable", buttonSpriteDisable);
    v("disableColor", disableColor);
    v("listItem", listItem);
    v("templateFX", templateFX);
    v("contentLayout", contentLayout);
}

int PopUpStaffUpgrade::GetPriceGem(int value) const {
    return StaffRoom::GemPrice(value, CurrentMap(*this));
}

int PopUpStaffUpgrade::GetPriceMoney(int value) const {
    return StaffRoom::MoneyPrice(value, CurrentMap(*this));
}

// The first BuffNumber purchase is what lifts the veil from the other rows.
bool PopUpStaffUpgrade::boughtOnePerson() const {
    return currentController && currentController->GetBuffTypeIndex(BotBuffType::BuffNumber) > 0;
}

// Rows already listed are kept; the layout is created only while the list is empty. Returns false
// when there are still no rows.
bool PopUpStaffUpgrade::EnsureRows() {
    if (listItem.empty() && !contentLayout.empty()) {
        engine::World* w = gameObject()->world();
        engine::Transform* parent = popupPanel ? &popupPanel->transform : &transform();
        if (w && std::filesystem::exists(w->loader().PrefabPath(contentLayout))) {
            if (engine::Object* content = w->Instantiate(contentLayout, parent))
                content->GetComponentsInChildren<StaffUpgradeRow>(listItem, true);
        } else if (w) {
            engine::Log::Error("Staff popup layout not found: ", w->loader().PrefabPath(contentLayout));
            contentLayout.clear();  // reported once
        }
    }
    for (StaffUpgradeRow* row : listItem) {
        if (!row) continue;
        // Repeated on each call, so rows that came from the scene get their popup just like those
        // created here. It must precede UpdateData, which reads colours and the veil rule through
        // it.
        row->popup = this;
        row->BindButtons();
    }
    return !listItem.empty();
}

// Redraws every row after any purchase, because spending changes what the others can afford and
// the first BuffNumber level unlocks them.
void PopUpStaffUpgrade::Refresh(const BotBuffConfig& config) {
    if (!currentController) return;
    EnsureRows();
    for (StaffUpgradeRow* row : listItem) {
        if (!row) continue;
        const int level = currentController->GetBuffTypeIndex(row->typeBuff);
        const auto [gem, money] = config.GetPrice(row->typeBuff, level);
        // An unknown track (-1) is offered as nothing to buy.
        row->UpdateData(gem < 0 ? 0 : GetPriceGem(gem), money < 0 ? 0 : GetPriceMoney(money), level);
    }
}

void PopUpStaffUpgrade::UpdateData(const BotBuffConfig& config, StaffRoom* room) {
    // Must come first: Refresh does nothing without a room, and the buy handlers charge on behalf
    // of this one.
    currentController = room;
    Refresh(config);
}

void PopUpStaffUpgrade::UpdateItem(const BotBuffConfig& config, BotBuffType) {
    Refresh(config);
}

// Reuses an effect that has been switched off before creating another, so the list grows only to
// the number active at once. Returns null without a template, which the buy handlers allow for.
engine::Object* PopUpStaffUpgrade::getFX() {
    for (engine::Object* fx : listFx) {
        if (fx && !fx->activeSelf()) {
            fx->SetActive(true);
            return fx;
        }
    }
    if (templateFX.empty()) return nullptr;
    engine::World* w = gameObject()->world();
    engine::Object* fx =
        w ? w->Instantiate(templateFX, popupPanel ? &popupPanel->transform : &transform()) : nullptr;
    if (fx) listFx.push_back(fx);
    return fx;
}

void PopUpStaffUpgrade::HideEndTask() {
    BLBasePopUp::HideEndTask();
    // Switching the effects off clears them from the next opening and makes them free for getFX to
    // reuse.
    for (engine::Object* fx : listFx) SetActive(fx, false);
}
