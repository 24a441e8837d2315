#pragma once
// Named events with typed parameters, and user properties. Sending never
// blocks or fails the game: a service that cannot send drops the event.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

struct AnalyticsParam {
    using Value = std::variant<int64_t, double, std::string>;

    AnalyticsParam(std::string n, int v) : name(std::move(n)), value(int64_t(v)) {}
    AnalyticsParam(std::string n, long v) : name(std::move(n)), value(int64_t(v)) {}
    AnalyticsParam(std::string n, long long v) : name(std::move(n)), value(int64_t(v)) {}
    AnalyticsParam(std::string n, float v) : name(std::move(n)), value(double(v)) {}
    AnalyticsParam(std::string n, double v) : name(std::move(n)), value(v) {}
    AnalyticsParam(std::string n, const char* v) : name(std::move(n)), value(std::string(v ? v : "")) {}
    AnalyticsParam(std::string n, std::string v) : name(std::move(n)), value(std::move(v)) {}
    AnalyticsParam(std::string n, std::string_view v) : name(std::move(n)), value(std::string(v)) {}

    std::string name;
    Value value;
};

class Analytics {
  public:
    virtual ~Analytics() = default;

    // Parameters in the order given.
    virtual void LogEvent(std::string_view name, std::span<const AnalyticsParam> params) = 0;
    virtual void SetUserProperty(std::string_view name, std::string_view value) = 0;

    void LogEvent(std::string_view name) { LogEvent(name, std::span<const AnalyticsParam>()); }
    void LogEvent(std::string_view name, std::initializer_list<AnalyticsParam> params) {
        LogEvent(name, std::span<const AnalyticsParam>(params.begin(), params.size()));
    }
};

// Sends nothing; keeps the latest events and properties so tests can see them.
class NullAnalytics final : public Analytics {
  public:
    static constexpr size_t kKept = 256;
    struct Event {
        std::string name;
        std::vector<AnalyticsParam> params;
    };

    using Analytics::LogEvent;
    void LogEvent(std::string_view name, std::span<const AnalyticsParam> params) override;
    void SetUserProperty(std::string_view name, std::string_view value) override;

    // Oldest first; only the last kKept.
    const std::deque<Event>& events() const { return events_; }
    int CountOf(std::string_view name) const;
    const std::map<std::string, std::string, std::less<>>& userProperties() const { return properties_; }

  private:
    std::deque<Event> events_;
    std::map<std::string, std::string, std::less<>> properties_;
};

}  // namespace engine
