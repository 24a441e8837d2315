#pragma once
// Install-attribution events: milestones by their event token, and advert
// revenue. Sending never blocks or fails the game.
#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct AttributionRevenue {
    double amount = 0;
    std::string currency = "USD";
    std::string source;  // where the revenue came through (the advert mediation)
    std::string network;
    std::string unit;
    std::string placement;
};

class Attribution {
  public:
    virtual ~Attribution() = default;
    virtual void TrackEvent(std::string_view name, const std::optional<AttributionRevenue>& revenue = {}) = 0;
};

// Sends nothing; keeps the latest events so tests can see them.
class NullAttribution final : public Attribution {
  public:
    static constexpr size_t kKept = 256;
    struct Event {
        std::string name;
        std::optional<AttributionRevenue> revenue;
    };

    void TrackEvent(std::string_view name, const std::optional<AttributionRevenue>& revenue = {}) override;
    const std::deque<Event>& events() const { return events_; }  // oldest first
    int CountOf(std::string_view name) const;

  private:
    std::deque<Event> events_;
};

}  // namespace engine
