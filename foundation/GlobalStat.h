#pragma once
// The game-wide tuning constants (times in seconds, speeds in units per second).
#include <array>
#include <string_view>

#include "data/GameEnums.h"
#include "engine/anim/Animator.h"
#include "engine/core/Random.h"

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
    static constexpr std::array<int, 2> LevelUnlockMap{0, 9};

    // Funding-pass key prefixes.
    static constexpr std::string_view PassFree = "ClaimPassFree";
    static constexpr std::string_view PassManager = "ClaimPassManager";
    static constexpr std::string_view PassCEO = "ClaimPassCEO";

    // Item flights and the carried-stack sway.
    static constexpr float flyTime = 0.16f;
    static constexpr float botFlyTime = 0.27f;
    static constexpr float moneyFlyTime = 0.05f;
    static constexpr float itemAutoMoveSpeed = 2.0f;
    static constexpr float itemAutoRotationSpeed = 20.0f;
    // Wanted-goods markers over a counter.
    static constexpr float StartPosNotifyItemPool = 1.5f;
    static constexpr float SpacingNotifyItemPool = 0.75f;
    // How many of the nearest stations a robot chooses among.
    static constexpr int MaxCountGetLocationNearest = 5;
    static constexpr float radiusToPlaySound = 10.0f;

    // The player (animator parameters looked up once; the litter hint period).
    static inline const int anim_Moving = engine::Animator::StringToHash("Walking");
    static inline const int anim_Carrying = engine::Animator::StringToHash("Carrying");
    static constexpr EItemId TrashId = EItemId::Garbage;
    static constexpr float TimeFindLitterBin = 12.0f;

    // --- robots
    static constexpr float flyTimeOfDriveThru = 0.35f;
    static constexpr float moneyJumpTime = 0.25f;
    static constexpr float SpacingItem = 0.6f;  // between carried columns; also tables and counters
    static constexpr float SpeedMoveOut = 2.0f;
    static constexpr float SpeedMoveIn = 1.0f;
    static constexpr float SpeedSwim = 1.0f;
    static constexpr float MaxTimeCalculatePath = 3.0f;  // how often a queued robot re-asks for its place
    static constexpr int MinCountSwim = 1;
    static constexpr int MaxCountSwim = 3;
    static constexpr float MaxTimeDance = 18.0f;
    static constexpr int MinCountDance = 2;
    static constexpr int MaxCountDance = 5;
    static constexpr float MaxTimeBotRest = 3.0f;
    static constexpr float waitBeforeCancelTask = 2.0f;
    static constexpr std::array<int, 2> TimeActiveEmote{10, 15};
    static constexpr float TimeDurationEmote = 3.0f;
    static constexpr float RateEmoteAngry = 25.0f;  // per cent per waiting period
    // Stations.
    static constexpr float MaxTimeCleanTable = 2.0f;
    static constexpr float MaxTimeInitRaw = 2.0f;
    static constexpr float TimeSpawnItemRaw = 0.05f;
    static constexpr int MaxCountCustomerInCashier = 10;
    static constexpr int MaxCountCustomerInPhoto = 5;
    static constexpr int PicPerFilm = 3;
    static constexpr float botTaskEffective = 0.4f;
    // Timed bonuses.
    static constexpr float TimeGetItemTimeLimit = 0.8f;
    static constexpr float VehicleTimeLimitTimeSpawnStart = 60.0f;
    static constexpr float VehicleTimeLimitTimeSpawn = 60.0f;
    static constexpr float MoneyTimeLimitTimeSpawnStart = 60.0f;
    static constexpr float MoneyTimeLimitTimeSpawn = 60.0f;
    // Cleaning rewards.
    static constexpr float percentCleanReward = 2.0f;
    static constexpr float baseMoneyCleanReward = 2.0f;
    static constexpr float spaceMoneyCleanReward = 0.4f;
    static constexpr float timeScaleMoneyCleanReward = 0.2f;
    static constexpr int CountMoneyRewardCleanAll = 8;
    static constexpr float timeDelaySpawnMoneyRewardCleanAll = 0.2f;
    // Free upgrades.
    // (How long an offer lasts, how often and from which level: services/GameTuning, set remotely.)
    static constexpr float TimeStayToFreeUpgrade = 0.8f;
    static constexpr float ShipperPopUpWait = 6.0f;

    static float GetSpeedOfAnim(float speed, float baseSpeed) { return speed / baseSpeed; }
    // Integers drawn from [min, max) of their pair, from the session's random source.
    static int GetCountSwim(engine::Random& random) { return random.Range(MinCountSwim, MaxCountSwim); }
    static int GetCountDance(engine::Random& random) { return random.Range(MinCountDance, MaxCountDance); }
    static float GetTimeActiveEmote(engine::Random& random) {
        return static_cast<float>(random.Range(TimeActiveEmote[0], TimeActiveEmote[1]));
    }
    // The timed money pick-up's amount, from the loaded map's funding level and number.
    static int GetMoneyTimeLimit(int fundingLevel, int currentMap) {
        return (fundingLevel + 1) * (fundingLevel * 250 / 5 + 800) * (1 << currentMap);
    }
};
