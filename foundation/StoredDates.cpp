/*
 * Keeps dates in the preference store as text and reads them back, with the world's clock standing
 * in for whatever cannot be parsed. TryGetDate is the one reader; the other two go through it, and
 * TryGetPastDate may also write a corrected date back.
 */
#include "foundation/StoredDates.h"

#include "data/StringFormats.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/store/PreferenceStore.h"

void StoredDates::SaveDate(const engine::World& world, std::string_view keyword,
                           const engine::DateTime& dateTime) {
    world.store().SetString(keyword, StringFormats::FormatDate(dateTime));
}

bool StoredDates::TryGetDate(const engine::World& world, std::string_view keyword,
                             engine::DateTime& getDate) {
    const std::string text = world.store().GetString(keyword, "");
    if (StringFormats::ParseDate(text, getDate)) return true;
    getDate = world.clock().Now();
    return false;
}

bool StoredDates::TryGetPastDate(const engine::World& world, std::string_view keyword,
                                 engine::DateTime& getDate) {
    if (!TryGetDate(world, keyword, getDate)) return false;
    const engine::DateTime now = world.clock().Now();
    // A date equal to now passes untouched. The result stays true after the correction, because a
    // readable date was stored.
    if (now < getDate) {
        engine::Log::Warning("\"", keyword, "\" was ", StringFormats::FormatDate(getDate),
                             ", later than now; it now reads as now");
        getDate = now;
        SaveDate(world, keyword, now);
    }
    return true;
}

engine::DateTime StoredDates::GetDate(const engine::World& world, std::string_view keyword) {
    engine::DateTime d;
    // The flag is dropped, so a caller cannot tell an absent date from one stored this instant.
    TryGetDate(world, keyword, d);
    return d;
}
