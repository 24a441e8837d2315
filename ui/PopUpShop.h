#pragma once
// The shop popup: the daily offers row (three cards, each with its reward, a
// free or watch-an-advert button and a sold-out veil, and the reset countdown)
// and the money packs (icon, amount, gem price, a buy button that looks
// disabled while the gems fall short). The rules are services/ShopController's;
// this draws them and sends the presses.
#include <cstdint>
#include <string>
#include <vector>

#include "data/GeneralReward.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Signal.h"
#include "foundation/ContextConnection.h"
#include "foundation/Wallet.h"
#include "services/ShopController.h"
#include "ui/BLBasePopUp.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

// One daily offer card; `id` is its slot.
class DailyOfferItem : public engine::Component {
    SS_COMPONENT(DailyOfferItem)
  public:
    engine::Image* iconOfItem = nullptr;
    engine::Text* Quantity = nullptr;
    engine::Button* buttonClaim = nullptr;
    engine::Object* freeOption = nullptr;      // the button's free face
    engine::Object* watchAdsOption = nullptr;  // the button's advert face
    engine::Object* veil = nullptr;            // shown when sold out
    int id = 0;
    int currentStage = 0;

    void Fields(engine::FieldVisitor& v) override;
    void UpdateData(int index, const ShopController& shop, const Wallet* wallet);
};

// One money pack row.
class MoneyItem : public engine::Component {
    SS_COMPONENT(MoneyItem)
  public:
    engine::Image* iconSprite = nullptr;
    engine::Text* quantity = nullptr;
    engine::Text* price = nullptr;
    engine::Button* buttonBuy = nullptr;
    engine::Image* imageBuy = nullptr;
    int id = 0;

    void Fields(engine::FieldVisitor& v) override;
};

class PopUpShop : public BLBasePopUp {
    SS_COMPONENT(PopUpShop)
  public:
    std::vector<DailyOfferItem*> items;
    std::vector<MoneyItem*> moneyItems;
    engine::Text* textReset = nullptr;
    // [0] a pack the player cannot afford, [1] one they can.
    std::vector<engine::Color> moneyBuyColour{{0.6f, 0.6f, 0.62f, 1}, {0.35f, 0.6f, 0.95f, 1}};
    std::vector<engine::Color> outlineBuyColour{{0.3f, 0.3f, 0.32f, 1}, {0.1f, 0.25f, 0.55f, 1}};

    void Fields(engine::FieldVisitor& v) override;

    void Show() override;
    void HideEndTask() override;
    void InitMoneyPack();
    void UpdateData();

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void Reveal(const GeneralReward& reward);
    ShopController* Shop() const { return Find<ShopController>(); }

    ContextConnection<Wallet, const BalanceChange&> gems_;
    ContextConnection<ShopController, const GeneralReward&> granted_;
    ContextConnection<ShopController> changed_;
    int64_t shownSeconds_ = -1;  // what textReset shows
};
