// The autopilot in the shop and at the adverts a person would watch.
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiDriver.h"
#include "foundation/Wallet.h"
#include "services/ShopController.h"
#include "sim/Autopilot.h"
#include "ui/PopUpShop.h"
#include "ui/PopupMapClaimGetMoreMoney.h"
#include "ui/PopupRewardReveal.h"
#include "ui/UIController.h"

namespace {

engine::Object* Shown(engine::Object* o) {
    return o && o->activeInHierarchy() ? o : nullptr;
}

engine::Object* Shown(const engine::Button* b) {
    return b ? Shown(b->gameObject()) : nullptr;
}

}  // namespace

engine::Object* Autopilot::ServicesButtonFor(BLBasePopUp& popup) {
    if (auto* shop = dynamic_cast<PopUpShop*>(&popup)) {
        // Today's offers first (the free one, then those an advert pays for), then a pack the gems cover.
        for (DailyOfferItem* item : shop->items)
            if (engine::Object* b = item ? Shown(item->buttonClaim) : nullptr) return b;
        const ShopController* rules = world_.context().Get<ShopController>();
        for (MoneyItem* row : shop->moneyItems)
            if (row && rules && rules->CanAfford(row->id))
                if (engine::Object* b = Shown(row->buttonBuy)) return b;
        return shop->btnClose;
    }
    // Doubling idle earnings by advert, while doubles are left today.
    if (auto* claim = dynamic_cast<PopupMapClaimGetMoreMoney*>(&popup))
        if (claim->countWatchAds > 0 && claim->countMoney > 0)
            if (engine::Object* b = Shown(claim->btnAds)) return b;
    return nullptr;
}

bool Autopilot::ServicesPress(UIController* hud) {
    if (!hud) return false;
    // A reward on show: read, then continue.
    if (PopupRewardReveal* reveal = hud->popups.popupGetItem;
        reveal && reveal->gameObject()->activeInHierarchy())
        if (engine::Object* b = Shown(reveal->btnContinue); b && engine::UiDriver::Click(world_, b)) {
            ++buttonsPressed_;
            return true;
        }
    shopIn_ -= 0.5f;
    if (shopIn_ > 0) return false;
    engine::Object* button = Shown(hud->featureButtons.buttonShop);
    const ShopController* rules = world_.context().Get<ShopController>();
    if (!button || !rules) return false;
    // Its dot (the free claim waits), an offer left today or a pack the gems cover: worth a look.
    bool worth = hud->featureButtons.noticeShop && hud->featureButtons.noticeShop->activeInHierarchy();
    for (int slot = 0; slot < ShopController::kSlots && !worth; ++slot) worth = !rules->IsSoldOut(slot);
    for (size_t i = 0; i < rules->data.allMoneyPackages.size() && !worth; ++i)
        worth = rules->CanAfford(static_cast<int>(i));
    if (!worth) return false;
    // Not pressable yet (the loading screen still covers it): try again soon.
    if (!engine::UiDriver::Click(world_, button)) {
        shopIn_ = 2;
        return false;
    }
    shopIn_ = 30;
    ++buttonsPressed_;
    return true;
}
