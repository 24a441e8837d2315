#pragma once
// The reward record of every feature (map unlocks, reconstruction, wheel, pass,
// packs); Wallet::AddReward grants it.
#include <string>

#include "data/GameEnums.h"
#include "engine/core/Fields.h"

class GeneralReward {
  public:
    RewardType type = RewardType::Money;
    int count = 0;
    int quality = 0;
    int idSkin = 0;  // the skin or vehicle id for those types

    GeneralReward() = default;
    GeneralReward(RewardType t, int c, int q = 0, int skin = 0)
        : type(t), count(c), quality(q), idSkin(skin) {}
    GeneralReward(const GeneralReward&) = default;
    GeneralReward& operator=(const GeneralReward&) = default;

    // `count` as the short number text.
    std::string GetStringCount() const;

    void Fields(engine::FieldVisitor& v) {
        v.Required("type", type);
        v("count", count);
        v("quality", quality);
        v("idSkin", idSkin);
    }
};
