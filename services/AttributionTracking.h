#pragma once
// Install-attribution milestones and advert revenue. The event tokens are
// settings (the attribution dashboard issues them); a level or map without a
// token sends nothing. Each funding level's milestone goes once per install.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Signal.h"
#include "foundation/ContextConnection.h"
#include "foundation/MapManager.h"
#include "foundation/UiRequests.h"

namespace engine {
struct AdRevenue;
}

class AttributionTracking : public engine::Component {
    SS_COMPONENT(AttributionTracking)
  public:
    // One token per funding level 1, 2, ...; per unlocked map 1, 2; per advert format.
    std::vector<std::string> levelUpEvents{"lvup01", "lvup02", "lvup03", "lvup04", "lvup05",
                                           "lvup06", "lvup07", "lvup08", "lvup09", "lvup10",
                                           "lvup11", "lvup12", "lvup13", "lvup14", "lvup15"};
    std::vector<std::string> unlockMapEvents{"unmap1", "unmap2"};
    std::string rewardedRevenueEvent = "adrwd1";
    std::string revenueSource = "mediation";  // where advert revenue comes through

    void Fields(engine::FieldVisitor& v) override;

    void LogEvent(std::string_view eventName);
    void LogFundingLevelUp(int level);
    void LogUnlockMap(int mapId);
    // The rewarded advert just watched.
    void RevenueRewardAds(const engine::AdRevenue& revenue);
    // Every paid impression, as the mediation reports it.
    void OnRevenuePaid(const engine::AdRevenue& revenue);
    void TrackAdRevenue(const engine::AdRevenue& revenue);

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    ContextConnection<MapManager, int> unlocked_;
    ContextConnection<UiRequests, const PopupRequest&> requested_;
};
