#pragma once
// Owns and ticks every tween of a World. Add one at start-up
// (`TweenSystem::Install(world)`); game code then creates tweens through the
// `Tween` facade (Tween.h), which finds the system of the world it is given
// (a transform's own world for transform tweens).
//
// Tweens live in fixed-size chunks recycled through a free list, so steady
// play allocates nothing. A killed tween stops at once (its handles go stale)
// but its slot and callbacks are released only when the outermost tween
// operation returns, which is what lets a callback kill or start tweens,
// including its own, in the middle of a tick.
//
// Timing: a tween first advances on the tick after the one it was created in,
// captures its start value when it starts (after its delay), uses
// the world's deltaTime unless unscaled, and sets its exact end value on its final
// tick before OnUpdate, OnComplete and OnKill run, each once.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/tween/TweenData.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class TweenSystem : public System {
  public:
    TweenSystem() = default;
    ~TweenSystem() override;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    // The world's system, added if it has none. Call it at start-up, not from
    // inside another system's tick (adding a system there would disturb the loop).
    static TweenSystem& Install(World& world);

    void Update() override;
    // Kills, silently, the tweens of an object that is going away: those that
    // move its transform and those targeting it, its transform or a component.
    void OnObjectDestroyed(Object& object) override;

    bool IsActive(TweenHandle handle) const { return Find(handle.slot_, handle.generation_) != nullptr; }
    // `complete` first jumps to the end value and runs OnComplete; OnKill runs either way.
    void Kill(TweenHandle handle, bool complete = false);
    void Complete(TweenHandle handle);
    // Every tween whose target is `target` (null matches nothing); returns how many.
    int KillTweensOf(const void* target, bool complete = false);
    bool IsTweening(const void* target) const;
    int KillAll(bool complete = false);

    size_t ActiveCount() const { return alive_; }
    size_t PoolSize() const { return chunks_.size() * kChunk; }

    // Applied to tweens created from now on (as in common engines: OutQuad).
    EaseType defaultEase = EaseType::OutQuad;

  private:
    friend class TweenHandle;
    friend class Tween;
    static constexpr uint32_t kChunk = 64;

    // Counts nested operations; the outermost one releases killed tweens.
    struct Busy {
        explicit Busy(TweenSystem& s) : s(s) { ++s.busy_; }
        ~Busy() {
            if (--s.busy_ == 0) s.Release();
        }
        TweenSystem& s;
    };

    TweenData& At(uint32_t slot) { return chunks_[slot / kChunk][slot % kChunk]; }
    const TweenData& At(uint32_t slot) const { return chunks_[slot / kChunk][slot % kChunk]; }
    TweenData* Find(uint32_t slot, uint32_t generation);
    const TweenData* Find(uint32_t slot, uint32_t generation) const;
    bool Alive(uint32_t slot, uint32_t generation) const { return Find(slot, generation) != nullptr; }

    // A fresh tween with the defaults; `data` is its record (chunks never move).
    TweenHandle Create(TweenKind kind, float duration, TweenData*& data);
    void Advance(uint32_t slot, double dt);
    void Finish(uint32_t slot);
    void CompleteSlot(uint32_t slot);
    void KillSlot(uint32_t slot, bool runOnKill);
    void Release();
    void Grow();

    // Value side, in TweenApply.cpp.
    static void Begin(TweenData& d);
    static void ApplyAt(TweenData& d, float t);

    std::vector<std::unique_ptr<TweenData[]>> chunks_;
    std::vector<uint32_t> free_;
    std::vector<uint32_t> active_;  // creation order, so ticks are deterministic
    std::vector<uint32_t> releasing_;
    size_t alive_ = 0;
    int busy_ = 0;
    bool dirty_ = false;
};

}  // namespace engine
