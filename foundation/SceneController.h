#pragma once
// Start-up and the loading screen: the first map loads one second after the
// screen comes up; the screen stays at least `loadTime` seconds and until the
// load has finished. Map switches and reloads unload first, then load again.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Signal.h"
#include "engine/core/World.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class SceneController : public engine::Component {
    SS_COMPONENT(SceneController)
  public:
    static constexpr float kFirstLoadDelay = 1;
    static constexpr float kFillShare = 0.95f;

    engine::Object* myCam = nullptr;
    std::shared_ptr<engine::AsyncOperation> asyncLoad;
    // The map being loaded, until it is in: one that fails ends the run (an
    // empty world would play on with nothing in it).
    std::shared_ptr<engine::AsyncOperation> mapLoad_;
    std::string additiveSceneName;
    bool startGame = false;
    bool reloadScene = false;
    bool loading = false;
    engine::Object* loadingScreen = nullptr;
    float timeCount = 0;
    int waitFrame = 0;
    float loadTime = 2;
    // The loading bar's fill amount and the percentage label's text, shown
    // on the widgets below when the screen has them.
    float loadingFillBar = 0;
    std::string progressText;
    engine::Image* loadingFillImage = nullptr;
    engine::Text* loadingProgressText = nullptr;

    // Raised when a map switch begins, before the loaded map unloads: the
    // camera rig goes back to its start and the player drops what it carries.
    engine::Signal<> mapSwitching;

    void Fields(engine::FieldVisitor& v) override;

    void LoadMapWhenStartGame();
    void LoadSceneAdditive(const std::string& sceneName, bool firstOpen = false);
    void StartLoading();
    void LoadMap(const std::string& sceneName);
    void ReloadScene();

    // The percentage label for a fill amount: nearest whole percent, halves to even.
    static std::string PercentText(float fill);

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void ShowLoadingScreen(bool on);
    void StepLoadingScreen();
    void ShowProgress();
    bool duplicate_ = false;
};
