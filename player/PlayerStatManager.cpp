/*
 * Turns saved progress into the player's walking speed, capacity, income multiplier, price and tip
 * bonuses and magnet radius, and keeps the cleaning robot's battery. Bonuses are summed apart for
 * three sources: owned skins and vehicles, the worn pair, and the skill tree. UpdatePlayerStat
 * then combines those sums and hands the results to the player and the payouts, so it has to run
 * after any sum changes. The battery charges while docked, and its charge and date are stored as
 * it goes so that LoadBattery can credit the time away. Wallet signals re-run the skill tree's
 * notice check.
 */
#include "player/PlayerStatManager.h"

#include <algorithm>
#include <cmath>

#include "data/StringFormats.h"
#include "engine/core/World.h"
#include "engine/physics/Colliders.h"
#include "engine/platform/Services.h"
#include "engine/store/PreferenceStore.h"
#include "foundation/MapManager.h"
#include "foundation/StoreKey.h"
#include "foundation/StoredDates.h"
#include "foundation/UiRequests.h"
#include "foundation/Wallet.h"
#include "player/PlayerController.h"
#include "player/PlayerSkinManager.h"
#include "services/AnalyticsManager.h"
#include "stations/MapEconomy.h"

engine::PreferenceStore& PlayerStatManager::Store() const {
    return world()->store();
}

namespace {
// Adds one skin's or vehicle's bonus to the three sums of its source.
void AddBonus(SkinUniqueBonus kind, float amount, int& capacity, float& speed, float& income) {
    // Capacity is a whole number, so each amount loses its fraction before it is added: two
    // bonuses of 1.5 give 2, not 3.
    switch (kind) {
        case SkinUniqueBonus::CapacityBonus:
            capacity += static_cast<int>(amount);
            break;
        case SkinUniqueBonus::SpeedBonus:
            speed += amount;
            break;
        case SkinUniqueBonus::IncomeBonus:
            income += amount;
            break;
    }
}

// Returns null for an index outside the list, so an id of -1 needs no special case. The pointer
// leads into the caller's list and must not outlive a change to it.
template <class T>
const T* At(const std::vector<T>& list, int index) {
    return index >= 0 && static_cast<size_t>(index) < list.size() ? &list[static_cast<size_t>(index)]
                                                                  : nullptr;
}
}  // namespace

// Visits set-up data only; the sums, the level and the battery charge are worked out again from
// Start.
void PlayerStatManager::Fields(engine::FieldVisitor& v) {
    v("baseMoveSpeed", baseMoveSpeed);
    v("baseCapacity", baseCapacity);
    v("skillTreeData", skillTreeData);
    v("iconOfSmallBuff", iconOfSmallBuff);
    v("iconOfBigBuff", iconOfBigBuff);
    v("iconOfBigBuffGrey", iconOfBigBuffGrey);
    v("cleanBotRechargeSpeed", cleanBotRechargeSpeed);
    v("cleanBotMaxBattery", cleanBotMaxBattery);
    v("cleanBotConsumeSpeed", cleanBotConsumeSpeed);
    v("NotifyObject", NotifyObject);
    v("refillMaxGem", refillMaxGem);
}

void PlayerStatManager::Awake() {
    // If a manager is already provided, neither this one nor its payout is, so the two lookups
    // stay a pair.
    if (!context()->Get<PlayerStatManager>()) {
        context()->Provide(this);
        context()->Provide(&payout);
    }
    WatchWallet();
}

// Called from both Awake and Start, so a wallet that did not exist at Awake is still picked up.
// The connected test keeps the second call from subscribing twice.
void PlayerStatManager::WatchWallet() {
    Wallet* wallet = Find<Wallet>();
    if (!wallet || tokensWatch_.connected() || context()->Get<PlayerStatManager>() != this) return;
    tokensWatch_.Connect(*context(), *wallet, wallet->tokensChanged,
                         [this](const BalanceChange&) { CheckNotice(); });
    loadedWatch_.Connect(*context(), *wallet, wallet->balancesLoaded, [this] { CheckNotice(); });
}

void PlayerStatManager::OnDestroy() {
    context()->Withdraw(this);
    // payout is a member of this component, so its pointer has to be withdrawn before the
    // component's memory goes.
    context()->Withdraw(&payout);
}

void PlayerStatManager::Start() {
    WatchWallet();
    // -1 means no node is unlocked; level n means nodes 0 to n are. UpdateStatSkillTree loops up
    // to this value, so it is read first.
    currentSkillLevel = Store().GetInt(StoreKey::currentSkillLevel, -1);
    // Listeners run before the sums are built: they can rely on currentSkillLevel here, but not on
    // the bonuses.
    skillTreeLoaded.Emit();
    HandleBuffGlobal();
    UpdateSkinBuff();
    UpdateStatSkillTree();
    UpdatePlayerStat();
    // Comes after the tree is summed, because the recharge rate includes cleanBotRechargeBooster.
    LoadBattery();
    CheckNotice();  // the wallet's load came before the stored level did
}

