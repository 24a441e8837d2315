/*
 * Keeps the refill and activation panels in step with the robot's battery and carries out the
 * player's choice. Update reads the charge from PlayerStatManager while the popup runs, so the
 * popup holds no battery state of its own. Gems and adverts both lead to Recharge, which fills the
 * battery and goes on to ActivateBot, where the robot starts and the popup closes.
 */
#include "ui/PopupCleanBot.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/platform/Services.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/RewardedAdvert.h"
#include "foundation/StringTable.h"
#include "foundation/Wallet.h"
#include "player/PlayerStatManager.h"
#include "progression/MapController.h"
#include "venues/CleanBot.h"

void PopupCleanBot::Fields(engine::FieldVisitor& v) {
    BLBasePopUp::Fields(v);
    v("refillOffer", refillOffer);
    v("activatePanel", activatePanel);
    v("timeRefillText", timeRefillText);
    v("gemPriceText", gemPriceText);
    v("batteryFill", batteryFill);
    v("btnStatus", btnStatus);
    v("btnGemImg", btnGemImg);
    v("btnGem", btnGem);
    v("btnFree", btnFree);
    v("btnActivate", btnActivate);
}

void PopupCleanBot::Awake() {
    BLBasePopUp::Awake();
    PopupCleanBot* self = this;
    if (btnGem) btnGem->onClick.AddListener([self] { self->OnButtonGem(); });
    if (btnFree) btnFree->onClick.AddListener([self] { self->OnButtonFree(); });
    if (btnActivate) btnActivate->onClick.AddListener([self] { self->ActivateBot(); });
}

// Without player stats the battery counts as full, so no refill is offered.
bool PopupCleanBot::Full() const {
    const PlayerStatManager* stats = Find<PlayerStatManager>();
    return !stats || stats->cleanBotCurrentBattery >= static_cast<float>(stats->cleanBotMaxBattery);
}

// SetActive is called only on a panel in the wrong state, which lets Update call this repeatedly.
void PopupCleanBot::ShowPanels(bool full) {
    if (refillOffer && refillOffer->activeSelf() == full) refillOffer->SetActive(!full);
    if (activatePanel && activatePanel->activeSelf() != full) activatePanel->SetActive(full);
}

void PopupCleanBot::Show(CleanBotChargeDock* from) {
    dock = from;
    // Only this call can bring the refill panel back; Update switches one way, to activation.
    ShowPanels(Full());
    Update();
    BLBasePopUp::Show();
}

void PopupCleanBot::Update() {
    const PlayerStatManager* stats = Find<PlayerStatManager>();
    if (!stats) return;
    // The battery can fill up while the popup is open, and the panels then swap.
    if (Full()) {
        if (batteryFill) batteryFill->fillAmount = 1;
        if (timeRefillText) timeRefillText->text = StringTable::Text(*world(), "cleanBot.full");
        ShowPanels(true);
        return;
    }
    const float max = static_cast<float>(stats->cleanBotMaxBattery);
    // A charge of 30 out of 120 fills a quarter of the bar; the test avoids dividing by zero.
    if (batteryFill) batteryFill->fillAmount = max > 0 ? stats->cleanBotCurrentBattery / max : 0;
    if (timeRefillText) timeRefillText->text = stats->GetBotBatteryRefillTime();
    price = stats->GetRefillPrice();
    const Wallet* wallet = Find<Wallet>();
    const bool affordable = wallet && wallet->GetGem() >= price;
    if (btnGemImg && btnStatus.size() >= 2) btnGemImg->sprite = btnStatus[affordable ? 1 : 0];
    if (gemPriceText) gemPriceText->text = std::to_string(price);
}

void PopupCleanBot::OnButtonGem() {
    Wallet* wallet = Find<Wallet>();
    const PlayerStatManager* stats = Find<PlayerStatManager>();
    if (!wallet || !stats) return;
    // Read again at the press, so the charge follows the battery as it is now.
    price = stats->GetRefillPrice();
    if (wallet->GetGem() < price) return;
    wallet->ChangeGem(-price, true);
    Recharge();
}

void PopupCleanBot::OnButtonFree() {
    // Sent at the press, so it counts requests, not adverts watched to the end.
    advertPressed.Emit(RewardAdFeature::CleanBot);
    PopupCleanBot* self = this;
    ShowRewardedAdvert(
        world()->services().ads(), [self] { self->Recharge(); }, engine::Action{});
}

void PopupCleanBot::Recharge() {
    PlayerStatManager* stats = Find<PlayerStatManager>();
    if (!stats) return;
    stats->cleanBotCurrentBattery = static_cast<float>(stats->cleanBotMaxBattery);
    ActivateBot();
}

void PopupCleanBot::ActivateBot() {
    // A robot already on its way is not started again.
    if (dock && dock->cleanBot && !dock->cleanBot->activated) dock->cleanBot->StartMove();
    if (MapController* map = Find<MapController>(); map && map->manualClean)
        map->manualClean->SetActive(false);
    // An advert's reward can arrive after the popup has closed; the battery is still filled, but
    // there is nothing left to hide.
    if (IsOpen()) HideEndTask();
}
