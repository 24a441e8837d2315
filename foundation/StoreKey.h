#pragma once
// Every key of the saved game, and the only place key texts are put together.
// A composed key is fixed words with decimal numbers spliced in, no separator
// unless one is shown: StoreKey::IndexUpgradeOfGroup(1, 0) is "IndexUpgradeOfGroup1Map0".
// Nothing else in the game concatenates key texts by hand.
#include <string>
#include <string_view>

#include "data/GameEnums.h"

class StoreKey {
  public:
    using Text = std::string_view;

    // ---- currencies and maps
    static constexpr Text SavedMoney = "SavedMoney";
    static constexpr Text SavedGem = "SavedGem";
    static constexpr Text SavedTokenTalent = "SavedTokenTalent";
    static constexpr Text MapCurrent = "MapCurrent";
    static constexpr Text CountWatchAdsGetMoneyMapClaim = "CountWatchAdsGetMoneyMapClaim";
    static constexpr Text TimeResetWatchAdsGetMoneyMapClaim = "TimeResetWatchAdsGetMoneyMapClaim";
    static std::string UnlockMapId(int id);
    static std::string FirstGoMap(int idMap);
    static std::string LevelReconstructionGain(int IdMap);
    static std::string UnlockIdleEarningMap(int id);
    static std::string LastTimeClaimMoneyMapId(int id);
    static std::string IncomeLevelMapId(int id);

    // ---- funding progression of a map
    static constexpr Text CanUpgradeFree = "CanUpgradeFree";
    static std::string CurrentFundingLevelMap(int IdMap);
    static std::string CurrentFundingAmount(int idMap);
    static std::string IndexUpgradeOfGroup(int group, int idMap);
    // Stations upgraded in the current step of a group: "/" then each index and "/".
    static std::string GroupCurrentIndex(int idMap, int group);
    static std::string RevealZone(int idMap, int zone);

    // ---- stations, staff and money piles
    static std::string MachineVariant(std::string_view machineName, int locationId, int idArea, int idMap);
    static std::string MachineSlotPayment(std::string_view machineName, int idArea, int idMap,
                                          int locationId);
    // The money pile's own id, e.g. "Map0LocationMoney1002_17" (area 1, position 2, counter 17).
    static std::string MoneyPileId(int idMap, int idArea, int position, int counter);
    static std::string MoneyPileSaveMoney(std::string_view locationId);
    static std::string MoneyPileListItem(std::string_view locationId);
    static std::string HaveUnlockedAKitchenMap(int idMap);
    // "BOTBUFFmap0typeBuffSpeed"; a value without a name is spliced in as its number.
    static std::string BotBuff(int idMap, BotBuffType type);

    // ---- player, skins and battery
    static constexpr Text PlayerCurrentSkin = "PlayerCurrentSkin";
    static constexpr Text PlayerCurrentVehicle = "PlayerCurrentVehicle";
    static constexpr Text CleanBotBattery = "CleanBotBattery";
    static constexpr Text LastTimeBatteryRecharge = "LastTimeBatteryRecharge";
    static constexpr Text SavedSkillPoint = "SavedSkillPoint";
    static constexpr Text currentSkillLevel = "currentSkillLevel";
    static std::string UnlockedSkinId(int id);
    static std::string UnlockedVehicleId(int id);

    // ---- venue state
    static constexpr Text FirstGetFreeVehicleTimeLimit = "FristGetFreeVehicleTimeLimit";
    static std::string FloorDirt(int idMap);
    static std::string FloorKeepCleanTime(int idMap);

    // ---- meta features
    static constexpr Text ShowCamShipper = "ShowCamShipper";
    static constexpr Text DailyTaskResetDate = "DailyTaskResetDate";
    static constexpr Text ClaimDiamondDailyTask = "ClaimDiamondDailyTask";
    static constexpr Text LuckyWheelETime = "LuckyWheelETime";
    static constexpr Text LuckyWheelCountFree = "LuckWheelCountFree";
    static constexpr Text LuckyWheelCountWatchAds = "LuckWheelCountWatchAds";
    static constexpr Text DailyOfferReset = "DailyOfferReset";
    // Rewards decided but not yet in the wallet, kept so a kill cannot lose or repeat them:
    // the level-up bonuses still to claim ("map:level" joined by ";"), the wheel's drawn prize
    // (slot "|" the slot's text, empty when none) and an idle claim whose doubling popup is open.
    static constexpr Text LevelUpBonusPending = "LevelUpBonusPending";
    static constexpr Text LuckyWheelPendingPrize = "LuckyWheelPendingPrize";
    static constexpr Text PendingIdleClaim = "PendingIdleClaim";
    static std::string TaskStat(int index);
    static std::string ClaimQuest(int index);
    static std::string LuckyWheelRewardDataSave(int i);
    // Funding pass: the map number, a space, then the reward index ("ClaimPassFree0 3").
    static std::string ClaimPassFree(int idMap, int index);
    static std::string ClaimPassManager(int idMap, int index);
    static std::string ClaimPassCEO(int idMap, int index);
    static std::string ClaimPassManagerSpecial(int idMap);
    static std::string ClaimCEOSpecial(int idMap, int k);
    static std::string ClaimedOffer(int id);
    static std::string AttributionEventLogLevelUp(int level);

    // ---- settings and tutorial
    static constexpr Text MusicOn = "MusicOn";
    static constexpr Text SoundOn = "SoundOn";
    static constexpr Text VibrationOn = "VibrationOn";
    static constexpr Text NotifyOn = "NotifyOn";
    static constexpr Text Language = "Language";  // the chosen language's code ("en", "fr" ...)
    // The build tutorial's step key: its configured prefix, "_", the upgrade index.
    static std::string TutorialBuildStep(std::string_view prefix, int upgradeIndex);

    // ---- the composing operations by their original names
    static std::string CurrentFundingLevel(int IdMap) { return CurrentFundingLevelMap(IdMap); }
};
