#pragma once
// The clips the upgrade machinery plays, through the session's sound player
// (ui/'s answers, provided to the context); nothing plays in a world without one.
#include <string>

#include "engine/core/Component.h"

class UpgradeSounds {
  public:
    // Plays the named clip once; a clip the player does not know plays nothing.
    virtual void PlayClip(const std::string& clip) = 0;

  protected:
    ~UpgradeSounds() = default;
};

namespace upgradesound {

inline constexpr const char* MachinePopUp = "MachinePopUp";
inline constexpr const char* UpgradeFXSound = "UpgradeFXSound";
inline constexpr const char* spendMoneySound = "spendMoneySound";

inline void Play(const engine::Component& from, const char* clip) {
    if (auto* sound = from.Find<UpgradeSounds>()) sound->PlayClip(clip);
}

}  // namespace upgradesound
