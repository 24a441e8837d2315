#pragma once
// The enabled components of one render type in one world, in the order they
// were enabled, so the renderer walks a short list instead of the whole scene
// and draws in the same order every run.
#include <algorithm>
#include <vector>

namespace engine {

template <class T>
class EnabledList {
  public:
    const std::vector<T*>& Items() const { return items_; }
    void Add(T* item) {
        if (std::find(items_.begin(), items_.end(), item) == items_.end()) items_.push_back(item);
    }
    void Remove(T* item) {
        auto it = std::find(items_.begin(), items_.end(), item);
        if (it != items_.end()) items_.erase(it);
    }

  private:
    std::vector<T*> items_;
};

}  // namespace engine
