/*
 * Drives a floor between a clean period, in which nothing grows, and a dirty phase, in which the
 * meter rises and the overlay's opacity follows it. Start loads the stored values and builds the
 * texture; when the clean period ends, DressFloor paints the full pattern back. Clean then
 * subtracts the brush from the texels, and for the player it turns the share removed into a new
 * meter value, which decides both the small rewards and the finish. The texture,
 * `currentDirtAmount` and `currentCoverRate` belong together and are reset together in DressFloor.
 * LateUpdate writes what changed to the store.
 */
#include "venues/CleanableFloor.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Colliders.h"
#include "engine/platform/Services.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/WorldLabel.h"
#include "engine/tween/Tween.h"
#include "foundation/GlobalStat.h"
#include "foundation/ObjectPoolManager.h"
#include "foundation/StoreKey.h"
#include "foundation/Wallet.h"
#include "player/PlayerController.h"
#include "stations/ItemMoney.h"
#include "stations/MapEconomy.h"
#include "stations/PrefabRegistry.h"
#include "venues/CleanReward.h"

namespace {
const engine::Quaternion kNoTurn(1, 0, 0, 0);

engine::Quaternion Yaw(float degrees) {
    return glm::angleAxis(glm::radians(degrees), engine::Vector3(0, 1, 0));
}
}  // namespace

void CleanableFloor::Fields(engine::FieldVisitor& v) {
    v("startLevel", startLevel);
    v("manualCleaner", manualCleaner);
    v("maxDirtMeter", maxDirtMeter);
    // Start replaces this value and `timeKeepCleanCount` with the ones stored for the map.
    v("dirtMeter", dirtMeter);
    v("dirtIncreaseSpeed", dirtIncreaseSpeed);
    v("keepCleanTime", keepCleanTime);
    v("timeKeepCleanCount", timeKeepCleanCount);
    v("dirtTileSize", dirtTileSize);
    v("dirtSeed", dirtSeed);
    v("textureScale", textureScale);
    v("floorRenderer", floorRenderer);
    v("dirtColor", dirtColor);
    v("blockFloors", blockFloors);
    v("completeRate", completeRate);
    v("IsSpawnIconMoney", IsSpawnIconMoney);
    v("effectMoneyCleanReward", effectMoneyCleanReward);
    v("currentCoverRate", currentCoverRate);
    v("cleaning", cleaning);
    v("autoCleaning", autoCleaning);
    v("cleanRate", cleanRate);
}

// Registered under two types: cleaners look up CleanableFloor, while code that knows just the
// interface finds VenueFloor. OnDestroy has to withdraw both.
void CleanableFloor::Awake() {
    context()->Provide(this);
    context()->Provide<VenueFloor>(this);
}

void CleanableFloor::OnDestroy() {
    context()->Withdraw<VenueFloor>(this);
    context()->Withdraw(this);
}

int CleanableFloor::MapIndex() const {
    return LoadedMapIndex(*context(), 0);
}

// The order matters: the keys come before the reads, the tile before the texture size, and the
// blocks' shares before DressFloor, which sums them.
void CleanableFloor::Start() {
    engine::PreferenceStore& store = world()->store();
    const int m = MapIndex();
    dirtKey_ = StoreKey::FloorDirt(m);
    keepCleanKey_ = StoreKey::FloorKeepCleanTime(m);
    dirtMeter = static_cast<float>(store.GetInt(dirtKey_, 0));
    timeKeepCleanCount = store.GetFloat(keepCleanKey_, keepCleanTime);
    // The saved copies start equal to what was read, so the first LateUpdate writes only real
    // changes.
    savedDirt_ = static_cast<int>(dirtMeter);
    savedKeepClean_ = timeKeepCleanCount;

    tile_ = MakeDirtTile(dirtTileSize, static_cast<uint32_t>(dirtSeed));
    // The working texture is the tile size times the scale, cut to whole pixels and at least 1: a
    // 64 pixel tile at scale 1.5 gives 96.
    const int w = std::max(1, static_cast<int>(std::trunc(textureScale.x * static_cast<float>(tile_.width))));
    const int h =
        std::max(1, static_cast<int>(std::trunc(textureScale.y * static_cast<float>(tile_.height))));
    m_dirtyTexture = std::make_shared<engine::WritableTexture>(w, h);

    const engine::Vector3 floorScale =
        floorRenderer ? floorRenderer->scale * floorRenderer->transform().lossyScale() : engine::Vector3(1);
    const float area = floorScale.x * floorScale.z;
    // A block's share is its footprint over the floor's area: 2 by 4 units on a 10 by 8 floor is 8
    // / 80 = 0.1. A floor without area gives 0 instead of a division by zero.
    for (CleanBlock* b : blockFloors)
        if (b) b->percent = area > 0 ? b->size.x * b->size.y / area : 0;

    colors_.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    // Summed in double, since adding many thousands of small fractions in float would drift.
    double red = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The modulo repeats the tile across the texture when the scale is above 1.
            const engine::Rgba8 p = tile_.At(x % tile_.width, y % tile_.height);
            colors_[static_cast<size_t>(y * w + x)] = p;
            red += p.r / 255.0;
        }
    // The dirt of a fully dressed floor, in units of one full-red texel. Clean measures progress
    // against it, so both must count red the same way.
    dirtAmountTotal = static_cast<float>(red);
    if (floorRenderer) floorRenderer->overlay = m_dirtyTexture;
    if (dirtMeter != 0) {
        DressFloor();
    } else {
        // An empty meter starts a full clean period, whatever time was stored; the texture is not
        // dressed until that period runs out.
        timeKeepCleanCount = keepCleanTime;
        SetAlpha(0);
    }
    started_ = true;
}

