#include "platform/engine/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <type_traits>
#include <vector>

namespace engine {
namespace {

// A literal 10 next to a float must not turn the call into integer Range.
static_assert(std::is_same_v<decltype(Random::Range(0.0f, 10)), float>);
static_assert(std::is_same_v<decltype(Random::Range(0, 10)), int>);

// Draws a mixed sequence, so a change to any of the draw functions shows up.
std::vector<float> DrawMixed() {
    std::vector<float> values;
    for (int i = 0; i < 20; ++i) {
        values.push_back(Random::Value());
        values.push_back(static_cast<float>(Random::Range(-100, 100)));
        values.push_back(Random::Range(-5.0f, 5.0f));
        values.push_back(Random::InsideUnitCircle().x);
        values.push_back(Random::OnUnitSphere().z);
    }
    return values;
}

TEST(Random, SameSeedGivesTheSameSequence) {
    Random::InitState(42);
    const std::vector<float> first = DrawMixed();
    Random::InitState(42);
    EXPECT_EQ(DrawMixed(), first);
    Random::InitState(43);
    EXPECT_NE(DrawMixed(), first);
    Random::InitState(0);  // zero and negative seeds are ordinary seeds
    const std::vector<float> zero = DrawMixed();
    Random::InitState(-1);
    EXPECT_NE(DrawMixed(), zero);
}

TEST(Random, SavedStateReplaysAndSkipsOtherDraws) {
    Random::InitState(7);
    const Random::State saved = Random::GetState();
    const std::vector<float> first = DrawMixed();
    Random::SetState(saved);
    EXPECT_EQ(DrawMixed(), first);

    // An all-zero state would be stuck; it is replaced by a working one.
    Random::SetState(Random::State{});
    std::set<int> seen;
    for (int i = 0; i < 50; ++i) seen.insert(Random::Range(0, 1000));
    EXPECT_GT(seen.size(), 40u);
}

TEST(Random, IntRangeExcludesMaxAndCoversEveryValue) {
    Random::InitState(1234);
    const struct { int min, max; } ranges[] = {{0, 10}, {-5, 5}, {3, 4}, {-3, -1}, {INT_MAX - 3, INT_MAX}};
    for (const auto& r : ranges) {
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            const int value = Random::Range(r.min, r.max);
            ASSERT_GE(value, r.min) << r.min << ".." << r.max;
            ASSERT_LT(value, r.max) << r.min << ".." << r.max;
            seen.insert(value);
        }
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(r.max - r.min)) << r.min << ".." << r.max;
    }
    // The full int range does not overflow.
    for (int i = 0; i < 1000; ++i) ASSERT_LT(Random::Range(INT_MIN, INT_MAX), INT_MAX);
    // An empty or reversed range gives the minimum.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(7, 3), 7);
}

TEST(Random, FloatRangeIncludesBothEnds) {
    Random::InitState(99);
    const struct { float min, max; } ranges[] = {{0, 1}, {-2.5f, 7.25f}, {0.1f, 0.7f}, {5, 1}, {2, 2}};
    for (const auto& r : ranges) {
        const float low = Mathf::Min(r.min, r.max), high = Mathf::Max(r.min, r.max);
        float lowest = high, highest = low;
        for (int i = 0; i < 5000; ++i) {
            const float value = Random::Range(r.min, r.max);
            ASSERT_GE(value, low) << r.min << ".." << r.max;
            ASSERT_LE(value, high) << r.min << ".." << r.max;
            lowest = Mathf::Min(lowest, value);
            highest = Mathf::Max(highest, value);
        }
        // Spread over the whole range, not bunched at one end.
        EXPECT_LT(lowest, low + (high - low) * 0.01f + 1e-6f) << r.min << ".." << r.max;
        EXPECT_GT(highest, high - (high - low) * 0.01f - 1e-6f) << r.min << ".." << r.max;
    }
    double sum = 0;
    for (int i = 0; i < 10000; ++i) {
        const float value = Random::Value();
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
        sum += value;
    }
    EXPECT_NEAR(sum / 10000, 0.5, 0.02);
}

TEST(Random, UnitShapes) {
    Random::InitState(5);
    int quadrants[4] = {0, 0, 0, 0};
    float largest = 0;
    for (int i = 0; i < 4000; ++i) {
        const Vector2 p = Random::InsideUnitCircle();
        ASSERT_LE(p.SqrMagnitude(), 1.0f);
        largest = Mathf::Max(largest, p.Magnitude());
        ++quadrants[(p.x >= 0 ? 1 : 0) + (p.y >= 0 ? 2 : 0)];

        ASSERT_LE(Random::InsideUnitSphere().SqrMagnitude(), 1.0f);
        ASSERT_NEAR(Random::OnUnitSphere().Magnitude(), 1.0f, 1e-5f);
    }
    EXPECT_GT(largest, 0.99f);  // fills the disc out to the rim
    for (int count : quadrants) EXPECT_NEAR(count, 1000, 150);

    // Points on the sphere cover both hemispheres evenly.
    int upper = 0;
    for (int i = 0; i < 4000; ++i) upper += Random::OnUnitSphere().y > 0 ? 1 : 0;
    EXPECT_NEAR(upper, 2000, 200);
}

}  // namespace
}  // namespace engine
