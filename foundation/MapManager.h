#pragma once
// The map list and everything per map that lives outside the loaded map:
// unlocking with rewards, idle earnings, reconstruction, switching maps.
#include <string>
#include <vector>

#include "data/MapData.h"
#include "data/MapOrderItemData.h"
#include "data/ReconstructionGainData.h"
#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Signal.h"
#include "engine/store/PreferenceStore.h"

class MapManager : public engine::Component {
    SS_COMPONENT(MapManager)
  public:
    static constexpr float kCheckMapPeriod = 30;

    MapData mapData;
    ReconstructionGainData reconstructionGainData;
    MapOrderItemData mapOrderItemData;
    MapOrderItemData mapOrderItemDataDriveThru;
    std::string taskCustomerData;                 // asset name of maps that name none of their own
    std::vector<engine::Color> outLineColorType;  // indexed by BaseColorOutlineType
    int MapUnlockMax = 0;
    engine::Object* noticeMap = nullptr;
    std::vector<int> mapTotalGroup;  // upgrade groups per map
    std::vector<int> ListIdNotifyNewMap;
    float checkMapTimeCount = 0;
    int money = 0;  // last computed idle amount
    engine::DateTime lastTimeClaim;
    int incomeLevelMap = 0;

    // Scene data names the data assets (files under <assetRoot>/data/); they are read on waking.
    std::string mapDataAsset, reconstructionGainDataAsset, mapOrderItemDataAsset,
        mapOrderItemDataDriveThruAsset;

    // Raised after a map's unlock is stored and its rewards granted.
    engine::Signal<int> mapUnlocked;
    // Raised when LoadMap is about to switch to a map: the player drops what it carries.
    engine::Signal<int> mapLeaving;
    // Raised the first time the player goes to a map (its skin reward may be worn then).
    engine::Signal<int, const MapConfig&> mapFirstVisited;
    // Raised when ResetMap has cleared a map's progress, before its reconstruction reward.
    engine::Signal<int> mapReset;

    void Fields(engine::FieldVisitor& v) override;

    int IdMapCurrent() const;
    bool CheckUnlockedMap(int IdMap) const;
    void UnlockMap(int IdMap);
    void CalculateMapUnlockMap();
    int GetCurrentFundingLevel(int IdMap) const;
    int LevelReconstructGain(int IdMap) const;
    int GetReconstructGainLevelMax(int IdMap) const;
    bool CheckMaxReconstructGainLevel(int IdMap) const;
    bool CheckCanReconstructGain(int IdMap) const;
    void ReconstructGain(int IdMap);
    float IncomeReconstructGain() const;
    bool CanUnlockMap(int IdMap) const;
    void ResetMap(int idOfMap);
    void HandleIdleEarningMap(int IdMap);
    void HandleUpFundingLevelMap(int IdMap) { HandleIdleEarningMap(IdMap); }
    void LoadMap(int IdMap);
    void CheckNoticeMap();

    // The idle money waiting on a map now, held within 0 ... its storage cap; also
    // fills `money`, `lastTimeClaim` and `incomeLevelMap`.
    int GetMoneyIdle(int IdMap);
    // The same without the cap (never below 0): what the notice dot compares with the cap.
    int GetMoneyIdleUncapped(int IdMap) const;
    // The storage cap at the map's stored income level (0 when the map has no levels).
    int GetMaxStorage(int IdMap) const;

    const MapConfig* Config(int IdMap) const;
    // The customer activity table a map's customers read: its own, else the base scene's.
    const std::string& TaskCustomerDataOf(int IdMap) const;
    // Reconstruction levels of a map (0 when it has none).
    int ReconstructLevelCount(int IdMap) const;

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    // The saved game of this object's world.
    engine::PreferenceStore& Store() const;
    mutable std::vector<std::string> fundingLevelKeys_;  // by map, composed on first use
    void LoadDataAssets();
    int StoredIncomeLevel(int IdMap) const;
    double HoursSinceClaim(int IdMap, engine::DateTime* claimOut) const;
    const ReconstructionGainMapConfig* ReconstructConfig(int IdMap) const;
};
