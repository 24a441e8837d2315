#pragma once
// Where a frame is drawn: a multisampled colour and depth target the size of
// the drawable, resolved into a plain one that is shown in the window and read
// back for screenshots. Drawing off the window's own framebuffer means a
// hidden window (screenshots) still has every pixel defined. Without samples
// a shown window is drawn on directly: a copy of every pixel each frame is a
// full-screen pass a software rasteriser cannot spare.
#include <cstdint>
#include <string>
#include <vector>

#include "app/Gl.h"

namespace app {

class FrameTarget {
  public:
    FrameTarget() = default;
    FrameTarget(const FrameTarget&) = delete;
    FrameTarget& operator=(const FrameTarget&) = delete;
    ~FrameTarget() { Release(); }

    // (Re)creates the buffers when the size changed; tries `samples`, then
    // none. With none and `onWindow`, the window's own framebuffer (which
    // then needs a depth buffer) is the target.
    bool Ensure(int width, int height, int samples, bool onWindow, std::string& error);
    void Release();
    // Draw into the target.
    void Bind() const;
    // Resolves the samples; the picture is then in the resolved target.
    void Resolve() const;
    // Copies the resolved picture to the window (framebuffer 0) of that size.
    void Present(int windowPixelsW, int windowPixelsH) const;
    // The resolved picture as RGBA rows, top row first.
    void ReadPixels(std::vector<uint8_t>& rgba) const;

    int width() const { return width_; }
    int height() const { return height_; }
    int samples() const { return samples_; }
    bool onWindow() const { return onWindow_; }

  private:
    bool Create(int samples, std::string& error);

    GLuint msFramebuffer_ = 0, msColor_ = 0, msDepth_ = 0;
    GLuint framebuffer_ = 0, color_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0, samples_ = 0, requestedSamples_ = -1;
    bool onWindow_ = false, requestedOnWindow_ = false;
};

}  // namespace app
