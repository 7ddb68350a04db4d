#pragma once
// GameRandom: the random source of one mini game (xorshift128, as the shared engine::Random).
//
// - Each game holds its own, so one game's draws never shift another's. A new source takes its seed
//   from one draw of the shared generator, so seeding engine::Random seeds every game made after it;
//   Seed(n) seeds one source on its own.
// - Value() and Range(float, float) include both ends; Range(int, int) excludes the maximum and returns
//   the minimum when the range is empty.
// - Main thread only.
#include <cstdint>

namespace ZQD::MiniGames {

class GameRandom {
public:
    GameRandom();
    explicit GameRandom(int seed) { Seed(seed); }

    void Seed(int seed);

    float Value();
    float Range(float minInclusive, float maxInclusive);
    int Range(int minInclusive, int maxExclusive);

private:
    std::uint32_t Next();

    std::uint32_t s0_ = 0, s1_ = 0, s2_ = 0, s3_ = 0;
};

}  // namespace ZQD::MiniGames
