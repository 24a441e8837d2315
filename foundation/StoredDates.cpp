#include "foundation/StoredDates.h"

#include "data/StringFormats.h"
#include "engine/store/PreferenceStore.h"

void StoredDates::SaveDate(std::string_view keyword, const engine::DateTime& dateTime) {
    engine::PreferenceStore::Current().SetString(keyword, StringFormats::FormatDate(dateTime));
}

bool StoredDates::TryGetDate(std::string_view keyword, engine::DateTime& getDate) {
    const std::string text = engine::PreferenceStore::Current().GetString(keyword, "");
    if (StringFormats::ParseDate(text, getDate)) return true;
    getDate = engine::Clock::Current().Now();
    return false;
}

engine::DateTime StoredDates::GetDate(std::string_view keyword) {
    engine::DateTime d;
    TryGetDate(keyword, d);
    return d;
}
