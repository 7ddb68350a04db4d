#pragma once
// Seedable pseudo-random numbers, one shared generator for the whole app (xorshift128).
//
// - Main thread only: the state is global and unguarded.
// - The same InitState seed gives the same sequence on every machine and build, so tests and scripted
//   runs seed it for reproducible results. Until InitState is called the state is seeded from the OS,
//   so every launch differs.
// - Every call advances the shared sequence: any code drawing numbers in between changes what follows.
//   Save and restore the state (GetState/SetState) around draws that must not disturb it.
// - Value() and Range(float, float) include both ends; Range(int, int) excludes the maximum.
// - Range(int, int) takes only ints: Range(0.0f, 10) is the float overload, as the literal suggests.
#include <cstdint>

#include "platform/store/Math.h"

namespace engine {

class Random {
public:
    struct State {
        std::uint32_t s0 = 0;
        std::uint32_t s1 = 0;
        std::uint32_t s2 = 0;
        std::uint32_t s3 = 0;
        bool operator==(const State&) const = default;
    };

    static void InitState(int seed);
    static State GetState();
    // An all-zero state (which would repeat 0 forever) is replaced by the state of InitState(0).
    static void SetState(const State& state);

    // Uniform in [0, 1], both ends included.
    static float Value();
    // Uniform in [min, max], both ends included; the arguments may come in either order.
    static float Range(float minInclusive, float maxInclusive);
    // Uniform in [min, maxExclusive); returns min when maxExclusive <= min.
    template <detail::ExactlyInt A, detail::ExactlyInt B>
    static int Range(A minInclusive, B maxExclusive) {
        return RangeInt(minInclusive, maxExclusive);
    }

    // Uniform over the disc of radius 1 (magnitude <= 1).
    static Vector2 InsideUnitCircle();
    // Uniform over the ball of radius 1 (magnitude <= 1).
    static Vector3 InsideUnitSphere();
    // Uniform over the sphere of radius 1.
    static Vector3 OnUnitSphere();

private:
    static int RangeInt(int minInclusive, int maxExclusive);
    static std::uint32_t Next();
};

}  // namespace engine
