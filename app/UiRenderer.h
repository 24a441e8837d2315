#pragma once
// Draws Dear ImGui's draw lists (the HUD, labels, the joystick) with the
// renderer's own GL functions. Vertices and indices go into one of a few
// buffers used in turn, as the scene's instances do: writing this frame's
// never waits for the GPU to finish drawing the last, which a software
// rasteriser otherwise does before it may touch a buffer still in use.
#include <imgui.h>

#include <string>

#include "app/Gl.h"

namespace app {

class UiRenderer {
  public:
    UiRenderer() = default;
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;
    ~UiRenderer();

    // Needs a current GL context; false with the reason in `error`.
    bool Init(bool gles, std::string& error);
    void Shutdown();
    // Sends the font atlas when it was (re)built since the last frame; call
    // before ImGui::NewFrame.
    void PrepareFonts();
    // Draws into the bound framebuffer of that size in pixels.
    void Draw(const ImDrawData& data, int framebufferWidth, int framebufferHeight);

  private:
    void Upload(const ImDrawData& data);

    GLuint program_ = 0;
    GLint projection_ = -1, sampler_ = -1;
    GLuint fontTexture_ = 0;
    static constexpr int kBuffers = 3;
    GLuint vertexArrays_[kBuffers] = {}, vertexBuffers_[kBuffers] = {}, indexBuffers_[kBuffers] = {};
    size_t vertexCapacity_[kBuffers] = {}, indexCapacity_[kBuffers] = {};
    int current_ = 0;
};

}  // namespace app
