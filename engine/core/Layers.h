#pragma once
// The 32 named object layers; physics maps them to collision categories.
#include <array>
#include <string>
#include <string_view>

namespace engine {

class Layers {
  public:
    static constexpr int kCount = 32;
    // Gives layer `index` a name; "Default" is layer 0 from the start.
    static void Define(int index, std::string name);
    // -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    static const std::string& LayerToName(int index);
    // Bit mask of the named layers; unknown names add nothing.
    template <class... Names>
    static unsigned Mask(Names... names) {
        unsigned m = 0;
        ((m |= Bit(NameToLayer(names))), ...);
        return m;
    }

  private:
    static unsigned Bit(int layer) { return layer < 0 ? 0u : 1u << layer; }
    static std::array<std::string, kCount>& Names();
};

}  // namespace engine
