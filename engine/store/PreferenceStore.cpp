#include "engine/store/PreferenceStore.h"

#include "engine/core/World.h"
#include "engine/store/MemoryPreferenceStore.h"

namespace engine {

// Declared by World; defined here so that core links no store.
PreferenceStore& World::store() const {
    if (!store_) store_ = std::make_shared<MemoryPreferenceStore>();
    return *store_;
}

}  // namespace engine
