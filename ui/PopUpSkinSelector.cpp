/*
 * Runs the wardrobe panel: lays out a grid of skins and a grid of vehicles and tries the chosen
 * item on the player before it is worn. Show builds the tiles once, starts from what is equipped
 * and enters through switchTab, which hands over to ChangePreview or ChangeVehiclePreview. Those
 * record the shown id first, because the player preview, the tile highlights and the bonus lines
 * are redrawn from currentShowId, currentShowVehicle and curTab. ClickChangeSkin commits the
 * choice and then closes; HideEndTask ends the preview, resets the turntable and gives the camera
 * its old view back.
 */
#include "ui/PopUpSkinSelector.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "foundation/StringTable.h"
#include "foundation/Wallet.h"
#include "player/PlayerController.h"
#include "player/PlayerStatManager.h"
#include "stations/UnitModel.h"
#include "ui/WorldMapWidgets.h"

namespace {
// Anchored heights of the bonus lines: the first visible one sits at 40 and each further one 44
// lower.
constexpr float kFirstBonusLineY = 40;
constexpr float kBonusLineStep = 44;

// For Progress and Event, stat.info is itself a string table key, so it is translated before it
// goes into the sentence. Unlocked leaves the switch and shares the final return with any value
// that has no case.
std::string HowToGet(const StringTable& strings, const SkinStat& stat) {
    switch (stat.condition) {
        case TypeOfUnlockingSkinCondition::Progress:
            return strings.Format("skins.fromProgress", {strings.Text(stat.info)});
        case TypeOfUnlockingSkinCondition::Event:
            return strings.Format("skins.fromEvent", {strings.Text(stat.info)});
        case TypeOfUnlockingSkinCondition::SpinWheel:
            return strings.Text("skins.fromWheel");
        case TypeOfUnlockingSkinCondition::Unlocked:
            break;
    }
    return strings.Text("skins.unlocked");
}

// Stands in for a vehicle entry when none is ridden, so the "on foot" tile and card go through the
// same code as real vehicles. The name is a string table key, translated when the card is drawn.
SkinStat OnFoot() {
    SkinStat s;
    s.nameSkin = "skins.onFoot";
    s.iconSkin = "heart";
    return s;
}
}  // namespace

// The base fields go first. The tile lists, the shown ids and the current tab are left out because
// BuildTiles, Show and switchTab set them at run time.
void PopUpSkinSelector::Fields(engine::FieldVisitor& v) {
    BLBasePopUp::Fields(v);
    v("itemTemplate", itemTemplate);
    v("dock", dock);
    v("info", info);
    v("landscapeScale", landscapeScale);
    v("skinGroup", skinGroup);
    v("vehicleGroup", vehicleGroup);
    v("tabOn", tabOn);
    v("tabButtons", tabButtons);
    v("buttonChange", buttonChange);
    v("buttonLock", buttonLock);
    v("buttonSelecting", buttonSelecting);
    v("txtNameSkin", txtNameSkin);
    v("textOverViewIncomeBonus", textOverViewIncomeBonus);
    v("textOverViewSpeedBonus", textOverViewSpeedBonus);
    v("textOverViewCapacityBonus", textOverViewCapacityBonus);
    v("textTotalIncomeBonus", textTotalIncomeBonus);
    v("textTotalSpeedBonus", textTotalSpeedBonus);
    v("textTotalCapacityBonus", textTotalCapacityBonus);
    v("conditionUnlock", conditionUnlock);
    v("turntable", turntable);
    v("tileWidth", tileWidth);
    v("tileHeight", tileHeight);
    v("tileSpacing", tileSpacing);
    v("tileColumns", tileColumns);
    v("previewZoom", previewZoom);
}

void PopUpSkinSelector::Awake() {
    BLBasePopUp::Awake();
    worldmap::OnClick(buttonChange, [this] { ClickChangeSkin(); });
    for (size_t i = 0; i < tabButtons.size(); ++i) {
        // Captured by value: each listener needs its own tab number after the loop variable has
        // moved on.
        const int tab = static_cast<int>(i);
        worldmap::OnClick(tabButtons[i], [this, tab] { switchTab(tab); });
    }
}

void PopUpSkinSelector::Start() {
    // The skins' owner wakes after the HUD.
    if (PlayerSkinManager* skins = Skins())
        ownedWatch_.Connect(*context(), *skins, skins->ownedChanged, [this](RewardType, int) {
            // While closed there is nothing to redraw, as Show brings the tiles and totals up to
            // date itself.
            if (!IsOpen()) return;
            RefreshTiles();
            RefreshTotals();
        });
}

// --- the tiles

