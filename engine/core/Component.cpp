/*
 * Forwards a component's requests to the world its object lives in: switching on or off, and
 * starting or stopping sequences. With no object or no world, lookups give null, a start gives an
 * empty handle and a stop does nothing.
 */
#include "engine/core/Component.h"

#include "engine/core/World.h"

namespace engine {

Component::~Component() = default;

// Needs an owning object: unlike world(), it does not test object_ for null.
Transform& Component::transform() const {
    return object_->transform;
}

World* Component::world() const {
    return object_ ? object_->world() : nullptr;
}

Context* Component::context() const {
    World* w = world();
    return w ? &w->context() : nullptr;
}

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    World* w = object_ ? object_->world() : nullptr;
    // The new flag is already stored here, so under an inactive object only enabled_ changes.
    if (!w || !object_->activeInHierarchy()) return;
    if (on)
        w->ActivateComponent(this);
    else
        w->DeactivateComponent(this);
}

SequenceHandle Component::StartSequence(Sequence sequence) {
    World* w = object_ ? object_->world() : nullptr;
    // Like a game engine, an inactive owner cannot start a sequence.
    if (!w || !enabledCalled_ || destroyed_) return {};
    return w->sequences().Start(this, std::move(sequence));
}

void Component::StopSequence(SequenceHandle handle) {
    if (World* w = object_ ? object_->world() : nullptr) w->sequences().Stop(handle);
}

void Component::StopAllSequences() {
    if (World* w = object_ ? object_->world() : nullptr) w->sequences().StopAll(this);
}

}  // namespace engine
