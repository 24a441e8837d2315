#pragma once
// The one random source of the game. Its own generator and mappings (not the
// standard distributions, whose results differ between library versions) so a
// seed replays the same game everywhere.
#include <cstdint>

namespace engine {

class Random {
  public:
    explicit Random(uint64_t seed = 1) { Seed(seed); }
    void Seed(uint64_t seed);
    uint32_t NextU32();
    // Integer in [min, max); returns min when max <= min.
    int Range(int min, int max);
    // Float in [min, max], both ends included.
    float Range(float min, float max);
    float Value01();  // [0, 1]

    // The shared game-wide instance.
    static Random& Global();
    static void InitState(uint64_t seed) { Global().Seed(seed); }

  private:
    uint64_t s_[4]{};
};

}  // namespace engine