SkinItemUI* PopUpSkinSelector::AddTile(engine::Transform* group, size_t index) {
    if (!group) return nullptr;
    engine::Object* o = world()->Instantiate(itemTemplate, group);
    if (!o) return nullptr;
    if (auto* rt = o->GetComponent<engine::RectTransform>()) {
        // At least one column, so the modulo and division below cannot divide by zero.
        const int cols = std::max(1, tileColumns);
        const float col = static_cast<float>(index % static_cast<size_t>(cols));
        const float row = static_cast<float>(index / static_cast<size_t>(cols));
        const float width = static_cast<float>(cols) * tileWidth + static_cast<float>(cols - 1) * tileSpacing;
        // The row is centred on the group and grows downwards. With 4 columns, 200 by 230 tiles
        // and spacing 20, the width is 860; index 5 is column 1, row 1, which gives x = -430 + 100
        // + 220 = -110 and y = -115 - 250 = -365.
        rt->anchoredPosition = {-width / 2 + tileWidth / 2 + col * (tileWidth + tileSpacing),
                                -tileHeight / 2 - row * (tileHeight + tileSpacing)};
    }
    return o->GetComponent<SkinItemUI>();
}

void PopUpSkinSelector::BuildTiles() {
    const PlayerSkinManager* skins = Skins();
    // built_ is set only once the skin manager is found, so an early call leaves the build to a
    // later one. Building twice would double the tiles.
    if (built_ || !skins) return;
    built_ = true;
    for (size_t i = 0; i < skins->AllSkinStats.size(); ++i)
        if (SkinItemUI* tile = AddTile(skinGroup, i)) {
            skinItems.push_back(tile);
            const int id = static_cast<int>(i);
            if (tile->button) tile->button->onClick.AddListener([this, id] { ChangePreview(id); });
        }
    // Runs one step past the vehicle count because tile 0 is "on foot": the id is the index minus
    // one, so three vehicles give four tiles with ids -1, 0, 1 and 2.
    for (size_t i = 0; i <= skins->AllVehiclesStats.size(); ++i)
        if (SkinItemUI* tile = AddTile(vehicleGroup, i)) {
            vehicleItems.push_back(tile);
            const int id = static_cast<int>(i) - 1;
            if (tile->button) tile->button->onClick.AddListener([this, id] { ChangeVehiclePreview(id); });
        }
}

// Reloads every tile, not just the one clicked, so the old highlight goes off in the same pass
// that puts the new one on.
void PopUpSkinSelector::RefreshTiles() {
    const PlayerSkinManager* skins = Skins();
    if (!skins) return;
    for (size_t i = 0; i < skinItems.size() && i < skins->AllSkinStats.size(); ++i) {
        const SkinStat& s = skins->AllSkinStats[i];
        const int id = static_cast<int>(i);
        skinItems[i]->Load(id, s, false, skins->CheckUnlockedSkin(id), BonusIcon(*this, s.uniqueBuffGlobal));
        skinItems[i]->Selected(id == currentShowId);
    }
    static const SkinStat kOnFoot = OnFoot();
    for (size_t i = 0; i < vehicleItems.size(); ++i) {
        const int id = static_cast<int>(i) - 1;
        const SkinStat* s = id < 0 ? &kOnFoot : skins->Vehicle(id);
        if (!s) continue;
        vehicleItems[i]->Load(id, *s, true, id < 0 || skins->CheckUnlockedVehicle(id),
                              BonusIcon(*this, s->uniqueBuffGlobal));
        vehicleItems[i]->Selected(id == currentShowVehicle);
    }
}

// --- showing

void PopUpSkinSelector::Show() {
    PlayerSkinManager* skins = Skins();
    if (!skins) return;
    BuildTiles();
    currentShowId = skins->currentEquippedSkin;
    // A lent vehicle is not the player's own choice, so the vehicle tab then starts on "on foot".
    currentShowVehicle = skins->IsLending() ? -1 : skins->currentEquippedVehicle;
    Arrange();
    BLBasePopUp::Show();
    Zoom(true);
    // Reopens on the tab last used. This call also fills the card, the button faces and the tiles,
    // so it must follow the two ids set above.
    switchTab(curTab);
    RefreshTotals();
}