void PlayerStatManager::Update() {
    if (!cleanBotUnlocked) return;
    // Without a map loaded there is no dock to recharge at.
    const bool docked = Find<MapEconomy>() && !cleanBotOut;
    if (cleanBotCurrentBattery < cleanBotMaxBattery && docked)
        cleanBotCurrentBattery =
            ClampBattery(cleanBotCurrentBattery + world()->time().deltaTime * RechargeFactor());
    // Runs even while the robot is out, so the stored date stays close to the moment the game
    // closes.
    SaveBattery();
}

void PlayerStatManager::UpdatePlayerStat() {
    // The percents are added together before they are applied: base 5 with sums of 10, 20 and 0
    // gives 5 + 5 * 30 / 100 = 6.5.
    currentMoveSpeed =
        baseMoveSpeed + baseMoveSpeed * (buffSpeedGlobal + SkinSpeedBuff + TreeSpeedBuff) / 100;
    currentCapacity = baseCapacity + buffCapacityGlobal + SkinCapacityBuff + TreeCapacityBuff;
    const float reconstruct = Find<MapManager>() ? Find<MapManager>()->IncomeReconstructGain() : 0.0f;
    // Income is a full multiplier, so 20 percent in total gives 1.2. Tips and price below are bare
    // fractions: 20 gives 0.2.
    payout.currentBonusIncome = 1 + (TreeIncomeBuff + SkinIncomeBuff + buffBonusIncomeGlobal + reconstruct +
                                     static_cast<float>(GetIncomeBonusFromMapFunding())) /
                                        100;
    bonusMagnetRange = 0.5f + TreeRangeBuff / 100;
    payout.bonusTips = TreeTipsBuff / 100;
    payout.currentBonusPrice = TreePriceBuff / 100;

    // The player holds its own copies, so a changed sum does not reach its movement or capacity
    // until this runs.
    if (PlayerController* player = Find<PlayerController>()) {
        if (player->getMoneyCollider) player->getMoneyCollider->radius = bonusMagnetRange;
        player->moveSpeed = currentMoveSpeed;
        player->maximumCapacity = currentCapacity;
    }
}

void PlayerStatManager::HandleBuffGlobal() {
    // Summed afresh, so a skin unlocked during play (which calls this again) counts once.
    buffCapacityGlobal = 0;
    // The reset comes before the lookup, so without a skin manager the sums end at zero instead of
    // keeping old values.
    buffSpeedGlobal = 0;
    buffBonusIncomeGlobal = 0;
    PlayerSkinManager* skins = Find<PlayerSkinManager>();
    if (!skins) return;
    for (size_t i = 0; i < skins->AllSkinStats.size(); ++i)
        if (skins->CheckUnlockedSkin(static_cast<int>(i)))
            AddBonus(skins->AllSkinStats[i].uniqueBuffGlobal, skins->AllSkinStats[i].uniqueBonusGlobal,
                     buffCapacityGlobal, buffSpeedGlobal, buffBonusIncomeGlobal);
    for (size_t i = 0; i < skins->AllVehiclesStats.size(); ++i)
        if (skins->CheckUnlockedVehicle(static_cast<int>(i)))
            AddBonus(skins->AllVehiclesStats[i].uniqueBuffGlobal,
                     skins->AllVehiclesStats[i].uniqueBonusGlobal, buffCapacityGlobal, buffSpeedGlobal,
                     buffBonusIncomeGlobal);
}

// Counts listBuffs of what is worn, while HandleBuffGlobal counts uniqueBuffGlobal of what is
// owned, so a worn skin can add to both.
void PlayerStatManager::UpdateSkinBuff() {
    SkinIncomeBuff = 0;
    SkinCapacityBuff = 0;
    SkinSpeedBuff = 0;
    PlayerSkinManager* skins = Find<PlayerSkinManager>();
    if (!skins) return;
    for (const SkinStat* worn : {At(skins->AllSkinStats, skins->currentEquippedSkin),
                                 At(skins->AllVehiclesStats, skins->currentEquippedVehicle)}) {
        if (!worn) continue;
        for (const SkinUniqueBonusEntry& b : worn->listBuffs)
            AddBonus(b.uniqueBuff, b.uniqueBonus, SkinCapacityBuff, SkinSpeedBuff, SkinIncomeBuff);
    }
}