// Undoes all rubbing at once: the texels return to the full pattern and the dirt count to its
// total. Resetting one without the other would make `cleanRate` disagree with what is seen.
void CleanableFloor::DressFloor() {
    currentDirtAmount = dirtAmountTotal;
    if (m_dirtyTexture) m_dirtyTexture->SetPixels(colors_);
    if (floorRenderer) floorRenderer->overlay = m_dirtyTexture;
    SetAlpha(maxDirtMeter > 0 ? dirtMeter / maxDirtMeter : 0);
    float covered = 0;
    // Only furniture that is active now counts, so a block switched on later changes the goal at
    // the next dressing.
    for (const CleanBlock* b : blockFloors)
        if (b && b->gameObject()->activeInHierarchy()) covered += b->percent;
    // The share of all dirt the player must remove. With blocks covering 0.2 and `completeRate`
    // 0.9 it is 0.8 * 0.9 = 0.72.
    currentCoverRate = (1 - covered) * completeRate;
}

void CleanableFloor::SetAlpha(float a) {
    dirtColor.a = std::clamp(a, 0.0f, 1.0f);
    if (floorRenderer) floorRenderer->overlayColor = dirtColor;
}

// Restarts the clean period without touching the meter or the texture. Update dresses the floor
// again when the period ends, at whatever the meter is by then.
void CleanableFloor::KeepClean() {
    timeKeepCleanCount = keepCleanTime;
}

void CleanableFloor::Update() {
    if (!started_) return;
    const float dt = world()->time().deltaTime;
    // The two phases exclude each other: while the clean period counts down, the meter does not
    // grow here and the manual cleaner is not shown.
    if (timeKeepCleanCount > 0) {
        timeKeepCleanCount -= dt;
        if (timeKeepCleanCount <= 0) {
            // Set to exactly 0 so the stored time is never negative and this branch is left for
            // good until a new period starts.
            timeKeepCleanCount = 0;
            DressFloor();
        }
    } else {
        // During manual cleaning the opacity stays put. The meter falls as the player rubs, and
        // following it would also fade dirt that no brush has touched yet.
        if (!ManualCleaning()) SetAlpha(maxDirtMeter > 0 ? dirtMeter / maxDirtMeter : 0);
        if (dirtMeter < maxDirtMeter) {
            const MapEconomy* economy = Find<MapEconomy>();
            const int level = economy ? economy->FundingLevel() : 0;
            // Held at the full mark: the stored meter and the fade never run past it.
            if (level >= startLevel) dirtMeter = std::min(dirtMeter + dirtIncreaseSpeed * dt, maxDirtMeter);
        }
        // `cleaning` is tested because ManualCleaner hides itself while a cleaning runs; without
        // the test the two would switch the spot on and off in turn.
        if (CheckFullDirty() && !cleaning && manualCleaner && !manualCleaner->activeSelf())
            manualCleaner->SetActive(true);
    }
}

void CleanableFloor::LateUpdate() {
    if (started_) SaveIfChanged();
}

