#pragma once
// The bonus a funding level-up pays: money and tokens, and on every fifth level
// gems, more tokens and a lasting income rise. Each level-up is kept in the
// store as a pending record from the moment it is known until it is claimed,
// so a kill, Back, a map load or a second level-up can neither lose a bonus nor
// pay one twice. The records are shown one at a time, oldest first, by the
// popup the request board opens (PopupId::LevelUpBonus).
#include <string>
#include <vector>

#include "data/GameEnums.h"
#include "engine/core/Component.h"
#include "engine/core/Signal.h"

// What one level-up pays (already for the map it happened on).
struct LevelUpGain {
    int map = 0;
    int level = 0;
    bool fifth = false;  // gems and the income row instead of money
    int money = 0;
    int gems = 0;
    int tokens = 0;
    int incomePercent = 0;  // the income bonus this level brings the map to (fifth levels)
};

// A feature a level opens, as the popup announces it.
struct LevelUpFeature {
    int icon = 0;           // index into the popup's feature icons
    const char* text = "";  // the announcement's key in the string table
};

class LevelUpBonus : public engine::Component {
    SS_COMPONENT(LevelUpBonus)
  public:
    // Raised when a bonus was doubled by a watched advert.
    engine::Signal<RewardAdFeature> rewardedAdWatched;

    static LevelUpGain GainFor(int map, int level);
    // The features whose unlock point is (map, level), in the announcement order.
    static std::vector<LevelUpFeature> FeaturesAt(int map, int level);

    // A level was reached (or pre-saved as reached): kept until claimed. A record
    // already held is not added again, so the pre-save and the level-up itself make one.
    // Its popup waits while the funding bar fills (ShowNow ends the wait, or a few seconds).
    void Remember(int map, int level);
    void ShowNow() { holdFor_ = 0; }
    bool HasPending() const { return !pending_.empty(); }
    int PendingCount() const { return static_cast<int>(pending_.size()); }
    // The oldest unclaimed bonus; only meaningful while HasPending().
    LevelUpGain Current() const;
    // Pays the oldest bonus (twice over when doubled) and forgets it. False when none is pending.
    bool Claim(bool doubled);

    // The popup tells when it shows and hides a bonus, so the next one is asked for only after.
    void PopupShown() { showing_ = true; }
    void PopupHidden() { showing_ = false; }

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    struct Record {
        int map = 0;
        int level = 0;
    };
    void Load();
    void Save() const;
    std::vector<Record> pending_;
    bool showing_ = false;
    float askIn_ = 0;    // until the popup is asked for again
    float holdFor_ = 0;  // the funding bar is still filling for a level just reached
};
