#pragma once
// The prize wheel: up to twelve weighted slots, one free spin and two advert
// spins a day (gem spins always), money prizes growing with the maps unlocked,
// and skins or vehicles only the wheel gives in place of the last slots. Every
// change is stored at once; a drawn prize is stored before the spin runs and
// is paid at the next start if the game ends before the spin does. The spin's
// motion is the popup's (ui/PopupLuckyWheel); the draw and the payout are here.
#include <string>
#include <vector>

#include "data/GameEnums.h"
#include "data/GeneralReward.h"
#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Signal.h"

// One slot: its prize and its weight in the draw.
struct LuckyWheelReward {
    GeneralReward rewards;
    float randomRate = 0;
    void Fields(engine::FieldVisitor& v) {
        v("rewards", rewards);
        v("randomRate", randomRate);
    }
};

// The default slots, in wheel order.
struct LuckyWheelData {
    std::vector<LuckyWheelReward> luckySpinData;
    void Fields(engine::FieldVisitor& v) { v("luckySpinData", luckySpinData); }
};

class LuckyWheelController : public engine::Component {
    SS_COMPONENT(LuckyWheelController)
  public:
    static constexpr int kMaxSlots = 12;
    static constexpr int kFreePerDay = 1;
    static constexpr int kAdvertsPerDay = 2;

    LuckyWheelData luckyWheelData;
    int countFree = kFreePerDay;
    int countWatchAds = kAdvertsPerDay;
    int GemSpin = 40;
    engine::DateTime ETime;  // when the day's wheel ends (midnight)
    int countSkinReplace = 0;
    std::vector<LuckyWheelReward> listRewardCanClaim;  // the wheel's slots now
    std::vector<GeneralReward> listSkinCanReward;      // skins and vehicles still to be won here
    int64_t timeRemaining = 0;                         // seconds until ETime

    // The slots or the spins left changed: a popup showing them redraws.
    engine::Signal<> wheelChanged;
    // A spin was paid by a watched advert.
    engine::Signal<RewardAdFeature> rewardedAdWatched;

    void Fields(engine::FieldVisitor& v) override;

    void NewData();
    void NewRewardData();
    void LoadRewardDefault();
    void LoadRewardSave();
    void LoadNewRewardSkin(int indexClaimed);
    void SaveData() const;
    int CalculateMoney(int baseMoney) const;

    // Paying for one spin: true when it was paid (then DrawStop).
    bool PayFree();
    bool PayGem();
    // After a watched advert: takes one of the day's advert spins (false when none is left).
    bool TakeAdvertSpin();
    // Draws the slot the spin stops on, by weight, and stores its prize as owed; -1 without slots.
    int DrawStop();
    bool HasDrawn() const { return drawnSlot_ >= 0; }
    int drawnSlot() const { return drawnSlot_; }
    // Pays the drawn prize (and refills a won skin's slot); false when nothing was drawn.
    bool ClaimDrawn(GeneralReward* granted = nullptr);

    // The text a slot is stored as, and back; false for a text that is not five numbers.
    static std::string SlotText(const LuckyWheelReward& slot);
    static bool ParseSlot(const std::string& text, LuckyWheelReward& slot);

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void Load();
    // The one place a prize reaches the wallet or the skins.
    void GrantPrize(const GeneralReward& prize);
    bool Owned(const GeneralReward& prize) const;
    void SavePending() const;
    void SettlePending();
    void ShowNotice();
    int drawnSlot_ = -1;
    GeneralReward drawnPrize_;
};
