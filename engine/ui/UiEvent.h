#pragma once
// What a widget calls when something happens to it (a button clicked, a toggle
// switched): an engine::Signal under the names widgets' users know. Ids start
// at 1, so 0 can mean "no listener" in the caller's fields.
#include <utility>

#include "engine/core/Signal.h"

namespace engine {

template <class... Args>
class UiEvent : private Signal<Args...> {
    using Base = Signal<Args...>;

  public:
    using Listener = typename Base::Slot;

    int AddListener(Listener listener) { return Base::Connect(std::move(listener)); }
    bool RemoveListener(int id) { return Base::Disconnect(id); }
    void RemoveAllListeners() { Base::DisconnectAll(); }
    int listenerCount() const { return Base::count(); }
    void Invoke(Args... args) { Base::Emit(args...); }
};

}  // namespace engine