// The meter is stored as a whole number, so growth from 12.1 to 12.9 writes nothing and 13.0 does.
// The clean period is compared exactly and is therefore written in each frame it counts down.
void CleanableFloor::SaveIfChanged() {
    engine::PreferenceStore& store = world()->store();
    const int dirt = static_cast<int>(dirtMeter);
    if (dirt != savedDirt_) {
        store.SetInt(dirtKey_, dirt);
        savedDirt_ = dirt;
    }
    if (timeKeepCleanCount != savedKeepClean_) {
        store.SetFloat(keepCleanKey_, timeKeepCleanCount);
        savedKeepClean_ = timeKeepCleanCount;
    }
}

// ---- rubbing

void CleanableFloor::Clean(const DirtImage& brush, const engine::Vector2& uv, bool isAuto) {
    if (!m_dirtyTexture || brush.width <= 0 || brush.height <= 0) return;
    // Rubbing a floor whose meter is empty does not count as a cleaning, so the flags stay as they
    // are.
    if (dirtMeter > 0) {
        cleaning = true;
        autoCleaning = isAuto;
    }
    const int W = m_dirtyTexture->width(), H = m_dirtyTexture->height();
    // The brush's corner in texels, which may lie outside the texture. On 64 texels with a brush
    // of 20, uv 0.5 gives 32 - 10 = 22, and uv 0 gives -10.
    const int x0 = static_cast<int>(std::trunc(uv.x * static_cast<float>(W))) - brush.width / 2;
    const int y0 = static_cast<int>(std::trunc(uv.y * static_cast<float>(H))) - brush.height / 2;
    const engine::PixelRect block = m_dirtyTexture->ReadBlock({x0, y0, brush.width, brush.height}, block_);
    // The brush stays centred on the point, also where the block is cut at an edge.
    const int bx = block.x - x0, by = block.y - y0;
    float removed = 0;
    for (int y = 0; y < block.height; ++y)
        for (int x = 0; x < block.width; ++x) {
            engine::Rgba8& p = block_[static_cast<size_t>(y * block.width + x)];
            const engine::Rgba8& b = brush.At(bx + x, by + y);
            const int r = std::max(p.r - b.r, 0);
            // Counts the red really lost, not the brush's strength, so rubbing a bare texel again
            // adds nothing. Red 100 under a brush of 150 drops to 0 and adds 100 / 255, about
            // 0.39.
            removed += static_cast<float>(p.r - r) / 255.0f;
            p.r = static_cast<uint8_t>(r);
            p.g = static_cast<uint8_t>(std::max(p.g - b.r, 0));
            p.b = static_cast<uint8_t>(std::max(p.b - b.b, 0));
        }
    if (!block.Empty()) m_dirtyTexture->WriteBlock(block, block_);
    // Kept for both kinds of cleaner, so dirt the robot rubbed off counts towards the player's
    // progress in the same dressing.
    currentDirtAmount -= removed;
    if (isAuto) return;

    cleanRate = dirtAmountTotal > 0 ? (dirtAmountTotal - currentDirtAmount) / dirtAmountTotal : 1;
    PlayerController* player = Find<PlayerController>();
    if (currentCoverRate > cleanRate) {
        // The meter runs from full at nothing cleaned to 0 at the goal: with a goal of 0.72, a
        // `cleanRate` of 0.36 leaves half, 500 of 1000. The divisor is above 0 here because it
        // exceeds `cleanRate`, which is not negative.
        dirtMeter = (1 - cleanRate / currentCoverRate) * maxDirtMeter;
        if (player) HandleCleanReward(&player->transform(), player->headPos, true);
        return;
    }
    FinishManualCleaning();
}

// Ends the run once the goal is met. The state is reset even when no player is found; only the
// stop call and the shower need one.
void CleanableFloor::FinishManualCleaning() {
    PlayerController* player = Find<PlayerController>();
    if (player) player->StopCleaning(true);
    dirtMeter = 0;
    cleaning = false;
    timeKeepCleanCount = keepCleanTime;
    // The goal can be met with dirt still in the texture. Zero opacity hides those remains until
    // DressFloor repaints everything.
    SetAlpha(0);
    if (player) HandleRewardCleanAll(&player->transform(), player->headPos);
}

// ---- rewards

int CleanableFloor::GetMoneyRewardClean(float baseMoney) const {
    const MapEconomy* economy = Find<MapEconomy>();
    const int level = economy ? economy->FundingLevel() : 0;
    return static_cast<int>(std::trunc(static_cast<double>(level) * baseMoney * std::pow(2.0, MapIndex())));
}

