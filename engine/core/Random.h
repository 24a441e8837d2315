#pragma once
// The random source of a game session: each world owns one (`world.random()`).
// Its own generator and mappings (not the standard distributions, whose
// results differ between library versions) so a seed replays the same game
// everywhere.
#include <cstdint>

namespace engine {

class Random {
  public:
    // What a world's random starts from when nobody seeds it.
    static constexpr uint64_t kUnseeded = 0x5EEDu;

    explicit Random(uint64_t seed = 1) { Seed(seed); }
    void Seed(uint64_t seed);
    uint32_t NextU32();
    // Integer in [min, max); returns min when max <= min.
    int Range(int min, int max);
    // Float in [min, max], both ends included.
    float Range(float min, float max);
    float Value01();  // [0, 1]

  private:
    uint64_t s_[4]{};
};

}  // namespace engine
