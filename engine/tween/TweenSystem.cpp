/*
 * Stores tweens in pooled slots, advances them each tick and ends them. Update passes each live
 * tween to Advance, which handles delay, start and loops, then writes the value through ApplyAt or
 * hands over to Finish on the last tick. Every ending passes through KillSlot, which only marks
 * the record dead; Release later recycles it. Any operation that can kill holds a Busy, so Release
 * waits for the outermost one and slots stay valid while callbacks run. Since callbacks can kill
 * the tween in hand, the code rechecks slot and generation after them.
 */
#include "engine/tween/TweenSystem.h"

#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace engine {
namespace {
void Run(const Action& callback) {
    if (callback) callback();
}
}  // namespace

TweenSystem::~TweenSystem() = default;

TweenSystem& TweenSystem::Install(World& world) {
    if (TweenSystem* s = world.GetSystem<TweenSystem>()) return *s;
    return world.AddSystem<TweenSystem>();
}

// ---------------------------------------------------------------- pool

TweenData* TweenSystem::Find(uint32_t slot, uint32_t generation) {
    // The bound also covers an empty pool, where At would index a chunk that does not exist.
    if (slot >= PoolSize()) return nullptr;
    TweenData& d = At(slot);
    return d.state == TweenData::State::Alive && d.generation == generation ? &d : nullptr;
}

const TweenData* TweenSystem::Find(uint32_t slot, uint32_t generation) const {
    return const_cast<TweenSystem*>(this)->Find(slot, generation);
}

void TweenSystem::Grow() {
    // Read before the new chunk is added, so it is the first new slot number: 0 for the first
    // chunk, 64 for the second. Chunks are separate allocations, so references to existing records
    // survive this.
    const auto base = static_cast<uint32_t>(PoolSize());
    chunks_.push_back(std::make_unique<TweenData[]>(kChunk));
    // Lowest slot on top, so a fresh pool hands out 0, 1, 2 ...
    for (uint32_t i = kChunk; i-- > 0;) free_.push_back(base + i);
}

TweenHandle TweenSystem::Create(TweenKind kind, float duration, TweenData*& data) {
    if (free_.empty()) Grow();
    const uint32_t slot = free_.back();
    free_.pop_back();
    TweenData& d = At(slot);
    // The generation must survive the reset below. Going back to the default of 1 could make an
    // old handle to this slot match the new tween.
    const uint32_t generation = d.generation;
    d = TweenData{};
    d.generation = generation;
    d.state = TweenData::State::Alive;
    d.kind = kind;
    d.ease = defaultEase;
    // Negative, infinite and NaN durations become 0, which makes a finite tween finish on its
    // first tick.
    d.duration = std::isfinite(duration) && duration > 0 ? duration : 0;
    d.createdFrame = world().time().frameCount;
    active_.push_back(slot);
    ++alive_;
    data = &d;
    return TweenHandle(this, slot, generation);
}

// The state check makes a second kill harmless, so OnKill runs at most once. All bookkeeping is
// done before the callback, which therefore already sees the tween as gone. Call it with a Busy
// held, or nothing triggers the release.
void TweenSystem::KillSlot(uint32_t slot, bool runOnKill) {
    TweenData& d = At(slot);
    if (d.state != TweenData::State::Alive) return;
    d.state = TweenData::State::Dead;
    ++d.generation;  // every handle to it is stale from here on
    --alive_;
    dirty_ = true;
    if (runOnKill) Run(d.onKill);
}

void TweenSystem::Release() {
    // Callbacks are destroyed here, never while one of them may still be running.
    ++busy_;
    // Destroying a callback destroys its captures, and that may kill further tweens. The raised
    // busy_ stops such a kill from entering Release again, and the loop picks it up through
    // dirty_.
    while (dirty_) {
        dirty_ = false;
        releasing_.clear();
        size_t w = 0;
        // Compacts in place and keeps the order of the survivors, on which the tick order depends.
        for (const uint32_t slot : active_) {
            if (At(slot).state == TweenData::State::Alive)
                active_[w++] = slot;
            else
                releasing_.push_back(slot);
        }
        active_.resize(w);
        for (const uint32_t slot : releasing_) {
            TweenData& d = At(slot);
            d.setter = std::monostate{};
            d.onComplete = nullptr;
            d.onUpdate = nullptr;
            d.onKill = nullptr;
            d.target = nullptr;
            d.transform = nullptr;
            d.state = TweenData::State::Free;
            // Pushed only after the record is cleared, so a tween created meanwhile cannot be
            // given a half-cleared slot.
            free_.push_back(slot);
        }
    }
    --busy_;
}

// ---------------------------------------------------------------- tick

void TweenSystem::Update() {
    Busy busy(*this);
    const Time& time = world().time();
    const double scaled = time.deltaTime;
    const double unscaled = time.unscaledDeltaTime;
    const long long frame = time.frameCount;
    // Tweens created during this tick are appended past `n` and wait for the next.
    const size_t n = active_.size();
    // Goes by index because a callback that creates a tween can make active_ reallocate. Nothing
    // is removed from it during the loop, as Release waits for the Busy above.
    for (size_t i = 0; i < n; ++i) {
        const uint32_t slot = active_[i];
        const TweenData& d = At(slot);
        if (d.state != TweenData::State::Alive || d.paused || d.createdFrame == frame) continue;
        Advance(slot, d.unscaled ? unscaled : scaled);
    }
}

