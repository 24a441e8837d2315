/*
 * Keeps one process-wide table of layer names and translates between index and name; indices
 * outside 0 to 31 are ignored or answered with an empty name.
 */
#include "engine/core/Layers.h"

namespace engine {

std::array<std::string, Layers::kCount>& Layers::Names() {
    static std::array<std::string, kCount> names = [] {
        std::array<std::string, kCount> n;
        n[0] = "Default";
        return n;
    }();
    return names;
}

void Layers::Define(int index, std::string name) {
    if (index >= 0 && index < kCount) Names()[static_cast<size_t>(index)] = std::move(name);
}

int Layers::NameToLayer(std::string_view name) {
    // Unnamed slots hold empty strings, so an empty query would otherwise match the first unnamed
    // layer.
    if (name.empty()) return -1;
    const auto& n = Names();
    for (int i = 0; i < kCount; ++i)
        if (n[static_cast<size_t>(i)] == name) return i;
    return -1;
}

const std::string& Layers::LayerToName(int index) {
    static const std::string none;
    if (index < 0 || index >= kCount) return none;
    return Names()[static_cast<size_t>(index)];
}

}  // namespace engine
