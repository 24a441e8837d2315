/*
 * Produces a repeatable number stream from a seed: Seed fills the four state words, NextU32
 * advances them, and the range functions take at most one draw per call.
 */
#include "engine/core/Random.h"

namespace engine {

static uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

static uint64_t Rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

void Random::Seed(uint64_t seed) {
    uint64_t x = seed;
    for (auto& s : s_) s = SplitMix(x);
}

uint32_t Random::NextU32() {
    // xoshiro256**
    const uint64_t result = Rotl(s_[1] * 5, 7) * 9;
    const uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 45);
    return static_cast<uint32_t>(result >> 32);
}

int Random::Range(int min, int max) {
    // An empty range uses up no draw, so the stream does not advance.
    if (max <= min) return min;
    // Widened first so the full int range cannot overflow. Range(1, 7) has span 6; a draw of
    // 0x80000000 gives 3 and returns 4.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // Multiply-shift keeps the draw unbiased enough for a game and branch-free.
    const uint64_t r = (static_cast<uint64_t>(NextU32()) * span) >> 32;
    return static_cast<int>(min + static_cast<int64_t>(r));
}

float Random::Value01() {
    // Keeps the top 24 bits, which a float holds exactly; dividing by the largest such value lets
    // 1 occur.
    return static_cast<float>(NextU32() >> 8) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value01();
}

}  // namespace engine
