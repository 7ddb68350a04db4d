// StretchCache keeps a bounded set of stretched pictures: found again by the same key only, the least
// recently used dropped first, and nothing kept that would break the byte limit on its own.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/StretchCache.h"

namespace engine {
namespace {

StretchCache::Key KeyOf(int picture, int width, int height) {
    StretchCache::Key key;
    key.picture = picture;
    key.version = 1;
    key.sourceWidth = key.sourceHeight = 16;
    key.width = key.partWidth = width;
    key.height = key.partHeight = height;
    return key;
}

TEST(StretchCacheTest, FindsOnlyTheSameKeyAndDropsTheLeastRecentlyUsed) {
    StretchCache cache;
    ASSERT_NE(cache.Add(KeyOf(1, 10, 10)), nullptr);
    EXPECT_NE(cache.Find(KeyOf(1, 10, 10)), nullptr);
    EXPECT_EQ(cache.Find(KeyOf(1, 10, 11)), nullptr) << "another size";
    StretchCache::Key otherVersion = KeyOf(1, 10, 10);
    otherVersion.version = 2;
    EXPECT_EQ(cache.Find(otherVersion), nullptr) << "the picture changed";
    StretchCache::Key otherPart = KeyOf(1, 10, 10);
    otherPart.partY = 3, otherPart.partHeight = 7;
    EXPECT_EQ(cache.Find(otherPart), nullptr) << "another part on the target";

    for (int picture = 2; picture < 2 + static_cast<int>(StretchCache::kMostImages) - 1; ++picture)
        cache.Add(KeyOf(picture, 10, 10));
    EXPECT_EQ(cache.imageCount(), StretchCache::kMostImages);
    EXPECT_NE(cache.Find(KeyOf(1, 10, 10)), nullptr);  // the first is now the most recently used
    cache.Add(KeyOf(100, 10, 10));
    EXPECT_EQ(cache.imageCount(), StretchCache::kMostImages);
    EXPECT_NE(cache.Find(KeyOf(1, 10, 10)), nullptr);
    EXPECT_EQ(cache.Find(KeyOf(2, 10, 10)), nullptr) << "the least recently used went";
}

TEST(StretchCacheTest, KeepsToItsByteLimit) {
    StretchCache cache;
    // Each a little over a third of the limit: the third added drops the first.
    const int side = static_cast<int>(std::sqrt(StretchCache::kMostBytes / 4 / 3.0)) + 1;
    for (int picture = 1; picture <= 3; ++picture) ASSERT_NE(cache.Add(KeyOf(picture, side, side)), nullptr);
    EXPECT_EQ(cache.imageCount(), 2u);
    EXPECT_EQ(cache.Find(KeyOf(1, side, side)), nullptr);
    const int tooLarge = static_cast<int>(std::sqrt(StretchCache::kMostBytes / 4.0)) + 1;
    EXPECT_EQ(cache.Add(KeyOf(9, tooLarge, tooLarge)), nullptr);
    EXPECT_EQ(cache.Add(KeyOf(9, 0, 10)), nullptr);
    EXPECT_EQ(cache.imageCount(), 2u) << "a refused image drops nothing";
}

}  // namespace
}  // namespace engine
