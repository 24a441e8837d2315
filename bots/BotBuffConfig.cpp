/*
 * Answers what an upgrade level is worth and what the next one costs, from records found by
 * scanning for the track type. Bonus lists are read one entry behind the level, price lists at the
 * level itself. Loading fills a separate config and moves it over the live one only after the
 * checks pass.
 */
#include "bots/BotBuffConfig.h"

#include <algorithm>

#include "data/DataLoader.h"

// The first record of a type wins. The pointer leads into botBuffData, so it must not be kept
// across a Load.
const DataBuff* BotBuffConfig::Find(BotBuffType type) const {
    for (const DataBuff& d : botBuffData)
        if (d.typeBuff == type) return &d;
    return nullptr;
}

float BotBuffConfig::GetBonusAmount(BotBuffType type, int level) const {
    if (level <= 0) return 0;
    const DataBuff* d = Find(type);
    if (!d || d->bonusAmount.empty()) return 0;
    // With three values, level 1 reads index 0, and level 5 is cut to 3 and reads index 2. The
    // empty test above keeps the subtraction from wrapping.
    const size_t i = std::min(static_cast<size_t>(level), d->bonusAmount.size()) - 1;
    return d->bonusAmount[i];
}

std::pair<int, int> BotBuffConfig::GetPrice(BotBuffType type, int level) const {
    const DataBuff* d = Find(type);
    if (!d) return {-1, -1};
    // With three prices, levels 0 to 2 have a price and level 3 gives (0, 0).
    if (level < 0 || static_cast<size_t>(level) >= d->priceInGem.size()) return {0, 0};
    const size_t i = static_cast<size_t>(level);
    // Validate keeps the lists equally long; a shorter money list reads as free.
    return {d->priceInGem[i], i < d->priceInMoney.size() ? d->priceInMoney[i] : 0};
}

bool BotBuffConfig::Validate(const BotBuffConfig& config, const std::string& file, std::string& error) {
    for (size_t i = 0; i < config.botBuffData.size(); ++i) {
        const DataBuff& d = config.botBuffData[i];
        const std::string where = file + ": botBuffData[" + std::to_string(i) + "]";
        if (d.priceInGem.size() != d.priceInMoney.size()) {
            error = where + ".priceInMoney: expected as many prices as priceInGem (" +
                    std::to_string(d.priceInGem.size()) + ")";
            return false;
        }
        // A price of 0 means "last level reached", so a level on sale must cost something.
        for (size_t k = 0; k < d.priceInGem.size(); ++k) {
            // Using k for both lists relies on the length test above.
            if (d.priceInGem[k] <= 0 || d.priceInMoney[k] <= 0) {
                error = where + ".price[" + std::to_string(k) + "]: prices must be above 0";
                return false;
            }
        }
    }
    return true;
}

bool BotBuffConfig::Load(const std::string& assetRoot, const std::string& name, std::string& error) {
    const std::string path = data::DataAssetPath(assetRoot, name);
    BotBuffConfig read;
    if (!data::LoadNamedDataAsset(assetRoot, name, read, error)) return false;
    if (!Validate(read, path, error)) return false;
    *this = std::move(read);
    return true;
}