// Pays once per step of the meter, when the meter comes down close above a multiple of the step.
// `cleanClaimReward` blocks a second payment in the same window and is released once the meter is
// outside it.
void CleanableFloor::HandleCleanReward(engine::Transform* source, engine::Transform* spawnPosEffect,
                                       bool spawnItem) {
    const float step = maxDirtMeter * GlobalStat::percentCleanReward / 100;
    // If the percentage were 10 and the full meter 1000, the step would be 100: a meter of 305
    // leaves 5, which is below 10 and pays, while 295 leaves 95 and arms the next payment.
    const float inWindow = step > 0 ? std::fmod(dirtMeter, step) : 0;
    if (inWindow >= GlobalStat::percentCleanReward) {
        cleanClaimReward = false;
        return;
    }
    if (cleanClaimReward) return;
    cleanClaimReward = true;
    engine::Log::Debug("Clean Claim Reward");
    const int value = GetMoneyRewardClean(GlobalStat::baseMoneyCleanReward);
    if (!spawnItem) {
        // Without a bundle the wallet is changed directly and the label shown at once. With one,
        // the value travels in `CurMoney` and the label waits for the bundle's callback.
        if (Wallet* wallet = Find<Wallet>()) wallet->ChangeMoney(value, false);
        SpawnEffectMoneyCleanReward(spawnPosEffect, value);
        return;
    }
    if (!source) return;
    world()->services().haptics().Play(engine::HapticKind::Light);
    const float yaw = static_cast<float>(world()->random().Range(-90, 90));
    engine::Object* o = SpawnRewardBundle(source->position(), value, yaw, 1);
    if (!o) return;
    // The bundle first slides out behind the source, against its forward direction, and starts to
    // follow only when that move has ended.
    const engine::Vector3 to = source->position() - source->forward() * GlobalStat::spaceMoneyCleanReward;
    engine::Transform* player = source;
    engine::Object* bundle = o;
    engine::Tween::Move(o->transform, to, GlobalStat::timeScaleMoneyCleanReward).OnComplete([bundle, player] {
        if (auto* money = bundle->GetComponent<ItemMoney>()) money->FollowTarget2(player);
    });
}

// Prepares a bundle but does not move it: the caller animates it and then calls FollowTarget2.
// Null comes back when the registry, the template or its ItemMoney is absent.
engine::Object* CleanableFloor::SpawnRewardBundle(const engine::Vector3& at, int value, float yaw,
                                                  float scale) {
    PrefabRegistry* prefabs = Find<PrefabRegistry>();
    engine::Object* o = prefabs ? prefabs->GetMoneyTemplate(false) : nullptr;
    ItemMoney* money = o ? o->GetComponent<ItemMoney>() : nullptr;
    if (!money) return nullptr;
    // Detached first, so the local scale set below is also the scale in the world.
    o->transform.SetParent(nullptr, false);
    o->transform.SetPosition(at);
    o->transform.SetRotation(Yaw(yaw));
    o->transform.SetLocalScale(engine::Vector3(scale));
    if (money->collider) money->collider->SetEnabled(false);
    money->CurMoney = value;
    CleanableFloor* self = this;
    // The head is looked up now and kept for the callback. Without a player it stays null, and
    // SpawnEffectMoneyCleanReward then shows nothing.
    engine::Transform* where = nullptr;
    if (PlayerController* player = Find<PlayerController>()) where = player->headPos;
    money->actionCallBack = [self, where, value] { self->SpawnEffectMoneyCleanReward(where, value); };
    return o;
}

void CleanableFloor::HandleRewardCleanAll(engine::Transform* source, engine::Transform* spawnPosEffect) {
    if (source) StartSequence(RewardShower(source, spawnPosEffect));
}

// Runs over many frames, one bundle per wait. The source is read anew each round, so the bundles
// keep landing ahead of a player who walks on.
engine::Sequence CleanableFloor::RewardShower(engine::Transform* source, engine::Transform*) {
    for (int i = 0; i < GlobalStat::CountMoneyRewardCleanAll; ++i) {
        world()->services().haptics().Play(engine::HapticKind::Light);
        engine::Random& rnd = world()->random();
        const float turn = static_cast<float>(rnd.Range(-30, 30));
        const float distance = static_cast<float>(rnd.Range(3, 5));
        // A point 3 to 5 units in front of the source, turned by up to 30 degrees to either side.
        const engine::Vector3 at = source->position() + Yaw(turn) * source->forward() * distance;
        const float yaw = static_cast<float>(rnd.Range(-90, 90));
        // Starts at scale 0 and grows in before it follows. Each bundle is worth the full amount:
        // level 3 on map 1 gives 3 * 4 * 2 = 24.
        if (engine::Object* o = SpawnRewardBundle(at, GetMoneyRewardClean(4), yaw, 0)) {
            engine::Object* bundle = o;
            engine::Transform* player = source;
            engine::Tween::Scale(o->transform, 1.0f, 0.2f).OnComplete([bundle, player] {
                if (auto* money = bundle->GetComponent<ItemMoney>()) money->FollowTarget2(player);
            });
        }
        co_await engine::WaitSeconds(GlobalStat::timeDelaySpawnMoneyRewardCleanAll);
    }
}

