#pragma once
// The short number, timer and date texts every counter, price tag and timer
// shows. All of them use "." and ":" whatever the device language, so a saved
// date or a shown amount reads the same everywhere.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Clock.h"

class StringFormats {
  public:
    // The stored date pattern: month, day, four-digit year, 24-hour clock.
    static constexpr std::string_view DateTimeFormat = "MM/dd/yyyy HH:mm:ss";

    // 999 -> "999", 1250 -> "1.3K", 1999 -> "2.0K", 2000000000 -> "2B".
    static std::string ShortNumberText(int dmg);
    // Whole seconds as "m:ss" (65 -> "1:05").
    static std::string TimeFormatMS(int t);
    // Whole seconds as "1m05s", "1m", "05s"; 0 gives the empty text.
    static std::string TimeFormatMS2(int t);
    // Under a day "hh:mm:ss", otherwise "2d 5h".
    static std::string GetTimeCoolDown(int64_t spanSeconds);

    // A date in the stored pattern.
    static std::string FormatDate(const engine::DateTime& date);
    // Exact parse of the stored pattern; false for any other text or an impossible date.
    static bool ParseDate(std::string_view text, engine::DateTime& out);
};
