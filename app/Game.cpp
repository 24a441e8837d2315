#include "app/Game.h"

#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <memory>

#include "app/AdvertOverlay.h"
#include "app/Fonts.h"
#include "app/FrameTarget.h"
#include "app/Input.h"
#include "app/Renderer.h"
#include "app/Screenshot.h"
#include "app/SdlAudio.h"
#include "app/Synth.h"
#include "app/UiDrawer.h"
#include "app/UiRenderer.h"
#include "app/Window.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Services.h"
#include "engine/render/CharacterModel.h"
#include "engine/render/InputState.h"
#include "engine/render/ModelLibrary.h"
#include "engine/ui/UiSystem.h"
#include "sim/Autopilot.h"
#include "sim/GameSession.h"

namespace app {

namespace {

constexpr float kFixedFrame = 1.0f / 60.0f;

class GameApp {
  public:
    explicit GameApp(const AppOptions& o) : options_(o), drawer_(fonts_) {}
    ~GameApp() { Shutdown(); }

    bool Init(const std::string& executableDir, std::string& error);
    int Run();
    // Why the world stopped the run, if it did.
    const std::string* haltReason() const {
        return world_ && world_->halted() ? &world_->haltReason() : nullptr;
    }

  private:
    int RunScreenshot();
    int RunWindow();
    bool InitGraphics(std::string& error);
    void InitAudio(engine::World& world);
    void HandOverMusic();
    std::string DataFolder() const;
    bool PollEvents();
    void PrepareUi();
    void RenderFrame();
    bool TakeScreenshot();
    void Shutdown();

