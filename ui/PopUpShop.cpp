/*
 * Links the shop's cards and rows to ShopController and redraws them when the controller or the
 * wallet reports a change. Presses go out by slot or pack index, and results come back through
 * signals instead of return values. Those signals are ignored while the popup is closed, which
 * works because Show rebuilds both sections before opening.
 */
#include "ui/PopUpShop.h"

#include <algorithm>

#include "data/StringFormats.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/StringTable.h"
#include "ui/PopupRewardReveal.h"
#include "ui/UIController.h"

void DailyOfferItem::Fields(engine::FieldVisitor& v) {
    v("iconOfItem", iconOfItem);
    v("Quantity", Quantity);
    v("buttonClaim", buttonClaim);
    v("freeOption", freeOption);
    v("watchAdsOption", watchAdsOption);
    v("veil", veil);
    v("id", id);
}

// Stores the slot in id, which the claim button reads when pressed. At most one of the two button
// faces shows, and a sold-out card shows neither.
void DailyOfferItem::UpdateData(int index, const ShopController& shop, const Wallet* wallet) {
    id = index;
    currentStage = shop.Stage(index);
    const bool soldOut = currentStage >= ShopController::kStages;
    if (veil) veil->SetActive(soldOut);
    if (buttonClaim) buttonClaim->gameObject()->SetActive(!soldOut);
    const bool free = shop.IsFreeClaim(index);
    if (freeOption) freeOption->SetActive(!soldOut && free);
    if (watchAdsOption) watchAdsOption->SetActive(!soldOut && !free);
    // Once sold out, the stage equals kStages, one past the last reward, so it is held at kStages
    // - 1 and the card goes on showing its final reward under the veil.
    const GeneralReward reward = shop.OfferReward(index, std::min(currentStage, ShopController::kStages - 1));
    if (iconOfItem && wallet)
        iconOfItem->sprite = wallet->GetRewardIcon(static_cast<int>(reward.type), reward.idSkin);
    if (Quantity) Quantity->text = "x" + std::to_string(reward.count);
}

void MoneyItem::Fields(engine::FieldVisitor& v) {
    v("iconSprite", iconSprite);
    v("quantity", quantity);
    v("price", price);
    v("buttonBuy", buttonBuy);
    v("imageBuy", imageBuy);
    v("id", id);
}

void PopUpShop::Fields(engine::FieldVisitor& v) {
    BLBasePopUp::Fields(v);
    v("items", items);
    v("moneyItems", moneyItems);
    v("textReset", textReset);
    v("moneyBuyColour", moneyBuyColour);
    v("outlineBuyColour", outlineBuyColour);
}

// Wires the presses once. The listeners look up the controller at each press instead of keeping a
// pointer to it, so a press without a controller does nothing.
void PopUpShop::Awake() {
    BLBasePopUp::Awake();
    PopUpShop* self = this;
    for (DailyOfferItem* item : items) {
        if (!item || !item->buttonClaim) continue;
        item->buttonClaim->onClick.AddListener([self, item] {
            if (ShopController* shop = self->Shop()) shop->ClaimOffer(item->id);
        });
    }
    for (size_t i = 0; i < moneyItems.size(); ++i) {
        MoneyItem* row = moneyItems[i];
        if (!row) continue;
        // The row's position is its pack index, the same index InitMoneyPack uses to fill it, so
        // the pack bought is the pack drawn.
        row->id = static_cast<int>(i);
        if (row->buttonBuy)
            row->buttonBuy->onClick.AddListener([self, row] {
                if (ShopController* shop = self->Shop()) shop->BuyMoney(row->id);
            });
    }
    // Affordability depends on the gem balance, so a change in gems redraws the packs.
    if (Wallet* wallet = Find<Wallet>())
        gems_.Connect(*context(), *wallet, wallet->gemsChanged, [self](const BalanceChange&) {
            if (self->IsOpen()) self->InitMoneyPack();
        });
    if (ShopController* shop = Shop()) {
        granted_.Connect(*context(), *shop, shop->granted, [self](const GeneralReward& r) {
            if (self->IsOpen()) self->Reveal(r);
        });
        changed_.Connect(*context(), *shop, shop->offersChanged, [self] {
            if (self->IsOpen()) self->UpdateData();
        });
    }
}

// The handlers hold a raw pointer to this popup, so they are disconnected before it goes.
void PopUpShop::OnDestroy() {
    gems_.Reset();
    granted_.Reset();
    changed_.Reset();
}

void PopUpShop::Show() {
    // A second call while open neither redraws nor reopens.
    if (IsOpen()) return;
    InitMoneyPack();
    UpdateData();
    BLBasePopUp::Show();
}

void PopUpShop::HideEndTask() {
    // Closed while an offer's advert still plays (Back): that advert pays nothing.
    if (ShopController* shop = Shop()) shop->ForfeitClaim();
    BLBasePopUp::HideEndTask();
}

// Pairs rows with packs by index: with four rows and three packs the fourth row is hidden, and
// packs beyond the last row aren't drawn.
void PopUpShop::InitMoneyPack() {
    const ShopController* shop = Shop();
    if (!shop) return;
    const std::vector<MoneyPack>& packs = shop->data.allMoneyPackages;
    for (size_t i = 0; i < moneyItems.size(); ++i) {
        MoneyItem* row = moneyItems[i];
        if (!row) continue;
        const bool exists = i < packs.size();
        row->gameObject()->SetActive(exists);
        if (!exists) continue;
        const int id = static_cast<int>(i);
        if (row->iconSprite && !packs[i].icon.empty()) row->iconSprite->sprite = packs[i].icon;
        if (row->quantity) row->quantity->text = "x" + StringFormats::ShortNumberText(shop->PackAmount(id));
        if (row->price) row->price->text = StringFormats::ShortNumberText(shop->PackPrice(id));
        // Indexes both colour lists: 1 when the gems suffice, 0 when they don't. The size checks
        // leave the present colour alone if a list is too short.
        const size_t look = shop->CanAfford(id) ? 1 : 0;
        if (row->imageBuy && look < moneyBuyColour.size()) row->imageBuy->color = moneyBuyColour[look];
        if (row->price && look < outlineBuyColour.size()) row->price->outlineColor = outlineBuyColour[look];
    }
}

void PopUpShop::UpdateData() {
    const ShopController* shop = Shop();
    if (!shop) return;
    const Wallet* wallet = Find<Wallet>();
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i]) items[i]->UpdateData(static_cast<int>(i), *shop, wallet);
}

void PopUpShop::Update() {
    const ShopController* shop = Shop();
    if (!shop || !textReset) return;
    // The text changes once a second: build it only then.
    const int64_t left = shop->SecondsToReset();
    // Starts at -1, so the first countdown of zero or more is drawn.
    if (left == shownSeconds_) return;
    shownSeconds_ = left;
    textReset->text = StringTable::Of(*world()).Format("shop.resetsIn", {ShopController::ResetText(left)});
}

// Shows the granted reward in the HUD's reveal popup, wrapped as a list of one item. Without a HUD
// or that popup it does nothing.
void PopUpShop::Reveal(const GeneralReward& reward) {
    UIController* hud = Find<UIController>();
    PopupRewardReveal* reveal = hud ? hud->popups.popupGetItem : nullptr;
    if (!reveal) return;
    reveal->Show({ItemInPackage{static_cast<int>(reward.type), reward.count, reward.idSkin}});
}
