// Weighted random choice: which key each roll picks, zero weights, the caller's table read live, and the
// proportions over many draws.
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/WeightedRandomizer.h"
#include "platform/engine/Random.h"

namespace {

TEST(WeightedRandomizer, EachRollPicksByWeightFromTheLightest) {
    // Declared heaviest first: the walk must go by weight, not by the table's order.
    const std::map<std::string, int> weights{{"A", 3}, {"B", 1}, {"C", 0}};
    const auto randomizer = WeightedRandomizer<>::From(weights);
    // 3 + 1 + 0, so the valid rolls are 0 to 3.
    EXPECT_EQ(randomizer.TotalWeight(), 4);
    // Going up by weight, C covers no roll, B covers roll 0 and A covers 1 to 3. Starting from the
    // heaviest would give roll 0 to A instead.
    const std::vector<std::pair<int, std::string>> rolls = {{0, "B"}, {1, "A"}, {2, "A"}, {3, "A"}};
    for (const auto& [roll, key] : rolls) EXPECT_EQ(randomizer.KeyForRoll(roll), key) << roll;
}

TEST(WeightedRandomizer, OnlyThePositiveKeyIsEverDrawn) {
    // Zero weights stand on both sides of the positive one, so a walk that is off by one at either
    // end would show up.
    const std::unordered_map<int, int> weights{{0, 0}, {1, 0}, {2, 5}, {3, 0}};
    const auto randomizer = WeightedRandomizer<>::From(weights);
    for (int i = 0; i < 200; ++i) ASSERT_EQ(randomizer.TakeOne(), 2);
}

TEST(WeightedRandomizer, AllZeroWeightsStillGiveAKey) {
    const std::map<int, int> weights{{4, 0}, {9, 0}};
    // With a total of 0 there is no roll to share out, yet a key from the table must come back.
    // Which of the two is left open.
    const int key = WeightedRandomizer<>::From(weights).TakeOne();
    EXPECT_TRUE(key == 4 || key == 9) << key;
}

TEST(WeightedRandomizer, ReadsTheCallersTableAtEveryDraw) {
    std::map<char, int> weights{{'A', 1}, {'B', 0}};
    // The randomizer refers to the table and does not copy it, so the table must outlive it.
    const WeightedRandomizer<char> randomizer(weights);
    EXPECT_EQ(randomizer.TakeOne(), 'A');
    weights['A'] = 0;
    weights['B'] = 1;
    EXPECT_EQ(randomizer.TakeOne(), 'B');
    // A key added after construction counts as well: 0 + 1 + 2 = 3.
    weights['C'] = 2;
    EXPECT_EQ(randomizer.TotalWeight(), 3);
}

TEST(WeightedRandomizer, DrawsInProportionToTheWeights) {
    const std::map<char, int> weights{{'A', 1}, {'B', 3}};
    const auto randomizer = WeightedRandomizer<>::From(weights);
    int a = 0;
    int b = 0;
    // The conditional picks one of the two counters itself, not a copy, and the increment applies
    // to it.
    for (int i = 0; i < 8000; ++i) (randomizer.TakeOne() == 'A' ? a : b)++;
    // Expected 2000 and 6000; the bounds are over eight standard deviations wide.
    EXPECT_GT(a, 1700);
    EXPECT_LT(a, 2300);
    EXPECT_EQ(a + b, 8000);
}

TEST(WeightedRandomizer, TheSameSeedRepeatsTheDraws) {
    const std::map<int, int> weights{{0, 1}, {1, 2}, {2, 5}};
    const auto randomizer = WeightedRandomizer<>::From(weights);
    const auto draw = [&] {
        std::vector<int> keys;
        for (int i = 0; i < 50; ++i) keys.push_back(randomizer.TakeOne());
        return keys;
    };
    engine::Random::InitState(1234);
    const std::vector<int> first = draw();
    // The draws use the engine's shared generator, and the first 50 have moved it on. Without
    // seeding again the second run would continue the sequence instead of repeating it.
    engine::Random::InitState(1234);
    EXPECT_EQ(draw(), first);
}

TEST(WeightedRandomizer, MisuseThrows) {
    const std::map<int, int> empty;
    // An empty table has no key to give, unlike one whose weights are all zero.
    EXPECT_THROW(WeightedRandomizer<>::From(empty).TakeOne(), std::out_of_range);
    const std::map<int, int> negative{{1, -5}, {2, 1}};
    // One negative weight is enough to refuse the table, even though key 2 could still be drawn.
    EXPECT_THROW(WeightedRandomizer<>::From(negative).TakeOne(), std::invalid_argument);
}

}  // namespace
