#pragma once
// A venue's floor that gets dirty. Its dirt meter grows once the map's
// funding level reaches `startLevel`; the floor's dirt texture fades in with
// it, and at a full meter the tables seat nobody (it is the stations'
// VenueFloor) and the manual cleaning spot shows. Cleaners rub the texture
// under their brush: the player's rubbing sets the meter from how much of the
// uncovered floor is clean, the robot lowers it at its own speed. Cleaning
// pays small rewards on the way and a shower of bundles when the player
// finishes. The meter and the clean period are stored per map.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Sequence.h"
#include "engine/render/WritableTexture.h"
#include "stations/VenueFloor.h"
#include "venues/DirtPattern.h"

namespace engine {
class MeshRenderer;
}

// A piece of furniture standing on the floor: the part it covers needs no cleaning.
class CleanBlock : public engine::Component {
    SS_COMPONENT(CleanBlock)
  public:
    engine::Vector2 size{1, 1};  // footprint on the floor (x, z), world units
    float percent = 0;           // share of the floor it covers, set when the floor starts

    void Fields(engine::FieldVisitor& v) override { v("size", size); }
};

class CleanableFloor : public engine::Component, public VenueFloor {
    SS_COMPONENT(CleanableFloor)
  public:
    int startLevel = 0;
    engine::Object* manualCleaner = nullptr;
    float maxDirtMeter = 1000;
    float dirtMeter = 0;
    float dirtIncreaseSpeed = 1;  // per second
    float keepCleanTime = 60;     // seconds
    float timeKeepCleanCount = 0;
    // The dirt tile is made from these (no image file); the working texture repeats it.
    int dirtTileSize = 64;
    int dirtSeed = 1;
    engine::Vector2 textureScale{1, 1};
    engine::MeshRenderer* floorRenderer = nullptr;  // wears the dirt texture
    engine::Color dirtColor{0.42f, 0.33f, 0.22f, 0};
    std::vector<CleanBlock*> blockFloors;
    float completeRate = 0.9f;
    bool IsSpawnIconMoney = true;
    std::string effectMoneyCleanReward = "effects/cleanReward";

    // Working state.
    std::shared_ptr<engine::WritableTexture> m_dirtyTexture;
    float dirtAmountTotal = 0, currentDirtAmount = 0;
    float currentCoverRate = 0;
    bool cleaning = false, autoCleaning = false;
    float cleanRate = 0;
    bool cleanClaimReward = false;

    void Fields(engine::FieldVisitor& v) override;

    bool CheckFullDirty() const override { return maxDirtMeter <= dirtMeter; }
    // Rubs `brush` off the texture around `textureCoord` (0..1 on each axis). The player's
    // rubbing (`isAuto` false) also sets the meter and pays; the robot's only rubs.
    void Clean(const DirtImage& brush, const engine::Vector2& textureCoord, bool isAuto);
    void KeepClean();
    void HandleCleanReward(engine::Transform* sourceClean, engine::Transform* spawnPosEffect, bool spawnItem);
    void HandleRewardCleanAll(engine::Transform* sourceClean, engine::Transform* spawnPosEffect);
    int GetMoneyRewardClean(float baseMoney) const;
    void SpawnEffectMoneyCleanReward(engine::Transform* posSpawn, int money);

    // Where a world point falls on the dirt texture; false off the floor.
    bool TextureCoordOf(const engine::Vector3& world, engine::Vector2& uv) const;
    // The world point of the dirtiest uncovered patch nearest to `from` (for a cleaner
    // that looks for work); false when no patch is dirty enough to matter.
    // Patches within `skipRadius` of a point in `skip` are passed over.
    bool FindDirtyPatch(const engine::Vector3& from, engine::Vector3& out,
                        const std::vector<engine::Vector3>& skip = {}, float skipRadius = 0) const;
    // The manual cleaning is running (the player rides the cleaner).
    bool ManualCleaning() const { return cleaning && !autoCleaning; }

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    // The meter is stored after every cleaner of the frame has had its say.
    void LateUpdate() override;
    void OnDestroy() override;

  private:
    void DressFloor();
    void SetAlpha(float a);
    void SaveIfChanged();
    void FinishManualCleaning();
    int MapIndex() const;
    engine::Object* SpawnRewardBundle(const engine::Vector3& at, int value, float yaw, float scale);
    engine::Sequence RewardShower(engine::Transform* source, engine::Transform* spawnPosEffect);
    bool Covered(const engine::Vector3& world) const;
    engine::Vector3 WorldOfTexel(float x, float y) const;

    DirtImage tile_;
    std::vector<engine::Rgba8> colors_;   // the whole dirty texture
    std::vector<engine::Rgba8> block_;    // scratch for one brush block
    std::string dirtKey_, keepCleanKey_;  // made once: the clean period is stored every frame
    int savedDirt_ = -1;
    float savedKeepClean_ = -1;
    bool started_ = false;
};
