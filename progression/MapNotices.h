#pragma once
// What a map lights on the HUD: the compass dot (an offer the money covers),
// the funding dot (a pass reward unclaimed), and the focus arrow the compass
// points at the nearest affordable offer.
class MapController;
class Station;

class MapNotices {
  public:
    explicit MapNotices(MapController& map) : map_(map) {}

    Station* locationUpgradeSuggest = nullptr;  // where the focus arrow points

    // The funding dot.
    void CheckNotice();
    // The compass dot; without an affordable offer the focus arrow goes too.
    void CheckCompassNotice();
    // The compass: a camera tour of the offers and the arrow at the nearest affordable one.
    void FocusCameraUpgradeSection();
    // Paying into the suggested slot takes the arrow away.
    void HandleShowUpgradeLocationSuggest(Station* location);

  private:
    bool AnyPassRewardUnclaimed() const;
    bool CanAfford(Station& station) const;

    MapController& map_;
};
