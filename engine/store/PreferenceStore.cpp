#include "engine/store/PreferenceStore.h"

#include "engine/store/MemoryPreferenceStore.h"

namespace engine {
namespace {
std::shared_ptr<PreferenceStore>& Slot() {
    static std::shared_ptr<PreferenceStore> store = std::make_shared<MemoryPreferenceStore>();
    return store;
}
}  // namespace

PreferenceStore& PreferenceStore::Current() {
    return *Slot();
}

void PreferenceStore::SetCurrent(std::shared_ptr<PreferenceStore> store) {
    Slot() = store ? std::move(store) : std::make_shared<MemoryPreferenceStore>();
}

}  // namespace engine
