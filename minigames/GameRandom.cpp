/*
 * A small xorshift generator with its own four words of state, so draws here do not disturb the
 * shared generator and a given seed repeats its sequence. Seed fills the state, Next advances it,
 * and Value and both Range forms are built on Next.
 */
#include "minigames/GameRandom.h"

#include <limits>

#include "platform/engine/Random.h"

namespace ZQD::MiniGames {

GameRandom::GameRandom() { Seed(engine::Random::Range(0, std::numeric_limits<int>::max())); }

void GameRandom::Seed(int seed) {
    // The same spreading of one number over four words as the shared generator's InitState.
    std::uint32_t x = static_cast<std::uint32_t>(seed);
    auto step = [&x] {
        x = 1812433253u * (x ^ (x >> 30)) + 1u;
        return x;
    };
    s0_ = static_cast<std::uint32_t>(seed);
    s1_ = step();
    s2_ = step();
    s3_ = step();
    // With all four words zero, Next would return 0 for ever.
    if ((s0_ | s1_ | s2_ | s3_) == 0) s0_ = 1;
}

std::uint32_t GameRandom::Next() {
    std::uint32_t t = s0_ ^ (s0_ << 11);
    s0_ = s1_;
    s1_ = s2_;
    s2_ = s3_;
    s3_ = s3_ ^ (s3_ >> 19) ^ t ^ (t >> 8);
    return s3_;
}

// Uses the low 23 bits, and both 0 and 1 can occur, so the float Range can return its maximum.
float GameRandom::Value() { return static_cast<float>(Next() & 0x7FFFFFu) / static_cast<float>(0x7FFFFFu); }

float GameRandom::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

int GameRandom::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Taken in 64 bits, since the span of two ints can exceed an int. Range(1, 5) has span 4, so a
    // draw of 10 gives 1 + 2 = 3.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(Next() % span));
}

}  // namespace ZQD::MiniGames
