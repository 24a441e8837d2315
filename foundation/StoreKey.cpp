/*
 * Composes the names under which saved values are kept, by splicing fixed text with ids. The
 * functions hold no state and do not touch the store; equal arguments give equal keys. Changing a
 * literal or the order of the pieces changes the key, and values saved under the old one are then
 * no longer found.
 */
#include "foundation/StoreKey.h"

#include "foundation/GlobalStat.h"

namespace {

// Splices pieces into one key: texts as they are, numbers as plain decimals.
struct KeyBuilder {
    std::string s;
    KeyBuilder& operator<<(std::string_view t) {
        s.append(t);
        return *this;
    }
    // The pointer must not be null, because string_view measures the text; BotBuff tests its name
    // for that reason.
    KeyBuilder& operator<<(const char* t) { return *this << std::string_view(t); }
    // No padding or separator is added, and a negative id keeps its minus sign.
    KeyBuilder& operator<<(int n) {
        s.append(std::to_string(n));
        return *this;
    }
};

// The fold appends the pieces from left to right: "Map", 2, "Group", 3, "CurrentIndex" becomes
// "Map2Group3CurrentIndex".
template <class... P>
std::string Key(const P&... pieces) {
    KeyBuilder b;
    (b << ... << pieces);
    // A member of a local is not moved implicitly on return, so without std::move the text would
    // be copied.
    return std::move(b.s);
}

}  // namespace

std::string StoreKey::UnlockMapId(int id) {
    return Key("UnlockMap", id);
}
std::string StoreKey::FirstGoMap(int idMap) {
    return Key("FirstGoMap", idMap);
}
std::string StoreKey::LevelReconstructionGain(int IdMap) {
    return Key("LevelReconstructionGainMap", IdMap);
}
std::string StoreKey::UnlockIdleEarningMap(int id) {
    return Key("UnlockIdleEarningMap", id);
}
std::string StoreKey::LastTimeClaimMoneyMapId(int id) {
    return Key("LastTimeClaimMoneyMap", id);
}
std::string StoreKey::IncomeLevelMapId(int id) {
    return Key("IncomeLevelMap", id);
}

std::string StoreKey::CurrentFundingLevelMap(int IdMap) {
    return Key("CurrentFundingLevel", IdMap);
}
std::string StoreKey::CurrentFundingAmount(int idMap) {
    return Key("CurrentFundingAmount", idMap);
}
// Takes the group before the map, the reverse of GroupCurrentIndex; both are ints, so a swapped
// call still compiles. Group 3 on map 2 gives "IndexUpgradeOfGroup3Map2".
std::string StoreKey::IndexUpgradeOfGroup(int group, int idMap) {
    return Key("IndexUpgradeOfGroup", group, "Map", idMap);
}
std::string StoreKey::GroupCurrentIndex(int idMap, int group) {
    return Key("Map", idMap, "Group", group, "CurrentIndex");
}
std::string StoreKey::RevealZone(int idMap, int zone) {
    return Key("Map", idMap, "RevealZone", zone);
}

std::string StoreKey::MachineVariant(std::string_view machineName, int locationId, int idArea, int idMap) {
    return Key(machineName, "id", locationId, "Area", idArea, "Map", idMap, "Variant");
}
// Here locationId comes last, while MachineVariant takes it right after the name.
std::string StoreKey::MachineSlotPayment(std::string_view machineName, int idArea, int idMap,
                                         int locationId) {
    return Key(machineName, idArea, "Map", idMap, "MyId", locationId);
}
// The area times 100 and the position are written one after the other, not added: map 1, area 2,
// position 3, counter 0 gives "Map1LocationMoney2003_0".
std::string StoreKey::MoneyPileId(int idMap, int idArea, int position, int counter) {
    return Key("Map", idMap, "LocationMoney", idArea * 100, position, "_", counter);
}
std::string StoreKey::MoneyPileSaveMoney(std::string_view locationId) {
    return Key(locationId, "_SaveMoney");
}
std::string StoreKey::MoneyPileListItem(std::string_view locationId) {
    return Key(locationId, "_listItem");
}
// The key text differs from the function's name; aligning the two would orphan values already
// saved.
std::string StoreKey::HaveUnlockedAKitchenMap(int idMap) {
    return Key("HaveUnlockedABepMap", idMap);
}
// A value without a name falls back to its number and still gets a key. Renaming an enumerator
// changes its key.
std::string StoreKey::BotBuff(int idMap, BotBuffType type) {
    if (const char* name = engine::EnumToName(type)) return Key("BOTBUFFmap", idMap, "type", name);
    return Key("BOTBUFFmap", idMap, "type", static_cast<int>(type));
}

std::string StoreKey::UnlockedSkinId(int id) {
    return Key("UnlockedSkin", id);
}
std::string StoreKey::UnlockedVehicleId(int id) {
    return Key("UnlockedVehicle", id);
}

std::string StoreKey::FloorDirt(int idMap) {
    return Key("FloorDirt", idMap);
}
std::string StoreKey::FloorKeepCleanTime(int idMap) {
    return Key("FloorKeepCleanTime", idMap);
}

std::string StoreKey::TaskStat(int index) {
    return Key("Task", index, "Stat");
}
std::string StoreKey::ClaimQuest(int index) {
    return Key("ClaimQuest", index);
}
std::string StoreKey::LuckyWheelRewardDataSave(int i) {
    return Key("LuckyWheelRewardDataSave", i);
}
// The space keeps the two numbers apart: map 1 with index 12 ends in "1 12" and map 11 with index
// 2 in "11 2", where both would otherwise end in "112".
std::string StoreKey::ClaimPassFree(int idMap, int index) {
    return Key(GlobalStat::PassFree, idMap, " ", index);
}
std::string StoreKey::ClaimPassManager(int idMap, int index) {
    return Key(GlobalStat::PassManager, idMap, " ", index);
}
std::string StoreKey::ClaimPassCEO(int idMap, int index) {
    return Key(GlobalStat::PassCEO, idMap, " ", index);
}
// Shares its prefix with ClaimPassManager; the word after the map id, in place of a space and an
// index, keeps the two apart.
std::string StoreKey::ClaimPassManagerSpecial(int idMap) {
    return Key(GlobalStat::PassManager, idMap, "ManagerSpecial");
}
std::string StoreKey::ClaimCEOSpecial(int idMap, int k) {
    return Key("ClaimCEOSpecial", idMap, k);
}
std::string StoreKey::ClaimedOffer(int id) {
    return Key("ClaimedOffer", id);
}
std::string StoreKey::AttributionEventLogLevelUp(int level) {
    return Key("AttributionEvent_LogLevelUp_", level);
}

// The underscore separates the index from a prefix that itself ends in a digit: "Step1" with 2
// gives "Step1_2".
std::string StoreKey::TutorialBuildStep(std::string_view prefix, int upgradeIndex) {
    return Key(prefix, "_", upgradeIndex);
}
