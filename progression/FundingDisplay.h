#pragma once
// What the funding progression asks of whatever shows it: the level, the bar,
// and the points flying into the bar. The HUD answers (ui/ provides one to the
// session's context); the map controller looks it up each time, so a HUD that
// outlives map scenes keeps answering. Without one nothing is shown and every
// animation counts as finished at once.
#include <string>

#include "engine/core/Function.h"
#include "engine/core/Math.h"

class FundingDisplay {
  public:
    virtual void ShowLevel(int level) = 0;
    virtual void SetBar(int amount, int required) = 0;
    virtual void SetBarMax() = 0;
    // Counts the bar from `from` to `to` out of `required`; `done` runs once it arrives.
    virtual void FillBar(int from, int to, int required, float seconds, engine::Action done) = 0;
    // Points of `sprite` fly from a world point to the bar; `landed` runs when they arrive.
    virtual void FlyPoints(const std::string& sprite, int amount, const engine::Vector3* fromWorld,
                           engine::Action landed) = 0;
    // The level rose: what the HUD shows from the funding-level gates may change.
    virtual void LevelRaised(int level) = 0;

  protected:
    ~FundingDisplay() = default;
};
