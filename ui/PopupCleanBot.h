#pragma once
// The cleaning robot's popup, opened at its dock while the robot is parked.
// Below a full battery it offers a refill (gems, priced by what is missing,
// or free for an advert) and shows the charge and the time to full; at a full
// battery it offers to send the robot out. Refilling sends it out at once.
#include <string>
#include <vector>

#include "data/GameEnums.h"
#include "engine/core/Signal.h"
#include "ui/BLBasePopUp.h"

class CleanBotChargeDock;

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class PopupCleanBot : public BLBasePopUp {
    SS_COMPONENT(PopupCleanBot)
  public:
    engine::Object* refillOffer = nullptr;
    engine::Object* activatePanel = nullptr;
    engine::Text* timeRefillText = nullptr;
    engine::Text* gemPriceText = nullptr;
    engine::Image* batteryFill = nullptr;
    std::vector<std::string> btnStatus{"gem_button_off", "gem_button"};  // [0] unaffordable, [1] affordable
    engine::Image* btnGemImg = nullptr;
    engine::Button* btnGem = nullptr;
    engine::Button* btnFree = nullptr;
    engine::Button* btnActivate = nullptr;
    int price = 0;
    CleanBotChargeDock* dock = nullptr;  // the dock that asked; cleared when it goes
    // The free refill's advert was asked for (the advert log may listen).
    engine::Signal<RewardAdFeature> advertPressed;

    void Fields(engine::FieldVisitor& v) override;

    void Show(CleanBotChargeDock* from);
    void OnButtonGem();
    void OnButtonFree();
    void ActivateBot();
    void Recharge();

  protected:
    void Awake() override;
    void Update() override;

  private:
    bool Full() const;
    void ShowPanels(bool full);
};
