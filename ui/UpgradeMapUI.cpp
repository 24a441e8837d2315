/*
 * Fills the world map's detail panel for one map from its config, its stored income level and the
 * idle money the map manager reports. SetInfo chooses the map, caches incomeLevel and money, and
 * ends in LoadUI, which derives the icons, storage bar, price and upgrade button from those cached
 * values. Calling LoadUI alone therefore redraws with the level and money last cached; only
 * SetInfo reads them afresh.
 */
#include "ui/UpgradeMapUI.h"

#include <algorithm>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/MapManager.h"
#include "foundation/StoreKey.h"
#include "foundation/StoredDates.h"
#include "foundation/StringTable.h"
#include "foundation/Wallet.h"
#include "ui/WorldMapWidgets.h"

namespace {

// Clamps the index into the table: with three entries, 5 reads the last and -1 the first. An empty
// table gives 0, so callers need no check of their own.
int At(const std::vector<int>& table, int i) {
    if (table.empty()) return 0;
    return table[static_cast<size_t>(std::clamp(i, 0, static_cast<int>(table.size()) - 1))];
}

}  // namespace

// incomeLevel, money and maxStorage are not listed, as SetInfo and LoadUI work them out.
void UpgradeMapUI::Fields(engine::FieldVisitor& v) {
    v("IdMap", IdMap);
    v("icon", icon);
    v("txtName", txtName);
    v("lockPanel", lockPanel);
    v("txtLock", txtLock);
    v("idlePanel", idlePanel);
    v("reconstructIcons", reconstructIcons);
    v("btnReconstruct", btnReconstruct);
    v("btnReconstructGrey", btnReconstructGrey);
    v("txtIncome", txtIncome);
    v("txtMaxStorage", txtMaxStorage);
    v("sliderStorage", sliderStorage);
    v("txtStorage", txtStorage);
    v("txtPriceUpgrade", txtPriceUpgrade);
    v("buttonUpgrade", buttonUpgrade);
    v("buttonUpgradeGrey", buttonUpgradeGrey);
    v("buttonMax", buttonMax);
    v("btnClaim", btnClaim);
}

// A level equal to the requirement already counts as open; without a manager or a config the
// answer is false.
bool UpgradeMapUI::IdleOpen() const {
    const MapManager* maps = Find<MapManager>();
    const MapConfig* cfg = maps ? maps->Config(IdMap) : nullptr;
    return cfg && maps->GetCurrentFundingLevel(IdMap) >= cfg->LevelRequireUnlockIdleEarning;
}

void UpgradeMapUI::SetInfo(int idMap) {
    IdMap = idMap;
    MapManager* maps = Find<MapManager>();
    const MapConfig* cfg = maps ? maps->Config(idMap) : nullptr;
    if (!cfg) return;
    if (icon) icon->sprite = cfg->icon;
    worldmap::SetText(txtName, StringTable::Of(*world()).MapName(idMap, cfg->name));
    engine::PreferenceStore& store = world()->store();
    incomeLevel = store.GetInt(StoreKey::IncomeLevelMapId(idMap), 0);
    // Writes back the value just read, so a map never upgraded gets an explicit level 0.
    store.SetInt(StoreKey::IncomeLevelMapId(idMap), incomeLevel);
    const bool open = IdleOpen();
    worldmap::SetShown(lockPanel, !open);
    worldmap::SetShown(idlePanel, open);
    if (!open) {
        worldmap::SetText(
            txtLock, StringTable::Of(*world()).Format("worldMap.idleLocked",
                                                      {std::to_string(cfg->LevelRequireUnlockIdleEarning)}));
    } else {
        engine::DateTime claim;
        if (!StoredDates::TryGetPastDate(*world(), StoreKey::LastTimeClaimMoneyMapId(idMap), claim))
            StoredDates::SaveDate(*world(), StoreKey::LastTimeClaimMoneyMapId(idMap),
                                  claim);  // absent: from now
    }
    money = maps->GetMoneyIdle(idMap);
    LoadUI();
}

void UpgradeMapUI::LoadUI() {
    MapManager* maps = Find<MapManager>();
    const MapConfig* cfg = maps ? maps->Config(IdMap) : nullptr;
    if (!cfg) return;
    const int R = maps->LevelReconstructGain(IdMap);
    // Icon i shows while i <= R, so R = 0 shows the first and R = 2 the first three.
    for (size_t i = 0; i < reconstructIcons.size(); ++i)
        worldmap::SetShown(reconstructIcons[i], static_cast<int>(i) <= R);
    const bool canReconstruct = maps->CheckCanReconstructGain(IdMap);
    worldmap::SetShown(btnReconstruct, canReconstruct);
    worldmap::SetShown(btnReconstructGrey, !canReconstruct);
    maxStorage = At(cfg->maxStorageLevel, incomeLevel);
    worldmap::SetText(txtIncome, std::to_string(At(cfg->incomeLevel, incomeLevel)) + "/h");
    worldmap::SetText(txtMaxStorage, std::to_string(maxStorage));
    // The test for 0 guards the division. With 150 waiting and room for 100 the bar stops at full,
    // while the text below still reads 150/100.
    if (sliderStorage)
        sliderStorage->SetValue(
            maxStorage > 0 ? std::clamp(static_cast<float>(money) / maxStorage, 0.0f, 1.0f) : 0.0f);
    worldmap::SetText(txtStorage, std::to_string(money) + "/" + std::to_string(maxStorage));
    const int price = At(cfg->expenseUpgrade, incomeLevel);
    worldmap::SetText(txtPriceUpgrade, std::to_string(price));
    // The last entry is the top level: five entries make level 4 the maximum. An empty table
    // compares with -1, so level 0 is already the maximum.
    const bool atMax = incomeLevel >= static_cast<int>(cfg->incomeLevel.size()) - 1;
    const int tokens = Find<Wallet>() ? Find<Wallet>()->TalentToken() : 0;
    // One of the three buttons shows at a time: at a price of 50, 49 tokens show the grey one and
    // 50 the active one, and at the maximum the tokens do not matter.
    worldmap::SetShown(buttonMax, atMax);
    worldmap::SetShown(buttonUpgradeGrey, !atMax && tokens < price);
    worldmap::SetShown(buttonUpgrade, !atMax && tokens >= price);
}
