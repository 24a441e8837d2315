#pragma once
// The one place the player's progress turns into numbers: walking speed,
// carrying capacity, the income multiplier and the price and tip bonuses every
// payment reads, the money-collecting radius, and the cleaning robot's battery
// (which also recharges while the game is closed).
#include <string>
#include <vector>

#include "data/GameEnums.h"
#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Signal.h"
#include "engine/store/PreferenceStore.h"
#include "foundation/ContextConnection.h"
#include "foundation/Wallet.h"
#include "player/SkillTreeData.h"
#include "stations/Payout.h"

class PlayerStatManager : public engine::Component {
    SS_COMPONENT(PlayerStatManager)
  public:
    float baseMoveSpeed = 5;
    float currentMoveSpeed = 0;
    float buffSpeedGlobal = 0, SkinSpeedBuff = 0, TreeSpeedBuff = 0;  // percent
    int baseCapacity = 5;
    int currentCapacity = 0;
    int buffCapacityGlobal = 0, SkinCapacityBuff = 0, TreeCapacityBuff = 0;  // weight units
    // The income multiplier and the price and tip bonuses, provided for the stations' payouts.
    PayoutBonuses payout;
    float TreeTipsBuff = 0;
    float buffBonusIncomeGlobal = 0, SkinIncomeBuff = 0, TreeIncomeBuff = 0;  // percent
    float TreePriceBuff = 0;
    float bonusMagnetRange = 0.5f;
    float TreeRangeBuff = 0;  // hundredths of a unit
    SkillTreeData skillTreeData;
    // The stored level was read (Start): the tree's popup may lay its nodes out.
    engine::Signal<> skillTreeLoaded;
    // The node at this index was unlocked: the popup lights it and shows the next level.
    engine::Signal<int> skillNodeUnlocked;
    // The skill tree unlocked the cleaning robot: the loaded map shows its dock.
    engine::Signal<> cleanBotUnlockedNow;
    int currentSkillLevel = -1;
    std::vector<std::string> iconOfSmallBuff;  // three active, then the same three greyed
    std::vector<std::string> iconOfBigBuff, iconOfBigBuffGrey;

    bool cleanBotUnlocked = false;
    bool cleanBotOut = false;  // the robot is out cleaning (its owner sets it); it charges only while docked
    int cleanBotRechargeSpeed = 1;
    float cleanBotRechargeBooster = 0;  // percent
    int cleanBotMaxBattery = 100;
    int cleanBotConsumeSpeed = 1;
    float cleanBotCurrentBattery = 0;
    engine::Object* NotifyObject = nullptr;
    engine::DateTime lastTimeRecharge;
    int timePass = 0;
    int refillMaxGem = 20;

    void Fields(engine::FieldVisitor& v) override;

    void UpdatePlayerStat();
    void UpdateSkinBuff();
    void HandleBuffGlobal();
    void UpdateStatSkillTree();
    void UnlockCurrentNode();
    void CheckNotice();
    static int GetTokenSmallNode(int level) { return (level + 1) / 2 + 1; }
    static int GetTokenBigNode(int level) { return (level + 1) / 4 * 4; }
    std::string GetIconSmall(SmallBuffType type, bool active) const;
    std::string GetBigBuffSprite(BigBuffType type, bool active) const;
    int GetCapacity() const { return currentCapacity; }
    float GetMoveSpeed() const { return currentMoveSpeed; }
    engine::Vector3 getPlayerPOs() const;
    int GetIncomeBonusFromMapFunding() const;
    std::string GetBotBatteryRefillTime() const;
    int GetRefillPrice() const;
    void LoadBattery();
    void SaveBattery();

    // Applies one skill-tree node on top of the current sums.
    void ApplyNode(int index);

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    // The saved game of this object's world.
    engine::PreferenceStore& Store() const;
    // Tokens decide the skill tree's notice dot.
    void WatchWallet();
    ContextConnection<Wallet, const BalanceChange&> tokensWatch_;
    ContextConnection<Wallet> loadedWatch_;
    float RechargeFactor() const { return (1 + cleanBotRechargeBooster / 100) * cleanBotRechargeSpeed; }
    float ClampBattery(float value) const;
    // What was last written, so a frame that changes neither the stored charge
    // nor the stored second writes nothing.
    int savedBattery_ = -1;
    int64_t savedSecond_ = -1;
};
