#pragma once
// Dates in the saved game: text in StringFormats::DateTimeFormat, local time.
// A text in any other form counts as absent, which reads as "now".
#include <string_view>

#include "engine/core/Clock.h"

namespace engine {
class World;
}

// In the store of `world`; "now" is its clock's.
class StoredDates {
  public:
    static void SaveDate(const engine::World& world, std::string_view keyword,
                         const engine::DateTime& dateTime);
    // The stored date and true; the current local time and false when absent or unparsable.
    static bool TryGetDate(const engine::World& world, std::string_view keyword, engine::DateTime& getDate);
    static engine::DateTime GetDate(const engine::World& world, std::string_view keyword);
    // For a date that can only lie in the past (a last claim, a last charge):
    // one later than now (the clock was set forward, then back) is brought
    // back to now and stored so; believed, it would freeze what it measures
    // until the clock caught up with it.
    static bool TryGetPastDate(const engine::World& world, std::string_view keyword,
                               engine::DateTime& getDate);
};
