#pragma once
// A map keyed by unit kind that keeps its entries in the order they were added, as the save
// record's maps do: the stored form and the dead-allies text list them in that order.

#include <algorithm>
#include <utility>
#include <vector>

#include "core/game_types.h"

namespace Varnel {

template <class V>
class UnitTypeMap {
public:
    using Entry = std::pair<UnitType, V>;

    V* Find(UnitType type) {
        auto it = std::ranges::find(entries_, type, &Entry::first);
        return it == entries_.end() ? nullptr : &it->second;
    }
    const V* Find(UnitType type) const { return const_cast<UnitTypeMap*>(this)->Find(type); }

    // The entry of `type`; made by make() and appended when there is none.
    template <class Make>
    V& GetOrAdd(UnitType type, Make&& make) {
        if (V* value = Find(type)) return *value;
        return entries_.emplace_back(type, make()).second;
    }
    // Replaces the entry of `type` in place, or appends it.
    void Set(UnitType type, V value) {
        if (V* existing = Find(type)) {
            *existing = std::move(value);
        } else {
            entries_.emplace_back(type, std::move(value));
        }
    }

    auto begin() { return entries_.begin(); }
    auto end() { return entries_.end(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void clear() { entries_.clear(); }

    bool operator==(const UnitTypeMap&) const = default;

private:
    std::vector<Entry> entries_;
};

}  // namespace Varnel
