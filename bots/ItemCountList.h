#pragma once
// A small ordered map from item kind to a count (an order, a pick-up list),
// kept as a flat list in insertion order so it keeps its storage when cleared.
#include <utility>
#include <vector>

#include "data/GameEnums.h"

class ItemCountList {
  public:
    using Entry = std::pair<EItemId, int>;

    // Sets the count of `id`, adding the kind at the end when it is new.
    void Set(EItemId id, int count) {
        for (Entry& e : entries_)
            if (e.first == id) {
                e.second = count;
                return;
            }
        entries_.emplace_back(id, count);
    }
    void Add(EItemId id, int count) { Set(id, Get(id) + count); }
    int Get(EItemId id) const {
        for (const Entry& e : entries_)
            if (e.first == id) return e.second;
        return 0;
    }
    bool Contains(EItemId id) const {
        for (const Entry& e : entries_)
            if (e.first == id) return true;
        return false;
    }
    void Clear() { entries_.clear(); }
    bool empty() const { return entries_.empty(); }
    size_t size() const { return entries_.size(); }
    std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
    std::vector<Entry>::const_iterator end() const { return entries_.end(); }

  private:
    std::vector<Entry> entries_;
};
