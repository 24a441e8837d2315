/*
 * Turns skin and vehicle data into what the wardrobe and the HUD show. BonusText formats amounts
 * for both the bonus label and the tile; the label finds its own icon through BonusIcon, while the
 * tile is handed one by its caller. The turntable works between Attach, which sets the model and
 * its starting heading, and Reset, which lets it go. The lent vehicle's box is driven by the skin
 * manager's start, tick and end signals.
 */
#include "ui/SkinWidgets.h"

#include <cmath>

#include "data/StringFormats.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/StringTable.h"
#include "foundation/Wallet.h"

namespace {
std::string WholeOrTenth(float amount) {
    const float tenths = std::round(amount * 10);
    const long whole = std::lround(tenths / 10);
    if (std::fmod(tenths, 10.0f) == 0) return std::to_string(whole);
    const long t = std::lround(tenths);
    return std::to_string(t / 10) + "." + std::to_string(std::labs(t % 10));
}

// Rarity shows as the tile's colour.
engine::Color QualityColour(QualityType q) {
    switch (q) {
        case QualityType::Rare:
            return {0.55f, 0.42f, 0.85f, 1};
        case QualityType::Legend:
            return {0.95f, 0.68f, 0.2f, 1};
        case QualityType::Common:
            break;
    }
    // Common tiles and any value outside the enum share this colour.
    return {0.45f, 0.62f, 0.78f, 1};
}
}  // namespace

// The wallet's sprite wins. The built-in names serve when there is no wallet or it returns an
// empty name, and income ends at the coin.
std::string BonusIcon(const engine::Component& c, SkinUniqueBonus kind) {
    if (const Wallet* w = c.Find<Wallet>()) {
        std::string s = w->GetUniqueBuffSprite(static_cast<int>(kind));
        if (!s.empty()) return s;
    }
    switch (kind) {
        case SkinUniqueBonus::SpeedBonus:
            return "speed";
        case SkinUniqueBonus::CapacityBonus:
            return "capacity";
        case SkinUniqueBonus::IncomeBonus:
            break;
    }
    return "coin";
}

std::string BonusText(SkinUniqueBonus kind, float amount) {
    const std::string n = "+" + WholeOrTenth(amount);
    return kind == SkinUniqueBonus::CapacityBonus ? n : n + "%";
}

void StatBuffItem::Fields(engine::FieldVisitor& v) {
    v("iconBuff", iconBuff);
    v("textBuff", textBuff);
}

void StatBuffItem::SetInfo(const SkinUniqueBonusEntry& bonus) {
    const int kind = static_cast<int>(bonus.uniqueBuff);
    // A kind outside the range leaves the label as it was. CapacityBonus is the upper bound, so a
    // kind numbered above it is ignored until this check is extended.
    if (kind < 0 || kind > static_cast<int>(SkinUniqueBonus::CapacityBonus)) return;
    if (iconBuff) iconBuff->sprite = BonusIcon(*this, bonus.uniqueBuff);
    const char* key = bonus.uniqueBuff == SkinUniqueBonus::IncomeBonus  ? "stat.income"
                      : bonus.uniqueBuff == SkinUniqueBonus::SpeedBonus ? "stat.speed"
                                                                        : "stat.capacity";
    if (textBuff)
        textBuff->text =
            StringTable::Of(*world()).Format(key, {BonusText(bonus.uniqueBuff, bonus.uniqueBonus)});
}

void SkinItemUI::Fields(engine::FieldVisitor& v) {
    v("bg", bg);
    v("iconSprite", iconSprite);
    v("skinSprite", skinSprite);
    v("txtName", txtName);
    v("amountBuff", amountBuff);
    v("containerStat", containerStat);
    v("containerNone", containerNone);
    v("containerLock", containerLock);
    v("selectedFrame", selectedFrame);
    v("button", button);
}

