#pragma once
// News that travels up the layers: a lower part raises a signal, the higher
// parts that care subscribed at start-up. Subscribers are called in the order
// they connected, so a run replays the same way; one that disconnects (itself
// or another) while the signal is being raised is skipped from then on.
#include <cstddef>
#include <utility>
#include <vector>

#include "engine/core/Function.h"

namespace engine {

template <class... Args>
class Signal {
  public:
    using Slot = Function<void(Args...)>;
    using Connection = int;  // 0 is never a connection

    Connection Connect(Slot slot) {
        slots_.push_back({++lastId_, std::move(slot)});
        return lastId_;
    }
    void Disconnect(Connection id) {
        for (auto& s : slots_)
            if (s.id == id) s.id = 0;
        if (raising_ == 0) Compact();
    }
    void Emit(Args... args) {
        ++raising_;
        // Slots connected while raising wait for the next time.
        const size_t count = slots_.size();
        for (size_t i = 0; i < count; ++i)
            if (slots_[i].id != 0) slots_[i].slot(args...);
        if (--raising_ == 0) Compact();
    }
    bool empty() const {
        for (const auto& s : slots_)
            if (s.id != 0) return false;
        return true;
    }

  private:
    struct Entry {
        Connection id;
        Slot slot;
    };
    void Compact() {
        size_t out = 0;
        for (size_t i = 0; i < slots_.size(); ++i)
            if (slots_[i].id != 0) {
                if (out != i) slots_[out] = std::move(slots_[i]);
                ++out;
            }
        slots_.resize(out);
    }
    std::vector<Entry> slots_;
    Connection lastId_ = 0;
    int raising_ = 0;
};

// Disconnects when it goes, so a subscriber that dies first leaves nothing behind.
// The signal must outlive it (subscribe to signals of longer-lived owners, or
// reset the connection before the owner goes).
template <class... Args>
class ScopedConnection {
  public:
    ScopedConnection() = default;
    ScopedConnection(Signal<Args...>& signal, typename Signal<Args...>::Slot slot)
        : signal_(&signal), id_(signal.Connect(std::move(slot))) {}
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;
    ScopedConnection(ScopedConnection&& o) noexcept : signal_(o.signal_), id_(o.id_) { o.signal_ = nullptr; }
    ScopedConnection& operator=(ScopedConnection&& o) noexcept {
        if (this != &o) {
            Reset();
            signal_ = o.signal_;
            id_ = o.id_;
            o.signal_ = nullptr;
        }
        return *this;
    }
    ~ScopedConnection() { Reset(); }
    void Reset() {
        if (signal_) signal_->Disconnect(id_);
        signal_ = nullptr;
    }

  private:
    Signal<Args...>* signal_ = nullptr;
    typename Signal<Args...>::Connection id_ = 0;
};

}  // namespace engine
