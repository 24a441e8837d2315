#pragma once
// A station's money pile: holds the pile's money, lays bundles in a fixed grid
// of slots, splits the money among the bundles as the player collects them,
// and saves/restores money and slot occupancy under its LocationId. Besides
// the save on destruction, any change is written at the end of its frame, so
// a crash loses no earnings.
#include <string>
#include <vector>

#include "data/GameEnums.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"

class ItemMoney;

class MoneyPile : public engine::Component {
    SS_COMPONENT(MoneyPile)
  public:
    PileLayout typeSort = PileLayout::Stacked;
    int CurMoney = 0;
    std::vector<ItemMoney*> CurItemMoney;  // a null entry is an empty slot
    int MaxCountItem = 40;
    int MaxHeight = 4;
    int MaxRow = 2;
    int MaxCol = 8;
    float spacingCol = 0.34f;
    float spacingRow = 0.62f;
    float spacingHeight = 0.165f;
    float MaxRange = 5;
    std::string LocationId;
    bool isTips = false;
    std::vector<int> listIdxItemNull;  // ascending
    int CountItemCur = 0;
    bool isSpawnSaveMoney = false;

    void Fields(engine::FieldVisitor& v) override;

    void AddMoney(int money, engine::Transform* SpawnPos);
    // A bundle starts flying to the player: it takes its share and leaves its slot.
    void GetOutItemMoney(ItemMoney* money);
    void SpawnSaveMoney();
    void SetLocationId(const std::string& id) { LocationId = id; }
    engine::Vector3 GetPositionItem(int indexItem);
    void SaveData();

  protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

  private:
    engine::Sequence SpawnBundles(int count, engine::Vector3 start);
    void SpawnBundle(const engine::Vector3& start);
    engine::Object* TakeBundle();
    int SlotOf(const ItemMoney* m) const;

    bool dirty_ = false;  // changed since the last save
    // The saved slot list and the store keys, kept between saves.
    std::string list_;
    std::string keysFor_;
    std::string listItemKey_;
    std::string saveMoneyKey_;
};
