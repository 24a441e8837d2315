#pragma once
// A subscription to a signal of a manager found in the session's context.
// Either side may go first: a world frees its objects in creation order, so a
// manager created after its subscriber is freed before it. The manager
// withdraws from the context as it goes; a subscription whose manager is no
// longer the one provided leaves the signal alone instead of touching freed memory.
#include <utility>

#include "engine/core/Context.h"
#include "engine/core/Signal.h"

template <class Provider, class... Args>
class ContextConnection {
  public:
    using Slot = typename engine::Signal<Args...>::Slot;

    ContextConnection() = default;
    ContextConnection(const ContextConnection&) = delete;
    ContextConnection& operator=(const ContextConnection&) = delete;
    ~ContextConnection() { Reset(); }

    // `signal` is a member of `provider`, which `context` provides.
    void Connect(engine::Context& context, const Provider& provider, engine::Signal<Args...>& signal,
                 Slot slot) {
        Reset();
        context_ = &context;
        provider_ = &provider;
        signal_ = &signal;
        id_ = signal.Connect(std::move(slot));
    }
    void Reset() {
        if (signal_ && context_->template Get<Provider>() == provider_) signal_->Disconnect(id_);
        signal_ = nullptr;
    }
    bool connected() const { return signal_ != nullptr; }

  private:
    engine::Context* context_ = nullptr;
    const Provider* provider_ = nullptr;
    engine::Signal<Args...>* signal_ = nullptr;
    typename engine::Signal<Args...>::Connection id_ = 0;
};