// Fills the tile for one skin or vehicle and can be called again to reuse it. The selection frame
// is left alone; that is up to Selected.
void SkinItemUI::Load(int id, const SkinStat& stat, bool isVehicle, bool owned,
                      const std::string& bonusIcon) {
    myid = id;
    vehicle = isVehicle;
    if (skinSprite) skinSprite->sprite = stat.iconSkin;
    if (iconSprite) iconSprite->sprite = bonusIcon;
    if (txtName) txtName->text = StringTable::Text(*world(), stat.nameSkin);
    if (containerLock) containerLock->SetActive(!owned);
    // Exactly one of the two containers is shown: the stat box for a bonus above zero, the empty
    // one otherwise. The amount is written only in the first case, so a hidden text may keep its
    // old value.
    const bool bonus = stat.uniqueBonusGlobal > 0;
    if (containerStat) containerStat->SetActive(bonus);
    if (containerNone) containerNone->SetActive(!bonus);
    if (amountBuff && bonus) amountBuff->text = BonusText(stat.uniqueBuffGlobal, stat.uniqueBonusGlobal);
    if (bg) bg->color = QualityColour(stat.quality);
}

void SkinItemUI::Selected(bool on) {
    if (selectedFrame) selectedFrame->SetActive(on);
}

void SkinPreviewTurntable::OnDrag(const engine::PointerEvent& e) {
    if (!target) return;
    // Adds up the whole drag and sets the heading from baseYaw each time, instead of turning the
    // model step by step. At the default sensitivity a delta of 100 adds 100 * 200 / 400 = 50
    // degrees.
    rotY += e.delta.x * inputSensitivity / 400.0f;
    target->SetRotation(engine::math::Euler({0, baseYaw - rotY, 0}));
}

// The model looks opposite to the camera's heading: a camera at 30 degrees gives a baseYaw of 210.
// Earlier drag is forgotten, and a null model simply makes later drags do nothing.
void SkinPreviewTurntable::Attach(engine::Transform* model, float cameraYaw) {
    target = model;
    rotY = 0;
    baseYaw = cameraYaw + 180;
    if (target) target->SetRotation(engine::math::Euler({0, baseYaw, 0}));
}

void SkinPreviewTurntable::Reset() {
    rotY = 0;
    // Sets the local rotation, unlike the world headings used above, so the model follows its
    // parent again. This has to come before target is cleared.
    if (target) target->SetLocalRotation(engine::Quaternion(1, 0, 0, 0));
    target = nullptr;
}

void HudVehicleLend::Fields(engine::FieldVisitor& v) {
    v("containerVehicleTimeLimit", containerVehicleTimeLimit);
    v("iconVehicleTimeLimit", iconVehicleTimeLimit);
    v("timeCoolDownVehicleTimeLimit", timeCoolDownVehicleTimeLimit);
}

// Hides the box until a lend starts. Without a skin manager nothing is connected and the box stays
// hidden.
void HudVehicleLend::Start() {
    if (containerVehicleTimeLimit) containerVehicleTimeLimit->SetActive(false);
    PlayerSkinManager* skins = Find<PlayerSkinManager>();
    if (!skins) return;
    engine::Context& c = *context();
    startedWatch_.Connect(c, *skins, skins->lendStarted, [this](int id) {
        const PlayerSkinManager* s = Find<PlayerSkinManager>();
        const SkinStat* vehicle = s ? s->Vehicle(id) : nullptr;
        // An id with no vehicle entry keeps the previous icon, but the box is still shown.
        if (iconVehicleTimeLimit && vehicle) iconVehicleTimeLimit->sprite = vehicle->iconSkin;
        if (containerVehicleTimeLimit) containerVehicleTimeLimit->SetActive(true);
    });
    tickWatch_.Connect(c, *skins, skins->lendTicked, [this](int seconds) {
        if (timeCoolDownVehicleTimeLimit)
            timeCoolDownVehicleTimeLimit->text = StringFormats::TimeFormatMS(seconds);
    });
    endedWatch_.Connect(c, *skins, skins->lendEnded, [this] {
        if (containerVehicleTimeLimit) containerVehicleTimeLimit->SetActive(false);
    });
}