// Replays the unlocked nodes from zero. cleanBotUnlocked is not reset here, so an unlocked robot
// stays unlocked.
void PlayerStatManager::UpdateStatSkillTree() {
    TreeCapacityBuff = 0;
    TreePriceBuff = 0;
    TreeSpeedBuff = 0;
    TreeTipsBuff = 0;
    TreeIncomeBuff = 0;
    cleanBotRechargeBooster = 0;
    TreeRangeBuff = 0;
    for (int i = 0; i <= currentSkillLevel; ++i) ApplyNode(i);
}

// Adds without resetting, so applying a node twice counts it twice. An index that leads nowhere
// adds nothing.
void PlayerStatManager::ApplyNode(int index) {
    const SkillTreeNode* found = At(skillTreeData.nodes, index);
    if (!found) return;
    const SkillTreeNode& node = *found;

    // A smallNode of -1 marks a big node, and bigNode then indexes listBigNodes. For a small node,
    // bigNode picks the set instead.
    if (node.smallNode == -1) {
        const BigNodeData* big = At(skillTreeData.listBigNodes, node.bigNode);
        if (!big) return;
        const float a = big->amountBuff;
        switch (big->buffType) {
            case BigBuffType::capacity:
                TreeCapacityBuff += static_cast<int>(a);
                break;
            case BigBuffType::price:
                TreePriceBuff += a;
                break;
            case BigBuffType::tips:
                TreeTipsBuff += a;
                break;
            case BigBuffType::magnetRadius:
                TreeRangeBuff += a;
                break;
            case BigBuffType::cleaningBot:
                cleanBotUnlocked = true;
                // Fires whenever this node is applied, so also when Start replays a saved tree,
                // not just at the moment of unlocking.
                cleanBotUnlockedNow.Emit();
                break;
            case BigBuffType::cleaningBotDuration:
                break;
            case BigBuffType::cleaningBotRecharge:
                cleanBotRechargeBooster += a;
                break;
        }
        return;
    }

    const auto& sets = skillTreeData.listSet;
    // The sets repeat along the tree: with 3 sets, bigNode 4 takes set 4 % 3 = 1. An empty list
    // would make that a division by zero.
    if (sets.empty() || node.bigNode < 0) return;
    const SmallNodeData* small =
        At(sets[static_cast<size_t>(node.bigNode) % sets.size()].setOfThree, node.smallNode);
    if (!small) return;
    float amount = small->amountBuff;
    // Later nodes of the same kind can grow: level 6 with constDivider 3 and bonusBuffAmount 2
    // adds 6 / 3 * 2 = 4 to the base amount.
    if (const SmallNodeBonus* grow = skillTreeData.GetSmallNodeBonus(small->buffType))
        if (grow->constDivider != 0)
            amount += static_cast<float>(node.level / grow->constDivider) * grow->bonusBuffAmount;
    switch (small->buffType) {
        case SmallBuffType::moveSpeedBuff:
            TreeSpeedBuff += amount;
            break;
        case SmallBuffType::incomeBuff:
            TreeIncomeBuff += amount;
            break;
        case SmallBuffType::capacityBuff:
            TreeCapacityBuff += static_cast<int>(amount);
            break;
    }
}

void PlayerStatManager::UnlockCurrentNode() {
    // Past the last node there is nothing to unlock; counting on would store a
    // level no tree can show.
    const int next = currentSkillLevel + 1;
    if (static_cast<size_t>(next) >= skillTreeData.nodes.size()) return;
    if (auto* analytics = Find<AnalyticsManager>())
        analytics->OnEvent("UnlockTalent_" + std::to_string(currentSkillLevel));
    currentSkillLevel = next;
    Store().SetInt(StoreKey::currentSkillLevel, currentSkillLevel);
    // Sent before ApplyNode, so a listener sees the new level but still the old bonuses. No tokens
    // are checked or spent in this method.
    skillNodeUnlocked.Emit(next);
    ApplyNode(currentSkillLevel);
    UpdatePlayerStat();
    CheckNotice();
}

void PlayerStatManager::CheckNotice() {
    const int c = currentSkillLevel;
    const int last = static_cast<int>(skillTreeData.nodes.size()) - 1;
    // Prices the next node, c + 1. At c = 2 that is node 3, a big one costing 4 / 4 * 4 = 4; at c
    // = 3 it is node 4, a small one costing 5 / 2 + 1 = 3.
    const int price = (c >= 0 && (c + 1) % 4 == 3) ? GetTokenBigNode(c + 1) : GetTokenSmallNode(c + 1);
    const int tokens = Find<Wallet>() ? Find<Wallet>()->TokenTalent : 0;
    // With the last node unlocked the notice stays off, however many tokens there are.
    const bool on = c < last && tokens >= price;
    if (NotifyObject) NotifyObject->SetActive(on);
    if (UiRequests* requests = Find<UiRequests>()) requests->SetNotice(Notice::SkillTree, on);
}

