/*
 * Keeps the loaded map's funding points and level, and shows them on the HUD.
 * IncreaseFundingAmount adds and stores points and lets RaiseLevel take the level's cost; only
 * then do the flying points, BarAnimation and its end callbacks show what is already saved. The
 * table holds the cost of each level, and a level equal to its size means the map is finished,
 * though a reconstruction cap can stop progress earlier. The table must be in place before
 * LoadStored, which holds the stored level to it. Callbacks that run later check the map's alive
 * flag before touching anything.
 */
#include "progression/FundingProgress.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/store/PreferenceStore.h"
#include "foundation/GlobalStat.h"
#include "foundation/MapManager.h"
#include "foundation/StoreKey.h"
#include "foundation/UiRequests.h"
#include "foundation/Wallet.h"
#include "player/CameraFollow.h"
#include "progression/FundingDisplay.h"
#include "progression/FundingTable.h"
#include "progression/LevelUpBonus.h"
#include "progression/MapController.h"
#include "services/GameTuning.h"
#include "venues/TimedSpawn.h"

namespace {

void ShowCameraTour(const engine::Component& from) {
    if (auto* camera = from.Find<CameraFollow>()) camera->Show(true);
}

}  // namespace

// ---- start-up

void FundingProgress::LoadStored() {
    // Held to the table (the level just past its last row is a finished map)
    // and written back, so every reader of the key sees the same level.
    const std::string amountKey = StoreKey::CurrentFundingAmount(map_.currentMap);
    const std::string levelKey = StoreKey::CurrentFundingLevelMap(map_.currentMap);
    const int storedAmount = map_.Store().GetInt(amountKey, 0);
    const int storedLevel = map_.Store().GetInt(levelKey, 0);
    // With 20 rows the level is held to 0 to 20, where 20 is the finished map. An empty table
    // gives no upper limit, so a stored level of 0 or more is kept.
    const int maxLevel =
        fundingRequired.empty() ? std::max(0, storedLevel) : static_cast<int>(fundingRequired.size());
    currentFundingAmount = std::max(0, storedAmount);
    currentFundingLevel = std::clamp(storedLevel, 0, maxLevel);
    if (currentFundingAmount != storedAmount || currentFundingLevel != storedLevel) {
        engine::Log::Warning("\"", levelKey, "\" ", storedLevel, " and \"", amountKey, "\" ", storedAmount,
                             " are outside the funding table; held to level ", currentFundingLevel, " and ",
                             currentFundingAmount, " points");
        map_.Store().SetInt(levelKey, currentFundingLevel);
        map_.Store().SetInt(amountKey, currentFundingAmount);
    }
    ShowLevelText();
    if (FundingDisplay* display = Display())
        display->SetBar(currentFundingAmount, RequiredFor(currentFundingLevel));
    // Comes after SetBar, which would otherwise replace the full bar with the plain amount.
    if (AtReconstructionCap()) SetBarMax();
}

// ---- the funding table

bool FundingProgress::LoadFundingTable(std::string_view text, const std::string& sourceName) {
    const FundingTableResult table = ParseFundingTable(text);
    for (const FundingTableProblem& p : table.problems)
        engine::Log::Error(sourceName, ":", p.line, ": ", p.message, " (funding table row skipped)");
    // The rows that parsed are used even when the result is false, and the old table is replaced
    // in either case.
    fundingRequired = table.required;
    return table.ok();
}

void FundingProgress::LoadTableAsset() {
    const engine::World* world = map_.gameObject()->world();
    const std::string root = world ? world->options().assetRoot : std::string("assets");
    const std::string path = root + "/data/" + kFundingTableAsset + ".csv";
    // Binary mode hands the file's bytes to the parser without translating line ends.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        // Scene data (or a test) may have filled the table already; a map with nothing to build needs none.
        const bool needsTable = !map_.GroupLocationUpgrade.empty() || !map_.fundingRevealGroup.empty();
        if (fundingRequired.empty() && needsTable)
            engine::Log::Warning(path, ": funding table not found; this map's funding level cannot rise");
        return;
    }
    std::ostringstream text;
    text << in.rdbuf();
    LoadFundingTable(text.str(), path);
}

// Holds any level to the table. With costs 10, 20 and 30, level -1 gives 10, level 1 gives 20, and
// level 3 or above gives 30; an empty table gives 0.
int FundingProgress::RequiredFor(int level) const {
    if (fundingRequired.empty()) return 0;
    if (level < 0) level = 0;
    if (level >= static_cast<int>(fundingRequired.size())) return fundingRequired.back();
    return fundingRequired[static_cast<size_t>(level)];
}

