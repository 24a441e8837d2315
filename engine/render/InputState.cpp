#include "engine/render/InputState.h"

#include "engine/core/World.h"

namespace engine {

// Declared by World; defined here so that core needs no input type.
InputState& World::input() const {
    if (!input_) input_ = std::make_shared<InputState>();
    return *input_;
}

}  // namespace engine
