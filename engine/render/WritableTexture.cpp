/*
 * Keeps an image in CPU memory together with one rectangle that covers every change not yet taken.
 * Both write paths end in MarkDirty, which raises the version and grows that rectangle;
 * TakeDirtyRect hands it over and empties it. Block reads and writes share Clip, so the rectangle
 * ReadBlock returns is the one to pass back to WriteBlock.
 */
#include "engine/render/WritableTexture.h"

#include <algorithm>

namespace engine {

// The whole area starts dirty, so the first TakeDirtyRect covers the full image.
WritableTexture::WritableTexture(int width, int height)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_)),
      dirty_{0, 0, width_, height_} {}

Rgba8 WritableTexture::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

PixelRect WritableTexture::Clip(const PixelRect& block) const {
    const int x0 = std::clamp(block.x, 0, width_), y0 = std::clamp(block.y, 0, height_);
    // The far edge is measured from the unclamped start: on a 10 by 10 texture, {-2, 3, 5, 4}
    // becomes {0, 3, 3, 4}, not five wide.
    const int x1 = std::clamp(block.x + std::max(block.width, 0), 0, width_);
    const int y1 = std::clamp(block.y + std::max(block.height, 0), 0, height_);
    return {x0, y0, x1 - x0, y1 - y0};
}

PixelRect WritableTexture::ReadBlock(const PixelRect& block, std::vector<Rgba8>& out) const {
    const PixelRect c = Clip(block);
    out.resize(c.Empty() ? 0 : static_cast<size_t>(c.width) * static_cast<size_t>(c.height));
    for (int row = 0; row < c.height; ++row) {
        const auto from = pixels_.begin() + (c.y + row) * width_ + c.x;
        std::copy(from, from + c.width, out.begin() + row * c.width);
    }
    return c;
}

void WritableTexture::WriteBlock(const PixelRect& clipped, const std::vector<Rgba8>& data) {
    const PixelRect c = Clip(clipped);
    // A block that is not what Clip gave would be laid out differently: refuse it whole.
    if (c.Empty() || !(c == clipped) ||
        data.size() < static_cast<size_t>(c.width) * static_cast<size_t>(c.height))
        return;
    for (int row = 0; row < c.height; ++row) {
        const auto from = data.begin() + row * c.width;
        std::copy(from, from + c.width, pixels_.begin() + (c.y + row) * width_ + c.x);
    }
    MarkDirty(c);
}

void WritableTexture::SetPixels(const std::vector<Rgba8>& all) {
    if (all.size() != pixels_.size()) return;
    pixels_ = all;
    MarkDirty({0, 0, width_, height_});
}

PixelRect WritableTexture::TakeDirtyRect() {
    const PixelRect r = dirty_;
    dirty_ = {};
    return r;
}

void WritableTexture::MarkDirty(const PixelRect& r) {
    ++version_;
    // An empty rectangle sits at 0,0, so merging with it would stretch the result to the origin.
    if (dirty_.Empty()) {
        dirty_ = r;
        return;
    }
    // The result is a bounding box: {0, 0, 2, 2} and {6, 6, 2, 2} give {0, 0, 8, 8}, unchanged
    // pixels included.
    const int x0 = std::min(dirty_.x, r.x), y0 = std::min(dirty_.y, r.y);
    const int x1 = std::max(dirty_.x + dirty_.width, r.x + r.width);
    const int y1 = std::max(dirty_.y + dirty_.height, r.y + r.height);
    dirty_ = {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
