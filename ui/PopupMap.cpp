/*
 * Runs the world-map popup: opening it refreshes the rows and the money counter, and selecting an
 * unlocked map stores its id in idMapSelected and slides the detail panel in. Travel, claim,
 * upgrade and reconstruct act on that stored id, which is -1 until a first selection and is kept
 * when the panel closes. Claiming and upgrading write to the saved game, then refill the panel
 * through SetInfo. A large claim is handed to the doubling popup, which pays it on closing; a
 * smaller one is paid from here.
 */
#include "ui/PopupMap.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/store/PreferenceStore.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/MapManager.h"
#include "foundation/StoreKey.h"
#include "foundation/StoredDates.h"
#include "foundation/Wallet.h"
#include "progression/MapController.h"
#include "ui/FxNumber.h"
#include "ui/MapItemUI.h"
#include "ui/PopupMapClaimGetMoreMoney.h"
#include "ui/PopupReconstructionGain.h"
#include "ui/UpgradeMapUI.h"
#include "ui/WorldMapWidgets.h"

void PopupMap::Fields(engine::FieldVisitor& v) {
    BLBasePopUp::Fields(v);
    v("fxMoneyCurrent", fxMoneyCurrent);
    v("mapItems", mapItems);
    v("upgradeMapUI", upgradeMapUI);
    v("popupClaimGetMoreMoney", popupClaimGetMoreMoney);
    v("popupReconstructionGain", popupReconstructionGain);
    v("btnTravel", btnTravel);
    v("btnCloseDetail", btnCloseDetail);
    v("btnClaim", btnClaim);
    v("btnUpgrade", btnUpgrade);
    v("btnReconstruct", btnReconstruct);
}

// Called from both Awake and Show: if no wallet exists yet at Awake, the next opening tries again,
// and the connected() test keeps a repeated call from subscribing twice.
void PopupMap::WatchWallet() {
    Wallet* wallet = Find<Wallet>();
    if (!wallet || moneyWatch_.connected()) return;
    moneyWatch_.Connect(*context(), *wallet, wallet->moneyChanged, [this](const BalanceChange& c) {
        // Changes that arrive while the popup is closed are skipped here, because Show sets the
        // counter straight to the current balance.
        if (c.animate && fxMoneyCurrent && IsOpen())
            fxMoneyCurrent->SetValueFx(c.shownBefore, c.shownAfter, 0.5f);
    });
}

void PopupMap::Awake() {
    BLBasePopUp::Awake();
    WatchWallet();
    worldmap::OnClick(btnTravel, [this] { LoadMap(); });
    worldmap::OnClick(btnCloseDetail, [this] { CloseUpgradeMapUI(); });
    worldmap::OnClick(btnClaim, [this] { ClaimMoney(); });
    worldmap::OnClick(btnUpgrade, [this] { UpgradeMap(); });
    worldmap::OnClick(btnReconstruct, [this] { OnClickReconstruct(); });
}

engine::RectTransform* PopupMap::DetailRect() const {
    return upgradeMapUI ? upgradeMapUI->GetComponent<engine::RectTransform>() : nullptr;
}

void PopupMap::Show() {
    WatchWallet();
    BLBasePopUp::Show();
    if (upgradeMapUI) {
        upgradeMapUI->gameObject()->SetActive(false);
        if (engine::RectTransform* rect = DetailRect()) {
            // A slide left over from the last opening would keep moving the panel after it is
            // placed. The start position is 180 - 1000 = -820, from which the first selection
            // slides it up.
            engine::Tween::KillTweensOf(rect);
            rect->anchoredPosition = {0, kPanelShownY - kPanelHiddenDrop};
        }
    }
    if (fxMoneyCurrent && Find<Wallet>()) fxMoneyCurrent->SetRaw(Find<Wallet>()->GetMoney());
    LoadItem();
}

void PopupMap::LoadItem() {
    // The position in mapItems is the map id, so an empty entry is skipped but still uses up its
    // id.
    for (size_t i = 0; i < mapItems.size(); ++i)
        if (mapItems[i]) mapItems[i]->SetInfo(static_cast<int>(i));
}

void PopupMap::OnClickSelectMap(int idMap) {
    const MapManager* maps = Find<MapManager>();
    if (!maps || !maps->CheckUnlockedMap(idMap) || !upgradeMapUI) return;
    idMapSelected = idMap;
    upgradeMapUI->gameObject()->SetActive(true);
    if (engine::RectTransform* rect = DetailRect()) {
        // Stops a closing slide that may still be running, so two tweens don't pull on the same
        // position. The new one starts from wherever the panel is, so choosing another map while
        // it is fully shown moves nothing.
        engine::Tween::KillTweensOf(rect);
        engine::Tween::Vector2To(*world(), rect->anchoredPosition, {0, kPanelShownY}, kPanelSlideTime,
                                 [rect](engine::Vector2 p) { rect->anchoredPosition = p; })
            .SetTarget(rect)
            .SetUnscaled();
    }
    upgradeMapUI->SetInfo(idMap);
}