void PopUpSkinSelector::Arrange() {
    const engine::Vector2 screen = engine::UiSystem::Of(*world()).screenSize();
    // A square screen counts as portrait.
    const bool landscape = screen.x > screen.y;
    const float scale = landscape ? landscapeScale : 1.0f;
    if (dock) {
        // Minimum and maximum anchors are equal, which pins the panel to one point instead of
        // stretching it: the middle of the right edge in landscape, the middle of the bottom edge
        // otherwise. The pivot matches, so the 20 unit offset is the gap to that edge.
        dock->anchorMin = dock->anchorMax = landscape ? engine::Vector2{1, 0.5f} : engine::Vector2{0.5f, 0};
        dock->pivot = landscape ? engine::Vector2{1, 0.5f} : engine::Vector2{0.5f, 0};
        dock->anchoredPosition = landscape ? engine::Vector2{-20, 0} : engine::Vector2{0, 20};
        dock->transform().SetLocalScale(engine::Vector3(scale));
    }
    if (info) {
        info->anchorMin = info->anchorMax = landscape ? engine::Vector2{0, 1} : engine::Vector2{0.5f, 1};
        info->pivot = landscape ? engine::Vector2{0, 1} : engine::Vector2{0.5f, 0.5f};
        info->anchoredPosition = landscape ? engine::Vector2{20, -250} : engine::Vector2{0, -400};
        info->transform().SetLocalScale(engine::Vector3(scale));
    }
}

// savedFieldOfView_ is both the value to restore and the "already zoomed" flag. Without the zero
// check a second Show would narrow the view again and save the narrowed value: 60 becomes 27 at
// 0.45, and 27 would then be restored as if it were the original.
void PopUpSkinSelector::Zoom(bool in) {
    // A closer look at the player, who tries on what is shown.
    engine::Camera* camera = engine::Camera::Main(*world());
    if (!camera) return;
    if (in && savedFieldOfView_ == 0) {
        savedFieldOfView_ = camera->fieldOfView;
        camera->fieldOfView *= previewZoom;
    } else if (!in && savedFieldOfView_ != 0) {
        camera->fieldOfView = savedFieldOfView_;
        savedFieldOfView_ = 0;
    }
}

void PopUpSkinSelector::switchTab(int i) {
    // Anything other than 1 falls back to the skins tab. curTab has to be set before the preview
    // calls below, since they read it to decide what to show.
    curTab = i == 1 ? 1 : 0;
    for (size_t t = 0; t < tabOn.size(); ++t) worldmap::SetShown(tabOn[t], static_cast<int>(t) == curTab);
    if (skinGroup) skinGroup->gameObject()->SetActive(curTab == 0);
    if (vehicleGroup) vehicleGroup->gameObject()->SetActive(curTab == 1);
    if (curTab == 1)
        ChangeVehiclePreview(currentShowVehicle);
    else
        ChangePreview(currentShowId);
}

void PopUpSkinSelector::ChangePreview(int id) {
    PlayerSkinManager* skins = Skins();
    const SkinStat* stat = skins ? skins->Skin(id) : nullptr;
    // An unknown id changes nothing: the earlier preview and its card stay.
    if (!stat) return;
    currentShowId = id;
    const bool owned = skins->CheckUnlockedSkin(id);
    const StringTable& strings = StringTable::Of(*world());
    worldmap::SetText(conditionUnlock, owned ? strings.Text("skins.unlocked") : HowToGet(strings, *stat));
    RefreshFaces(owned, id == skins->currentEquippedSkin);
    PreviewOnPlayer();
    RefreshTiles();
    RefreshPreviewBonus();
}

// Unlike ChangePreview, an id without an entry is valid here: it means "on foot", is stored as -1
// and is always owned. HowToGet is reached only when not owned, which implies stat is not null.
void PopUpSkinSelector::ChangeVehiclePreview(int idChange) {
    PlayerSkinManager* skins = Skins();
    if (!skins) return;
    const SkinStat* stat = skins->Vehicle(idChange);
    currentShowVehicle = stat ? idChange : -1;
    const bool owned = !stat || skins->CheckUnlockedVehicle(idChange);
    const int ridden = skins->IsLending() ? -1 : skins->currentEquippedVehicle;
    const StringTable& strings = StringTable::Of(*world());
    worldmap::SetText(conditionUnlock, owned ? strings.Text("skins.unlocked") : HowToGet(strings, *stat));
    RefreshFaces(owned, currentShowVehicle == ridden);
    PreviewOnPlayer();
    RefreshTiles();
    RefreshPreviewBonus();
}

// Exactly one of the three faces is shown: locked when not owned, selecting when owned and worn,
// change when owned but not worn. For an item not owned, worn makes no difference.
void PopUpSkinSelector::RefreshFaces(bool owned, bool worn) {
    worldmap::SetShown(buttonLock, !owned);
    worldmap::SetShown(buttonSelecting, owned && worn);
    worldmap::SetShown(buttonChange, owned && !worn);
}

