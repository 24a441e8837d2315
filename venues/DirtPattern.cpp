/*
 * Builds both images texel by texel from a hash of position and seed, with no stored state.
 * Lattice turns the hash into a value per grid corner, Noise blends the four corners around a
 * pixel, and the two makers combine such noise with their own shaping. Clean later subtracts the
 * brush from the tile, so both use the same 0..255 scale.
 */
#include "venues/DirtPattern.h"

#include <algorithm>
#include <cmath>

namespace {

uint32_t Hash(uint32_t x, uint32_t y, uint32_t seed) {
    uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    h *= 0x297a2d39u;
    h ^= h >> 15;
    return h;
}

// Adding the period before the second modulo handles negative input: -1 with period 4 becomes 3.
// The low 16 bits of the hash give 0..1.
float Lattice(int x, int y, int period, uint32_t seed) {
    // Wrapping the lattice makes the tile seamless.
    const auto wx = static_cast<uint32_t>(((x % period) + period) % period);
    const auto wy = static_cast<uint32_t>(((y % period) + period) % period);
    return static_cast<float>(Hash(wx, wy, seed) & 0xffffu) / 65535.0f;
}

// Flat at both ends, so neighbouring cells meet without a visible crease.
float Smooth(float t) {
    return t * t * (3 - 2 * t);
}

// Value noise in 0..1 with `cells` lattice cells across a tile of `size` pixels.
float Noise(float px, float py, int size, int cells, uint32_t seed) {
    const float cell = static_cast<float>(size) / static_cast<float>(cells);
    const float fx = px / cell, fy = py / cell;
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    const float tx = Smooth(fx - static_cast<float>(x0)), ty = Smooth(fy - static_cast<float>(y0));
    const float a = Lattice(x0, y0, cells, seed), b = Lattice(x0 + 1, y0, cells, seed);
    const float c = Lattice(x0, y0 + 1, cells, seed), d = Lattice(x0 + 1, y0 + 1, cells, seed);
    return (a + (b - a) * tx) * (1 - ty) + (c + (d - c) * tx) * ty;
}

uint8_t Byte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

DirtImage MakeDirtTile(int size, uint32_t seed) {
    DirtImage img;
    img.width = img.height = std::max(size, 4);
    img.pixels.resize(static_cast<size_t>(img.width) * static_cast<size_t>(img.height));
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const float px = static_cast<float>(x), py = static_cast<float>(y);
            // The weights add up to 1, so the blend stays in 0..1; each finer layer has its own
            // seed and less say.
            const float blotch = 0.55f * Noise(px, py, img.width, 4, seed) +
                                 0.3f * Noise(px, py, img.width, 8, seed + 1) +
                                 0.15f * Noise(px, py, img.width, 16, seed + 2);
            // About one texel in 64 is a speck. A blotch of 0.5 gives 0.3 + 0.75 * 0.2 = 0.45, and
            // a speck there 0.8.
            const bool speck =
                (Hash(static_cast<uint32_t>(x), static_cast<uint32_t>(y), seed + 3) & 63u) == 0;
            // Never fully bare: a dirty floor is dirty everywhere, more so in its blotches.
            const float amount =
                std::clamp(0.3f + 0.75f * (blotch - 0.3f) + (speck ? 0.35f : 0.0f), 0.2f, 1.0f);
            img.pixels[static_cast<size_t>(y * img.width + x)] = {Byte(amount), Byte(amount),
                                                                  Byte(amount * 0.8f), 255};
        }
    return img;
}

DirtImage MakeCleanBrush(int size, uint32_t seed) {
    DirtImage img;
    img.width = img.height = std::max(size, 2);
    img.pixels.resize(static_cast<size_t>(img.width) * static_cast<size_t>(img.height));
    const float r = static_cast<float>(img.width) * 0.5f;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            // Measured from the texel's centre, which keeps the disc symmetric.
            const float dx = static_cast<float>(x) + 0.5f - r, dy = static_cast<float>(y) + 0.5f - r;
            const float d = std::sqrt(dx * dx + dy * dy) / r;
            const float rough =
                0.85f + 0.3f * Noise(static_cast<float>(x), static_cast<float>(y), img.width, 4, seed);
            // Full strength in the middle, fading towards the rim: at roughness 1, distance 0.5
            // gives 1.1, cut to 1, and 0.8 gives 0.44. Corners lie beyond distance 1 and get 0.
            const float v = std::clamp((1.0f - d) * 2.2f * rough, 0.0f, 1.0f);
            img.pixels[static_cast<size_t>(y * img.width + x)] = {Byte(v), Byte(v), Byte(v), 255};
        }
    return img;
}
