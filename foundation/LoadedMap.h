#pragma once
// The map scene that is loaded, as the parts below it ask about it. The map's
// controller provides itself under this type while it lives.
#include "engine/core/Context.h"

class LoadedMap {
  public:
    virtual int CurrentMap() const = 0;

  protected:
    ~LoadedMap() = default;
};

// The loaded map's index; `otherwise` while no map is loaded.
inline int LoadedMapIndex(const engine::Context& context, int otherwise = 0) {
    const LoadedMap* map = context.Get<LoadedMap>();
    return map ? map->CurrentMap() : otherwise;
}
