#pragma once
// CollectionUtils: dictionary reads with a fallback. Header-only; works with std::map, std::unordered_map
// and anything with find() and mapped_type.
//
// GetValueOrDefault never inserts: the dictionary is left as it was.
#include <utility>

class CollectionUtils {
public:
    // The value stored under key, else a value-initialised one (0, false, empty list, nullptr).
    template <class Map, class Key>
    static typename Map::mapped_type GetValueOrDefault(const Map& dic, const Key& key) {
        const auto found = dic.find(key);
        if (found == dic.end()) return typename Map::mapped_type{};
        return found->second;
    }
};
