#include "engine/render/RenderRegistry.h"

#include "engine/core/World.h"

namespace engine {

// Declared by World; defined here so that core needs no render type.
RenderRegistry& World::render() const {
    if (!render_) render_ = std::make_shared<RenderRegistry>();
    return *render_;
}

}  // namespace engine
