#pragma once
// Dates in the saved game: text in StringFormats::DateTimeFormat, local time.
// A text in any other form counts as absent, which reads as "now".
#include <string_view>

#include "engine/core/Clock.h"

class StoredDates {
  public:
    static void SaveDate(std::string_view keyword, const engine::DateTime& dateTime);
    // The stored date and true; the current local time and false when absent or unparsable.
    static bool TryGetDate(std::string_view keyword, engine::DateTime& getDate);
    static engine::DateTime GetDate(std::string_view keyword);
};
