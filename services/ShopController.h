#pragma once
// The shop's rules: money packs bought with gems, and the daily offers: three
// slots claimed up to three times a day each (the money slot's first claim
// free, every other one paid by watching a rewarded advert), reset together
// once a day at a stored time ("DailyOfferReset", claims in "ClaimedOffer" +
// slot). The popup (ui/) draws what this holds and presses what it offers;
// the notice dot shows while the free claim waits.
#include <string>
#include <vector>

#include "data/GeneralReward.h"
#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Signal.h"
#include "foundation/RewardedAdvert.h"
#include "services/ShopData.h"

class ShopController : public engine::Component {
    SS_COMPONENT(ShopController)
  public:
    static constexpr int kSlots = 3;
    static constexpr int kStages = 3;

    std::string shopDataAsset = "ShopData";  // under <assetRoot>/data/
    ShopData data;
    int dayToReset = 1;
    engine::DateTime resetDate;

    // A pack or an offer was granted: the reward reveal shows it.
    engine::Signal<const GeneralReward&> granted;
    // Claims changed (a claim, the daily reset): the offer row redraws.
    engine::Signal<> offersChanged;

    void Fields(engine::FieldVisitor& v) override;

    // 2^(highest unlocked map) x `configValue`, rounded to the nearest (halves to even), held in range.
    int CalculateMoney(float configValue) const;
    int PackAmount(int id) const;
    int PackPrice(int id) const;
    bool CanAfford(int id) const;
    // False (nothing changes) without enough gems.
    bool BuyMoney(int id);

    // Claims made today in `slot`, 0 ... 3 (3: sold out).
    int Stage(int slot) const;
    bool IsSoldOut(int slot) const { return Stage(slot) >= kStages; }
    bool IsFreeClaim(int slot) const { return slot == 0 && Stage(slot) == 0; }
    // What the slot's claim at `stage` grants (money already scaled).
    GeneralReward OfferReward(int slot, int stage) const;
    // Grants a free claim at once, asks for an advert otherwise; false when sold out or no advert is ready.
    bool ClaimOffer(int slot);
    // The offer's advert, if still on screen, will pay nothing (the shop closed).
    void ForfeitClaim();

    // True when the reset time has come; stores the next one.
    bool CheckNewDay();
    void InitDailyOffer();
    void CheckNoticeDailyOffer();
    int64_t SecondsToReset() const;
    // "5m 3s" under an hour, "3h 12m" otherwise.
    static std::string ResetText(int64_t seconds);

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void Grant(int slot, int stage);
    void ResetClaims();

    RewardClaim claim_ = 0;
    float checkIn_ = 0;
};
