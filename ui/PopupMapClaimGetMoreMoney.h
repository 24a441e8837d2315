#pragma once
// Offered when a claim of idle money is at least half the storage: double it
// for gems or an advert (two adverts a day). Closing by any route pays.
#include "data/GameEnums.h"
#include "engine/core/Clock.h"
#include "engine/core/Fields.h"
#include "engine/core/Signal.h"
#include "engine/store/PreferenceStore.h"
#include "foundation/RewardedAdvert.h"
#include "ui/BLBasePopUp.h"

namespace engine {
class Object;
class Text;
}  // namespace engine

class PopupMapClaimGetMoreMoney : public BLBasePopUp {
    SS_COMPONENT(PopupMapClaimGetMoreMoney)
  public:
    static constexpr int kGemPrice = 10;
    static constexpr int kAdvertsPerDay = 2;
    // The claim was doubled for a watched advert (the advert log may listen; nothing does yet).
    engine::Signal<RewardAdFeature> rewardedAdWatched;

    int countMoney = 0;
    int countWatchAds = kAdvertsPerDay;
    engine::DateTime timeReset;
    engine::Text* txtMoney = nullptr;
    engine::Text* txtChance = nullptr;
    engine::Object* btnGem = nullptr;
    engine::Object* btnGemGrey = nullptr;
    engine::Object* btnAds = nullptr;
    engine::Object* btnAdsGrey = nullptr;
    engine::Object* moneyTarget = nullptr;  // the world map's money counter, where paid money flies

    void Fields(engine::FieldVisitor& v) override;

    void ShowMoney(int money);
    void OnClickGem();
    void OnClickAds();
    void HideEndTask() override;

  protected:
    void Awake() override;
    void Update() override;

  private:
    // The saved game of this object's world.
    engine::PreferenceStore& Store() const;
    void RefreshButtons();
    void ShowAmount();

    RewardClaim advertClaim_ = 0;  // the doubling's advert, forfeited when the popup closes first
};
