#pragma once
// The shuffle the names-of-God games share for their lists (puzzle pieces, jungle pictures, quiz
// statements): in place, back to front: while n > 1, draw k uniformly from [0, n), n -= 1, swap k and n.
// It draws from the app's shared engine::Random, so a test or scripted run that seeds it gets the same
// order every time. The list itself is returned, as the games chain it into their own fields.
#include <climits>
#include <cstddef>
#include <utility>

#include "platform/engine/Random.h"

namespace ZQD::NamesOfAllah {

template <class List>
List& ShuffleNamesList(List& list) {
    std::size_t n = list.size();
    while (n > 1) {
        const int bound = n > static_cast<std::size_t>(INT_MAX) ? INT_MAX : static_cast<int>(n);
        const auto k = static_cast<std::size_t>(engine::Random::Range(0, bound));
        --n;
        using std::swap;
        swap(list[k], list[n]);
    }
    return list;
}

}  // namespace ZQD::NamesOfAllah