std::string PlayerStatManager::GetIconSmall(SmallBuffType type, bool active) const {
    // The list has to follow the enum's order: value 1 greyed is entry 1 + 3 = 4. A missing entry
    // gives an empty name.
    const std::string* icon = At(iconOfSmallBuff, static_cast<int>(type) + (active ? 0 : 3));
    return icon ? *icon : std::string();
}

std::string PlayerStatManager::GetBigBuffSprite(BigBuffType type, bool active) const {
    const std::string* icon = At(active ? iconOfBigBuff : iconOfBigBuffGrey, static_cast<int>(type));
    return icon ? *icon : std::string();
}

engine::Vector3 PlayerStatManager::getPlayerPOs() const {
    return Find<PlayerController>() ? Find<PlayerController>()->transform().position() : engine::Vector3(0);
}

int PlayerStatManager::GetIncomeBonusFromMapFunding() const {
    const int map = LoadedMapIndex(*context(), Store().GetInt(StoreKey::MapCurrent, 0));
    // Whole-number division gives 2 percent for every five full levels: level 14 gives 2 * (14 /
    // 5) = 4.
    return 2 * (Store().GetInt(StoreKey::CurrentFundingLevel(map), 0) / 5);
}

std::string PlayerStatManager::GetBotBatteryRefillTime() const {
    const float factor = RechargeFactor();
    const float missing = static_cast<float>(cleanBotMaxBattery) - cleanBotCurrentBattery;
    // 60 missing at a factor of 1.5 takes 40 seconds. A factor of zero would never fill the
    // battery, so it shows 0 instead of dividing.
    const int seconds = factor > 0 ? static_cast<int>(missing / factor) : 0;
    return StringFormats::TimeFormatMS(std::max(seconds, 0));
}

int PlayerStatManager::GetRefillPrice() const {
    if (cleanBotMaxBattery <= 0) return 1;
    const float missing = static_cast<float>(cleanBotMaxBattery) - cleanBotCurrentBattery;
    // Halves go to the even neighbour (the default rounding mode).
    const int price = static_cast<int>(std::nearbyint(missing / cleanBotMaxBattery * refillMaxGem));
    // With 40 of 100 left and refillMaxGem 20 the price is 0.6 * 20 = 12. A full or almost full
    // battery rounds to 0, which is raised to 1.
    return price == 0 ? 1 : price;
}

float PlayerStatManager::ClampBattery(float value) const {
    // std::clamp needs its upper bound not below the lower one, so a negative maximum is taken as
    // 0.
    return std::clamp(value, 0.0f, static_cast<float>(std::max(cleanBotMaxBattery, 0)));
}

void PlayerStatManager::LoadBattery() {
    // A game with no stored charge starts with a full battery.
    cleanBotCurrentBattery =
        static_cast<float>(Store().GetInt(StoreKey::CleanBotBattery, cleanBotMaxBattery));
    if (!StoredDates::TryGetPastDate(*world(), StoreKey::LastTimeBatteryRecharge, lastTimeRecharge))
        lastTimeRecharge = world()->clock().Now();
    // A clock set back (by hand or a time zone change) must not drain or charge
    // the robot: only time that really passed counts.
    const int64_t passed = world()->clock().Now() - lastTimeRecharge;
    // The upper limit keeps a very long absence from overflowing the int.
    timePass = static_cast<int>(std::clamp<int64_t>(passed, 0, INT32_MAX));
    // Stored charge 40 with a factor of 1.5 and 30 seconds away gives 40 + 45 = 85.
    const float charged = cleanBotCurrentBattery + RechargeFactor() * static_cast<float>(timePass);
    cleanBotCurrentBattery = ClampBattery(charged);
    if (charged > static_cast<float>(cleanBotMaxBattery))
        Store().SetInt(StoreKey::CleanBotBattery, cleanBotMaxBattery);
}

void PlayerStatManager::SaveBattery() {
    // The stored charge is whole, so 57.9 is saved as 57 and the fraction is lost on a restart.
    const int battery = static_cast<int>(cleanBotCurrentBattery);
    const engine::DateTime now = world()->clock().Now();
    if (battery != savedBattery_) {
        Store().SetInt(StoreKey::CleanBotBattery, battery);
        savedBattery_ = battery;
    }
    // Update calls this each frame, but the date is written only when its second changes.
    if (now.Seconds() != savedSecond_) {
        StoredDates::SaveDate(*world(), StoreKey::LastTimeBatteryRecharge, now);
        savedSecond_ = now.Seconds();
    }
}
