/*
 * Keeps dates as text in the current preference store, with StringFormatCls both writing and
 * parsing that text.
 */
#include "foundation/CacheDataUltils.h"

#include "data/StringFormatCls.h"
#include "engine/store/PreferenceStore.h"

void CacheDataUltils::SaveDate(std::string_view keyword, const engine::DateTime& dateTime) {
    engine::PreferenceStore::Current().SetString(keyword, StringFormatCls::FormatDate(dateTime));
}

bool CacheDataUltils::TryGetDate(std::string_view keyword, engine::DateTime& getDate) {
    const std::string text = engine::PreferenceStore::Current().GetString(keyword, "");
    if (StringFormatCls::ParseDate(text, getDate)) return true;
    // Text that does not parse yields the current time; the false result is the only sign of it,
    // and GetDate drops that.
    getDate = engine::Clock::Current().Now();
    return false;
}

engine::DateTime CacheDataUltils::GetDate(std::string_view keyword) {
    engine::DateTime d;
    TryGetDate(keyword, d);
    return d;
}
