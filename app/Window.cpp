/*
 * Opens an SDL window with an OpenGL context and reports its size and driver. Open works in a
 * fixed order: SDL video, context attributes, window, context, GL functions, then the swap
 * interval and driver strings, each step needing the earlier ones. When a step fails, Open returns
 * false and leaves what it already made to Close, which the destructor also calls.
 */
#include "app/Window.h"

#include "app/Gl.h"
#include "engine/core/Log.h"

namespace app {

bool Window::Open(const WindowConfig& config, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("SDL video does not start: ") + SDL_GetError();
        return false;
    }
    // Set only once SDL video has started, so Close matches each successful start with one quit.
    ownsVideo_ = true;
    gles_ = config.gles;
    // SDL reads these attributes when it creates the window and context, so setting them later
    // would not affect this window.
    if (gles_) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, 0);
    } else {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    }
    // The scene draws into its own multisampled target (FrameTarget), so the
    // window needs no samples; a depth buffer, for when a software rasteriser
    // draws on the window directly.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= config.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    window_ = SDL_CreateWindow(config.title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.width,
                               config.height, flags);
    if (!window_) {
        error = std::string("the window does not open: ") + SDL_GetError();
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error = std::string(gles_ ? "no OpenGL ES 3.0 context: " : "no OpenGL 3.3 core context: ") +
                SDL_GetError();
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    std::string missing;
    // Runs after the context is made current, since GL functions are looked up for a live context.
    if (!gl::Load(missing)) {
        error = "the OpenGL driver lacks" + missing;
        return false;
    }
    // Adaptive vsync where the driver has it, plain vsync otherwise.
    if (config.vsync) {
        // SDL returns non-zero when the driver refuses the adaptive interval -1, which leads to
        // plain vsync.
        if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    } else {
        SDL_GL_SetSwapInterval(0);
    }
    const auto str = [](GLenum e) {
        const GLubyte* s = gl::GetString(e);
        // GetString can return null, from which a std::string must not be built.
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    const std::string renderer = str(GL_RENDERER);
    glDescription_ = str(GL_VERSION) + " (" + renderer + ")";
    // Looks for the name anywhere in the renderer string, as drivers add details around it; the
    // match is case-sensitive.
    software_ = renderer.find("llvmpipe") != std::string::npos ||
                renderer.find("softpipe") != std::string::npos ||
                renderer.find("SwiftShader") != std::string::npos;
    engine::Log::Info("window: ", SDL_GetCurrentVideoDriver(), ", OpenGL ", glDescription_);
    return true;
}

// Releases in reverse order of creation: context, window, then SDL video. Clearing the members
// makes a repeated call harmless and covers an Open that stopped halfway.
void Window::Close() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    context_ = nullptr;
    window_ = nullptr;
    if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    ownsVideo_ = false;
}

void Window::SizeInPoints(int& w, int& h) const {
    SDL_GetWindowSize(window_, &w, &h);
}
void Window::SizeInPixels(int& w, int& h) const {
    SDL_GL_GetDrawableSize(window_, &w, &h);
}

float Window::PixelScale() const {
    int pw = 0, ph = 0, w = 0, h = 0;
    SizeInPixels(pw, ph);
    SizeInPoints(w, h);
    // Uses widths only: 1080 pixels across 540 points gives 2. A width of zero gives 1 rather than
    // a division by zero.
    return w > 0 ? static_cast<float>(pw) / static_cast<float>(w) : 1.0f;
}

}  // namespace app