void TweenSystem::Advance(uint32_t slot, double dt) {
    TweenData& d = At(slot);
    if (!(dt > 0)) return;  // scaled time stands still under a time scale of 0
    if (d.delayLeft > 0) {
        if (dt < d.delayLeft) {
            d.delayLeft -= dt;
            return;
        }
        // What is left of the tick after the delay goes to the tween: with 0.1 s of delay left and
        // dt = 0.25, it advances by 0.15 s.
        dt -= d.delayLeft;
        d.delayLeft = 0;
    }
    const uint32_t generation = d.generation;
    if (!d.started) {
        d.started = true;
        Begin(d);
    }
    // A finite tween of zero duration ends here. An endless one goes on, with t fixed at 1, and
    // writes its end value on every tick.
    if (d.duration <= 0 && d.loops >= 0) return Finish(slot);
    if (d.duration > 0) {
        d.time += dt;
        if (d.time >= d.duration) {
            // A long tick may pass several loops at once. With duration 0.5, 5 loops and time 1.2,
            // passed is 2, loopsDone grows by 2 and 0.2 s remains, giving t = 0.4.
            const double passed = std::floor(d.time / d.duration);
            if (d.loops >= 0 && static_cast<double>(d.loopsDone) + passed >= d.loops) return Finish(slot);
            d.loopsDone += static_cast<long long>(passed);
            d.time = std::fmod(d.time, static_cast<double>(d.duration));
        }
    }
    // In a yoyo the odd loops run backwards: with loopsDone = 1 and t = 0.4, the value is taken at
    // 0.6.
    const bool forward = d.loopType == LoopType::Restart || d.loopsDone % 2 == 0;
    const float t = d.duration > 0 ? static_cast<float>(d.time / d.duration) : 1.0f;
    ApplyAt(d, forward ? t : 1 - t);
    if (Alive(slot, generation)) Run(d.onUpdate);
}

// Reached from the tick and from completing by hand, possibly before the delay is over; the start
// is then captured now, so that a relative end can be worked out.
void TweenSystem::Finish(uint32_t slot) {
    TweenData& d = At(slot);
    const uint32_t generation = d.generation;
    if (!d.started) {
        d.started = true;
        Begin(d);
    }
    // An endless tween completed by hand ends on its forward end value.
    const bool forward = d.loops < 0 || d.loopType == LoopType::Restart || (d.loops - 1) % 2 == 0;
    d.time = d.duration;
    ApplyAt(d, forward ? 1.0f : 0.0f);
    if (!Alive(slot, generation)) return;
    Run(d.onUpdate);
    if (!Alive(slot, generation)) return;
    // Set before the callback, so that a Complete made inside OnComplete goes straight to the kill
    // and does not run OnComplete again. If the callback killed the tween, the KillSlot below does
    // nothing.
    d.completed = true;
    Run(d.onComplete);
    KillSlot(slot, true);
}

void TweenSystem::CompleteSlot(uint32_t slot) {
    TweenData& d = At(slot);
    if (d.state != TweenData::State::Alive) return;
    // Completing from inside its own OnComplete only has the kill left to do.
    if (d.completed)
        KillSlot(slot, true);
    else
        Finish(slot);
}

// ---------------------------------------------------------------- control

void TweenSystem::Kill(TweenHandle handle, bool complete) {
    // A stale handle stops here, so it cannot touch a newer tween in the same slot.
    if (!Find(handle.slot_, handle.generation_)) return;
    Busy busy(*this);
    if (complete)
        CompleteSlot(handle.slot_);
    else
        KillSlot(handle.slot_, true);
}

void TweenSystem::Complete(TweenHandle handle) {
    Kill(handle, true);
}

int TweenSystem::KillTweensOf(const void* target, bool complete) {
    if (!target) return 0;
    Busy busy(*this);
    int killed = 0;
    // Only the tweens that exist now: ones their callbacks start stay alive.
    const size_t n = active_.size();
    for (size_t i = 0; i < n; ++i) {
        const uint32_t slot = active_[i];
        const TweenData& d = At(slot);
        // The state is read anew at each step, so a tween killed by an earlier callback in this
        // loop is skipped and not counted.
        if (d.state != TweenData::State::Alive || d.target != target) continue;
        ++killed;
        if (complete)
            CompleteSlot(slot);
        else
            KillSlot(slot, true);
    }
    return killed;
}

bool TweenSystem::IsTweening(const void* target) const {
    if (!target) return false;
    for (const uint32_t slot : active_) {
        const TweenData& d = At(slot);
        if (d.state == TweenData::State::Alive && d.target == target) return true;
    }
    return false;
}

int TweenSystem::KillAll(bool complete) {
    Busy busy(*this);
    int killed = 0;
    const size_t n = active_.size();
    for (size_t i = 0; i < n; ++i) {
        const uint32_t slot = active_[i];
        if (At(slot).state != TweenData::State::Alive) continue;
        ++killed;
        if (complete)
            CompleteSlot(slot);
        else
            KillSlot(slot, true);
    }
    return killed;
}

void TweenSystem::OnObjectDestroyed(Object& object) {
    if (alive_ == 0) return;
    Busy busy(*this);
    // No callbacks: they would reach into an object whose components already
    // had OnDestroy, and could start new tweens on memory about to be freed.
    auto belongs = [&object](const TweenData& d) {
        if (d.transform == &object.transform) return true;
        const void* t = d.target;
        if (!t) return false;
        if (t == &object || t == &object.transform) return true;
        // With multiple inheritance a component can have several addresses. The cast to const
        // void* gives that of the whole object, so a target stored as either pointer matches.
        for (const auto& c : object.components())
            if (t == c.get() || t == dynamic_cast<const void*>(c.get())) return true;
        return false;
    };
    // A range loop works here because KillSlot without OnKill runs no callback, so nothing can add
    // to active_.
    for (const uint32_t slot : active_) {
        const TweenData& d = At(slot);
        if (d.state == TweenData::State::Alive && belongs(d)) KillSlot(slot, false);
    }
}

}  // namespace engine
