#pragma once
// The clips the upgrade machinery plays, through the game's sound player when
// one is loaded (nothing plays in a world without it).
#include <string>

#include "ui/BLSoundManager.h"

namespace upgradesound {

inline constexpr const char* MachinePopUp = "MachinePopUp";
inline constexpr const char* UpgradeFXSound = "UpgradeFXSound";
inline constexpr const char* spendMoneySound = "spendMoneySound";

inline void Play(const engine::Component& from, const char* clip) {
    if (auto* sound = from.Find<BLSoundManager>()) sound->PlaySingleSound(clip);
}

}  // namespace upgradesound