    AppOptions options_;
    Window window_;
    FrameTarget target_;
    Renderer renderer_;
    UiRenderer uiRenderer_;
    FontSet fonts_;
    UiDrawer drawer_;
    Input input_;
    std::shared_ptr<SdlAudioBackend> audio_;
    std::future<engine::AudioClipPtr> music_;  // made beside the first frames
    std::unique_ptr<GameSession> session_;
    std::unique_ptr<Autopilot> pilot_;
    engine::World* world_ = nullptr;
    engine::ModelLibrary models_;  // the shapes and the composites in assets/models
    engine::RenderList list_;
    bool imgui_ = false;
    bool overlay_ = false;      // F3: frame rate and what the renderer drew
    bool advertShown_ = false;  // an advert was on screen at the last event
    float smoothedFrame_ = 1.0f / 60.0f;
};

bool GameApp::Init(const std::string& executableDir, std::string& error) {
    const std::string assets = GameSession::FindAssetRoot(options_.assets, executableDir);
    if (assets.empty()) {
        error = options_.assets.empty() ? "no assets folder found (give one with --assets DIR)"
                                        : "--assets " + options_.assets + " holds no maps/ folder";
        return false;
    }
    fonts_.UseTextsOf(assets + "/strings");
    if (!InitGraphics(error)) return false;

    std::string modelError;
    if (!models_.LoadFolder(assets + "/models", modelError)) {
        error = modelError;
        return false;
    }
    SessionOptions so;
    so.assetRoot = assets;
    so.dataDir = DataFolder();
    so.scene = options_.scene;
    so.language = options_.language;
    session_ = std::make_unique<GameSession>(so);
    // Characters pose from their Animator's state: their own, or for a body
    // worn by a pooled character, the one beside it under the same owner.
    engine::CharacterModel::SetPoseSource(session_->world(), [](const engine::Object& o) -> std::string_view {
        const engine::Animator* a = o.GetComponent<engine::Animator>();
        if (!a && o.transform.parent())
            a = o.transform.parent()->gameObject()->GetComponentInChildren<engine::Animator>();
        return a ? std::string_view(a->currentState()) : std::string_view();
    });
    InitAudio(session_->world());  // before the base scene, whose sources look up their clips
    if (!session_->Start(error)) return false;
    engine::Log::Info("assets: ", assets);
    if (options_.autoplay) pilot_ = std::make_unique<Autopilot>(session_->world());
    world_ = &session_->world();
    PrepareUi();
    return true;
}

bool GameApp::InitGraphics(std::string& error) {
    WindowConfig wc;
    wc.width = options_.windowWidth;
    wc.height = options_.windowHeight;
    wc.hidden = options_.screenshot();
    wc.vsync = options_.vsync && !options_.screenshot();
    wc.gles = options_.gles;
    if (!window_.Open(wc, error)) return false;
    if (!renderer_.Init(window_.gles(), window_.softwareRenderer(), error)) return false;

    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    imgui_ = true;
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // no imgui.ini next to the player's files
    io.LogFilename = nullptr;
    io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;  // ImGui draws; the cursor is the system's
    if (!fonts_.Load(window_.PixelScale(), error)) return false;
    if (!uiRenderer_.Init(window_.gles(), error)) return false;
    if (!ImGui_ImplSDL2_InitForOpenGL(window_.sdl(), window_.context())) {
        error = "the UI drawer does not start";
        return false;
    }
    return true;
}

void GameApp::InitAudio(engine::World& world) {
    // Screenshots are pictures: no device, no sound, nothing left to chance (they play as
    // the headless runs do, without a clip).
    if (options_.screenshot()) return;
    std::string why;
    audio_ = SdlAudioBackend::Open(why);
    if (audio_)
        world.SetAudio(audio_);
    else
        engine::Log::Info("running silent: ", why);
    // Each clip is made once, into whichever backend plays (a silent run keeps the null one).
    for (const engine::AudioClipPtr& clip : SynthesizeEffectClips())
        if (clip) world.audio().RegisterClip(clip);
    // The theme is the long one: the window opens without waiting for it, and the
    // sound manager starts it as soon as the library has it.
    music_ = std::async(std::launch::async, SynthesizeMusic);
}

void GameApp::HandOverMusic() {
    if (!music_.valid() || music_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    if (engine::AudioClipPtr theme = music_.get()) world_->audio().RegisterClip(theme);
}

// The saved game lives in the user's data folder (or --data-dir). A
// screenshot run keeps an in-memory store unless a folder is named, so the
// picture never depends on what was played before.
std::string GameApp::DataFolder() const {
    if (!options_.dataDir.empty() || options_.screenshot()) return options_.dataDir;
    std::string dir;
#if defined(__linux__) && !defined(__ANDROID__)
    // SDL takes an empty XDG_DATA_HOME for a set one and would save under /.
    dir = DesktopSaveFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
#else
    if (char* pref = SDL_GetPrefPath("StackServe", "StackServe")) {
        dir = pref;
        SDL_free(pref);
    }
#endif
    if (dir.empty()) engine::Log::Warning("no data folder; progress will not be saved this run");
    return dir;
}

void GameApp::PrepareUi() {
    int w = 0, h = 0;
    window_.SizeInPoints(w, h);
    input_.SetWindowSize(w, h);
    input_.uiScale = static_cast<float>(h) / 960.0f;
    engine::UiSystem& ui = engine::UiSystem::Of(*world_);
    ui.SetScreenSize({static_cast<float>(w), static_cast<float>(h)});
    if (&ui.textMeasurer() != &fonts_) ui.SetTextMeasurer(&fonts_);
}

bool GameApp::PollEvents() {
    engine::EventSystem* events = &engine::UiSystem::Of(*world_).events();
    // A press held when an advert comes up ends there: the overlay takes every press from then on.
    const bool advert = world_->services().ads().IsShowing();
    if (advert && !advertShown_) input_.CancelAll(events);
    advertShown_ = advert;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                return false;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) return false;
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) world_->application().Focus(false);
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) world_->application().Focus(true);
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                // The system may end the app without another word: save now.
                world_->application().Pause(true);
                session_->Flush();
                input_.CancelAll(events);
                if (audio_) audio_->SetPaused(true);
                break;
            case SDL_APP_TERMINATING:
                return false;  // a phone's system ends the app: the quit path saves
            case SDL_APP_LOWMEMORY:
                session_->Flush();  // the system may end the app next
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                world_->application().Pause(false);
                if (audio_) audio_->SetPaused(false);
                break;
            case SDL_KEYDOWN:
                if (e.key.keysym.sym == SDLK_F3 && !e.key.repeat) overlay_ = !overlay_;
                break;
            default:
                break;
        }
        if (options_.screenshot()) continue;  // a screenshot plays no input
        int w = 0, h = 0;
        window_.SizeInPoints(w, h);
        if (AdvertOverlay::Handle(e, world_->services().ads(), w, h)) continue;
        if (!input_.Handle(e, events)) return false;
    }
    return true;
}

void GameApp::RenderFrame() {
    int pw = 0, ph = 0, w = 0, h = 0;
    window_.SizeInPixels(pw, ph);
    window_.SizeInPoints(w, h);
    std::string error;
    // Smooth edges, except when a CPU rasteriser draws a game being played.
    const int samples = window_.softwareRenderer() && !options_.screenshot() ? 0 : 4;
    if (!target_.Ensure(pw, ph, samples, !options_.screenshot(), error)) {
        engine::Log::Error("cannot draw: ", error);
        return;
    }
    target_.Bind();
    list_.Build(*world_, {static_cast<float>(w), static_cast<float>(h)}, models_);
    renderer_.Draw(list_, pw, ph);

    uiRenderer_.PrepareFonts();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    const float uiScale = static_cast<float>(h) / 960.0f;
    drawer_.DrawLabels(ImGui::GetBackgroundDrawList(), list_, uiScale, engine::UiSystem::Of(*world_),
                       {static_cast<float>(w), static_cast<float>(h)});
    drawer_.DrawUi(ImGui::GetBackgroundDrawList(), engine::UiSystem::Of(*world_));
    drawer_.DrawJoystick(ImGui::GetForegroundDrawList(), world_->input(), uiScale);
    AdvertOverlay::Draw(ImGui::GetForegroundDrawList(), world_->services().ads(), fonts_, w, h);
    if (overlay_) {
        const Renderer::Stats& st = renderer_.stats();
        char line[160];
        std::snprintf(line, sizeof line, "%.0f fps  %d draws  %d instances  %ld triangles  %dx MSAA",
                      1.0f / std::max(1e-4f, smoothedFrame_), st.drawCalls, st.instances, st.triangles,
                      target_.samples());
        ImGui::GetForegroundDrawList()->AddText(fonts_.Pick(14), 14, {8, static_cast<float>(h) - 22},
                                                IM_COL32(20, 20, 30, 255), line);
    }
    ImGui::Render();
    target_.Bind();
    uiRenderer_.Draw(*ImGui::GetDrawData(), pw, ph);
    target_.Resolve();
}

