#pragma once
// The variant choice after a station's slot is paid: the numbers of the two
// free variants and of the special one, a preview of each on the station, and
// the buttons that pick a free variant, or the special one for an advert or
// for gems.
#include <string>
#include <vector>

#include "data/GameEnums.h"
#include "engine/core/Signal.h"
#include "foundation/RewardedAdvert.h"
#include "ui/BLBasePopUp.h"

class LocationUpgradeControl;
struct UpgradeInfo;

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class PopUpUpgradeLocation : public BLBasePopUp {
    SS_COMPONENT(PopUpUpgradeLocation)
  public:
    // The special variant was taken for a watched advert (the advert log may listen; nothing does yet).
    engine::Signal<RewardAdFeature> rewardedAdWatched;
    std::vector<engine::Text*> bonus1;  // two lines each
    std::vector<engine::Text*> bonus2;
    std::vector<engine::Text*> bonusSpecial;
    std::vector<engine::Image*> icon;  // one per variant
    engine::Text* priceGem = nullptr;
    std::vector<engine::Object*> highlight;  // one per variant
    // The lines' labels, as keys of the string table.
    std::string capac = "upgrade.capacity";
    std::string bot = "upgrade.staff";
    std::string speed = "upgrade.time";
    std::string price = "upgrade.price";
    std::string tips = "upgrade.tips";
    std::string time = "upgrade.timeConsumed";
    LocationUpgradeControl* currentLocation = nullptr;
    int currentPriceGem = 0;
    engine::Image* imageOfBtnGem = nullptr;
    std::vector<std::string> buyGemState;  // [0] not affordable, [1] affordable
    // The buttons, bound when the popup wakes.
    std::vector<engine::Button*> btnPreview;  // one per variant
    engine::Button* btnFirstVariant = nullptr;
    engine::Button* btnSecondVariant = nullptr;
    engine::Button* btnSpecialAds = nullptr;
    engine::Button* btnSpecialGem = nullptr;

    void Fields(engine::FieldVisitor& v) override;

    // Fills the popup for the level after `level` of `control` and opens it.
    void UpdateInfo(LocationUpgradeControl* control, int level);

    void Preview(int variant);
    void ChooseNormal(int variant);
    void ChooseSpecialByAds();
    void ChooseSpecialByGem();

    void HideEndTask() override;

  protected:
    void Awake() override;

  private:
    std::string Line(const UpgradeInfo& entry, bool firstBuild) const;
    std::string SpeedLabel() const;
    void Highlight(int variant);
    void ChooseSpecial();
    static void SetLine(std::vector<engine::Text*>& lines, size_t i, const std::string& text);

    RewardClaim advertClaim_ = 0;  // the special variant's advert, forfeited when the popup closes first
};
