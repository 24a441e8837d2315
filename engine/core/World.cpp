/*
 * Owns the game's objects and drives their lifecycle. New objects enter the objects_ store and
 * their scene's root list; prefabs and loaded scenes are first built in a staging scene without a
 * world, then Commit attaches them and wakes their components. ActivateComponent and
 * DeactivateComponent pair the enable callbacks, and waking enters a component in the phase lists
 * that Tick walks. Destroy only queues, and ProcessDestroyed does the freeing late in the frame.
 * Callbacks may create or remove things in mid-loop, so lists are walked by index and removed
 * entries become null until a later cleanup.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/AssetName.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneLoader.h"
#include "engine/store/PreferenceStore.h"

namespace engine {

World::World(WorldOptions options)
    : clock_(std::make_shared<SystemClock>()),
      options_(std::move(options)),
      sequences_(time_),
      loader_(std::make_unique<SceneLoader>(*this)) {
    // The base scene has to be the first entry: baseScene() returns the front of the list and
    // AdvanceLoads refuses to unload it. It never passes through a load, so its loaded_ flag is
    // set by hand.
    scenes_.push_back(std::make_unique<Scene>("Base", this));
    scenes_.back()->loaded_ = true;
}

World::~World() {
    tearingDown_ = true;
    // Map scenes first, then the base scene, so managers outlive the map.
    for (size_t i = scenes_.size(); i-- > 0;) {
        Scene& s = *scenes_[i];
        while (!s.roots_.empty()) DestroyImmediate(s.roots_.back()->gameObject());
    }
    // Systems go only after the objects, because FreeObject still calls OnObjectDestroyed on each
    // of them.
    systems_.clear();
}

void World::SetClock(std::shared_ptr<Clock> clock) {
    clock_ = clock ? std::move(clock) : std::make_shared<SystemClock>();
}

// Searches only scenes already in scenes_, so a scene still being staged by a load gives null
// until its last stage.
Scene* World::GetScene(std::string_view name) const {
    for (auto& s : scenes_)
        if (s->name_ == name) return s.get();
    return nullptr;
}

// ---------------------------------------------------------------- objects

Object* World::NewObject(std::string name, Scene& scene) {
    auto o = std::unique_ptr<Object>(new Object());
    Object* raw = o.get();
    raw->name = std::move(name);
    raw->scene_ = &scene;
    raw->storeIndex_ = objects_.size();
    objects_.push_back(std::move(o));
    scene.roots_.push_back(&raw->transform);
    return raw;
}

Object* World::CreateObjectInScene(std::string name, Scene& scene) {
    Object* o = NewObject(std::move(name), scene);
    o->world_ = this;
    return o;
}

Object* World::CreateObject(std::string name, Transform* parent) {
    Scene& scene = parent ? *parent->gameObject()->scene() : baseScene();
    Object* o = CreateObjectInScene(std::move(name), scene);
    if (parent) o->transform.SetParent(parent, false);
    return o;
}

Object* World::Instantiate(const std::string& prefab, Transform* parent) {
    return InstantiateWithPose(prefab, parent, nullptr);
}

Object* World::Instantiate(const std::string& prefab, const Vector3& position, const Quaternion& rotation,
                           Transform* parent) {
    const std::pair<Vector3, Quaternion> pose{position, rotation};
    return InstantiateWithPose(prefab, parent, &pose);
}

// Builds the prefab in a local staging scene, so nothing wakes while it is incomplete. The pose is
// set between building and Commit, which is what lets Awake see the final position.
Object* World::InstantiateWithPose(const std::string& prefab, Transform* parent,
                                   const std::pair<Vector3, Quaternion>* worldPose) {
    Scene staging("staging", this);
    std::string error;
    Object* root = loader_->BuildPrefab(prefab, staging, error);
    if (!root) {
        // A pool asking sixty times for one broken prefab reports it once.
        if (reportedInstantiateErrors_.insert(error).second) Log::Error(error);
        return nullptr;
    }
    if (worldPose) {
        // The instance wakes up already where it belongs.
        Vector3 p = worldPose->first;
        Quaternion q = worldPose->second;
        // The root has no parent in staging, so the world pose is turned into the local one it
        // will need under the new parent. With a parent turned 90 degrees about y and a wanted yaw
        // of 120, the local yaw becomes 30.
        if (parent) {
            p = parent->InverseTransformPoint(p);
            q = glm::inverse(parent->rotation()) * q;
        }
        root->transform.SetLocalPosition(p);
        root->transform.SetLocalRotation(q);
    }
    // Without a parent the instance lands in the base scene, whoever asked for it, and so it
    // outlives the unloading of a map.
    Scene& target = parent ? *parent->gameObject()->scene() : baseScene();
    Commit(staging, target, parent);
    return root;
}

// Works in three passes: take over every object, hang the roots in place, then wake. No Awake runs
// before all the roots are attached, so one root's Awake can already reach the others.
void World::Commit(Scene& staging, Scene& target, Transform* parent) {
    std::vector<Transform*> roots = std::move(staging.roots_);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly; the staging
    // scene must not keep roots that now belong to the target.
    staging.roots_.clear();
    struct Waker {
        World* w;
        Scene* s;
        void Adopt(Object* o) {
            o->world_ = w;
            o->scene_ = s;
            for (Transform* c : o->transform.children_) Adopt(c->object_);
        }
        // Sets activeInHierarchy_ from the top down and wakes a parent's components before its
        // children's. Inactive branches are visited too, so their flags become right: root on,
        // child off, grandchild on gives true, false, false, and only the root's components wake.
        void Wake(Object* o, bool parentActive) {
            o->activeInHierarchy_ = parentActive && o->activeSelf_;
            if (o->activeInHierarchy_)
                for (size_t i = 0; i < o->components_.size(); ++i) {
                    // An Awake or OnEnable may have switched this object off; its remaining
                    // components then stay asleep.
                    if (!o->activeInHierarchy_) break;
                    w->ActivateComponent(o->components_[i].get());
                }
            for (size_t i = 0; i < o->transform.children_.size(); ++i)
                Wake(o->transform.children_[i]->object_, o->activeInHierarchy_);
        }
    } waker{this, &target};
    for (Transform* r : roots) {
        waker.Adopt(r->object_);
        r->parent_ = parent;
        if (parent)
            parent->children_.push_back(r);
        else
            target.roots_.push_back(r);
        r->MarkDirty();
    }
    const bool parentActive = parent ? parent->object_->activeInHierarchy_ : true;
    for (Transform* r : roots) waker.Wake(r->object_, parentActive);
}

// Only marks and queues the object, so it stays usable until ProcessDestroyed runs. The flag makes
// a second call harmless, and a call made outside Tick waits for the end of the next one.
void World::Destroy(Object* o) {
    if (!o || o->destroyPending_) return;
    o->destroyPending_ = true;
    pendingDestroy_.push_back(o);
}

// From here on ActivateComponent refuses the component, but it is not disabled yet: the phase
// loops do not test destroyed_, so it can still be updated until the end of the frame.
void World::Destroy(Component* c) {
    if (!c || c->destroyed_) return;
    c->destroyed_ = true;
    pendingComponentDestroy_.push_back(c);
}

void World::DestroyImmediate(Object* o) {
    if (!o) return;
    // Disable and tell every component of the subtree before anything is freed.
    std::vector<Object*> subtree;
    subtree.push_back(o);
    for (size_t i = 0; i < subtree.size(); ++i)
        for (Transform* c : subtree[i]->transform.children_) subtree.push_back(c->object_);
    for (Object* x : subtree) {
        // Marked before its OnDisable calls, so a Destroy on this same object from one of them
        // queues nothing.
        x->destroyPending_ = true;
        for (size_t i = 0; i < x->components_.size(); ++i) DeactivateComponent(x->components_[i].get());
    }
    // A second pass, so each OnDisable of the subtree has run before the first OnDestroy.
    // Components that never woke get no OnDestroy, and destroyCalled_ keeps it from running twice.
    for (Object* x : subtree)
        for (size_t i = 0; i < x->components_.size(); ++i) {
            Component* c = x->components_[i].get();
            c->destroyed_ = true;
            if (c->awakeCalled_ && !c->destroyCalled_) {
                c->destroyCalled_ = true;
                c->OnDestroy();
            }
        }
    // Those callbacks may have moved objects: a pool taking back an instance that
    // lay under the dying object, or parking one under it. Every object of the
    // subtree goes, unhooked from wherever it hangs now; anything parked under
    // one of them lives on as a root of its scene.
    for (Object* x : subtree) {
        x->DetachFromParent();
        x->transform.parent_ = nullptr;
    }
    // The subtree's own members are unhooked by now, so what is left in a child list came from
    // outside the subtree.
    for (Object* x : subtree) {
        while (!x->transform.children_.empty()) {
            Object* stray = x->transform.children_.back()->object_;
            x->transform.children_.pop_back();
            stray->transform.parent_ = nullptr;
            stray->transform.ForgetWorldRotation();
            stray->AttachToParent();
            stray->OnParentChanged();
        }
    }
    for (size_t i = subtree.size(); i-- > 0;) FreeObject(subtree[i]);
}

void World::FreeObject(Object* o) {
    if (o->world_)
        for (auto& s : systems_) s->OnObjectDestroyed(*o);
    for (auto& c : o->components_) {
        sequences_.StopAll(c.get());
        Unlist(c.get());
        // The entry is nulled, not erased, because RunPendingStarts may be walking this list by
        // index right now. startQueued_ spares the search for components that are not in it.
        if (c->startQueued_)
            std::replace(pendingStart_.begin(), pendingStart_.end(), c.get(), (Component*)nullptr);
        std::replace(pendingComponentDestroy_.begin(), pendingComponentDestroy_.end(), c.get(),
                     (Component*)nullptr);
    }
    std::replace(pendingDestroy_.begin(), pendingDestroy_.end(), o, (Object*)nullptr);
    // Removes in constant time by swapping with the last entry. Freeing index 1 of 5 moves the
    // object at index 4 into slot 1, sets its storeIndex_ to 1 and pops the end. The order of
    // objects_ therefore carries no meaning.
    const size_t idx = o->storeIndex_;
    if (idx != objects_.size() - 1) {
        std::swap(objects_[idx], objects_.back());
        objects_[idx]->storeIndex_ = idx;
    }
    objects_.pop_back();  // frees o
}

Object* World::Find(std::string_view path) const {
    for (auto& s : scenes_)
        if (Object* o = s->Find(path)) return o;
    return nullptr;
}

// ---------------------------------------------------------------- lifecycle

void World::ActivateComponent(Component* c) {
    if (c->destroyed_) return;
    if (!c->awakeCalled_) {
        c->awakeCalled_ = true;
        // Listed before Awake, so components that Awake itself brings to life come later in the
        // update order.
        List(c);
        c->Awake();
        // Awake may have destroyed the component or switched its object off, in which case
        // OnEnable must not follow.
        if (c->destroyed_ || !c->object_->activeInHierarchy_) return;
    }
    if (c->enabled_ && !c->enabledCalled_) {
        c->enabledCalled_ = true;
        if (!c->startCalled_ && !c->startQueued_) {
            c->startQueued_ = true;
            pendingStart_.push_back(c);
        }
        c->OnEnable();
    }
}

void World::DeactivateComponent(Component* c) {
    if (!c->enabledCalled_) return;
    // Cleared before the callback, so an OnDisable that leads back here returns at once.
    c->enabledCalled_ = false;
    sequences_.StopAll(c);
    c->OnDisable();
}

void World::DestroyComponentNow(Component* c) {
    Object* o = c->object_;
    DeactivateComponent(c);
    if (c->awakeCalled_ && !c->destroyCalled_) {
        c->destroyCalled_ = true;
        c->OnDestroy();
    }
    // Stopped a second time, because OnDisable or OnDestroy may have started new sequences on the
    // component after DeactivateComponent stopped the earlier ones.
    sequences_.StopAll(c);
    Unlist(c);
    std::replace(pendingStart_.begin(), pendingStart_.end(), c, (Component*)nullptr);
    // Erasing the owning entry frees the component, so the sequences, phase lists and start queue
    // had to let go of it first.
    auto it =
        std::find_if(o->components_.begin(), o->components_.end(), [c](auto& p) { return p.get() == c; });
    if (it != o->components_.end()) o->components_.erase(it);
}

// ---------------------------------------------------------------- loop

void World::Tick(float realDeltaTime) {
    // Negative time counts as zero and a long hitch is cut to maximumDeltaTime. The unscaled clock
    // adds the cut value too, so it falls behind real time after a hitch.
    const float dt = std::clamp(realDeltaTime, 0.0f, time_.maximumDeltaTime);
    time_.frameCount++;
    time_.unscaledDeltaTime = dt;
    time_.unscaledTime += dt;
    const float scaled = dt * time_.timeScale;
    // The frame's saved values reach the disk together at its end; held here
    // so a store swapped during the frame still gets its batch closed.
    const std::shared_ptr<PreferenceStore> batch = store_;
    if (batch) batch->BeginBatch();

    // Loads come first, so components of a scene committed here can get their Start and first
    // Update in this same frame.
    AdvanceLoads();

    fixedAccumulator_ += scaled;
    int steps = 0;
    const double fixedDt = time_.fixedDeltaTime;
    // Runs as many whole steps as the saved-up time covers and keeps the rest: with a step of
    // 0.02, 0.05 gives two steps and leaves 0.01. The small tolerance keeps rounding from delaying
    // a step that is due.
    while (fixedAccumulator_ + 1e-7 >= fixedDt && steps < options_.maxFixedStepsPerFrame) {
        fixedAccumulator_ -= fixedDt;
        ++steps;
        FixedPhase();
    }
    // After hitting the limit, at most one step of backlog is kept. With 0.33 saved up, a step of
    // 0.02 and a limit of 5, 0.23 remains and is cut to 0.02, so slow frames do not pile up ever
    // more steps.
    if (steps == options_.maxFixedStepsPerFrame) fixedAccumulator_ = std::min(fixedAccumulator_, fixedDt);

    // Set only after the fixed steps, since FixedPhase overwrites deltaTime with the fixed step.
    time_.deltaTime = scaled;
    time_.time += scaled;

    RunPendingStarts();
    // Components woken during this frame wait for the next: both lengths are taken now.
    std::vector<Component*>& update = phaseLists_[kUpdateList];
    std::vector<Component*>& late = phaseLists_[kLateList];
    const size_t updates = update.size(), lates = late.size();
    for (size_t i = 0; i < updates; ++i) {
        Component* c = update[i];
        // A null entry was removed earlier, perhaps by a component updated just before. The flags
        // skip those that were disabled meanwhile or have not had their Start.
        if (c && c->enabledCalled_ && c->startCalled_) c->Update();
    }
    sequences_.Tick();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->Update();
    for (size_t i = 0; i < lates; ++i) {
        Component* c = late[i];
        if (c && c->enabledCalled_ && c->startCalled_) c->LateUpdate();
    }
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->LateUpdate();

    ProcessDestroyed();
    // Runs after destruction, which empties further slots, and outside the phase loops, whose
    // indices it would shift.
    if (phaseListsDirty_) CompactPhaseLists();
    if (batch) batch->CommitBatch();
}

namespace {
// Entry l is the phase bit collected in phaseLists_[l], so the order here has to match kFixedList,
// kUpdateList and kLateList.
constexpr std::uint8_t kListPhase[] = {Component::kFixedUpdate, Component::kUpdate, Component::kLateUpdate};
}  // namespace

// Phases() is read once, when the component wakes; a different answer later has no effect. The
// slot is remembered so that Unlist needs no search.
void World::List(Component* c) {
    const std::uint8_t phases = c->Phases();
    for (int l = 0; l < kPhaseListCount; ++l) {
        if (!(phases & kListPhase[l])) continue;
        c->phaseSlot_[l] = static_cast<int>(phaseLists_[l].size());
        phaseLists_[l].push_back(c);
    }
}

// Leaves a hole instead of closing the gap, so a running phase loop keeps its indices. A negative
// slot means not listed, which makes repeated calls harmless.
void World::Unlist(Component* c) {
    for (int l = 0; l < kPhaseListCount; ++l) {
        if (c->phaseSlot_[l] < 0) continue;
        phaseLists_[l][static_cast<size_t>(c->phaseSlot_[l])] = nullptr;
        c->phaseSlot_[l] = -1;
        phaseListsDirty_ = true;
    }
}

void World::RunPendingStarts() {
    // Start runs once, right before a component's first FixedUpdate or Update.
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i];
        if (!c) continue;
        // Cleared before the checks, so a component that was disabled while waiting is dropped
        // here and can be queued again when it is next enabled.
        c->startQueued_ = false;
        if (!c->enabledCalled_ || c->startCalled_) continue;
        c->startCalled_ = true;
        c->Start();
    }
    pendingStart_.clear();
}

void World::FixedPhase() {
    RunPendingStarts();
    time_.inFixedTimeStep = true;
    time_.deltaTime = time_.fixedDeltaTime;
    time_.fixedTime += time_.fixedDeltaTime;
    std::vector<Component*>& fixed = phaseLists_[kFixedList];
    // Counted after the pending Starts, so whatever they woke takes part in this step, while
    // components woken by a FixedUpdate wait for the next one.
    const size_t n = fixed.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = fixed[i];
        if (c && c->enabledCalled_ && c->startCalled_) c->FixedUpdate();
    }
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->FixedStep();
    time_.inFixedTimeStep = false;
}

void World::ProcessDestroyed() {
    // Destroying may destroy more (OnDestroy handlers); loop until settled.
    while (!pendingComponentDestroy_.empty() || !pendingDestroy_.empty()) {
        std::vector<Component*> comps;
        comps.swap(pendingComponentDestroy_);
        for (Component* c : comps)
            if (c) DestroyComponentNow(c);
        std::vector<Object*> objs;
        objs.swap(pendingDestroy_);
        for (Object* o : objs)
            if (o) DestroyImmediate(o);
    }
}

// Closes the holes in place, keeping the order, and rewrites each slot number. A list of A, null,
// B becomes A, B, with B's slot going from 2 to 1.
void World::CompactPhaseLists() {
    for (int l = 0; l < kPhaseListCount; ++l) {
        std::vector<Component*>& list = phaseLists_[l];
        size_t w = 0;
        for (size_t r = 0; r < list.size(); ++r) {
            Component* c = list[r];
            if (!c) continue;
            c->phaseSlot_[l] = static_cast<int>(w);
            list[w++] = c;
        }
        list.resize(w);
    }
    phaseListsDirty_ = false;
}

// ---------------------------------------------------------------- scenes

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    PendingLoad p;
    p.name = name;
    p.op = op;
    loads_.push_back(std::move(p));
    return op;
}

std::shared_ptr<AsyncOperation> World::UnloadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    PendingLoad p;
    p.name = name;
    p.op = op;
    p.unload = true;
    loads_.push_back(std::move(p));
    return op;
}

// A failed operation also ends with isDone set and progress 1, so callers have to look at error.
// The callback comes last and sees the final state.
void World::Finish(PendingLoad& p) {
    p.op->progress = 1;
    p.op->isDone = true;
    if (!p.op->error.empty()) Log::Error(p.op->error);
    if (p.op->completed) p.op->completed();
}

void World::AdvanceLoads() {
    // One stage of the oldest operation per frame: loads are seen over frames,
    // and an unload queued before a load finishes first.
    if (loads_.empty()) return;
    PendingLoad& p = loads_.front();
    bool done = false;
    if (p.unload) {
        Scene* s = GetScene(p.name);
        if (!s || s == scenes_.front().get()) {
            p.op->error = "cannot unload scene '" + p.name + "': not loaded";
        } else {
            // Systems hear of the unloading while the scene's objects still exist. The scene stays
            // in scenes_ until its last root is gone, so OnDestroy handlers can still look it up.
            s->unloading_ = true;
            for (auto& sys : systems_) sys->OnSceneUnloading(*s);
            while (!s->roots_.empty()) DestroyImmediate(s->roots_.back()->gameObject());
            scenes_.erase(
                std::find_if(scenes_.begin(), scenes_.end(), [s](auto& x) { return x.get() == s; }));
        }
        done = true;
    } else if (p.stage == 0) {
        p.file = options_.assetRoot + "/maps/" + p.name + ".json";
        std::ifstream in;
        if (IsAssetName(p.name)) in.open(p.file, std::ios::binary);
        // A stream that was never opened does not test as failed, so a bad name has to be caught
        // before the check on the stream.
        if (!IsAssetName(p.name)) {
            p.op->error =
                p.file + ": bad scene name '" + p.name + "' (scenes are named by their path under maps/)";
            done = true;
        } else if (!in) {
            p.op->error = p.file + ": cannot open scene '" + p.name + "'";
            done = true;
        } else {
            std::ostringstream ss;
            ss << in.rdbuf();
            p.text = ss.str();
            p.op->progress = 0.3f;
            p.stage = 1;
        }
    } else if (p.stage == 1) {
        Json doc;
        std::string error;
        p.staging = std::make_unique<Scene>(p.name, this);
        // Checked now rather than when queued, because operations ahead of this one may have
        // loaded or unloaded that name.
        if (GetScene(p.name)) {
            p.op->error = "scene '" + p.name + "' is already loaded";
            done = true;
        } else if (!SceneLoader::ParseJson(p.text, doc, error) ||
                   !loader_->BuildScene(doc, p.file, *p.staging, error)) {
            // Puts the file name in front unless the message already starts with it.
            p.op->error = error.rfind(p.file, 0) == 0 ? error : p.file + ": " + error;
            done = true;
        } else {
            p.op->progress = 0.9f;
            p.stage = 2;
        }
    } else {
        // The scene is listed before Commit, so an Awake can find it by name, but loaded_ turns
        // true and the systems are told only after all its objects are awake.
        scenes_.push_back(std::make_unique<Scene>(p.name, this));
        Scene& target = *scenes_.back();
        Commit(*p.staging, target, nullptr);
        target.loaded_ = true;
        for (auto& sys : systems_) sys->OnSceneLoaded(target);
        done = true;
    }
    if (done) {
        // Taken out of the queue before Finish, so the completed callback may queue further loads
        // without disturbing this one.
        PendingLoad finished = std::move(p);
        loads_.erase(loads_.begin());
        Finish(finished);
    }
}

// Does in one call what AdvanceLoads spreads over frames. Awake and OnEnable have run when it
// returns true, while Start waits for a Tick. The target scene is added only after a successful
// build, and a failure is both logged and handed to errorOut.
bool World::LoadSceneFromJson(const std::string& name, const std::string& json, std::string* errorOut) {
    Json doc;
    std::string error;
    Scene staging(name, this);
    if (GetScene(name)) error = "scene '" + name + "' is already loaded";
    if (error.empty() && SceneLoader::ParseJson(json, doc, error) &&
        loader_->BuildScene(doc, name + ".json", staging, error)) {
        scenes_.push_back(std::make_unique<Scene>(name, this));
        Scene& target = *scenes_.back();
        Commit(staging, target, nullptr);
        target.loaded_ = true;
        for (auto& sys : systems_) sys->OnSceneLoaded(target);
        return true;
    }
    if (errorOut) *errorOut = error;
    Log::Error(error);
    return false;
}

}  // namespace engine
