#pragma once
// The SDL window with its OpenGL 3.3 core context, or an OpenGL ES 3.0 one
// (what phones have; `--gles` asks for it on the desktop). Sizes come in two units:
// points (window coordinates, what mouse and touch events use and what the
// UI lays out in) and pixels (the drawable, larger on high-DPI screens).
#include <string>

#include <SDL.h>

namespace app {

struct WindowConfig {
    int width = 540;
    int height = 960;
    bool hidden = false;  // screenshots draw off screen and never show a window
    bool vsync = true;
    bool gles = false;  // an OpenGL ES 3.0 context instead of 3.3 core
    const char* title = "Stack & Serve";
};

class Window {
  public:
    Window() = default;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window() { Close(); }

    // Starts SDL video, opens the window, makes the context current and loads
    // GL; false with the reason in `error`.
    bool Open(const WindowConfig& config, std::string& error);
    void Close();

    SDL_Window* sdl() const { return window_; }
    SDL_GLContext context() const { return context_; }
    void SizeInPoints(int& w, int& h) const;
    void SizeInPixels(int& w, int& h) const;
    // Pixels per point (2 on a typical high-DPI laptop screen).
    float PixelScale() const;
    void Swap() { SDL_GL_SwapWindow(window_); }
    const std::string& glDescription() const { return glDescription_; }
    // The context is OpenGL ES: shaders and the UI drawer take the ES version line.
    bool gles() const { return gles_; }
    // A CPU rasteriser (llvmpipe, softpipe, SwiftShader): multisampling there
    // costs more than it is worth while playing.
    bool softwareRenderer() const { return software_; }

  private:
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool ownsVideo_ = false;
    std::string glDescription_;
    bool software_ = false;
    bool gles_ = false;
};

}  // namespace app
