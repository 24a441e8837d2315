#pragma once
// The three currencies: money, gems and talent tokens. Every change is written
// to the store at once and shown on the HUD; rewards of every kind are granted here.
#include <map>
#include <string>
#include <vector>

#include "data/GameEnums.h"
#include "data/GeneralReward.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/store/PreferenceStore.h"

class Wallet : public engine::Component {
    SS_COMPONENT(Wallet)
  public:
    static inline Wallet* Instance = nullptr;

    int InitialMoney = 0;
    std::string SpriteMoney, SpriteGem, SpriteGemSingle, SpriteTokenTalent;  // sprite names
    std::vector<std::string> iconOfUniqueBuff;                               // per SkinUniqueBonus value
    std::vector<std::string> iconOfUpgradeLocation;                          // station upgrade slot icons
    std::string finishCleanFx;           // prefab spawned when the floor is clean
    std::string notifyItemPoolTemplate;  // prefab of the floating item notice
    int Money = 0;
    int Gem = 0;
    int TokenTalent = 0;

    void Fields(engine::FieldVisitor& v) override;

    int GetMoney() const { return Money; }
    int GetGem() const { return Gem; }
    int TalentToken() const { return TokenTalent; }

    // Money never goes below 0: a larger debit empties it.
    void ChangeMoney(int changeAmount, bool anim);
    void ChangeGem(int changeAmount, bool anim);
    void ChangeToken(int changeAmount, bool anim);
    // Store balance + amount ahead of a reward that lands after an animation.
    void PresaveMoney(int amount);
    void PresaveGem(int amount);

    void AddReward(const GeneralReward& reward);
    void GetItemOfTypeID(int type, int quant, int id);

    int GetPrice(int id) const;
    int GetTotalPrice(const std::map<EItemId, int>& order) const;
    std::string GetNameOfFood(int id) const;

    // Sprite names; empty when there is none.
    std::string GetRewardIcon(int type, int idSkin) const;
    std::string GetSkinSquareIcon(int id) const;
    std::string GetUniqueBuffSprite(int bonus) const;

    void SpawnFloorCleanCompleteFx();

    // a + b held within the 32-bit range.
    static int SaturatingAdd(int a, int b);

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    // The saved game of this object's world.
    engine::PreferenceStore& Store() const;
    void RefreshNotices(bool buildNotice);
    // Reads the balances from the store once, before the first change or at Start,
    // whichever comes first, so a reward granted while the base scene wakes adds to them.
    void EnsureLoaded();
    bool loaded_ = false;
};
