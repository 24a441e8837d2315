#pragma once
// What a map's build slots cost and the sizes stations ask for (money-pile
// bundles, tips): the map's answers to MapEconomy. The funding level and the
// variants' points it passes on from the funding progression.
#include "data/UpgradeCostPreset.h"
#include "stations/MapEconomy.h"

class MapController;

class MapPrices final : public MapEconomy {
  public:
    explicit MapPrices(MapController& map) : map_(map) {}

    int baseMoneyPerPack = 100;
    UpgradeCostPreset calculatorData;
    float baseTip = 1;
    float ratePercent = 0.1f;

    int CurrentMap() const override;
    int FundingLevel() const override;
    int GetPrice(float multiply, int group, int node) const override;
    int GetPriceOfExpandingZone(int index) const override;
    int GetPriceOfUnlockZone() const override;
    int ZoneFundingLevel(int zone) const override;
    int NextMapFundingLevel() const override;
    float RatePercent() const override { return ratePercent; }
    int VariantFundingPoints(bool special) const override;
    int GetMoneyPackCount(int money) const override;
    int GetTips(const engine::Component* bonusSource) const override;

  private:
    int PriceAt(float multiply, int group, int node, int depth) const;

    MapController& map_;
};
