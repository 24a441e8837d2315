#pragma once
// The tuning values remote configuration may change, per session. Until the
// remote values are applied, and for every one that is missing, of the wrong
// type or out of its range, each keeps its built-in value: a bad or absent
// remote file never makes an offer free or a timer zero.
#include <string>

#include "engine/core/Component.h"

namespace engine {
class RemoteConfig;
}

struct Tuning {
    int FundingToUnlockUpgradeFree = 3;           // funding level from which free upgrades are offered
    int TimeUpgradeToFree = 4;                    // paid upgrades between two free offers
    float TimeFreeUpgrade = 40.0f;                // seconds a free upgrade stays on offer
    float VehicleTimeLimitTimeDuration = 180.0f;  // seconds the timed vehicle lasts
};

// Applies what `config` holds over `tuning`; the values it rejects, by key, go to `rejected`.
void ApplyRemoteTuning(const engine::RemoteConfig& config, Tuning& tuning, std::string* rejected = nullptr);

class GameTuning : public engine::Component {
    SS_COMPONENT(GameTuning)
  public:
    Tuning values;

    // The session's values, or the built-in ones where no session holds any (a test's bare scene).
    static Tuning Of(const engine::Context* context) {
        const GameTuning* t = context ? context->Get<GameTuning>() : nullptr;
        return t ? t->values : Tuning{};
    }

  protected:
    void Awake() override { context()->Provide(this); }
    void OnDestroy() override { context()->Withdraw(this); }
};
