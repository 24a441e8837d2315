#pragma once
// A list of listeners a widget calls when something happens to it (a button
// clicked, a toggle switched). Listeners are engine::Function, so adding one
// with a small capture never allocates beyond the list itself; each gets an id
// for removal. A listener may add or remove listeners, itself included, while
// the event runs: removals take effect at once, additions from the next call.
#include <vector>

#include "engine/core/Function.h"

namespace engine {

template <class... Args>
class UiEvent {
  public:
    using Listener = Function<void(Args...)>;

    // Ids start at 1, so 0 can mean "no listener" in the caller's fields.
    int AddListener(Listener listener) {
        entries_.push_back({++lastId_, std::move(listener)});
        return lastId_;
    }
    bool RemoveListener(int id) {
        for (Entry& e : entries_)
            if (e.id == id && e.fn) {
                e.fn = nullptr;
                removed_ = true;
                if (depth_ == 0) Compact();
                return true;
            }
        return false;
    }
    void RemoveAllListeners() {
        for (Entry& e : entries_) e.fn = nullptr;
        removed_ = true;
        if (depth_ == 0) Compact();
    }
    int listenerCount() const {
        int n = 0;
        for (const Entry& e : entries_) n += e.fn ? 1 : 0;
        return n;
    }

    void Invoke(Args... args) {
        ++depth_;
        const size_t n = entries_.size();
        for (size_t i = 0; i < n; ++i) {
            if (!entries_[i].fn) continue;
            // A copy: the listener may grow the list and move the original.
            Listener f = entries_[i].fn;
            f(args...);
        }
        if (--depth_ == 0 && removed_) Compact();
    }

  private:
    struct Entry {
        int id;
        Listener fn;
    };
    void Compact() {
        size_t w = 0;
        for (size_t r = 0; r < entries_.size(); ++r)
            if (entries_[r].fn) {
                if (w != r) entries_[w] = std::move(entries_[r]);
                ++w;
            }
        entries_.resize(w);
        removed_ = false;
    }

    std::vector<Entry> entries_;
    int lastId_ = 0;
    int depth_ = 0;
    bool removed_ = false;
};

}  // namespace engine
