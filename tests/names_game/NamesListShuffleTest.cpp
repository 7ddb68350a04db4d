// The names-of-God list shuffle: a permutation, the same order for the same seed, small lists untouched.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "names_game/NamesListShuffle.h"

namespace namesgametest {

using ZQD::NamesOfAllah::ShuffleNamesList;

// Shuffles lists in place and judges the result through the global random generator they draw
// from. Each test seeds that generator first, so its outcome is repeatable. The evidence is the
// order, the places reached or the generator's own state.
TEST(NamesListShuffle, KeepsEveryElementOnceAndRepeatsItsOrderForTheSameSeed) {
    std::vector<int> first(40);
    std::iota(first.begin(), first.end(), 0);
    std::vector<int> second = first;

    engine::Random::InitState(7);
    std::vector<int>& returned = ShuffleNamesList(first);
    EXPECT_EQ(&returned, &first) << "the list itself comes back";
    // Seeding again rewinds the generator; otherwise the second shuffle would go on with later
    // draws and could give another order.
    engine::Random::InitState(7);
    ShuffleNamesList(second);

    EXPECT_EQ(first, second);
    std::vector<int> sorted = first;
    std::sort(sorted.begin(), sorted.end());
    // Sorted, the values must read 0 to 39, which rules out a lost or doubled element.
    for (int i = 0; i < 40; ++i) EXPECT_EQ(sorted[i], i);
    EXPECT_FALSE(std::is_sorted(first.begin(), first.end())) << "forty elements left in order";
}

TEST(NamesListShuffle, EveryPositionIsReachedForTheFirstElement) {
    // A back-to-front shuffle that drew from [0, n - 1) would never leave an element where it was.
    std::vector<bool> seenAt(4, false);
    engine::Random::InitState(1);
    for (int round = 0; round < 400; ++round) {
        std::vector<std::string> list = {"a", "b", "c", "d"};
        ShuffleNamesList(list);
        seenAt[std::find(list.begin(), list.end(), "a") - list.begin()] = true;
    }
    EXPECT_EQ(seenAt, std::vector<bool>(4, true));
}

TEST(NamesListShuffle, EmptyAndSingleListsDrawNothing) {
    engine::Random::InitState(3);
    const engine::Random::State before = engine::Random::GetState();
    std::vector<int> empty;
    std::vector<int> one = {5};
    ShuffleNamesList(empty);
    ShuffleNamesList(one);
    EXPECT_EQ(one, std::vector<int>{5});
    // An unchanged state shows that neither call took a number.
    EXPECT_EQ(engine::Random::GetState(), before);
}

}  // namespace namesgametest
