#pragma once
// An RGBA texture the game paints on the CPU (dirt on a floor, a mask). It
// keeps its pixels in memory; every change bumps `version` and grows the
// dirty rectangle, so the window build uploads only the block that changed
// (headless runs never upload). Blocks are row-major, bottom row first, and
// are clipped to the texture.
#include <cstdint>
#include <vector>

namespace engine {

struct Rgba8 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(const Rgba8&, const Rgba8&) = default;
};

struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool Empty() const { return width <= 0 || height <= 0; }
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

class WritableTexture {
  public:
    WritableTexture(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    // Bumped by every write; an uploader compares it with what it last sent.
    uint32_t version() const { return version_; }
    const std::vector<Rgba8>& pixels() const { return pixels_; }
    Rgba8 Pixel(int x, int y) const;

    // The part of `block` inside the texture.
    PixelRect Clip(const PixelRect& block) const;
    // Copies the clipped block into `out` (resized to its pixel count, capacity kept); returns the clip.
    PixelRect ReadBlock(const PixelRect& block, std::vector<Rgba8>& out) const;
    // Writes `data`, laid out as the clipped block returned by ReadBlock or Clip.
    void WriteBlock(const PixelRect& clipped, const std::vector<Rgba8>& data);
    // Replaces every pixel (`all` must hold width × height of them).
    void SetPixels(const std::vector<Rgba8>& all);

    // What changed since the last TakeDirtyRect; the one uploader takes it and it starts empty again.
    const PixelRect& dirtyRect() const { return dirty_; }
    PixelRect TakeDirtyRect();

  private:
    void MarkDirty(const PixelRect& r);
    int width_, height_;
    std::vector<Rgba8> pixels_;
    uint32_t version_ = 1;
    PixelRect dirty_;
};

}  // namespace engine
