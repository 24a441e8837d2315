#pragma once
// A list of subscribers called in the order they connected, so a run replays
// the same way. News travels up the layers this way (a lower part raises a
// signal, the higher parts that care subscribed at start-up), and widgets'
// events (engine/ui/UiEvent.h) are the same list under their own names.
// Subscribers are engine::Function, so one with a small capture never
// allocates beyond the list itself. A subscriber may connect or disconnect
// (itself included) while the signal is raised: removals take effect at once,
// additions from the next raise.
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
    // False when no live subscriber has that connection.
    bool Disconnect(Connection id) {
        bool found = false;
        for (auto& s : slots_)
            if (id != 0 && s.id == id) {
                s.id = 0;
                found = true;
            }
        if (found && raising_ == 0) Compact();
        return found;
    }
    void DisconnectAll() {
        for (auto& s : slots_) s.id = 0;
        if (raising_ == 0) Compact();
    }
    int count() const {
        int n = 0;
        for (const auto& s : slots_) n += s.id != 0 ? 1 : 0;
        return n;
    }
    void Emit(Args... args) {
        ++raising_;
        // Slots connected while raising wait for the next time.
        const size_t n = slots_.size();
        for (size_t i = 0; i < n; ++i) {
            if (slots_[i].id == 0) continue;
            // A copy: the subscriber may grow the list and move the original.
            Slot slot = slots_[i].slot;
            slot(args...);
        }
        if (--raising_ == 0) Compact();
    }
    bool empty() const { return count() == 0; }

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
