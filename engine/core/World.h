#pragma once
// The running game: the scenes, every object in them, the frame loop and the
// engine systems (physics, tweens, navigation ...) that hook into it.
//
// One frame (Tick):
//   scene loads advance -> fixed steps (FixedUpdate, then systems' FixedStep)
//   -> pending Starts -> Update -> sequences -> systems' Update -> LateUpdate
//   -> systems' LateUpdate -> objects destroyed this frame go away.
//
// A world also owns everything its session reads that a process would
// otherwise hold once: its time, its random source, its clock, its saved game,
// its platform services, its input, its audio backend and its render lists.
// Two worlds in one process share none of them, so they can run side by side.
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Context.h"
#include "engine/core/Function.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SequenceScheduler.h"
#include "engine/core/Time.h"

namespace engine {

class AudioBackend;
class Component;
class PreferenceStore;
class RenderRegistry;
class SceneLoader;
class Services;
struct InputState;

// A hook into the frame loop for an engine service.
class System {
  public:
    virtual ~System() = default;
    virtual void FixedStep() {}  // after every FixedUpdate pass
    virtual void Update() {}     // after Update and sequences
    virtual void LateUpdate() {}
    virtual void OnSceneLoaded(Scene&) {}
    virtual void OnSceneUnloading(Scene&) {}
    // Right before the object's memory is freed (its components had OnDestroy).
    virtual void OnObjectDestroyed(Object&) {}

    // The world the system was added to.
    World& world() const { return *world_; }

