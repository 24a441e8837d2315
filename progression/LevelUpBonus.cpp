/*
 * Turns each level reached into a stored record and pays the records out one at a time. Remember
 * queues a map and level and writes the queue at once; Update waits until a map is up and the bar
 * has had its time, then asks the request board for the popup; Claim removes the front record,
 * saves, and credits the wallet. Amounts are not stored: GainFor works them out again from map and
 * level, so changing its formula also changes bonuses already waiting.
 */
#include "progression/LevelUpBonus.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <limits>
#include <sstream>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/store/PreferenceStore.h"
#include "foundation/GlobalStat.h"
#include "foundation/LoadedMap.h"
#include "foundation/SceneController.h"
#include "foundation/StoreKey.h"
#include "foundation/UiRequests.h"
#include "foundation/Wallet.h"
#include "services/AnalyticsManager.h"

namespace levelup_bonus {

constexpr float kAskEvery = 1.0f;    // seconds between requests while no popup shows it
constexpr float kHoldAtMost = 6.0f;  // the bar's fill never takes longer than this

// Clamping happens in double, before the cast, because converting an out-of-range double to int is
// undefined.
int Saturate(double v) {
    return static_cast<int>(std::clamp<double>(v, 0, std::numeric_limits<int>::max()));
}

int Twice(int v) {
    return Wallet::SaturatingAdd(v, v);
}

struct FeaturePoint {
    const std::array<int, 2>& at;
    const char* text;
};

}  // namespace levelup_bonus

using namespace levelup_bonus;

// Level 10 is a fifth: fifths is 2, giving 20 gems, 12 tokens and 4 percent, with money left at 0.
// Level 7 on map 1 gives 2 * 7 * 800 = 11200 money and 2 tokens.
LevelUpGain LevelUpBonus::GainFor(int map, int level) {
    LevelUpGain g;
    g.map = map;
    g.level = level;
    const int fifths = level / 5;
    g.fifth = level % 5 == 0;
    if (g.fifth) {
        g.gems = fifths * 10;
        g.tokens = (level / 2) * 2 + 2;
        g.incomePercent = 2 * fifths;
    } else {
        // Single precision, as the table was tuned, halves to the even neighbour.
        const float money = std::ldexp(1.0f, std::clamp(map, 0, 64)) * static_cast<float>(level) *
                            static_cast<float>(fifths * 400 + 400);
        g.money = Saturate(std::nearbyint(static_cast<double>(money)));
        g.tokens = fifths + 1;
    }
    return g;
}

std::vector<LevelUpFeature> LevelUpBonus::FeaturesAt(int map, int level) {
    const FeaturePoint table[] = {
        {GlobalStat::LevelUnlockDailyTask, "levelUp.dailyTasksOpen"},
        {GlobalStat::LevelUnlockLuckyWheel, "levelUp.luckyWheelOpen"},
        {GlobalStat::LevelUnlockMap, "levelUp.worldMapOpen"},
        {GlobalStat::LevelUnlockShop, "levelUp.shopOpen"},
        {GlobalStat::LevelUnlockSkin, "levelUp.skinsOpen"},
        {GlobalStat::LevelUnlockSkillTree, "levelUp.skillTreeOpen"},
        {GlobalStat::LevelUnlockSetting, "levelUp.settingsOpen"},
    };
    std::vector<LevelUpFeature> out;
    // The row index becomes the popup's icon index, so new rows belong at the end unless the icons
    // are reordered too.
    for (int i = 0; i < static_cast<int>(std::size(table)); ++i)
        if (table[i].at[0] == map && table[i].at[1] == level) out.push_back({i, table[i].text});
    return out;
}

void LevelUpBonus::Awake() {
    if (!context()->Get<LevelUpBonus>()) context()->Provide(this);
    Load();
}

void LevelUpBonus::OnDestroy() {
    context()->Withdraw(this);
}

void LevelUpBonus::Start() {
    // Bonuses left from the last run show once a map is up.
    Load();
}

// Reads records such as "0:3;1:5", oldest first, and drops items that don't parse. The list is
// cleared first because both Awake and Start call this; without that each record would appear
// twice.
void LevelUpBonus::Load() {
    pending_.clear();
    std::istringstream in(world()->store().GetString(StoreKey::LevelUpBonusPending));
    std::string item;
    while (std::getline(in, item, ';')) {
        Record r;
        char colon = 0;
        std::istringstream one(item);
        if (one >> r.map >> colon >> r.level && colon == ':' && r.map >= 0 && r.level > 0)
            pending_.push_back(r);
    }
}

void LevelUpBonus::Save() const {
    std::string text;
    for (const Record& r : pending_) {
        if (!text.empty()) text += ';';
        text += std::to_string(r.map) + ":" + std::to_string(r.level);
    }
    world()->store().SetString(StoreKey::LevelUpBonusPending, text);
}

void LevelUpBonus::Remember(int map, int level) {
    if (level <= 0 || map < 0) return;
    // Set before the duplicate check, so reporting a level already held still restarts the wait
    // for the bar.
    holdFor_ = kHoldAtMost;
    for (const Record& r : pending_)
        if (r.map == map && r.level == level) return;
    pending_.push_back({map, level});
    Save();
}

LevelUpGain LevelUpBonus::Current() const {
    if (pending_.empty()) return {};
    return GainFor(pending_.front().map, pending_.front().level);
}

bool LevelUpBonus::Claim(bool doubled) {
    if (pending_.empty()) return false;
    const LevelUpGain g = Current();
    // Forgotten before it is paid: a kill in between may lose it, never pay it twice.
    pending_.erase(pending_.begin());
    Save();
    Wallet* wallet = Find<Wallet>();
    if (!wallet) return true;
    // Money, gems and tokens are credited here; incomePercent is not paid by this method.
    if (g.money > 0) wallet->ChangeMoney(doubled ? Twice(g.money) : g.money, true);
    if (g.gems > 0) wallet->ChangeGem(doubled ? Twice(g.gems) : g.gems, true);
    if (g.tokens > 0) wallet->ChangeToken(doubled ? Twice(g.tokens) : g.tokens, true);
    if (doubled) {
        rewardedAdWatched.Emit(RewardAdFeature::Level_Up_Bonus);
        if (auto* analytics = Find<AnalyticsManager>())
            analytics->LogRewardAds(RewardAdFeature::Level_Up_Bonus);
    }
    return true;
}

void LevelUpBonus::Update() {
    // Unscaled time keeps both waits running while the game's time is slowed or stopped.
    const float dt = world()->time().unscaledDeltaTime;
    holdFor_ = std::max(0.0f, holdFor_ - dt);
    askIn_ = std::max(0.0f, askIn_ - dt);
    if (pending_.empty() || showing_ || holdFor_ > 0 || askIn_ > 0) return;
    // Shown over a map: not behind the loading screen, not between two maps.
    if (!context()->Get<LoadedMap>()) return;
    if (const SceneController* scenes = Find<SceneController>();
        scenes && (scenes->loading || (scenes->loadingScreen && scenes->loadingScreen->activeSelf())))
        return;
    UiRequests* requests = Find<UiRequests>();
    if (!requests || !requests->IsAnswered(PopupId::LevelUpBonus)) return;
    // The returns above leave askIn_ at zero, so a blocked request is tried again next frame; only
    // a request really made starts the one-second pause.
    askIn_ = kAskEvery;
    requests->OpenPopup({PopupId::LevelUpBonus, this, pending_.front().level});
}
