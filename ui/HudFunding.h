#pragma once
// The HUD's side of the funding progression: the level label, the funding bar
// and the points flying into it. The HUD root owns one and provides it to the
// session for the map controllers that come and go with their maps.
#include "progression/FundingDisplay.h"

class UIController;

class HudFunding final : public FundingDisplay {
  public:
    explicit HudFunding(UIController& hud) : hud_(hud) {}

    void ShowLevel(int level) override;
    void SetBar(int amount, int required) override;
    void SetBarMax() override;
    void FillBar(int from, int to, int required, float seconds, engine::Action done) override;
    void FlyPoints(const std::string& sprite, int amount, const engine::Vector3* fromWorld,
                   engine::Action landed) override;
    void LevelRaised(int level) override;
    // The language changed: the full bar's word again.
    void Relabel();

  private:
    UIController& hud_;
    bool atMax_ = false;
};