void CleanableFloor::SpawnEffectMoneyCleanReward(engine::Transform* posSpawn, int money) {
    if (!IsSpawnIconMoney || !posSpawn || effectMoneyCleanReward.empty()) return;
    engine::Object* o =
        ObjectPoolManager::Spawn(*world(), effectMoneyCleanReward, engine::Vector3(0), kNoTurn, posSpawn);
    if (auto* effect = o ? o->GetComponent<EffectMoneyCleanReward>() : nullptr) effect->Play(money);
}

// ---- where the dirt is

bool CleanableFloor::TextureCoordOf(const engine::Vector3& world, engine::Vector2& uv) const {
    if (!floorRenderer) return false;
    const engine::Vector4 local = glm::inverse(floorRenderer->MeshMatrix()) * engine::Vector4(world, 1);
    uv = engine::Vector2(local.x + 0.5f, local.z + 0.5f);
    return uv.x >= 0 && uv.x <= 1 && uv.y >= 0 && uv.y <= 1;
}

// The inverse of TextureCoordOf, for texel positions that may be fractional. It needs both the
// texture and the renderer, which FindDirtyPatch checks first.
engine::Vector3 CleanableFloor::WorldOfTexel(float x, float y) const {
    const float u = x / static_cast<float>(m_dirtyTexture->width());
    const float v = y / static_cast<float>(m_dirtyTexture->height());
    return engine::Vector3(floorRenderer->MeshMatrix() * engine::Vector4(u - 0.5f, 0, v - 0.5f, 1));
}

// Tests an upright rectangle along the world axes, so a block's rotation has no effect. Inactive
// blocks are passed over, as in DressFloor.
bool CleanableFloor::Covered(const engine::Vector3& p) const {
    for (const CleanBlock* b : blockFloors) {
        if (!b || !b->gameObject()->activeInHierarchy()) continue;
        const engine::Vector3 c = b->transform().position();
        if (std::abs(p.x - c.x) <= b->size.x * 0.5f && std::abs(p.z - c.z) <= b->size.y * 0.5f) return true;
    }
    return false;
}

bool CleanableFloor::FindDirtyPatch(const engine::Vector3& from, engine::Vector3& out,
                                    const std::vector<engine::Vector3>& skip, float skipRadius) const {
    if (!m_dirtyTexture || !floorRenderer) return false;
    constexpr int kCell = 8;
    const int W = m_dirtyTexture->width(), H = m_dirtyTexture->height();
    float best = -1;
    // Only whole cells are scanned; a strip narrower than 8 texels at the far edges is left out.
    for (int cy = 0; cy + kCell <= H; cy += kCell)
        for (int cx = 0; cx + kCell <= W; cx += kCell) {
            int red = 0;
            // Every second texel on both axes is read, 16 of the 64, which is why the divisor
            // below has the / 4.
            for (int y = cy; y < cy + kCell; y += 2)
                for (int x = cx; x < cx + kCell; x += 2) red += m_dirtyTexture->Pixel(x, y).r;
            const float share = static_cast<float>(red) / (255.0f * kCell * kCell / 4);
            // A cell this faint is as clean as a brush leaves it.
            if (share < 0.05f) continue;
            const engine::Vector3 p =
                WorldOfTexel(static_cast<float>(cx) + kCell / 2.0f, static_cast<float>(cy) + kCell / 2.0f);
            if (Covered(p)) continue;
            bool skipped = false;
            for (const engine::Vector3& q : skip)
                skipped = skipped || std::hypot(p.x - q.x, p.z - q.z) < skipRadius;
            if (skipped) continue;
            // Near patches first, so a cleaner sweeps instead of zigzagging across the room.
            const float score = share / (1.0f + glm::distance(p, from));
            if (score > best) {
                best = score;
                out = p;
            }
        }
    // Accepted cells score above 0, so -1 still means none was found, and `out` is then untouched.
    return best >= 0;
}
