#pragma once
// The staff popup: one row per upgrade track of the staff room being shown
// (more robots, faster robots, more carrying capacity), each with its level
// dots and a money and a gem button. Gem prices grow with the map number,
// money prices double from map to map. The rows come from the layout
// "ui/PopUpStaffUpgrade" when the HUD holds none of its own.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "ui/BLBasePopUp.h"

// Declared opaquely: ui/BLButton.h repeats one of the game enumerations, so this
// header, which BLButton users include, must not pull data/GameEnums.h in.
enum class BotBuffType : int;
class BotBuffConfig;
class StaffRoom;
class DotBarProgress;
class PopUpStaffUpgrade;

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class StaffUpgradeRow : public engine::Component {
    SS_COMPONENT(StaffUpgradeRow)
  public:
    BotBuffType typeBuff{};  // BuffNumber
    DotBarProgress* dotBarProgress = nullptr;
    engine::Text* priceGem = nullptr;
    engine::Text* priceMoney = nullptr;
    engine::Image* imageBuyGem = nullptr;
    engine::Image* imageBuyMoney = nullptr;
    engine::Text* OutlineTextBuyGem = nullptr;  // its outline colour follows the button state
    engine::Text* TextBuyMoney = nullptr;
    engine::Button* buttonBuyMoney = nullptr;
    engine::Button* buttonBuyGem = nullptr;
    engine::Object* max = nullptr;
    int currentPriceGem = 0;
    int currentPriceMoney = 0;
    engine::Object* LockedVeil = nullptr;
    PopUpStaffUpgrade* popup = nullptr;  // set by the popup that lists the row

    void Fields(engine::FieldVisitor& v) override;

    void UpdateData(int gem, int money, int level);
    void BuyMoney();
    void BuyGem();
    // Hooks the two buy buttons up once.
    void BindButtons();
    bool IsLocked() const;

  private:
    bool bound_ = false;
};

class PopUpStaffUpgrade : public BLBasePopUp {
    SS_COMPONENT(PopUpStaffUpgrade)
  public:
    std::vector<engine::Color> enableColor{engine::Color(0.4f, 0.1f, 0.6f), engine::Color(0.1f, 0.45f, 0.1f)};
    std::vector<std::string> buttonSprite{"button_gem", "button_money"};
    std::string buttonSpriteDisable = "button_disable";
    engine::Color disableColor{0.35f, 0.35f, 0.35f, 1};
    std::vector<StaffUpgradeRow*> listItem;
    StaffRoom* currentController = nullptr;
    std::string templateFX;  // prefab of the purchase effect; none shows no effect
    std::vector<engine::Object*> listFx;
    std::string contentLayout = "ui/PopUpStaffUpgrade";

    void Fields(engine::FieldVisitor& v) override;

    int GetPriceGem(int value) const;
    int GetPriceMoney(int value) const;
    bool boughtOnePerson() const;
    void UpdateData(const BotBuffConfig& config, StaffRoom* room);
    void UpdateItem(const BotBuffConfig& config, BotBuffType type);
    engine::Object* getFX();
    void HideEndTask() override;

    // Lists the rows (from the layout when the popup has none); true when there are rows.
    bool EnsureRows();

  private:
    void Refresh(const BotBuffConfig& config);
};
