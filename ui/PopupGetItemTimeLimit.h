#pragma once
// The offer of a timed bonus pick-up: a vehicle to ride for a while (the very
// first one free, then for gems or an advert) or a bag of money (for gems or an
// advert). Opened by the request board (PopupId::TimedOffer) from the pick-up.
#include <string>
#include <vector>

#include "data/GameEnums.h"
#include "engine/core/Signal.h"
#include "engine/store/PreferenceStore.h"
#include "ui/BLBasePopUp.h"
#include "ui/SkinWidgets.h"

class VehicleTimeLimit;
class MoneyTimeLimit;

namespace engine {
class Image;
class Text;
}  // namespace engine

class PopupGetItemTimeLimit : public BLBasePopUp {
    SS_COMPONENT(PopupGetItemTimeLimit)
  public:
    // A watched advert paid out (Free_Vehicle or Free_Money), for the advert log.
    engine::Signal<RewardAdFeature> rewardedAdWatched;

    bool IsVehicle = false;
    engine::Object* buttonGemVehicle = nullptr;
    engine::Object* buttonGemDisableVehicle = nullptr;
    engine::Object* buttonWatchAdsVehicle = nullptr;
    engine::Object* buttonFreeVehicle = nullptr;
    engine::Image* iconVehicle = nullptr;
    engine::Text* txtGem = nullptr;
    engine::Text* txtGemDisable = nullptr;
    engine::Text* txtTitle = nullptr;
    engine::Text* txtNameVehicle = nullptr;
    engine::Object* containerVehicle = nullptr;
    engine::Text* txtTimeDurationVehicle = nullptr;
    std::vector<StatBuffItem*> statBuffItems;  // as many rows as a vehicle may have bonuses
    engine::Object* containerMoney = nullptr;
    engine::Text* txtCountMoney = nullptr;
    std::string iconMoneyTemplate = "cash";
    int countMoneyGet = 0;
    int loanVehiclePrice = 15;
    int moneyPerGem = 500;
    VehicleTimeLimit* vehicleTimeLimit = nullptr;
    MoneyTimeLimit* objMoney = nullptr;

    void Fields(engine::FieldVisitor& v) override;

    void ShowVehicle(VehicleTimeLimit* pickUp);
    void ShowMoney(MoneyTimeLimit* pickUp, int countMoney);
    void OnClickGem();
    void OnClickWatchAds();
    void OnClickFree();
    // The offer is for this pick-up (a close request names it).
    bool Offers(const engine::Component* pickUp) const;
    int GetGemPriceForMoney() const;
    void HideEndTask() override;

  protected:
    void Awake() override;

  private:
    engine::PreferenceStore& Store() const;
    void ShowButtons();
    void ChangeVehicleLimit();
    void GetMoney();
};
