// The saved list texts: a money pile's slots ("1|0|1") and the finished
// stations of an upgrade step ("/0/2/"). Whatever a damaged save holds, a
// pile gets one slot per entry up to what it holds, empty slots listed in
// order, and the step list keeps only entries that are numbers.
#include <algorithm>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "engine/core/World.h"
#include "engine/store/MemoryPreferenceStore.h"
#include "foundation/StoreKey.h"
#include "progression/MapController.h"
#include "stations/MoneyPile.h"

namespace {

struct Scene {
    std::shared_ptr<engine::MemoryPreferenceStore> store = std::make_shared<engine::MemoryPreferenceStore>();
    std::unique_ptr<engine::World> world;
    MoneyPile* pile = nullptr;
    MapController* map = nullptr;

    Scene() {
        world = std::make_unique<engine::World>();
        world->SetStore(store);
        pile = world->CreateObject("Pile")->AddComponent<MoneyPile>();
        pile->SetLocationId("FuzzPile");
        map = world->CreateObject("Map")->AddComponent<MapController>();
    }
};

void PileSlots(Scene& s, std::string_view text) {
    s.store->SetString(StoreKey::MoneyPileListItem("FuzzPile"), text);
    s.pile->isSpawnSaveMoney = false;
    s.pile->SpawnSaveMoney();
    const size_t listed =
        text.empty() ? 0 : static_cast<size_t>(std::count(text.begin(), text.end(), '|')) + 1;
    const size_t entries = std::min(listed, static_cast<size_t>(std::max(0, s.pile->MaxCountItem)));
    fuzz::Check(s.pile->CurItemMoney.size() == entries, "a pile does not get one slot per entry");
    const auto& empty = s.pile->listIdxItemNull;
    fuzz::Check(std::is_sorted(empty.begin(), empty.end()), "empty slots out of order");
    for (int i : empty)
        fuzz::Check(
            i >= 0 && static_cast<size_t>(i) < entries && !s.pile->CurItemMoney[static_cast<size_t>(i)],
            "an empty-slot index that is not an empty slot");
}

void StepList(Scene& s, std::string_view text) {
    s.store->SetString(StoreKey::GroupCurrentIndex(s.map->currentMap, 0), text);
    const std::vector<int> done = s.map->offers.StepDoneList(0);
    const size_t elements = static_cast<size_t>(std::count(text.begin(), text.end(), '/')) + 1;
    fuzz::Check(done.size() <= elements, "the step list holds more entries than the text");
    // What was kept, written back as the game writes it, reads back the same.
    std::string again = "/";
    for (int i : done) again += std::to_string(i) + "/";
    s.store->SetString(StoreKey::GroupCurrentIndex(s.map->currentMap, 0), again);
    fuzz::Check(s.map->offers.StepDoneList(0) == done, "a step list does not read back as written:", again);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    static Scene scene;
    const std::string_view text = fuzz::Text(data, size);
    PileSlots(scene, text);
    StepList(scene, text);
    return 0;
}