bool FundingProgress::PastTable() const {
    // An empty table counts as passed even at level 0, so code that runs after this test can rely
    // on a row for the current level.
    return currentFundingLevel >= static_cast<int>(fundingRequired.size());
}

bool FundingProgress::AtReconstructionCap() const {
    const MapManager* maps = map_.Find<MapManager>();
    // Without a map manager there is no cap, and its check can lift the cap for this map.
    if (!maps || maps->CheckMaxReconstructGainLevel(map_.currentMap)) return false;
    return currentFundingLevel >= maps->GetReconstructGainLevelMax(map_.currentMap);
}

// ---- points

void FundingProgress::IncreaseFundingAmount(int amount, engine::Transform* placeSpawn, bool anim) {
    if (AtReconstructionCap()) {
        // No points until the map is reconstructed; the offer still moves on.
        map_.StartSequence(UpgradeNoVariantLater());
        return;
    }
    // Taken before the amount changes, because BarAnimation starts its fill from here.
    prevAmount = currentFundingAmount;
    // On a finished map the amount is set to the last row's cost in memory only. Nothing is stored
    // and no points fly, but the next offer is still asked for, whatever anim says.
    if (PastTable()) {
        currentFundingAmount = fundingRequired.empty() ? 0 : fundingRequired.back();
        SetBarMax();
        ShowLevelText();
        map_.offers.GetNextUpgrade(false);
        ShowCameraTour(map_);
        return;
    }
    // A negative amount counts as 0, so this call can't take points away.
    currentFundingAmount = Wallet::SaturatingAdd(currentFundingAmount, std::max(0, amount));
    map_.Store().SetInt(StoreKey::CurrentFundingAmount(map_.currentMap), currentFundingAmount);
    // One call raises at most one level. With 15 points, a cost of 20 and 10 more coming in, 25
    // passes the cost and RaiseLevel leaves 5.
    const bool raised = currentFundingAmount >= RequiredFor(currentFundingLevel);
    LevelUp = raised;
    if (raised) RaiseLevel();
    // Without the animation the points are saved, but the bar isn't played and no next offer is
    // asked for.
    if (!anim) return;
    FundingProgress* self = this;
    // The flag is tested before self is used, as the map may be gone when the points land. The
    // result of this call is captured by value, since a later call can overwrite LevelUp in the
    // meantime.
    engine::Action landed = [self, alive = map_.Alive(), raised] {
        if (!*alive) return;
        self->map_.StartSequence(self->BarAnimation(raised, self->PastTable()));
        self->map_.offers.GetNextUpgrade(raised);
    };
    FundingDisplay* display = Display();
    // With nothing to show the flight, the points land at once, so the sequence and the next offer
    // still follow.
    if (!display) {
        landed();
        return;
    }
    const engine::Vector3 from = placeSpawn ? placeSpawn->position() : engine::Vector3{};
    // The start point is a local, so the display has to read it during the call and not keep the
    // pointer.
    display->FlyPoints(fundingIconSprite, amount, placeSpawn ? &from : nullptr, std::move(landed));
}

void FundingProgress::RaiseLevel() {
    // The level goes up first, so the cost just paid is the one at index currentFundingLevel - 1.
    ++currentFundingLevel;
    if (currentFundingLevel >= GameTuning::Of(map_.context()).FundingToUnlockUpgradeFree)
        map_.Store().SetBool(StoreKey::CanUpgradeFree, true);
    // Past the last row the amount shows that row's full cost; otherwise the surplus carries over
    // to the new level.
    if (PastTable())
        currentFundingAmount = fundingRequired.empty() ? 0 : fundingRequired.back();
    else
        currentFundingAmount -= fundingRequired[static_cast<size_t>(currentFundingLevel - 1)];
    // Has to follow the change of level, because the funding pass reads the level from memory to
    // decide which rows are open.
    map_.notices.CheckNotice();
    map_.Store().SetInt(StoreKey::CurrentFundingAmount(map_.currentMap), currentFundingAmount);
    map_.Store().SetInt(StoreKey::CurrentFundingLevelMap(map_.currentMap), currentFundingLevel);
    if (map_.Find<MapManager>()) map_.Find<MapManager>()->HandleUpFundingLevelMap(map_.currentMap);
    // Remembered now, while the popup waits until the bar has filled in OnLevelUpFillEnded.
    if (LevelUpBonus* bonus = map_.Find<LevelUpBonus>())
        bonus->Remember(map_.currentMap, currentFundingLevel);
    if (FundingDisplay* display = Display()) display->LevelRaised(currentFundingLevel);
    CheckTimedSpawnsUnlock(*map_.context());  // the timed bonuses open at a funding level
}

