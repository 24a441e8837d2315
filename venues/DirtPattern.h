#pragma once
// The dirt tile and the cleaning brush, made from a seed so no image file is
// needed: the tile is tileable value noise (blotches and specks), the brush a
// round fall-off roughened by noise. The red channel is the amount of dirt
// (or of cleaning); the same seed always gives the same pixels.
#include <cstdint>
#include <vector>

#include "engine/render/WritableTexture.h"

struct DirtImage {
    int width = 0, height = 0;
    std::vector<engine::Rgba8> pixels;  // bottom row first
    const engine::Rgba8& At(int x, int y) const {
        return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
    }
};

DirtImage MakeDirtTile(int size, uint32_t seed);
DirtImage MakeCleanBrush(int size, uint32_t seed);
