#pragma once
// What stations, robots and the player read of the loaded map's progression
// (its index, prices, pile and tip sizes, funding level), and the news the
// build slots raise for it. The map's funding progression (progression/)
// provides it to the session's context with the map and subscribes to the
// news; nothing here names progression. Without a map loaded there is none.
#include "engine/core/Signal.h"
#include "foundation/LoadedMap.h"

class Station;

namespace engine {
class Component;
class Transform;
}  // namespace engine

class MapEconomy : public LoadedMap {
  public:
    // The loaded map (LoadedMap::CurrentMap) and its funding level.
    virtual int FundingLevel() const = 0;

    // What a build slot costs: a station's level in an upgrade group, a zone, the next map.
    virtual int GetPrice(float multiply, int group, int node) const = 0;
    virtual int GetPriceOfExpandingZone(int zone) const = 0;
    virtual int GetPriceOfUnlockZone() const = 0;
    // The funding level a zone (or the next map's slot) waits for; -1 when there is no such zone.
    virtual int ZoneFundingLevel(int zone) const = 0;
    virtual int NextMapFundingLevel() const = 0;
    // The share of a slot's price paid in per tick while the player stands on it.
    virtual float RatePercent() const = 0;
    // Funding points a chosen variant brings (the special one brings more).
    virtual int VariantFundingPoints(bool special) const = 0;

    // Sizes stations ask for.
    virtual int GetMoneyPackCount(int money) const = 0;
    virtual int GetTips(const engine::Component* bonusSource) const = 0;

    // A slot was paid in full; raised before the variant is chosen.
    engine::Signal<Station*> slotPaid;
    // The paid level of a slot's station counts as bought (the variant may still be chosen).
    engine::Signal<Station*> levelBought;
    // A variant was chosen at `from`; `special` is the one paid for with an advert or gems.
    engine::Signal<engine::Transform*, bool> variantChosen;
    // The player paid into the slot of a station.
    engine::Signal<Station*> slotPaidInto;
    // A slot finished, through the free offer or by paying.
    engine::Signal<Station*, bool> slotFinished;
    // A zone's slot (or the next map's) went on offer.
    engine::Signal<Station*> zoneOffered;

  protected:
    ~MapEconomy() = default;
};
