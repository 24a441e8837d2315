#pragma once
// A reference to one running tween. Copy it freely and keep it as long as you
// like: once the tween finished or was killed (and its slot reused by another
// tween), every call on the handle does nothing and IsActive() says false.
// Setters return the handle, so a tween is configured in one chain:
//
//   engine::Tween::Jump(item.transform, slot, 1.0f, 1, 0.3f)
//       .SetEase(engine::EaseType::Linear)
//       .OnComplete([this] { Arrived(); });
//
// A handle must not outlive the World whose TweenSystem issued it.
#include <cstdint>

#include "engine/tween/TweenData.h"

namespace engine {

class TweenSystem;

class TweenHandle {
  public:
    TweenHandle() = default;

    // Before the tween starts (its first tick, or after its delay).
    TweenHandle SetDelay(float seconds) const;
    // `count` full runs; -1 repeats forever (OnComplete then never runs by itself).
    TweenHandle SetLoops(int count, LoopType type = LoopType::Restart) const;
    TweenHandle SetEase(EaseType ease) const;
    TweenHandle SetEase(EaseType ease, float overshoot) const;
    TweenHandle SetOvershoot(float overshoot) const;
    // Real time: keeps running while the world's timeScale is 0 (popups over an advert).
    TweenHandle SetUnscaled(bool unscaled = true) const;
    // The end value is added to the start value captured when the tween starts.
    TweenHandle SetRelative(bool relative = true) const;
    // Any pointer, used only as a key for KillTweensOf; transform tweens start
    // with their transform as target.
    TweenHandle SetTarget(const void* target) const;
    TweenHandle OnComplete(Action callback) const;
    TweenHandle OnUpdate(Action callback) const;  // after every change of the value
    // Once, when the tween completes or is killed; not when its target object is
    // destroyed (see TweenSystem::OnObjectDestroyed).
    TweenHandle OnKill(Action callback) const;
    // (A callback may kill, complete or start tweens, its own included, but must
    // not replace itself: that would destroy the capture it is running in.)

    bool IsActive() const;
    bool IsPlaying() const;  // active and not paused
    void Pause() const;
    void Play() const;
    // `complete` first jumps to the end value and runs OnComplete.
    void Kill(bool complete = false) const;
    void Complete() const;

    const void* target() const;
    TweenSystem* system() const { return system_; }
    friend bool operator==(const TweenHandle&, const TweenHandle&) = default;

  private:
    friend class TweenSystem;
    TweenHandle(TweenSystem* system, uint32_t slot, uint32_t generation)
        : system_(system), slot_(slot), generation_(generation) {}
    TweenData* Data() const;  // null once stale

    TweenSystem* system_ = nullptr;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace engine
