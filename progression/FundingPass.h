#pragma once
// The loaded map's funding pass: three tracks of rewards (free, manager, CEO),
// one row per funding level, claimable once the map reaches the row's level, and
// the specials above them (the map's pass skin, worn when claimed, and the
// manager and second CEO rewards), claimable at once. Each claim is stored
// under its own key the moment it is paid, so nothing is claimed twice.
#include "data/GeneralReward.h"

class MapController;

enum class PassTrack : int { Free = 0, Manager = 1, CEO = 2 };

class FundingPass {
  public:
    explicit FundingPass(MapController& map) : map_(map) {}

    int Rows() const;  // the level rows
    int Level() const;
    const GeneralReward* Reward(PassTrack track, int row) const;
    bool Unlocked(int row) const { return row >= 0 && Level() >= row + 1; }
    bool Claimed(PassTrack track, int row) const;
    bool Claimable(PassTrack track, int row) const;
    // Pays a level cell and stores it; false when it is locked, claimed or has no reward.
    bool ClaimLevel(PassTrack track, int row);

    bool ManagerSpecialClaimed() const;
    bool ClaimManagerSpecial();
    // Both CEO specials go together: the pass skin (worn) and the second reward.
    bool CEOSpecialClaimed() const;
    bool ClaimCEOSpecial();

    // The first level row with something left to claim, or the level's row when all are claimed.
    int FirstUnclaimedRow() const;
    bool AnythingClaimable() const;

  private:
    // The one place a pass reward reaches the wallet or the skins.
    void Grant(const GeneralReward& reward);
    void GrantSkin(int id);
    void Refresh();
    MapController& map_;
};
