/*
 * Builds components from a table of names and factories; a name that was not registered gives
 * null.
 */
#include "engine/core/ComponentRegistry.h"

#include "engine/core/Component.h"

namespace engine {

ComponentRegistry& ComponentRegistry::Global() {
    static ComponentRegistry registry;
    return registry;
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) const {
    auto it = factories_.find(name);
    return it == factories_.end() ? nullptr : it->second();
}

}  // namespace engine
