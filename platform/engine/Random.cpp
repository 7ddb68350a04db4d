#include "platform/engine/Random.h"

#include <random>

namespace engine {

namespace {

Random::State StateForSeed(int seed) {
    // Spread the seed over the four words (the multiplier of the Mersenne Twister's initialisation);
    // s1 = s0 * k + 1 and s2 = s1 * k + 1 cannot both be zero, so the state is never all zero.
    constexpr std::uint32_t kMultiplier = 1812433253u;
    Random::State state;
    state.s0 = static_cast<std::uint32_t>(seed);
    state.s1 = state.s0 * kMultiplier + 1u;
    state.s2 = state.s1 * kMultiplier + 1u;
    state.s3 = state.s2 * kMultiplier + 1u;
    return state;
}

Random::State& SharedState() {
    static Random::State state = [] {
        std::random_device device;
        return StateForSeed(static_cast<int>(device()));
    }();
    return state;
}

}  // namespace

void Random::InitState(int seed) { SharedState() = StateForSeed(seed); }

Random::State Random::GetState() { return SharedState(); }

void Random::SetState(const State& state) { SharedState() = state == State{} ? StateForSeed(0) : state; }

std::uint32_t Random::Next() {
    State& s = SharedState();
    const std::uint32_t t = s.s0 ^ (s.s0 << 11);
    s.s0 = s.s1;
    s.s1 = s.s2;
    s.s2 = s.s3;
    s.s3 = s.s3 ^ (s.s3 >> 19) ^ t ^ (t >> 8);
    return s.s3;
}

float Random::Value() {
    // 23 random bits over 2^23 - 1 steps, so that both 0 and 1 can come out.
    constexpr std::uint32_t kMask = 0x7FFFFFu;
    return static_cast<float>(Next() & kMask) / static_cast<float>(kMask);
}

float Random::Range(float minInclusive, float maxInclusive) {
    const float value = minInclusive + (maxInclusive - minInclusive) * Value();
    // Rounding can step one ulp past an end; keep the promise of the bounds.
    const float low = Mathf::Min(minInclusive, maxInclusive);
    const float high = Mathf::Max(minInclusive, maxInclusive);
    return Mathf::Clamp(value, low, high);
}

int Random::RangeInt(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Scale a 32-bit draw onto [0, span) by multiplying, not by %: no division, and the high bits are used.
    const std::uint64_t offset = (static_cast<std::uint64_t>(Next()) * span) >> 32;
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(offset));
}

Vector2 Random::InsideUnitCircle() {
    // Rejection from the square: exactly uniform, and the magnitude bound holds as computed.
    for (;;) {
        const Vector2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (p.SqrMagnitude() <= 1.0f) return p;
    }
}

Vector3 Random::InsideUnitSphere() {
    for (;;) {
        const Vector3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (p.SqrMagnitude() <= 1.0f) return p;
    }
}

Vector3 Random::OnUnitSphere() {
    // Uniform height and longitude give a uniform point on the sphere (Archimedes' hat-box theorem).
    const float z = Range(-1.0f, 1.0f);
    const float longitude = Range(0.0f, 2.0f * Mathf::PI);
    const float radius = std::sqrt(Mathf::Max(0.0f, 1.0f - z * z));
    return {radius * std::cos(longitude), radius * std::sin(longitude), z};
}

}  // namespace engine
