/*
 * Answers what can be claimed on the loaded map's funding pass and pays it out. It keeps no state
 * of its own: the rewards, level and map number are read from the map controller on each call, and
 * claims are flags in the map's store. Every claim method tests its flag, sets it, pays and then
 * refreshes the notices; that order is what stops a repeated call from paying again.
 */
#include "progression/FundingPass.h"

#include <algorithm>

#include "engine/store/PreferenceStore.h"
#include "foundation/StoreKey.h"
#include "foundation/Wallet.h"
#include "player/PlayerSkinManager.h"
#include "progression/MapController.h"

namespace funding_pass {

// Returns a reference into the data passed in, so it is good only as long as that data is. CEO
// shares the final return, which also gives a value outside the enum a list.
const std::vector<GeneralReward>& Track(const BpData& data, PassTrack track) {
    switch (track) {
        case PassTrack::Free:
            return data.FreeReward;
        case PassTrack::Manager:
            return data.ManagerReward;
        case PassTrack::CEO:
            break;
    }
    return data.CEOReward;
}

// Has to tell the tracks apart just as Track does, or a claim on one track would mark a cell of
// another.
std::string Key(PassTrack track, int map, int row) {
    switch (track) {
        case PassTrack::Free:
            return StoreKey::ClaimPassFree(map, row);
        case PassTrack::Manager:
            return StoreKey::ClaimPassManager(map, row);
        case PassTrack::CEO:
            break;
    }
    return StoreKey::ClaimPassCEO(map, row);
}

constexpr PassTrack kTracks[] = {PassTrack::Free, PassTrack::Manager, PassTrack::CEO};

}  // namespace funding_pass

int FundingPass::Rows() const {
    // The free track sets the number of rows; where another track is shorter, Reward returns null
    // for the rows it lacks.
    return static_cast<int>(map_.fundingData.FreeReward.size());
}

int FundingPass::Level() const {
    return map_.funding.currentFundingLevel;
}

const GeneralReward* FundingPass::Reward(PassTrack track, int row) const {
    const std::vector<GeneralReward>& list = funding_pass::Track(map_.fundingData, track);
    return row >= 0 && static_cast<size_t>(row) < list.size() ? &list[static_cast<size_t>(row)] : nullptr;
}

bool FundingPass::Claimed(PassTrack track, int row) const {
    return map_.Store().GetBool(funding_pass::Key(track, map_.currentMap, row));
}

bool FundingPass::Claimable(PassTrack track, int row) const {
    // Row 0 opens at level 1 and row 4 at level 5. A cell without a reward is never claimable, so
    // ClaimLevel can dereference Reward.
    return Unlocked(row) && Reward(track, row) && !Claimed(track, row);
}

bool FundingPass::ClaimLevel(PassTrack track, int row) {
    if (!Claimable(track, row)) return false;
    // A copy, so the reward stays the same whatever the payment sets off in the map's data.
    const GeneralReward reward = *Reward(track, row);
    // Stored first: a kill between the two can lose the reward but never pay it twice.
    map_.Store().SetBool(funding_pass::Key(track, map_.currentMap, row), true);
    Grant(reward);
    Refresh();
    return true;
}

bool FundingPass::ManagerSpecialClaimed() const {
    return map_.Store().GetBool(StoreKey::ClaimPassManagerSpecial(map_.currentMap));
}

bool FundingPass::ClaimManagerSpecial() {
    if (ManagerSpecialClaimed()) return false;
    map_.Store().SetBool(StoreKey::ClaimPassManagerSpecial(map_.currentMap), true);
    Grant(map_.fundingData.ManagerSpecial);
    Refresh();
    return true;
}

bool FundingPass::CEOSpecialClaimed() const {
    const int m = map_.currentMap;
    // Both flags must be set. If only the first was stored, the pair still counts as unclaimed.
    return map_.Store().GetBool(StoreKey::ClaimCEOSpecial(m, 0)) &&
           map_.Store().GetBool(StoreKey::ClaimCEOSpecial(m, 1));
}

bool FundingPass::ClaimCEOSpecial() {
    if (CEOSpecialClaimed()) return false;
    const BpData& data = map_.fundingData;
    map_.Store().SetBool(StoreKey::ClaimCEOSpecial(map_.currentMap, 0), true);
    map_.Store().SetBool(StoreKey::ClaimCEOSpecial(map_.currentMap, 1), true);
    GrantSkin(data.idOfSkin);
    const auto type = static_cast<RewardType>(data.removeAdsSubstitute);
    const int amount = data.idOrQuantityOfRemoveAdsSubstitute;
    // For a skin or vehicle the number in the data is an id, otherwise a quantity. So 12 becomes
    // one item with id 12 in the first case, and an amount of 12 with id 0 in the second.
    const bool cosmetic = type == RewardType::Skin || type == RewardType::Vehicle;
    Grant(GeneralReward(type, cosmetic ? 1 : amount, 0, cosmetic ? amount : 0));
    Refresh();
    return true;
}

int FundingPass::FirstUnclaimedRow() const {
    // At level 3 of 10 rows this searches rows 0 to 2; at level 0 it is -1 and the loop doesn't
    // run.
    const int last = std::min(Level(), Rows()) - 1;
    for (int row = 0; row <= last; ++row)
        for (PassTrack track : funding_pass::kTracks)
            if (Reward(track, row) && !Claimed(track, row)) return row;
    // With all claimed at level 3 this gives row 3, the next to open; level 12 of 10 rows gives
    // row 9. The inner max keeps the upper bound from dropping below 0 when there are no rows.
    return std::clamp(Level(), 0, std::max(0, Rows() - 1));
}

bool FundingPass::AnythingClaimable() const {
    // The specials have no level condition, so one unclaimed special is enough.
    if (!ManagerSpecialClaimed() || !CEOSpecialClaimed()) return true;
    for (int row = 0; row < Rows(); ++row)
        for (PassTrack track : funding_pass::kTracks)
            if (Claimable(track, row)) return true;
    return false;
}

// Skins and vehicles too: the wallet hands them to the skin manager, which counts
// their bonus once.
void FundingPass::Grant(const GeneralReward& reward) {
    if (Wallet* wallet = map_.Find<Wallet>()) wallet->AddReward(reward);
}

void FundingPass::GrantSkin(int id) {
    // The skin manager is called directly because the skin must also be put on, not just unlocked.
    // Without one, the skin goes to the wallet as an ordinary reward.
    if (PlayerSkinManager* skins = map_.Find<PlayerSkinManager>()) {
        skins->UnlockSkin(id, true);
        skins->ChangeSkin(id, true);
        return;
    }
    Grant(GeneralReward(RewardType::Skin, 1, 0, id));
}

void FundingPass::Refresh() {
    map_.notices.CheckNotice();
}