bool GameApp::TakeScreenshot() {
    std::vector<uint8_t> pixels;
    target_.ReadPixels(pixels);
    std::string error;
    if (!WritePng(options_.screenshotPath, target_.width(), target_.height(), pixels, error)) {
        engine::Log::Error("screenshot: ", error);
        return false;
    }
    engine::Log::Info("screenshot: ", options_.screenshotPath, " (", target_.width(), "x", target_.height(),
                      ")");
    return true;
}

int GameApp::Run() {
    return options_.screenshot() ? RunScreenshot() : RunWindow();
}

int GameApp::RunScreenshot() {
    // Fixed frames, and only the last one drawn: the picture depends on the
    // game's time alone, never on how fast this machine is.
    const long frames = std::max(1L, std::lround(options_.screenshotAt / kFixedFrame));
    for (long i = 0; i < frames; ++i) {
        PollEvents();
        PrepareUi();
        if (pilot_) pilot_->Update(kFixedFrame);  // --autoplay: a picture of a game being played
        world_->Tick(kFixedFrame);
        if (world_->halted()) return 3;
    }
    RenderFrame();
    return TakeScreenshot() ? 0 : 1;
}

int GameApp::RunWindow() {
    const Uint64 start = SDL_GetPerformanceCounter();
    Uint64 last = start;
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    long frames = 0;
    for (;;) {
        if (!PollEvents()) break;
        const Uint64 now = SDL_GetPerformanceCounter();
        const float real = static_cast<float>(static_cast<double>(now - last) / frequency);
        last = now;
        smoothedFrame_ += (real - smoothedFrame_) * 0.05f;
        ++frames;
        PrepareUi();
        input_.Update(world_->input());
        if (pilot_) {
            const engine::InputState& in = world_->input();
            if (in.horizontal != 0 || in.vertical != 0) pilot_.reset();  // the player takes over
        }
        if (pilot_) pilot_->Update(options_.fixedStep ? kFixedFrame : real);
        world_->Tick(options_.fixedStep ? kFixedFrame : real);
        if (world_->halted()) return 3;
        input_.EndFrame(world_->input());
        HandOverMusic();
        if (options_.seconds > 0 && world_->time().unscaledTime >= options_.seconds) break;
        if (SDL_GetWindowFlags(window_.sdl()) & SDL_WINDOW_MINIMIZED) {
            SDL_Delay(50);  // nothing to show: keep the game ticking, spare the battery
            continue;
        }
        RenderFrame();
        int pw = 0, ph = 0;
        window_.SizeInPixels(pw, ph);
        target_.Present(pw, ph);
        window_.Swap();
    }
    const double seconds = static_cast<double>(SDL_GetPerformanceCounter() - start) / frequency;
    engine::Log::Info("played ", frames, " frames in ", seconds, " s (", seconds > 0 ? frames / seconds : 0.0,
                      " fps)");
    return 0;
}

void GameApp::Shutdown() {
    // The game hears that it quits (the comeback reminder is set then), then saves:
    // whatever fails below must not cost the player progress.
    if (world_) world_->application().Quit();
    if (session_) session_->Flush();
    if (music_.valid()) music_.wait();  // the worker ends before the app does
    world_ = nullptr;
    session_.reset();
    if (imgui_) {
        uiRenderer_.Shutdown();
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
        imgui_ = false;
    }
    target_.Release();
    renderer_.Shutdown();
    audio_.reset();
    window_.Close();
}

}  // namespace

namespace {
// Why the game cannot go on, where the player looks: the terminal, the log and,
// in the window, a message box (a hidden run for a screenshot shows none).
void ShowFatal(const std::string& message, bool box) {
    engine::Log::Error("stackserve: ", message);
    std::fprintf(stderr, "stackserve: %s\n", message.c_str());
    if (box) SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Stack & Serve", message.c_str(), nullptr);
}
}  // namespace

int RunGame(const AppOptions& options, const std::string& executableDir) {
    int code = 1;
    {
        GameApp game(options);
        std::string error;
        if (!game.Init(executableDir, error)) {
            ShowFatal(error, !options.screenshot());
        } else {
            code = game.Run();
            if (game.haltReason()) ShowFatal(*game.haltReason(), !options.screenshot());
        }
    }
    SDL_Quit();
    return code;
}

}  // namespace app