  private:
    friend class World;
    World* world_ = nullptr;
};

// A scene load or unload that finishes over frames.
struct AsyncOperation {
    bool isDone = false;
    float progress = 0;
    std::string error;  // non-empty when the operation failed (isDone is still set)
    Function<void()> completed;
};

struct WorldOptions {
    std::string assetRoot = "assets";  // holds maps/ and prefabs/
    int maxFixedStepsPerFrame = 5;
};

class World {
  public:
    explicit World(WorldOptions options = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    const WorldOptions& options() const { return options_; }
    // True while the destructor takes the objects down (services stay quiet then).
    bool isTearingDown() const { return tearingDown_; }

    // A fault the run cannot play past (its map does not load): whoever runs
    // the world ends the run with this message, for the player, and a failing
    // exit code. The first reason given stands.
    void Halt(std::string reason) {
        if (haltReason_.empty()) haltReason_ = std::move(reason);
    }
    bool halted() const { return !haltReason_.empty(); }
    const std::string& haltReason() const { return haltReason_; }

    // --- scenes
    Scene& baseScene() { return *scenes_.front(); }
    Scene* GetScene(std::string_view name) const;
    const std::vector<std::unique_ptr<Scene>>& scenes() const { return scenes_; }
    // Reads assetRoot/maps/<name>.json over the next frames, additively.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);
    // Loads a scene from JSON text at once; false (and nothing left) on error.
    bool LoadSceneFromJson(const std::string& name, const std::string& json, std::string* error = nullptr);

    // --- objects
    // In the parent's scene, or the base scene when there is no parent.
    Object* CreateObject(std::string name, Transform* parent = nullptr);
    Object* CreateObjectInScene(std::string name, Scene& scene);
    // An instance of assetRoot/prefabs/<prefab>.json; null (logged) on error.
    Object* Instantiate(const std::string& prefab, Transform* parent = nullptr);
    Object* Instantiate(const std::string& prefab, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
    void Destroy(Object* object);  // at the end of this frame
    void Destroy(Component* component);
    void DestroyImmediate(Object* object);
    // Path from a root, searched in every loaded scene (base scene first).
    Object* Find(std::string_view path) const;
    size_t ObjectCount() const { return objects_.size(); }

    // --- the session's managers, by type
    Context& context() { return context_; }
    const Context& context() const { return context_; }

    // --- what the session reads besides its objects
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    // Starts from Random::kUnseeded; a seeded run seeds it before the first frame.
    Random& random() { return random_; }
    // The wall clock; the system clock until SetClock.
    Clock& clock() const { return *clock_; }
    void SetClock(std::shared_ptr<Clock> clock);  // nullptr restores the system clock
    // Background, focus and quit news from whoever runs the world.
    ApplicationEvents& application() { return application_; }

    // Parts whose types belong to engine modules above core. Each module
    // defines its own accessor (engine/store defines store() ...), so core
    // links none of them; each part is made on first use.
    //   store: the saved game, in memory until SetStore (nullptr: a fresh one)
    PreferenceStore& store() const;
    void SetStore(std::shared_ptr<PreferenceStore> store) { store_ = std::move(store); }
    //   services: adverts, analytics ... (engine/platform), null stand-ins until installed
    Services& services() const;
    //   input: what the player presses (engine/render); the window build writes it
    InputState& input() const;
    //   render: the enabled cameras, lights and renderers (engine/render)
    RenderRegistry& render() const;
    //   audio: what plays sound (engine/audio), a NullAudioBackend until SetAudio
    AudioBackend& audio() const;
    void SetAudio(std::shared_ptr<AudioBackend> backend) { audio_ = std::move(backend); }

    // --- the loop
    void Tick(float realDeltaTime);
    SequenceScheduler& sequences() { return sequences_; }
    SceneLoader& loader() { return *loader_; }

    template <class S, class... Args>
    S& AddSystem(Args&&... args) {
        auto s = std::make_unique<S>(std::forward<Args>(args)...);
        static_cast<System&>(*s).world_ = this;
        S& ref = *s;
        systems_.push_back(std::move(s));
        return ref;
    }
    template <class S>
    S* GetSystem() const {
        for (auto& s : systems_)
            if (auto* t = dynamic_cast<S*>(s.get())) return t;
        return nullptr;
    }

  private:
    friend class Object;
    friend class Component;
    friend class SceneLoader;

    struct PendingLoad {
        std::string name;
        std::shared_ptr<AsyncOperation> op;
        bool unload = false;
        int stage = 0;
        std::string text;
        std::string file;
        std::unique_ptr<Scene> staging;
    };

    Object* NewObject(std::string name, Scene& scene);
    Object* InstantiateWithPose(const std::string& prefab, Transform* parent,
                                const std::pair<Vector3, Quaternion>* worldPose);
    // Moves a finished staging scene's objects into `target` (under `parent`) and wakes them.
    void Commit(Scene& staging, Scene& target, Transform* parent);
    void ActivateComponent(Component* c);
    void DeactivateComponent(Component* c);
    void DestroyComponentNow(Component* c);
    void FreeObject(Object* o);
    void AdvanceLoads();
    void FixedPhase();
    void RunPendingStarts();
    void ProcessDestroyed();
    void CompactUpdateList();
    void Finish(PendingLoad& p);

    // What the session reads, declared first so it outlives every OnDestroy.
    Time time_;
    Random random_{Random::kUnseeded};
    std::shared_ptr<Clock> clock_;
    ApplicationEvents application_;
    mutable std::shared_ptr<PreferenceStore> store_;
    mutable std::shared_ptr<Services> services_;
    mutable std::shared_ptr<InputState> input_;
    mutable std::shared_ptr<RenderRegistry> render_;
    mutable std::shared_ptr<AudioBackend> audio_;
    WorldOptions options_;
    Context context_;  // first in, last out: components withdraw from it while the objects go
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::vector<std::unique_ptr<Object>> objects_;
    std::vector<Component*> updateList_;
    std::vector<Component*> pendingStart_;
    std::vector<Object*> pendingDestroy_;
    std::vector<Component*> pendingComponentDestroy_;
    std::vector<PendingLoad> loads_;
    std::vector<std::unique_ptr<System>> systems_;
    SequenceScheduler sequences_;
    std::unique_ptr<SceneLoader> loader_;
    double fixedAccumulator_ = 0;
    bool updateListDirty_ = false;
    bool tearingDown_ = false;
    std::string haltReason_;
    std::set<std::string, std::less<>> reportedInstantiateErrors_;
};

}  // namespace engine
