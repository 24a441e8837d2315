// Saved dates: any text either parses to a real date that prints back as the
// very same text, or is refused; the store path reads it as "now".
#include <memory>

#include "FuzzSupport.h"
#include "data/StringFormats.h"
#include "engine/core/Clock.h"
#include "engine/core/World.h"
#include "engine/store/MemoryPreferenceStore.h"
#include "foundation/StoredDates.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    const std::string_view text = fuzz::Text(data, size);
    engine::DateTime parsed;
    if (StringFormats::ParseDate(text, parsed)) {
        const std::string back = StringFormats::FormatDate(parsed);
        fuzz::Check(back == text, "a parsed date does not print back as its text:", back);
    }

    static const auto clock =
        std::make_shared<engine::ManualClock>(engine::DateTime::FromParts(2024, 5, 6, 7, 8, 9));
    static engine::World world;
    world.SetClock(clock);
    auto store = std::make_shared<engine::MemoryPreferenceStore>();
    world.SetStore(store);
    store->SetString("FuzzDate", text);
    engine::DateTime got;
    const bool found = StoredDates::TryGetDate(world, "FuzzDate", got);
    fuzz::Check(found == StringFormats::ParseDate(text, parsed), "the store and the parser disagree");
    fuzz::Check(found ? got == parsed : got == clock->Now(), "an unreadable date does not read as now");
    return 0;
}
