/*
 * Converts between calendar parts and a count of seconds, which is the only state a DateTime
 * holds. FromParts reaches the count through DaysFromCivil, and Split goes back through FloorDiv
 * and CivilFromDays; the getters for year to second and ToString rest on Split. SystemClock feeds
 * the device's local time in through FromParts.
 */
#include "engine/core/Clock.h"

#include <cstdio>
#include <ctime>

namespace engine {
namespace {
// Howard Hinnant's civil-date conversions.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, so the leap day falls at the end: January and February belong
    // to the year before.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 1970-01-01 gives 0: era 4, yoe 369, doy 306 and doe 135080, and 4 * 146097 + 135080 is
    // 719468.
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t yy = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    // mp counts months from March, so 10 and 11 are January and February, and the next line moves
    // those into the following calendar year.
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2));
}

// Plain division rounds toward zero, which would put times before 1970 on the wrong day: second -1
// must be day -1, leaving 86399 seconds, or 23:59:59.
int64_t FloorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}
}  // namespace

// Parts are not range-checked: January 32 comes out as February 1.
DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second) {
    return DateTime(DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * 86400 +
                    hour * 3600 + minute * 60 + second);
}

bool DateTime::IsValid(int year, int month, int day, int hour, int minute, int second) {
    // The month has to be checked before it indexes kDays.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    const int dim = kDays[month - 1] + (month == 2 && leap ? 1 : 0);
    return day <= dim && hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60;
}

void DateTime::Split(int& y, int& mo, int& d, int& h, int& mi, int& se) const {
    const int64_t days = FloorDiv(s_, 86400);
    const int64_t rest = s_ - days * 86400;
    CivilFromDays(days, y, mo, d);
    h = static_cast<int>(rest / 3600);
    mi = static_cast<int>(rest / 60 % 60);
    se = static_cast<int>(rest % 60);
}

#define SS_PART(fn, var)            \
    int DateTime::fn() const {      \
        int y, mo, d, h, mi, se;    \
        Split(y, mo, d, h, mi, se); \
        return var;                 \
    }
SS_PART(Year, y)
SS_PART(Month, mo)
SS_PART(Day, d)
SS_PART(Hour, h)
SS_PART(Minute, mi)
SS_PART(Second, se)
#undef SS_PART

int DateTime::DayOfWeek() const {
    const int64_t days = FloorDiv(s_, 86400);  // 1970-01-01 was a Thursday
    // days % 7 can be as low as -6, and adding 11 keeps the sum positive: day 0 gives 4, Thursday,
    // and day -1 gives 3.
    return static_cast<int>(((days % 7) + 11) % 7);
}

DateTime DateTime::Date() const {
    return DateTime(FloorDiv(s_, 86400) * 86400);
}

std::string DateTime::ToString() const {
    int y, mo, d, h, mi, se;
    Split(y, mo, d, h, mi, se);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", y, mo, d, h, mi, se);
    return buf;
}

DateTime SystemClock::Now() const {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    // tm counts years from 1900 and months from 0.
    return DateTime::FromParts(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min,
                               tm.tm_sec);
}

}  // namespace engine
