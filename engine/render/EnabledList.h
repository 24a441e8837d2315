#pragma once
// The enabled components of one render type, in the order they were enabled,
// so the renderer walks a short list instead of the whole scene and draws in
// the same order every run.
#include <algorithm>
#include <vector>

namespace engine {

template <class T>
class EnabledList {
  public:
    static const std::vector<T*>& Items() { return Storage(); }
    static void Add(T* item) {
        auto& v = Storage();
        if (std::find(v.begin(), v.end(), item) == v.end()) v.push_back(item);
    }
    static void Remove(T* item) {
        auto& v = Storage();
        auto it = std::find(v.begin(), v.end(), item);
        if (it != v.end()) v.erase(it);
    }

  private:
    static std::vector<T*>& Storage() {
        static std::vector<T*> items;
        return items;
    }
};

}  // namespace engine
