#pragma once
// Prices and values of the staff upgrade tracks, one record per track: the
// price in gems and in money to go from level i to i + 1, and the track's
// value at level i + 1. A data asset (assets/data/BotBuffConfig.json).
#include <string>
#include <utility>
#include <vector>

#include "data/GameEnums.h"
#include "engine/core/Fields.h"

struct DataBuff {
    BotBuffType typeBuff = BotBuffType::BuffNumber;
    std::vector<int> priceInGem;
    std::vector<int> priceInMoney;
    std::vector<float> bonusAmount;

    void Fields(engine::FieldVisitor& v) {
        v.Required("typeBuff", typeBuff);
        v.Required("priceInGem", priceInGem).AtLeast(0);
        v.Required("priceInMoney", priceInMoney).AtLeast(0);
        v.Required("bonusAmount", bonusAmount);
    }
};

class BotBuffConfig {
  public:
    static constexpr const char* kDefaultAsset = "BotBuffConfig";

    std::vector<DataBuff> botBuffData;

    void Fields(engine::FieldVisitor& v) { v.Required("botBuffData", botBuffData); }

    // The track's value at `level`: 0 at level 0; levels past the list keep the last value;
    // 0 when no record has that type.
    float GetBonusAmount(BotBuffType type, int level) const;
    // (gem, money) to buy the level after `level`; (0, 0) at the last level; (-1, -1) for an unknown track.
    std::pair<int, int> GetPrice(BotBuffType type, int level) const;

    // Reads the data asset `name` under `assetRoot`. A missing file, a bad field, or a
    // track whose price lists differ in length fails with the file and field in `error`,
    // leaving the config as it was.
    bool Load(const std::string& assetRoot, const std::string& name, std::string& error);
    // The same checks on an already read config.
    static bool Validate(const BotBuffConfig& config, const std::string& file, std::string& error);

  private:
    const DataBuff* Find(BotBuffType type) const;
};
