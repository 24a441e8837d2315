/*
 * Keeps an offscreen framebuffer matched to a requested size and sample count, with a fallback
 * when multisampling is refused. Ensure comes first and rebuilds through Release and Create; once
 * it succeeds, a frame goes through Bind, drawing and Resolve, then Present or ReadPixels, which
 * take the single-sample picture. When the window itself is the target, framebuffer_ and samples_
 * stay 0, so Bind selects the window, and Resolve and Present return at once. The GL calls need a
 * current context.
 */
#include "app/FrameTarget.h"

#include <algorithm>
#include <cstring>

namespace app {

namespace {
GLuint Renderbuffer(GLenum format, int w, int h, int samples) {
    GLuint rb = 0;
    gl::GenRenderbuffers(1, &rb);
    gl::BindRenderbuffer(GL_RENDERBUFFER, rb);
    if (samples > 0)
        gl::RenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, w, h);
    else
        gl::RenderbufferStorage(GL_RENDERBUFFER, format, w, h);
    return rb;
}
}  // namespace

bool FrameTarget::Create(int samples, std::string& error) {
    // GL holds an error until it is read, so one left by earlier code would be blamed on this
    // target by the checks below.
    gl::GetError();  // start clean
    gl::GenFramebuffers(1, &framebuffer_);
    gl::BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    color_ = Renderbuffer(GL_RGBA8, width_, height_, 0);
    gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    // With samples, depth testing happens in the multisampled framebuffer; this one receives only
    // resolved colour and needs no depth buffer.
    if (samples == 0) {
        depth_ = Renderbuffer(GL_DEPTH_COMPONENT24, width_, height_, 0);
        gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    }
    if (gl::CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        error = "the frame target is incomplete";
        return false;
    }
    if (samples > 0) {
        gl::GenFramebuffers(1, &msFramebuffer_);
        gl::BindFramebuffer(GL_FRAMEBUFFER, msFramebuffer_);
        msColor_ = Renderbuffer(GL_RGBA8, width_, height_, samples);
        gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msColor_);
        msDepth_ = Renderbuffer(GL_DEPTH_COMPONENT24, width_, height_, samples);
        gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msDepth_);
        if (gl::CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE ||
            gl::GetError() != GL_NO_ERROR) {
            error = "the multisampled frame target is incomplete";
            return false;
        }
    }
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    samples_ = samples;
    return gl::GetError() == GL_NO_ERROR;
}

bool FrameTarget::Ensure(int width, int height, int samples, bool onWindow, std::string& error) {
    width = std::max(1, width);
    height = std::max(1, height);
    // Compares the count asked for, not the one granted. If 4 is asked and the driver allows 2,
    // comparing with samples_ would rebuild the buffers on every call.
    if (width == width_ && height == height_ && samples == requestedSamples_ &&
        onWindow == requestedOnWindow_ && (framebuffer_ || onWindow_))
        return true;
    Release();
    const int asked = samples;
    // Create takes its size from the members and Release clears them, so this runs again after
    // each Release.
    const auto keep = [&] {
        width_ = width;
        height_ = height;
        requestedSamples_ = asked;
        requestedOnWindow_ = onWindow;
    };
    keep();
    GLint maxSamples = 0;
    gl::GetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    samples = std::clamp(samples, 0, static_cast<int>(maxSamples));
    if (samples > 0 && Create(samples, error)) return true;
    // Deletes whatever a failed multisampled attempt left behind before falling back.
    Release();
    keep();
    if (onWindow) {
        onWindow_ = true;
        return true;
    }
    return Create(0, error);
}

void FrameTarget::Release() {
    // GL ignores zero names in a delete, so the arrays can go in whole even when only some buffers
    // exist. With none held, no GL call is made, so the destructor can run after an explicit
    // Release and a closed context.
    const GLuint fbs[2] = {msFramebuffer_, framebuffer_};
    const GLuint rbs[4] = {msColor_, msDepth_, color_, depth_};
    if (framebuffer_ || msFramebuffer_) gl::DeleteFramebuffers(2, fbs);
    if (color_ || depth_ || msColor_ || msDepth_) gl::DeleteRenderbuffers(4, rbs);
    msFramebuffer_ = msColor_ = msDepth_ = framebuffer_ = color_ = depth_ = 0;
    width_ = height_ = samples_ = 0;
    requestedSamples_ = -1;
    onWindow_ = requestedOnWindow_ = false;
}

void FrameTarget::Bind() const {
    gl::BindFramebuffer(GL_FRAMEBUFFER, samples_ > 0 ? msFramebuffer_ : framebuffer_);
    gl::Viewport(0, 0, width_, height_);
}

void FrameTarget::Resolve() const {
    if (samples_ == 0) return;
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, msFramebuffer_);
    gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_);
    // A multisample resolve needs source and destination rectangles of equal size, so any scaling
    // is left to Present.
    gl::BlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
}

void FrameTarget::Present(int w, int h) const {
    if (onWindow_) return;  // drawn there already
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    gl::BlitFramebuffer(0, 0, width_, height_, 0, 0, w, h, GL_COLOR_BUFFER_BIT,
                        w == width_ && h == height_ ? GL_NEAREST : GL_LINEAR);
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
}

void FrameTarget::ReadPixels(std::vector<uint8_t>& rgba) const {
    const size_t row = static_cast<size_t>(width_) * 4;
    rgba.resize(row * static_cast<size_t>(height_));
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl::ReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    // GL's rows start at the bottom; images start at the top.
    std::vector<uint8_t> line(row);
    // Swaps rows from the outside in. With a height of 5, rows 0 and 4 then 1 and 3 change places,
    // and row 2 stays put.
    for (int y = 0; y < height_ / 2; ++y) {
        uint8_t* a = rgba.data() + static_cast<size_t>(y) * row;
        uint8_t* b = rgba.data() + static_cast<size_t>(height_ - 1 - y) * row;
        std::memcpy(line.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, line.data(), row);
    }
}

}  // namespace app
