/*
 * Forwards each call on a handle to the pooled tween record it refers to, looked up anew every
 * time through Data(). Settings are written straight into that record, which is why the setters
 * can be const and return a plain copy for chaining. Killing and completing go through the
 * TweenSystem instead, because they run callbacks and must delay the release of the slot.
 */
#include "engine/tween/TweenHandle.h"

#include "engine/tween/TweenSystem.h"

namespace engine {

TweenData* TweenHandle::Data() const {
    return system_ ? system_->Find(slot_, generation_) : nullptr;
}

// Ignored once the tween has started, as the delay is then over. Negative and NaN delays become 0.
TweenHandle TweenHandle::SetDelay(float seconds) const {
    if (TweenData* d = Data(); d && !d->started) d->delayLeft = seconds > 0 ? seconds : 0;
    return *this;
}

// A count of 0 becomes 1 and any negative count becomes -1, so the tick only has to tell endless
// from finite.
TweenHandle TweenHandle::SetLoops(int count, LoopType type) const {
    if (TweenData* d = Data()) {
        d->loops = count < 0 ? -1 : (count == 0 ? 1 : count);
        d->loopType = type;
    }
    return *this;
}

TweenHandle TweenHandle::SetEase(EaseType ease) const {
    if (TweenData* d = Data()) d->ease = ease;
    return *this;
}

TweenHandle TweenHandle::SetEase(EaseType ease, float overshoot) const {
    if (TweenData* d = Data()) {
        d->ease = ease;
        d->overshoot = overshoot;
    }
    return *this;
}

TweenHandle TweenHandle::SetOvershoot(float overshoot) const {
    if (TweenData* d = Data()) d->overshoot = overshoot;
    return *this;
}

TweenHandle TweenHandle::SetUnscaled(bool unscaled) const {
    if (TweenData* d = Data()) d->unscaled = unscaled;
    return *this;
}

// Refused after the start because Begin has by then already fixed the end value.
TweenHandle TweenHandle::SetRelative(bool relative) const {
    if (TweenData* d = Data(); d && !d->started) d->relative = relative;
    return *this;
}

TweenHandle TweenHandle::SetTarget(const void* target) const {
    if (TweenData* d = Data()) d->target = target;
    return *this;
}

TweenHandle TweenHandle::OnComplete(Action callback) const {
    if (TweenData* d = Data()) d->onComplete = std::move(callback);
    return *this;
}

TweenHandle TweenHandle::OnUpdate(Action callback) const {
    if (TweenData* d = Data()) d->onUpdate = std::move(callback);
    return *this;
}

TweenHandle TweenHandle::OnKill(Action callback) const {
    if (TweenData* d = Data()) d->onKill = std::move(callback);
    return *this;
}

bool TweenHandle::IsActive() const {
    return Data() != nullptr;
}

// A tween still waiting out its delay counts as playing.
bool TweenHandle::IsPlaying() const {
    const TweenData* d = Data();
    return d && !d->paused;
}

// Also halts a delay still counting down. Kill and Complete work on a paused tween all the same.
void TweenHandle::Pause() const {
    if (TweenData* d = Data()) d->paused = true;
}

void TweenHandle::Play() const {
    if (TweenData* d = Data()) d->paused = false;
}

void TweenHandle::Kill(bool complete) const {
    if (system_) system_->Kill(*this, complete);
}

void TweenHandle::Complete() const {
    if (system_) system_->Complete(*this);
}

const void* TweenHandle::target() const {
    const TweenData* d = Data();
    return d ? d->target : nullptr;
}

}  // namespace engine
