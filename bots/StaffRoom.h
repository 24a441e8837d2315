#pragma once
// An area's staff room: hires the area's staff robots from the object pool,
// gives each its kind of work and its rest place, and sells three upgrade
// tracks (more robots, faster robots, more carrying capacity) whose levels are
// stored per map and shared by every room of the map.
#include <string>
#include <utility>
#include <vector>

#include "bots/BotBuffConfig.h"
#include "data/GameEnums.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "stations/AreaStaffRoom.h"

class StaffController;
class StationRegistry;

class StaffRoom : public AreaStaffRoom {
    SS_COMPONENT(StaffRoom)
  public:
    static constexpr const char* playerPrefKey = "BOTBUFF";

    BotBuffConfig botConfigs;
    std::vector<StaffController*> listBot;
    std::string templateBot;       // prefab of the standard robot
    std::string templateBotClean;  // prefab of the cleaning robot
    int UpgradeBotQuant = 0;
    int UpgradeBotCapacity = 0;
    float UpgradeBotSpeed = 0;
    int id = 0;
    std::vector<TaskType> typeOfBot;
    int countBot = 0;
    std::vector<engine::Transform*> restPlace;
    std::vector<StaffController*> staffAtRestList;
    int coin = 0;
    int gem = 0;
    // The data asset botConfigs is read from when the room wakes.
    std::string botConfigsAsset = BotBuffConfig::kDefaultAsset;

    void Fields(engine::FieldVisitor& v) override;

    int GetBuffTypeIndex(BotBuffType type) const;
    void SetBuffTypeIndex(BotBuffType type, int level);
    float GetBuffType(BotBuffType type) const;

    // The staff room of `area`; null when it has none.
    static StaffRoom* Of(const StationRegistry* area);

    // Takes the area's number and, when active, hires its robots.
    void AreaNumbered(int idArea) override;
    // Hires the robots the stored level pays for; once per map, however often it is asked.
    void PrepareBot();
    void UpgradeStat();
    StaffController* SpawnBot();
    StaffController* GetBot();
    StaffController* GetBotClean();
    // A purchase went through: one level more on `type`, applied to the robots at once.
    void OnClickSuccessBuy(BotBuffType type);
    void ShowPopUp();
    void HidePopUp();
    engine::Vector3 getRestPlace(StaffController* bot);
    void CheckNotice();
    bool IsPrepared() const { return prepared_; }

    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

    // Round half to even, as the levels' values are turned into counts.
    static int ToCount(float value);

    // What a track's level costs on a map: money doubles with every map, gems grow by one share.
    static int MoneyPrice(int value, int map);
    static int GemPrice(int value, int map);

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    const std::string& BuffKey(BotBuffType type) const;
    mutable int keysMap_ = -1;
    mutable std::vector<std::string> buffKeys_;  // by BotBuffType, for keysMap_
    mutable std::string scratchKey_;
    StaffController* Take(const std::string& prefab, bool clean);
    int CurrentMap() const;

    bool prepared_ = false;
};
