#pragma once
// Reconstruction levels per map: what each level needs, the funding cap it
// allows, its income bonus and its rewards.
#include <array>
#include <vector>

#include "data/GeneralReward.h"
#include "engine/core/Fields.h"

struct ReconstructionGainConfig {
    int levelRequire = 0;   // funding level the map needs to reach this level
    int levelMaxCanUp = 0;  // funding level cap once at this level
    float bonusIncome = 0;  // percent
    GeneralReward rewardGem{RewardType::Gem, 0};
    GeneralReward rewardTalentToken{RewardType::TokenTalent, 0};
    GeneralReward rewardMoney{RewardType::Money, 0};

    void Fields(engine::FieldVisitor& v) {
        v.Required("levelRequire", levelRequire).AtLeast(0);
        v.Required("levelMaxCanUp", levelMaxCanUp).AtLeast(0);
        v("bonusIncome", bonusIncome).AtLeast(0.0f);
        v("rewardGem", rewardGem);
        v("rewardTalentToken", rewardTalentToken);
        v("rewardMoney", rewardMoney);
    }
};

struct ReconstructionGainMapConfig {
    std::vector<ReconstructionGainConfig> data;  // one per reconstruction level
    int levelRequire = 0;
    int levelMaxCanUp = 0;  // funding level cap before the first reconstruction

    void Fields(engine::FieldVisitor& v) {
        v.Required("data", data);
        v("levelRequire", levelRequire).AtLeast(0);
        v.Required("levelMaxCanUp", levelMaxCanUp).AtLeast(0);
    }
};

class ReconstructionGainData {
  public:
    std::vector<ReconstructionGainMapConfig> data;      // one per map
    std::array<int, 2> requireUnlockReconstruct{0, 0};  // (map, funding level)

    void Fields(engine::FieldVisitor& v) {
        v.Required("data", data);
        v("requireUnlockReconstruct", requireUnlockReconstruct);
    }
};
