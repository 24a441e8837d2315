#pragma once
// The device's local wall clock. Dates are plain local times (no zone), counted
// in whole seconds, which is what the saved game stores and compares. Each
// world reads its own clock (`world.clock()`): the system clock unless a test
// or a headless run puts a ManualClock in.
#include <cstdint>
#include <string>

namespace engine {

class DateTime {
  public:
    DateTime() = default;
    static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    static DateTime FromSeconds(int64_t secondsSinceEpoch) { return DateTime(secondsSinceEpoch); }
    // False when a part is out of its range (month 13, February 30, hour 24 ...).
    static bool IsValid(int year, int month, int day, int hour, int minute, int second);

    int64_t Seconds() const { return s_; }  // since 1970-01-01 00:00:00 local
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int DayOfWeek() const;  // 0 = Sunday
    DateTime Date() const;  // midnight of the same day
    DateTime AddSeconds(int64_t s) const { return DateTime(s_ + s); }
    DateTime AddDays(int d) const { return DateTime(s_ + int64_t(d) * 86400); }
    // "yyyy-MM-dd HH:mm:ss", for logs.
    std::string ToString() const;

    friend auto operator<=>(const DateTime&, const DateTime&) = default;
    friend int64_t operator-(const DateTime& a, const DateTime& b) { return a.s_ - b.s_; }

  private:
    explicit DateTime(int64_t s) : s_(s) {}
    void Split(int& y, int& mo, int& d, int& h, int& mi, int& se) const;
    int64_t s_ = 0;
};

class Clock {
  public:
    virtual ~Clock() = default;
    virtual DateTime Now() const = 0;
};

class SystemClock final : public Clock {
  public:
    DateTime Now() const override;
};

// A clock that stands still until moved; tests and headless runs use it.
class ManualClock final : public Clock {
  public:
    explicit ManualClock(DateTime start) : now_(start) {}
    DateTime Now() const override { return now_; }
    void Set(DateTime t) { now_ = t; }
    void Advance(int64_t seconds) { now_ = now_.AddSeconds(seconds); }

  private:
    DateTime now_;
};

}  // namespace engine