void PopupMap::CloseUpgradeMapUI() {
    engine::RectTransform* rect = DetailRect();
    // With no rectangle to slide, the panel is hidden at once.
    if (!rect) {
        if (upgradeMapUI) upgradeMapUI->gameObject()->SetActive(false);
        return;
    }
    engine::Tween::KillTweensOf(rect);
    // The drop is measured from the present height, so a fully shown panel goes from 180 to -820.
    // The object stays active until the slide ends, or it would vanish before moving.
    const engine::Vector2 down{rect->anchoredPosition.x, rect->anchoredPosition.y - kPanelHiddenDrop};
    engine::Object* panel = upgradeMapUI->gameObject();
    engine::Tween::Vector2To(*world(), rect->anchoredPosition, down, kPanelSlideTime,
                             [rect](engine::Vector2 p) { rect->anchoredPosition = p; })
        .SetTarget(rect)
        .SetUnscaled()
        .OnComplete([panel] { panel->SetActive(false); });
}

void PopupMap::LoadMap() {
    HideEndTask();
    MapManager* maps = Find<MapManager>();
    // The running map comes from the MapController when there is one, else from the MapManager.
    // Travelling to the map already loaded just closes the popup.
    const int loaded =
        Find<MapController>() ? Find<MapController>()->currentMap : (maps ? maps->IdMapCurrent() : 0);
    if (maps && idMapSelected >= 0 && idMapSelected != loaded) maps->LoadMap(idMapSelected);
}

void PopupMap::ClaimMoney() {
    MapManager* maps = Find<MapManager>();
    if (maps && upgradeMapUI && idMapSelected >= 0) {
        upgradeMapUI->IdMap = idMapSelected;
        const int amount = upgradeMapUI->IdleOpen() ? maps->GetMoneyIdle(idMapSelected) : 0;
        if (amount > 0) {
            const int cap = maps->GetMaxStorage(idMapSelected);
            // Integer division rounds the half down: with a cap of 101, a claim of 50 already gets
            // the doubling offer. Without that popup any amount is paid directly.
            if (amount >= cap / 2 && popupClaimGetMoreMoney) {
                popupClaimGetMoreMoney->ShowMoney(amount);
            } else {
                engine::Transform* from = btnClaim ? &btnClaim->transform : nullptr;
                engine::Transform* to = fxMoneyCurrent ? &fxMoneyCurrent->transform() : nullptr;
                worldmap::FlyMoneyThenPay(*context(), from, to, amount);
            }
            // Done after the hand-over on both branches. ShowMoney has by then saved the amount as
            // a pending claim, so the storage is not restarted before the claim is recorded.
            maps->money = 0;
            StoredDates::SaveDate(*world(), StoreKey::LastTimeClaimMoneyMapId(idMapSelected),
                                  world()->clock().Now());
            upgradeMapUI->SetInfo(idMapSelected);
        }
    }
    LoadItem();
}

void PopupMap::UpgradeMap() {
    MapManager* maps = Find<MapManager>();
    Wallet* rm = Find<Wallet>();
    const MapConfig* cfg = maps ? maps->Config(idMapSelected) : nullptr;
    if (!cfg || !rm || !upgradeMapUI || cfg->expenseUpgrade.empty()) return;
    const int L = upgradeMapUI->incomeLevel;
    // Levels past the end of the price list cost its last entry: with 3 prices, level 5 uses index
    // 2. The empty list was refused above, as it would leave no valid index.
    const int price = cfg->expenseUpgrade[static_cast<size_t>(
        std::clamp(L, 0, static_cast<int>(cfg->expenseUpgrade.size()) - 1))];
    if (rm->TalentToken() < price) return;
    // The highest level comes from the storage table, not the price list: 4 storage entries make
    // level 3 the last. This is tested before tokens are taken, so a maxed map costs nothing.
    const int top = std::max(0, static_cast<int>(cfg->maxStorageLevel.size()) - 1);
    if (L >= top) return;  // already at the last level: nothing to buy
    rm->ChangeToken(-price, false);
    upgradeMapUI->incomeLevel = std::clamp(L + 1, 0, top);
    world()->store().SetInt(StoreKey::IncomeLevelMapId(idMapSelected), upgradeMapUI->incomeLevel);
    upgradeMapUI->SetInfo(idMapSelected);
}

void PopupMap::OnClickReconstruct() {
    if (popupReconstructionGain && idMapSelected >= 0) popupReconstructionGain->Show(idMapSelected);
}
