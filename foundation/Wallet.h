#pragma once
// The three currencies: money, gems and talent tokens. Every change is written
// to the store at once, then raised as a change signal; the HUD's counters and
// the notice dots that depend on a balance subscribe to it. Rewards of every
// kind are granted here.
#include <map>
#include <string>
#include <vector>

#include "data/GameEnums.h"
#include "data/GeneralReward.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Signal.h"
#include "engine/store/PreferenceStore.h"

// One change of a balance, raised after the new balance is stored.
struct BalanceChange {
    int before = 0;        // what was held
    int after = 0;         // what is held now
    bool animate = false;  // the HUD counts from before to after rather than jumping
    // What the HUD shows before and after: the balance less the money whose
    // bundles are still flying to the player (the balance itself for gems and tokens).
    int shownBefore = 0;
    int shownAfter = 0;
};

class Wallet : public engine::Component {
    SS_COMPONENT(Wallet)
  public:
    int InitialMoney = 0;
    // Sprite names; the HUD counters' own icons unless scene data says otherwise.
    std::string SpriteMoney = "coin", SpriteGem = "gem", SpriteGemSingle = "gem", SpriteTokenTalent = "token";
    std::vector<std::string> iconOfUniqueBuff;       // per SkinUniqueBonus value
    std::vector<std::string> iconOfUpgradeLocation;  // station upgrade slot icons
    std::string finishCleanFx;                       // prefab spawned when the floor is clean
    std::string notifyItemPoolTemplate;              // prefab of the floating item notice
    int Money = 0;
    int Gem = 0;
    int TokenTalent = 0;

    // Raised on every change, in the order subscribers connected.
    engine::Signal<const BalanceChange&> moneyChanged;
    engine::Signal<const BalanceChange&> gemsChanged;
    engine::Signal<const BalanceChange&> tokensChanged;
    // Raised when a reward unlocks a skin or a vehicle, after its ownership is stored.
    engine::Signal<RewardType, int> cosmeticGranted;
    // Raised once at Start, when the stored balances have been read and written back.
    engine::Signal<> balancesLoaded;
    // Raised when money credited in flight lands: the balance the HUD shows now.
    engine::Signal<int> moneyLanded;

    void Fields(engine::FieldVisitor& v) override;

    int GetMoney() const { return Money; }
    int GetGem() const { return Gem; }
    int TalentToken() const { return TokenTalent; }

    // Money never goes below 0: a larger debit empties it.
    void ChangeMoney(int changeAmount, bool anim);
    void ChangeGem(int changeAmount, bool anim);
    void ChangeToken(int changeAmount, bool anim);
    // Money taken from a pile is the player's at once: credited and stored now,
    // so a kill or a map unload during the flight loses nothing. The HUD shows
    // it when its bundle lands (or goes without landing).
    void CreditMoneyInFlight(int amount);
    void LandMoneyInFlight(int amount);
    int MoneyInFlight() const { return moneyInFlight_; }
    // Store balance + amount ahead of a reward that lands after an animation.
    void PresaveMoney(int amount);
    void PresaveGem(int amount);

    void AddReward(const GeneralReward& reward);
    void GetItemOfTypeID(int type, int quant, int id);

    int GetPrice(int id) const;
    int GetTotalPrice(const std::map<EItemId, int>& order) const;
    std::string GetNameOfFood(int id) const;

    // Sprite names of the currencies; empty for anything else (skins and vehicles: the skins' owner).
    std::string GetRewardIcon(int type, int idSkin) const;
    std::string GetUniqueBuffSprite(int bonus) const;

    void SpawnFloorCleanCompleteFx(const engine::Vector3& at);

    // a + b held within the 32-bit range.
    static int SaturatingAdd(int a, int b);

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    // The saved game of this object's world.
    engine::PreferenceStore& Store() const;
    // Reads the balances from the store once, before the first change or at Start,
    // whichever comes first, so a reward granted while the base scene wakes adds to them.
    void EnsureLoaded();
    bool loaded_ = false;
    int moneyInFlight_ = 0;  // never more than Money
};
