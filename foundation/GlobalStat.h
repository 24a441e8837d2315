#pragma once
// Stand-in: the bots subsystem fills in the rest of the game-wide tuning constants.
// Only the feature-unlock gates and the funding-pass key prefixes live here yet.
#include <array>
#include <string_view>

class GlobalStat {
  public:
    // Feature unlocks: (map number, funding level).
    static constexpr std::array<int, 2> LevelUnlockSetting{0, 0};
    static constexpr std::array<int, 2> LevelUnlockSkillTree{0, 1};
    static constexpr std::array<int, 2> LevelUnlockVehicleTimeLimit{0, 1};
    static constexpr std::array<int, 2> LevelUnlockDailyTask{0, 3};
    static constexpr std::array<int, 2> LevelUnlockShop{0, 3};
    static constexpr std::array<int, 2> LevelUnlockLuckyWheel{0, 4};
    static constexpr std::array<int, 2> LevelUnlockSkin{0, 4};
    static constexpr std::array<int, 2> LevelUnlockMap{0, 8};

    // Funding-pass key prefixes.
    static constexpr std::string_view PassFree = "ClaimPassFree";
    static constexpr std::string_view PassManager = "ClaimPassManager";
    static constexpr std::string_view PassCEO = "ClaimPassCEO";
};