// Takes the answer from the button face that RefreshFaces set, so a click and what the player sees
// follow the same rule.
bool PopUpSkinSelector::CanChange() const {
    return IsOpen() && buttonChange && buttonChange->activeSelf();
}

void PopUpSkinSelector::PreviewOnPlayer() {
    PlayerSkinManager* skins = Skins();
    if (!skins) return;
    // The skin is the shown one on both tabs, so a skin being tried on stays while vehicles are
    // browsed. The skins tab keeps the equipped vehicle instead of the one last looked at.
    const int vehicle = curTab == 1 ? currentShowVehicle : skins->currentEquippedVehicle;
    skins->Preview(currentShowId, vehicle);
    if (!turntable) return;
    const PlayerController* player = Find<PlayerController>();
    const engine::Camera* camera = engine::Camera::Main(*world());
    turntable->Attach(player && player->unitModel ? &player->unitModel->transform() : nullptr,
                      camera ? camera->transform().eulerAngles().y : 0.0f);
}

void PopUpSkinSelector::RefreshPreviewBonus() {
    const PlayerSkinManager* skins = Skins();
    if (!skins) return;
    const SkinStat* shown = curTab == 1 ? skins->Vehicle(currentShowVehicle) : skins->Skin(currentShowId);
    // On the vehicles tab a missing entry means "on foot"; on the skins tab it means there is
    // nothing to describe, and the card is left alone.
    if (curTab == 1 && !shown) {
        static const SkinStat kOnFoot = OnFoot();
        shown = &kOnFoot;
    }
    if (!shown) return;
    float income = 0, speed = 0, capacity = 0;
    PlayerSkinManager::SumBuffs(*shown, income, speed, capacity);
    const StringTable& strings = StringTable::Of(*world());
    worldmap::SetText(txtNameSkin, strings.Text(shown->nameSkin));
    // The lines shown stack from the top, with no gap where one is hidden.
    float y = kFirstBonusLineY;
    // A zero amount hides its label and leaves y untouched, so the next line moves up. With no
    // income but some speed and capacity, speed lands at 40 and capacity at -4.
    const auto line = [&y, &strings](engine::Text* label, SkinUniqueBonus kind, float amount,
                                     const char* key) {
        if (!label) return;
        label->gameObject()->SetActive(amount != 0);
        label->text = strings.Format(key, {BonusText(kind, amount)});
        if (amount == 0) return;
        if (auto* rt = label->GetComponent<engine::RectTransform>()) rt->anchoredPosition = {0, y};
        y -= kBonusLineStep;
    };
    line(textOverViewIncomeBonus, SkinUniqueBonus::IncomeBonus, income, "stat.income");
    line(textOverViewSpeedBonus, SkinUniqueBonus::SpeedBonus, speed, "stat.speed");
    line(textOverViewCapacityBonus, SkinUniqueBonus::CapacityBonus, capacity, "stat.capacity");
}

// The totals come from the stat manager's global buffs and not from the shown item, so changing
// the preview does not call this.
void PopUpSkinSelector::RefreshTotals() {
    const PlayerStatManager* stats = Find<PlayerStatManager>();
    if (!stats) return;
    const StringTable& strings = StringTable::Of(*world());
    worldmap::SetText(textTotalIncomeBonus,
                      strings.Format("stat.income", {BonusText(SkinUniqueBonus::IncomeBonus,
                                                               stats->buffBonusIncomeGlobal)}));
    worldmap::SetText(
        textTotalSpeedBonus,
        strings.Format("stat.speed", {BonusText(SkinUniqueBonus::SpeedBonus, stats->buffSpeedGlobal)}));
    worldmap::SetText(
        textTotalCapacityBonus,
        strings.Format("stat.capacity", {BonusText(SkinUniqueBonus::CapacityBonus,
                                                   static_cast<float>(stats->buffCapacityGlobal))}));
}

// The choice is made before HideEndTask ends the preview, so that the player goes back to the
// newly chosen item. On the vehicles tab the id may be -1, for getting off.
void PopUpSkinSelector::ClickChangeSkin() {
    PlayerSkinManager* skins = Skins();
    if (!skins || !CanChange()) return;
    if (curTab == 1)
        skins->ChooseVehicle(currentShowVehicle);
    else
        skins->ChangeSkin(currentShowId, true);
    HideEndTask();
}

void PopUpSkinSelector::HideEndTask() {
    if (turntable) turntable->Reset();
    // The IsOpen check keeps a close without an open from ending a preview, and it is asked before
    // the base class does its own closing.
    if (PlayerSkinManager* skins = Skins(); skins && IsOpen()) skins->EndPreview();
    Zoom(false);
    BLBasePopUp::HideEndTask();
}
