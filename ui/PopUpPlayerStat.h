#pragma once
// The player's stat summary: every bonus summed from skins, the skill tree,
// the map's funding and reconstruction.
#include <string>

#include "ui/BLBasePopUp.h"

namespace engine {
class Text;
}

class PopUpPlayerStat : public BLBasePopUp {
    SS_COMPONENT(PopUpPlayerStat)
  public:
    engine::Text* BonusPrice = nullptr;
    engine::Text* CarryStat = nullptr;
    engine::Text* SpeedStat = nullptr;
    engine::Text* MagnetStat = nullptr;
    engine::Text* TipsStat = nullptr;
    engine::Text* BonusBattery = nullptr;
    engine::Text* IncomeStat = nullptr;

    void Fields(engine::FieldVisitor& v) override;
    void Show() override;

    // "+" + the value's shortest text + "%": 12.5 -> "+12.5%", 10 -> "+10%".
    static std::string Percent(double value);
};
