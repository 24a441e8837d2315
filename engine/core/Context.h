#pragma once
// The managers of one game session, found by type through the world they live
// in. A manager provides itself when it wakes and withdraws when it goes; a
// caller looks it up (usually once, in Awake). Two worlds in one process have
// two contexts and share nothing.
#include <utility>
#include <vector>

namespace engine {

class Context {
  public:
    template <class T>
    void Provide(T* service) {
        for (auto& e : entries_)
            if (e.first == Key<T>()) {
                e.second = service;
                return;
            }
        entries_.emplace_back(Key<T>(), service);
    }
    // Only the provider that is registered withdraws it, so a newer one stays.
    template <class T>
    void Withdraw(const T* service) {
        for (auto& e : entries_)
            if (e.first == Key<T>() && e.second == service) e.second = nullptr;
    }
    template <class T>
    T* Get() const {
        for (const auto& e : entries_)
            if (e.first == Key<T>()) return static_cast<T*>(e.second);
        return nullptr;
    }

  private:
    // One distinct address per type: a key without RTTI or names.
    template <class T>
    static const void* Key() {
        static const char tag = 0;
        return &tag;
    }
    std::vector<std::pair<const void*, void*>> entries_;
};

}  // namespace engine
