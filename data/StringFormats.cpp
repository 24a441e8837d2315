/*
 * Builds the number, timer and date texts and reads dates back. Formatting goes through integer
 * arithmetic, padding and a fixed printf pattern, while parsing checks length, separators, digits
 * and calendar validity in that order before it writes a result.
 */
#include "data/StringFormats.h"

#include <cmath>
#include <cstdio>

namespace {

std::string TwoDigits(long long v) {
    std::string s = std::to_string(v);
    return v < 10 ? "0" + s : s;
}

// Does no bounds check of its own: the caller must know that at + count lies within the text. On
// failure `out` may hold a partial number.
bool Digits(std::string_view text, size_t at, size_t count, int& out) {
    out = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        out = out * 10 + (text[i] - '0');
    }
    return true;
}

}  // namespace

std::string StringFormats::ShortNumberText(int dmg) {
    float scaled = static_cast<float>(dmg);
    const char* suffix = "";
    if (dmg >= 1000000000) {
        scaled /= 1e9f;
        suffix = "B";
    } else if (dmg >= 1000000) {
        scaled /= 1e6f;
        suffix = "M";
    } else if (dmg >= 1000) {
        scaled /= 1e3f;
        suffix = "K";
    }
    const float whole = std::trunc(scaled);
    // A fraction below 0.1 is dropped, so 1050 gives "1K". Otherwise rounding to whole tenths
    // first lets a carry reach the whole part: 1999 is 1.999, then 20 tenths, then "2.0K".
    if (scaled - whole < 0.1f) return std::to_string(static_cast<long long>(whole)) + suffix;
    // Only positive values get here: a negative one never has a fraction above 0.1.
    const long long tenths = std::llround(static_cast<double>(scaled) * 10.0);
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + suffix;
}

std::string StringFormats::TimeFormatMS(int t) {
    if (t < 0) t = 0;  // a timer past its end shows 0:00, not "-1:-5"
    return std::to_string(t / 60) + ":" + TwoDigits(t % 60);
}

std::string StringFormats::TimeFormatMS2(int t) {
    if (t < 0) t = 0;
    std::string s;
    // A zero part is left out, so 60 gives "1m" and 5 gives "05s".
    if (t >= 60) s += std::to_string(t / 60) + "m";
    const int seconds = t % 60;
    if (seconds > 0) s += TwoDigits(seconds) + "s";
    return s;
}

std::string StringFormats::GetTimeCoolDown(int64_t span) {
    if (span < 0) span = 0;
    if (span < 86400)
        return TwoDigits(span / 3600) + ":" + TwoDigits(span / 60 % 60) + ":" + TwoDigits(span % 60);
    // From one day on, minutes and seconds are cut off: 93600 is 1 day and 26 % 24 = 2 hours, "1d
    // 2h".
    return std::to_string(span / 86400) + "d " + std::to_string(span / 3600 % 24) + "h";
}

std::string StringFormats::FormatDate(const engine::DateTime& d) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", d.Month(), d.Day(), d.Year(), d.Hour(),
                  d.Minute(), d.Second());
    return buf;
}

bool StringFormats::ParseDate(std::string_view text, engine::DateTime& out) {
    // The exact length makes each fixed offset below valid. `out` is written only after all checks
    // pass, so a failed parse leaves the caller's value alone.
    if (text.size() != DateTimeFormat.size()) return false;
    if (text[2] != '/' || text[5] != '/' || text[10] != ' ' || text[13] != ':' || text[16] != ':')
        return false;
    int mo, d, y, h, mi, s;
    if (!Digits(text, 0, 2, mo) || !Digits(text, 3, 2, d) || !Digits(text, 6, 4, y) ||
        !Digits(text, 11, 2, h) || !Digits(text, 14, 2, mi) || !Digits(text, 17, 2, s))
        return false;
    if (!engine::DateTime::IsValid(y, mo, d, h, mi, s)) return false;
    out = engine::DateTime::FromParts(y, mo, d, h, mi, s);
    return true;
}
