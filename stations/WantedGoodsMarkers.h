#pragma once
// The wanted-goods markers of a station that takes goods in (a counter, a
// drive-thru window): one per input kind, raised over its empty tray while a
// kitchen of the station's area makes that kind. One kind is refreshed a
// frame, so a station with many kinds costs little in any one frame.
#include <cstddef>
#include <vector>

#include "engine/core/Sequence.h"

class NotifyItemPool;
class Station;

class WantedGoodsMarkers {
  public:
    std::vector<NotifyItemPool*> markers;  // by input kind; null until first needed

    // From the station's Update: starts a refresh round when none runs.
    void Update(Station& station);
    // Back to the pool (from the station's Start: a restored station raises them anew).
    void Release();

  private:
    engine::Sequence Round(Station& station);
    NotifyItemPool* At(Station& station, size_t i);
    void Refresh(Station& station, size_t i);

    bool running_ = false;
};
