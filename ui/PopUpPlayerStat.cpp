/*
 * Writes the player's summed bonuses into the labels at the moment the popup is shown. Show reads
 * the totals from PlayerStatManager and the reconstruction gain from MapManager, and Set skips a
 * label that was never assigned.
 */
#include "ui/PopUpPlayerStat.h"

#include <cstdio>

#include "engine/ui/Text.h"
#include "foundation/MapManager.h"
#include "player/PlayerStatManager.h"

namespace {
void Set(engine::Text* label, const std::string& text) {
    if (label) label->text = text;
}
}  // namespace

void PopUpPlayerStat::Fields(engine::FieldVisitor& v) {
    BLBasePopUp::Fields(v);
    v("BonusPrice", BonusPrice);
    v("CarryStat", CarryStat);
    v("SpeedStat", SpeedStat);
    v("MagnetStat", MagnetStat);
    v("TipsStat", TipsStat);
    v("BonusBattery", BonusBattery);
    v("IncomeStat", IncomeStat);
}

std::string PopUpPlayerStat::Percent(double value) {
    char buf[32];
    // Seven significant digits, as a float prints, with no trailing zeros.
    std::snprintf(buf, sizeof buf, "%.7g", value);
    return std::string("+") + buf + "%";
}

// The base opens first, so without a PlayerStatManager the popup still appears, with its labels
// untouched.
void PopUpPlayerStat::Show() {
    BLBasePopUp::Show();
    const PlayerStatManager* p = Find<PlayerStatManager>();
    if (!p) return;
    const double reconstruct = Find<MapManager>() ? Find<MapManager>()->IncomeReconstructGain() : 0.0;
    // The cast on the first term makes the left-to-right sum run in double before Percent formats
    // it.
    Set(IncomeStat, Percent(double(p->buffBonusIncomeGlobal) + p->SkinIncomeBuff +
                            p->GetIncomeBonusFromMapFunding() + reconstruct + p->TreeIncomeBuff));
    // A plain total that includes the base capacity, hence no plus or percent sign.
    Set(CarryStat,
        std::to_string(p->baseCapacity + p->buffCapacityGlobal + p->SkinCapacityBuff + p->TreeCapacityBuff));
    Set(SpeedStat, Percent(double(p->buffSpeedGlobal) + p->SkinSpeedBuff + p->TreeSpeedBuff));
    Set(MagnetStat, Percent(p->TreeRangeBuff));
    Set(TipsStat, Percent(p->TreeTipsBuff));
    Set(BonusPrice, Percent(p->TreePriceBuff));
    Set(BonusBattery, Percent(p->cleanBotRechargeBooster));
}
