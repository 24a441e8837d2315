#pragma once
// A station's upgrade level (-1 = not built) and everything a level brings:
// the absolute numbers it sets on the station, its model and obstacles, the
// build slot that sells the next level, and the stored variant and partial
// payment. The funding progression decides what is offered; this applies it.
#include <string>
#include <vector>

#include "data/GameEnums.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Sequence.h"
#include "engine/core/Signal.h"
#include "stations/LocationItemPool.h"
#include "stations/LocationUpgradeData.h"

class Station;
class UpgradeLocationSlot;

class LocationUpgradeControl : public engine::Component {
    SS_COMPONENT(LocationUpgradeControl)
  public:
    static constexpr float kUnlockMaxStep = 0.1f;  // seconds between levels when climbing to the top

    Station* myLocation = nullptr;
    bool UnlockMax = false;
    std::string locationUpgradeDataAsset;       // scene field "locationUpgradeData": the data asset's name
    LocationUpgradeDetail locationUpgradeData;  // read from it when the component wakes
    int indexCurrentBuff = -1;
    InputTransformPlace upgradeInputPlace;
    UpgradeLocationSlot* upgradeSection = nullptr;
    std::vector<engine::Object*> specialAbility;
    int variantChosen = 0;
    int newPrice = 0;
    std::string MachineName;
    std::vector<ListOfMesh> AllMeshEachLevel;
    std::vector<ListOfMesh> AllSpecialLevel;
    std::vector<engine::Object*> parentMesh;
    std::vector<engine::Object*> parentMeshSpecial;
    // Where a chosen variant's model appeared: the effects owner bursts there (nothing answers yet).
    engine::Signal<const engine::Vector3&> variantShown;

    void Fields(engine::FieldVisitor& v) override;

    // --- virtual operations, in slot order (the wake hook is Awake)
    virtual void ApplyLevel();
    virtual void UpdateLocation();
    virtual void PrepareUpgradeSpot(int group, int node, int index, bool free);
    virtual void DisableUpgradeLocation();
    virtual void SaveUpgradeProgress(int progress);

    void PrepareExpandingZone(int index, bool free);
    void PrepareUnlockMapZone(bool free);
    void MoveCamera();
    void PreviewVariant(int variant);
    void ChooseVariant(int id);
    // Sets one number of the station; false when the type is not one a level can set.
    bool IncreaseStat(LocationUpgradeType type, float amount);
    void UpdateMesh();
    void RecheckCollider();
    // Moves every pool of the station to its anchor of `level`.
    void ApplyInputPlaces(int level);

    int LastLevel() const { return locationUpgradeData.LevelCount() - 1; }
    bool HasNextLevel() const { return indexCurrentBuff + 1 <= LastLevel(); }
    int StoredVariant() const;
    int StoredRemainingPrice() const;

    // Nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
    static int RoundHalfEven(float value);

  protected:
    void Awake() override;
    void Start() override;

  private:
    engine::Sequence NextLevelLater();
    // Shows the slot with `price` on offer (the stored remainder when something was paid).
    void OfferSlot(int price, bool free);
    // The slot shows only the funding level it waits for; false when the level is reached.
    bool OfferLockedBehind(int levelRequired);
    void ShowLevel(int level, int variant);
    void DressRenderers(const ListOfMesh& list, int level, int variant) const;
    void EnableObstacles(const ListOfMesh& list, bool collidersOnly) const;
    const ListOfMesh* MeshesOf(int level, int variant) const;
    engine::Object* RootOf(int level, int variant) const;
    bool VisualHidden() const;
    int CurrentMap() const;
};