engine::Sequence FundingProgress::UpgradeNoVariantLater() {
    co_await engine::WaitSeconds(0.5f);
    map_.offers.UpgradeNoVariant();
}

// Saves points ahead of their being added in memory. Only the store is written: with 15 points, a
// cost of 20 and 10 to come, it holds the next level and 5 points while the fields still say 15.
// IncreaseFundingAmount can therefore still start from the old values and animate the gain.
void FundingProgress::PreSaveFunding() {
    if (AtReconstructionCap() || PastTable()) return;
    int amount = Wallet::SaturatingAdd(currentFundingAmount, freeVariantFundingLevel);
    const int required = RequiredFor(currentFundingLevel);
    if (amount >= required) {
        amount -= required;
        // Its bonus is kept with it, so a kill before the level-up is shown still pays it.
        if (LevelUpBonus* bonus = map_.Find<LevelUpBonus>())
            bonus->Remember(map_.currentMap, currentFundingLevel + 1);
        map_.Store().SetInt(StoreKey::CurrentFundingLevelMap(map_.currentMap), currentFundingLevel + 1);
    }
    map_.Store().SetInt(StoreKey::CurrentFundingAmount(map_.currentMap), amount);
}

engine::Sequence FundingProgress::BarAnimation(bool levelUp, bool pastTable) {
    co_await engine::WaitSeconds(0.25f);
    if (pastTable) co_await engine::NextFrame();
    // Looked up after the waits, so the display used is the one present when the fill starts.
    FundingDisplay* display = Display();
    if (levelUp) {
        // RaiseLevel has already moved the level on, so the bar fills to the cost of the level
        // just left. For a gain from 15 past a cost of 20, it runs from 15 to 20 here and the rest
        // is shown by OnLevelUpFillEnded.
        const int full = RequiredFor(currentFundingLevel - 1);
        if (display)
            display->FillBar(prevAmount, full, full, 0.5f, Guarded(&FundingProgress::OnLevelUpFillEnded));
        else
            OnLevelUpFillEnded();
    } else {
        if (display)
            display->FillBar(prevAmount, currentFundingAmount, RequiredFor(currentFundingLevel), 0.5f,
                             Guarded(&FundingProgress::OnPlainFillEnded));
        else
            OnPlainFillEnded();
    }
}

void FundingProgress::OnLevelUpFillEnded() {
    if (LevelUpBonus* bonus = map_.Find<LevelUpBonus>())
        bonus->ShowNow();  // it opens the popup for the oldest bonus not yet claimed
    else if (UiRequests* requests = map_.Find<UiRequests>())
        requests->OpenPopup({PopupId::LevelUpBonus, &map_, currentFundingLevel});
    // At the cap the bar stays full, as no further points count until the map is reconstructed.
    if (AtReconstructionCap()) {
        SetBarMax();
        return;
    }
    ShowLevelText();
    FundingDisplay* display = Display();
    if (!display) return;
    // The second half of the level-up: the bar starts again from 0 and runs to the carried points,
    // 5 in the example of 15 plus 10 against a cost of 20. With none carried it is simply set
    // empty.
    if (currentFundingAmount > 0)
        display->FillBar(0, currentFundingAmount, RequiredFor(currentFundingLevel), 0.25f, engine::Action{});
    else
        display->SetBar(0, RequiredFor(currentFundingLevel));
}

void FundingProgress::OnPlainFillEnded() {
    // The camera tour starts here only when no level was gained; after a level-up the bonus popup
    // takes its place.
    ShowCameraTour(map_);
    if (AtReconstructionCap()) SetBarMax();
}

// ---- the level and bar on the HUD

void FundingProgress::ReloadLevelText() {
    ShowLevelText();
}

void FundingProgress::ShowLevelText() {
    if (FundingDisplay* display = Display()) display->ShowLevel(currentFundingLevel);
}

void FundingProgress::SetBarMax() {
    if (FundingDisplay* display = Display()) display->SetBarMax();
    ShowLevelText();
}

FundingDisplay* FundingProgress::Display() const {
    return map_.Find<FundingDisplay>();
}

// Wraps a member function for a display that may call back after the map has gone. The alive flag
// is held by the action itself, so it can be tested without touching this object.
engine::Action FundingProgress::Guarded(void (FundingProgress::*fn)()) {
    FundingProgress* self = this;
    return [self, alive = map_.Alive(), fn] {
        if (*alive) (self->*fn)();
    };
}
