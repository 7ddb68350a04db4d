#pragma once
// Value types for 2D/3D maths: Mathf, vectors, Quaternion, Color/Color32, ColorUtility, Rect, Matrix4x4.
//
// What a caller must know:
// - Coordinates are left-handed: X right, Y up, Z forward. Angles are degrees unless a name says otherwise.
// - Quaternion::Euler(x, y, z) rotates about Z first, then X, then Y (q = qY * qX * qZ). EulerAngles() gives
//   each angle in [0, 360) with x read from [-90, 90], so a rotation can read back as a different but
//   equivalent triple ((180, 0, 0) reads back as (0, 180, 180)).
// - a * b on quaternions and matrices applies b first, then a.
// - == compares exactly. Computed values need the Approximately helpers (vectors: distance within a
//   tolerance; Quaternion: angle within a tolerance, and q and -q are the same rotation).
// - Matrix4x4 is column-major: m[column * 4 + row]; TRS(t, r, s) = Translate(t) * Rotate(r) * Scale(s).
// - Default-constructed Quaternion and Matrix4x4 are identity; vectors, Rect and Color are all zeros.
// - Vector3 converts implicitly from Vector2 (z = 0); the other way is explicit and drops z.
// - Nothing here throws or logs. Degenerate input has a stated fallback: a near-zero vector normalises to
//   zero, a singular matrix inverts to the zero matrix, a zero look direction gives identity.
// - Float-to-int conversions (RoundToInt, FloorToInt, CeilToInt) saturate at the int range, NaN gives 0.
//   RoundToInt rounds halves to even: 2.5 -> 2, 3.5 -> 4.
// - The int overloads of Mathf::Clamp/Min/Max take only ints, so a mixed call such as Clamp(0.5f, 0, 1)
//   picks the float overload instead of being ambiguous or truncating.
#include <algorithm>
#include <array>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include <fmt/format.h>

namespace engine {

struct Vector3;

namespace detail {
template <class T>
concept ExactlyInt = std::same_as<T, int>;

inline int SaturateToInt(float value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (value <= -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}
}  // namespace detail

// ---------------------------------------------------------------------------------------------------------
struct Mathf {
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    // NOTE: the smallest positive float (a denormal), not the machine epsilon. It only means "not zero".
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

    static constexpr float Clamp(float value, float min, float max) {
        return value < min ? min : (value > max ? max : value);
    }
    template <detail::ExactlyInt A, detail::ExactlyInt B, detail::ExactlyInt C>
    static constexpr int Clamp(A value, B min, C max) {
        return value < min ? min : (value > max ? max : value);
    }
    static constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

    static constexpr float Min(float a, float b) { return a < b ? a : b; }
    static constexpr float Max(float a, float b) { return a > b ? a : b; }
    template <detail::ExactlyInt A, detail::ExactlyInt B>
    static constexpr int Min(A a, B b) {
        return a < b ? a : b;
    }
    template <detail::ExactlyInt A, detail::ExactlyInt B>
    static constexpr int Max(A a, B b) {
        return a > b ? a : b;
    }

    static float Abs(float value) { return std::fabs(value); }
    // Abs(INT_MIN) saturates to INT_MAX instead of overflowing.
    static constexpr int Abs(int value) {
        return value >= 0 ? value
                          : (value == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : -value);
    }
    // 1 for zero and positive values (also -0), -1 for negative ones.
    static constexpr float Sign(float value) { return value >= 0.0f ? 1.0f : -1.0f; }

    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Where value lies between a and b, clamped to [0, 1]; 0 when a == b.
    static constexpr float InverseLerp(float a, float b, float value) {
        return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
    }
    static constexpr float MoveTowards(float current, float target, float maxDelta) {
        const float delta = target - current;
        if ((delta < 0 ? -delta : delta) <= maxDelta) return target;
        return current + Sign(delta) * maxDelta;
    }
    static constexpr float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        t = -2.0f * t * t * t + 3.0f * t * t;
        return to * t + from * (1.0f - t);
    }
    static bool Approximately(float a, float b) {
        return std::fabs(b - a) < Max(1e-6f * Max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
    }

    // t wrapped into [0, length): Repeat(-1, 3) == 2.
    static float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
    // t bounced between 0 and length: PingPong(4, 3) == 2, PingPong(-1, 3) == 1.
    static float PingPong(float t, float length) {
        t = Repeat(t, length * 2.0f);
        return length - std::fabs(t - length);
    }
    // Shortest signed difference from current to target, in (-180, 180].
    static float DeltaAngle(float current, float target) {
        float delta = Repeat(target - current, 360.0f);
        if (delta > 180.0f) delta -= 360.0f;
        return delta;
    }
    // Interpolates along the shortest way round; the result is not wrapped (LerpAngle(350, 10, 0.5) == 360).
    static float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
    static float MoveTowardsAngle(float current, float target, float maxDelta) {
        const float delta = DeltaAngle(current, target);
        if (-maxDelta < delta && delta < maxDelta) return target;
        return MoveTowards(current, current + delta, maxDelta);
    }

    // Critically damped spring towards target. The engine has no implicit frame time here: pass
    // Time::deltaTime (and Mathf::Infinity as maxSpeed for no limit). deltaTime <= 0 changes nothing.
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                            float deltaTime);
    static float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                                 float deltaTime) {
        return SmoothDamp(current, current + DeltaAngle(current, target), currentVelocity, smoothTime, maxSpeed,
                          deltaTime);
    }

    // Rounds halves to the even neighbour, as .NET does: Round(2.5) == 2, Round(-3.5) == -4.
    static float Round(float value) {
        if (!std::isfinite(value)) return value;
        const float floor = std::floor(value);
        const float fraction = value - floor;  // exact for floats
        if (fraction < 0.5f) return floor;
        if (fraction > 0.5f) return floor + 1.0f;
        return std::fmod(floor, 2.0f) == 0.0f ? floor : floor + 1.0f;
    }
    static int RoundToInt(float value) { return detail::SaturateToInt(Round(value)); }
    static int FloorToInt(float value) { return detail::SaturateToInt(std::floor(value)); }
    static int CeilToInt(float value) { return detail::SaturateToInt(std::ceil(value)); }
    static float Floor(float value) { return std::floor(value); }
    static float Ceil(float value) { return std::ceil(value); }

    static float Pow(float value, float power) { return std::pow(value, power); }
    static float Sqrt(float value) { return std::sqrt(value); }
    static float Exp(float power) { return std::exp(power); }
    static float Log(float value) { return std::log(value); }
    static float Log(float value, float base) { return std::log(value) / std::log(base); }
    static float Log10(float value) { return std::log10(value); }
    static float Sin(float radians) { return std::sin(radians); }
    static float Cos(float radians) { return std::cos(radians); }
    static float Tan(float radians) { return std::tan(radians); }
    static float Asin(float value) { return std::asin(value); }
    static float Acos(float value) { return std::acos(value); }
    static float Atan(float value) { return std::atan(value); }
    static float Atan2(float y, float x) { return std::atan2(y, x); }

    // Smallest power of two >= value; 0 for value <= 0. Values above 2^30 give 2^30 (the largest int power).
    static constexpr int NextPowerOfTwo(int value) {
        if (value <= 0) return 0;
        if (value > (1 << 30)) return 1 << 30;
        int power = 1;
        while (power < value) power <<= 1;
        return power;
    }
    // The nearer of the two surrounding powers of two; a tie goes to the larger one (6 -> 8).
    static constexpr int ClosestPowerOfTwo(int value) {
        const int next = NextPowerOfTwo(value);
        const int previous = next >> 1;
        if (previous == 0) return next;
        return value - previous < next - value ? previous : next;
    }
    // False for zero and negative values.
    static constexpr bool IsPowerOfTwo(int value) { return value > 0 && (value & (value - 1)) == 0; }
};

// ---------------------------------------------------------------------------------------------------------
struct Vector2 {
    float x = 0;
    float y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float x, float y) : x(x), y(y) {}
    // Drops z.
    constexpr explicit Vector2(const Vector3& v);

    static constexpr Vector2 Zero() { return {0, 0}; }
    static constexpr Vector2 One() { return {1, 1}; }
    static constexpr Vector2 Up() { return {0, 1}; }
    static constexpr Vector2 Down() { return {0, -1}; }
    static constexpr Vector2 Left() { return {-1, 0}; }
    static constexpr Vector2 Right() { return {1, 0}; }
    static constexpr Vector2 PositiveInfinity() { return {Mathf::Infinity, Mathf::Infinity}; }
    static constexpr Vector2 NegativeInfinity() { return {Mathf::NegativeInfinity, Mathf::NegativeInfinity}; }

    constexpr float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // Unit vector in the same direction; zero when the magnitude is 1e-5 or less.
    Vector2 Normalized() const {
        const float magnitude = Magnitude();
        return magnitude > 1e-5f ? Vector2(x / magnitude, y / magnitude) : Zero();
    }
    void Normalize() { *this = Normalized(); }
    constexpr Vector3 ToVector3(float z = 0) const;

    constexpr bool operator==(const Vector2&) const = default;
    friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2 operator-(Vector2 v) { return {-v.x, -v.y}; }
    friend constexpr Vector2 operator*(Vector2 v, float d) { return {v.x * d, v.y * d}; }
    friend constexpr Vector2 operator*(float d, Vector2 v) { return {v.x * d, v.y * d}; }
    friend constexpr Vector2 operator/(Vector2 v, float d) { return {v.x / d, v.y / d}; }
    // Component-wise, as Scale.
    friend constexpr Vector2 operator*(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    friend constexpr Vector2 operator/(Vector2 a, Vector2 b) { return {a.x / b.x, a.y / b.y}; }
    constexpr Vector2& operator+=(Vector2 v) { return *this = *this + v; }
    constexpr Vector2& operator-=(Vector2 v) { return *this = *this - v; }
    constexpr Vector2& operator*=(float d) { return *this = *this * d; }
    constexpr Vector2& operator/=(float d) { return *this = *this / d; }

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static constexpr Vector2 Min(Vector2 a, Vector2 b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
    static constexpr Vector2 Max(Vector2 a, Vector2 b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }
    // Rotated 90 degrees counter-clockwise.
    static constexpr Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }
    static constexpr Vector2 Reflect(Vector2 direction, Vector2 normal) {
        return direction - 2.0f * Dot(normal, direction) * normal;
    }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * Mathf::Clamp01(t); }
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
        const Vector2 delta = target - current;
        const float sqrDistance = delta.SqrMagnitude();
        if (sqrDistance == 0 || (maxDistanceDelta >= 0 && sqrDistance <= maxDistanceDelta * maxDistanceDelta))
            return target;
        return current + delta / std::sqrt(sqrDistance) * maxDistanceDelta;
    }
    static Vector2 ClampMagnitude(Vector2 v, float maxLength) {
        const float sqrMagnitude = v.SqrMagnitude();
        if (sqrMagnitude <= maxLength * maxLength) return v;
        return v / std::sqrt(sqrMagnitude) * maxLength;
    }
    // Unsigned angle in degrees, [0, 180]; 0 if either vector is (near) zero.
    static float Angle(Vector2 from, Vector2 to) {
        const float denominator = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
        if (denominator < 1e-15f) return 0.0f;
        return std::acos(Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    // Counter-clockwise positive, in [-180, 180]; opposite vectors give +180.
    static float SignedAngle(Vector2 from, Vector2 to) {
        return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
    }
    static Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                              float maxSpeed, float deltaTime);
    // True when the distance between a and b is at most tolerance.
    static bool Approximately(Vector2 a, Vector2 b, float tolerance = 1e-5f) {
        return (a - b).SqrMagnitude() <= tolerance * tolerance;
    }
};

// ---------------------------------------------------------------------------------------------------------
struct Vector3 {
    float x = 0;
    float y = 0;
    float z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x, float y, float z) : x(x), y(y), z(z) {}
    constexpr Vector3(float x, float y) : x(x), y(y) {}
    // Implicit on purpose: 2D code passes Vector2 wherever a position is taken; z becomes 0.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y) {}

    static constexpr Vector3 Zero() { return {0, 0, 0}; }
    static constexpr Vector3 One() { return {1, 1, 1}; }
    static constexpr Vector3 Up() { return {0, 1, 0}; }
    static constexpr Vector3 Down() { return {0, -1, 0}; }
    static constexpr Vector3 Left() { return {-1, 0, 0}; }
    static constexpr Vector3 Right() { return {1, 0, 0}; }
    static constexpr Vector3 Forward() { return {0, 0, 1}; }
    static constexpr Vector3 Back() { return {0, 0, -1}; }
    static constexpr Vector3 PositiveInfinity() { return {Mathf::Infinity, Mathf::Infinity, Mathf::Infinity}; }
    static constexpr Vector3 NegativeInfinity() {
        return {Mathf::NegativeInfinity, Mathf::NegativeInfinity, Mathf::NegativeInfinity};
    }

    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // Unit vector in the same direction; zero when the magnitude is 1e-5 or less.
    Vector3 Normalized() const {
        const float magnitude = Magnitude();
        return magnitude > 1e-5f ? Vector3(x / magnitude, y / magnitude, z / magnitude) : Zero();
    }
    void Normalize() { *this = Normalized(); }
    constexpr Vector2 ToVector2() const { return {x, y}; }

    constexpr bool operator==(const Vector3&) const = default;
    friend constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vector3 operator-(Vector3 v) { return {-v.x, -v.y, -v.z}; }
    friend constexpr Vector3 operator*(Vector3 v, float d) { return {v.x * d, v.y * d, v.z * d}; }
    friend constexpr Vector3 operator*(float d, Vector3 v) { return {v.x * d, v.y * d, v.z * d}; }
    friend constexpr Vector3 operator/(Vector3 v, float d) { return {v.x / d, v.y / d, v.z / d}; }
    constexpr Vector3& operator+=(Vector3 v) { return *this = *this + v; }
    constexpr Vector3& operator-=(Vector3 v) { return *this = *this - v; }
    constexpr Vector3& operator*=(float d) { return *this = *this * d; }
    constexpr Vector3& operator/=(float d) { return *this = *this / d; }

    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Cross(Right, Up) == Forward.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr Vector3 Min(Vector3 a, Vector3 b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static constexpr Vector3 Max(Vector3 a, Vector3 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    static constexpr Vector3 Reflect(Vector3 direction, Vector3 normal) {
        return direction - 2.0f * Dot(normal, direction) * normal;
    }
    // Projection onto onNormal; zero if onNormal is (near) zero.
    static constexpr Vector3 Project(Vector3 v, Vector3 onNormal) {
        const float sqrMagnitude = Dot(onNormal, onNormal);
        return sqrMagnitude < 1e-15f ? Zero() : onNormal * (Dot(v, onNormal) / sqrMagnitude);
    }
    static constexpr Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal) { return v - Project(v, planeNormal); }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * Mathf::Clamp01(t); }
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
        const Vector3 delta = target - current;
        const float sqrDistance = delta.SqrMagnitude();
        if (sqrDistance == 0 || (maxDistanceDelta >= 0 && sqrDistance <= maxDistanceDelta * maxDistanceDelta))
            return target;
        return current + delta / std::sqrt(sqrDistance) * maxDistanceDelta;
    }
    static Vector3 ClampMagnitude(Vector3 v, float maxLength) {
        const float sqrMagnitude = v.SqrMagnitude();
        if (sqrMagnitude <= maxLength * maxLength) return v;
        return v / std::sqrt(sqrMagnitude) * maxLength;
    }
    // Unsigned angle in degrees, [0, 180]; 0 if either vector is (near) zero.
    static float Angle(Vector3 from, Vector3 to) {
        const float denominator = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
        if (denominator < 1e-15f) return 0.0f;
        return std::acos(Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    // Angle from -> to, positive when the turn is clockwise looking along axis (the sign of
    // Dot(axis, Cross(from, to))).
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
        return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
    }
    static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                              float maxSpeed, float deltaTime);
    // True when the distance between a and b is at most tolerance.
    static bool Approximately(Vector3 a, Vector3 b, float tolerance = 1e-5f) {
        return (a - b).SqrMagnitude() <= tolerance * tolerance;
    }
};

constexpr Vector2::Vector2(const Vector3& v) : x(v.x), y(v.y) {}
constexpr Vector3 Vector2::ToVector3(float z) const { return {x, y, z}; }

// ---------------------------------------------------------------------------------------------------------
struct Vector4 {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 0;

    constexpr Vector4() = default;
    constexpr Vector4(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}
    constexpr explicit Vector4(Vector3 v, float w = 0) : x(v.x), y(v.y), z(v.z), w(w) {}

    static constexpr Vector4 Zero() { return {0, 0, 0, 0}; }
    static constexpr Vector4 One() { return {1, 1, 1, 1}; }

    constexpr float SqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    Vector4 Normalized() const {
        const float magnitude = Magnitude();
        return magnitude > 1e-5f ? Vector4(x / magnitude, y / magnitude, z / magnitude, w / magnitude) : Zero();
    }
    void Normalize() { *this = Normalized(); }
    constexpr Vector3 ToVector3() const { return {x, y, z}; }

    constexpr bool operator==(const Vector4&) const = default;
    friend constexpr Vector4 operator+(Vector4 a, Vector4 b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
    friend constexpr Vector4 operator-(Vector4 a, Vector4 b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
    friend constexpr Vector4 operator-(Vector4 v) { return {-v.x, -v.y, -v.z, -v.w}; }
    friend constexpr Vector4 operator*(Vector4 v, float d) { return {v.x * d, v.y * d, v.z * d, v.w * d}; }
    friend constexpr Vector4 operator*(float d, Vector4 v) { return {v.x * d, v.y * d, v.z * d, v.w * d}; }
    friend constexpr Vector4 operator/(Vector4 v, float d) { return {v.x / d, v.y / d, v.z / d, v.w / d}; }

    static constexpr float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static constexpr Vector4 Scale(Vector4 a, Vector4 b) { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }
    static float Distance(Vector4 a, Vector4 b) { return (a - b).Magnitude(); }
    static constexpr Vector4 Lerp(Vector4 a, Vector4 b, float t) { return a + (b - a) * Mathf::Clamp01(t); }
    static constexpr Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t) { return a + (b - a) * t; }
    static bool Approximately(Vector4 a, Vector4 b, float tolerance = 1e-5f) {
        return (a - b).SqrMagnitude() <= tolerance * tolerance;
    }
};

// ---------------------------------------------------------------------------------------------------------
// Integer vectors. Their arithmetic takes only ints: v * 0.5f does not compile (convert with Vector2(v)
// first) rather than silently truncating the factor.
struct Vector2Int {
    int x = 0;
    int y = 0;

    constexpr Vector2Int() = default;
    constexpr Vector2Int(int x, int y) : x(x), y(y) {}
    constexpr operator Vector2() const { return {static_cast<float>(x), static_cast<float>(y)}; }

    static constexpr Vector2Int Zero() { return {0, 0}; }
    static constexpr Vector2Int One() { return {1, 1}; }
    static constexpr Vector2Int Up() { return {0, 1}; }
    static constexpr Vector2Int Down() { return {0, -1}; }
    static constexpr Vector2Int Left() { return {-1, 0}; }
    static constexpr Vector2Int Right() { return {1, 0}; }

    constexpr int SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return std::sqrt(static_cast<float>(SqrMagnitude())); }

    constexpr bool operator==(const Vector2Int&) const = default;
    friend constexpr Vector2Int operator+(Vector2Int a, Vector2Int b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2Int operator-(Vector2Int a, Vector2Int b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2Int operator-(Vector2Int v) { return {-v.x, -v.y}; }
    friend constexpr Vector2Int operator*(Vector2Int a, Vector2Int b) { return {a.x * b.x, a.y * b.y}; }
    template <detail::ExactlyInt I>
    friend constexpr Vector2Int operator*(Vector2Int v, I d) {
        return {v.x * d, v.y * d};
    }
    template <detail::ExactlyInt I>
    friend constexpr Vector2Int operator*(I d, Vector2Int v) {
        return {v.x * d, v.y * d};
    }
    // Integer division, truncating towards zero. Dividing by 0 gives Zero() instead of a crash.
    template <detail::ExactlyInt I>
    friend constexpr Vector2Int operator/(Vector2Int v, I d) {
        return d == 0 ? Zero() : Vector2Int(v.x / d, v.y / d);
    }
    constexpr Vector2Int& operator+=(Vector2Int v) { return *this = *this + v; }
    constexpr Vector2Int& operator-=(Vector2Int v) { return *this = *this - v; }

    static constexpr Vector2Int Scale(Vector2Int a, Vector2Int b) { return {a.x * b.x, a.y * b.y}; }
    static constexpr Vector2Int Min(Vector2Int a, Vector2Int b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
    static constexpr Vector2Int Max(Vector2Int a, Vector2Int b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }
    static float Distance(Vector2Int a, Vector2Int b) { return (a - b).Magnitude(); }
    static Vector2Int FloorToInt(Vector2 v) { return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y)}; }
    static Vector2Int CeilToInt(Vector2 v) { return {Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y)}; }
    static Vector2Int RoundToInt(Vector2 v) { return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y)}; }
};

struct Vector3Int {
    int x = 0;
    int y = 0;
    int z = 0;

    constexpr Vector3Int() = default;
    constexpr Vector3Int(int x, int y, int z = 0) : x(x), y(y), z(z) {}
    constexpr Vector3Int(Vector2Int v) : x(v.x), y(v.y) {}
    constexpr explicit operator Vector2Int() const { return {x, y}; }
    constexpr operator Vector3() const { return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)}; }

    static constexpr Vector3Int Zero() { return {0, 0, 0}; }
    static constexpr Vector3Int One() { return {1, 1, 1}; }
    static constexpr Vector3Int Up() { return {0, 1, 0}; }
    static constexpr Vector3Int Down() { return {0, -1, 0}; }
    static constexpr Vector3Int Left() { return {-1, 0, 0}; }
    static constexpr Vector3Int Right() { return {1, 0, 0}; }
    static constexpr Vector3Int Forward() { return {0, 0, 1}; }
    static constexpr Vector3Int Back() { return {0, 0, -1}; }

    constexpr int SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(static_cast<float>(SqrMagnitude())); }

    constexpr bool operator==(const Vector3Int&) const = default;
    friend constexpr Vector3Int operator+(Vector3Int a, Vector3Int b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vector3Int operator-(Vector3Int a, Vector3Int b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vector3Int operator-(Vector3Int v) { return {-v.x, -v.y, -v.z}; }
    template <detail::ExactlyInt I>
    friend constexpr Vector3Int operator*(Vector3Int v, I d) {
        return {v.x * d, v.y * d, v.z * d};
    }
    template <detail::ExactlyInt I>
    friend constexpr Vector3Int operator*(I d, Vector3Int v) {
        return {v.x * d, v.y * d, v.z * d};
    }
    // Integer division, truncating towards zero. Dividing by 0 gives Zero() instead of a crash.
    template <detail::ExactlyInt I>
    friend constexpr Vector3Int operator/(Vector3Int v, I d) {
        return d == 0 ? Zero() : Vector3Int(v.x / d, v.y / d, v.z / d);
    }
    constexpr Vector3Int& operator+=(Vector3Int v) { return *this = *this + v; }
    constexpr Vector3Int& operator-=(Vector3Int v) { return *this = *this - v; }

    static constexpr Vector3Int Scale(Vector3Int a, Vector3Int b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr Vector3Int Min(Vector3Int a, Vector3Int b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static constexpr Vector3Int Max(Vector3Int a, Vector3Int b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    static float Distance(Vector3Int a, Vector3Int b) { return (a - b).Magnitude(); }
    static Vector3Int FloorToInt(Vector3 v) {
        return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y), Mathf::FloorToInt(v.z)};
    }
    static Vector3Int CeilToInt(Vector3 v) {
        return {Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y), Mathf::CeilToInt(v.z)};
    }
    static Vector3Int RoundToInt(Vector3 v) {
        return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y), Mathf::RoundToInt(v.z)};
    }
};

// ---------------------------------------------------------------------------------------------------------
// Rotation. Functions that build a rotation return unit quaternions; q and -q are the same rotation.
struct Quaternion {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 1;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

    static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }

    // Degrees; rotates about Z, then X, then Y.
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(Vector3 angles) { return Euler(angles.x, angles.y, angles.z); }
    // Degrees, each in [0, 360); the inverse of Euler up to equivalent triples (see the top of this file).
    Vector3 EulerAngles() const;
    // Rotation of angle degrees about axis (need not be unit); identity for a zero axis.
    static Quaternion AngleAxis(float angle, Vector3 axis);
    // angle in [0, 360]; axis is Right() for the identity.
    void ToAngleAxis(float& angle, Vector3& axis) const;
    // Shortest rotation taking direction from to direction to; identity if either is zero.
    static Quaternion FromToRotation(Vector3 from, Vector3 to);
    // Rotation whose Forward() is forward and whose Up() lies in the plane of forward and up. A zero forward
    // gives identity; an up parallel to forward falls back to FromToRotation(Forward(), forward).
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());

    // The inverse rotation (conjugate divided by the squared norm); identity for the zero quaternion.
    static Quaternion Inverse(Quaternion q);
    static constexpr float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // Angle in degrees, [0, 180], of the rotation taking a to b.
    static float Angle(Quaternion a, Quaternion b);
    // Spherical interpolation along the shorter arc; t clamped to [0, 1] unless Unclamped.
    static Quaternion Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    // Normalised linear interpolation along the shorter arc: cheaper than Slerp, uneven speed.
    static Quaternion Lerp(Quaternion a, Quaternion b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
    // Turns from towards to by at most maxDegreesDelta; returns exactly `to` once within reach.
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);
    // Unit length; identity for the zero quaternion.
    static Quaternion Normalize(Quaternion q);
    Quaternion Normalized() const { return Normalize(*this); }
    void Normalize() { *this = Normalize(*this); }
    // Same rotation within toleranceDegrees (q and -q count as equal).
    static bool Approximately(Quaternion a, Quaternion b, float toleranceDegrees = 1e-3f) {
        return Angle(a, b) <= toleranceDegrees;
    }

    constexpr bool operator==(const Quaternion&) const = default;
    // Composition: (a * b) * v == a * (b * v).
    friend constexpr Quaternion operator*(Quaternion a, Quaternion b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
                a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    constexpr Quaternion& operator*=(Quaternion q) { return *this = *this * q; }
    // Rotates v (q is taken to be unit).
    friend constexpr Vector3 operator*(Quaternion q, Vector3 v) {
        const Vector3 u(q.x, q.y, q.z);
        const Vector3 t = 2.0f * Vector3::Cross(u, v);
        return v + q.w * t + Vector3::Cross(u, t);
    }
};

// ---------------------------------------------------------------------------------------------------------
struct Color;

// 8-bit colour, as stored in images and HTML strings.
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) : r(r), g(g), b(b), a(a) {}
    // Clamps each channel to [0, 1] and rounds to the nearest of 0..255. Explicit because it loses precision.
    explicit Color32(const Color& color);

    constexpr bool operator==(const Color32&) const = default;
};

// Linear RGBA, nominally 0..1 per channel (arithmetic may leave that range; Color32 clamps).
struct Color {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 0;

    constexpr Color() = default;
    constexpr Color(float r, float g, float b, float a = 1.0f) : r(r), g(g), b(b), a(a) {}
    // Implicit: lossless.
    constexpr Color(Color32 c) : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }
    // NOTE: not pure yellow: (1, 235/255, 4/255), the engine yellow that scenes authored with it expect.
    static constexpr Color Yellow() { return {1, 235.0f / 255.0f, 4.0f / 255.0f, 1}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1}; }
    static constexpr Color Grey() { return Gray(); }
    static constexpr Color Cyan() { return {0, 1, 1, 1}; }
    static constexpr Color Magenta() { return {1, 0, 1, 1}; }

    // Rec. 601 luma of the RGB channels.
    constexpr float Grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }

    constexpr bool operator==(const Color&) const = default;
    friend constexpr Color operator+(Color p, Color q) { return {p.r + q.r, p.g + q.g, p.b + q.b, p.a + q.a}; }
    friend constexpr Color operator-(Color p, Color q) { return {p.r - q.r, p.g - q.g, p.b - q.b, p.a - q.a}; }
    // Component-wise (tinting).
    friend constexpr Color operator*(Color p, Color q) { return {p.r * q.r, p.g * q.g, p.b * q.b, p.a * q.a}; }
    friend constexpr Color operator*(Color c, float d) { return {c.r * d, c.g * d, c.b * d, c.a * d}; }
    friend constexpr Color operator*(float d, Color c) { return {c.r * d, c.g * d, c.b * d, c.a * d}; }
    friend constexpr Color operator/(Color c, float d) { return {c.r / d, c.g / d, c.b / d, c.a / d}; }

    static constexpr Color LerpUnclamped(Color p, Color q, float t) { return p + (q - p) * t; }
    static constexpr Color Lerp(Color p, Color q, float t) { return LerpUnclamped(p, q, Mathf::Clamp01(t)); }
    // Every channel within tolerance.
    static bool Approximately(Color p, Color q, float tolerance = 1e-5f) {
        return std::fabs(p.r - q.r) <= tolerance && std::fabs(p.g - q.g) <= tolerance &&
               std::fabs(p.b - q.b) <= tolerance && std::fabs(p.a - q.a) <= tolerance;
    }
};

inline Color32::Color32(const Color& color)
    : r(static_cast<std::uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(color.r) * 255.0f))),
      g(static_cast<std::uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(color.g) * 255.0f))),
      b(static_cast<std::uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(color.b) * 255.0f))),
      a(static_cast<std::uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(color.a) * 255.0f))) {}

// HTML colour strings: "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" (hex digits in either case, alpha defaults to
// opaque) and the names red, cyan, blue, darkblue, lightblue, purple, yellow, lime, fuchsia, white, silver,
// grey/gray, black, orange, brown, maroon, green, olive, navy, teal, aqua, magenta (any case). Nothing else:
// no surrounding spaces, no hex without '#'.
struct ColorUtility {
    // On failure returns false and leaves color untouched, so the caller's fallback stands.
    static bool TryParseHtmlString(std::string_view text, Color& color);
    // "RRGGBB" / "RRGGBBAA", upper-case, without '#'; channels clamped and rounded as Color32 does.
    static std::string ToHtmlStringRGB(Color color);
    static std::string ToHtmlStringRGBA(Color color);
};

// ---------------------------------------------------------------------------------------------------------
// Axis-aligned rectangle: (x, y) is the minimum corner. Contains and Overlaps treat a negative width or
// height as empty.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float width, float height) : x(x), y(y), width(width), height(height) {}
    constexpr Rect(Vector2 position, Vector2 size) : x(position.x), y(position.y), width(size.x), height(size.y) {}

    static constexpr Rect Zero() { return {}; }
    static constexpr Rect MinMaxRect(float xMin, float yMin, float xMax, float yMax) {
        return {xMin, yMin, xMax - xMin, yMax - yMin};
    }

    constexpr float XMin() const { return x; }
    constexpr float YMin() const { return y; }
    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }
    constexpr Vector2 Position() const { return {x, y}; }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr Vector2 Center() const { return {x + width / 2.0f, y + height / 2.0f}; }
    constexpr Vector2 Min() const { return {XMin(), YMin()}; }
    constexpr Vector2 Max() const { return {XMax(), YMax()}; }

    // Moving one edge keeps the opposite edge in place.
    constexpr void SetXMin(float value) {
        width = XMax() - value;
        x = value;
    }
    constexpr void SetYMin(float value) {
        height = YMax() - value;
        y = value;
    }
    constexpr void SetXMax(float value) { width = value - x; }
    constexpr void SetYMax(float value) { height = value - y; }
    constexpr void SetMin(Vector2 value) {
        SetXMin(value.x);
        SetYMin(value.y);
    }
    constexpr void SetMax(Vector2 value) {
        SetXMax(value.x);
        SetYMax(value.y);
    }
    // These keep the size.
    constexpr void SetPosition(Vector2 value) {
        x = value.x;
        y = value.y;
    }
    constexpr void SetCenter(Vector2 value) {
        x = value.x - width / 2.0f;
        y = value.y - height / 2.0f;
    }
    constexpr void SetSize(Vector2 value) {
        width = value.x;
        height = value.y;
    }

    // Half-open: the minimum edges are inside, the maximum edges are not.
    constexpr bool Contains(Vector2 point) const {
        return point.x >= XMin() && point.x < XMax() && point.y >= YMin() && point.y < YMax();
    }
    // Rectangles that only touch along an edge do not overlap.
    constexpr bool Overlaps(const Rect& other) const {
        return other.XMax() > XMin() && other.XMin() < XMax() && other.YMax() > YMin() && other.YMin() < YMax();
    }
    // (0, 0) is the minimum corner, (1, 1) the maximum; normalized is clamped to [0, 1].
    static constexpr Vector2 NormalizedToPoint(const Rect& rect, Vector2 normalized) {
        return {Mathf::Lerp(rect.XMin(), rect.XMax(), normalized.x),
                Mathf::Lerp(rect.YMin(), rect.YMax(), normalized.y)};
    }
    static constexpr Vector2 PointToNormalized(const Rect& rect, Vector2 point) {
        return {Mathf::InverseLerp(rect.XMin(), rect.XMax(), point.x),
                Mathf::InverseLerp(rect.YMin(), rect.YMax(), point.y)};
    }

    constexpr bool operator==(const Rect&) const = default;
};

// ---------------------------------------------------------------------------------------------------------
// 4x4 matrix, column-major: m[column * 4 + row], so m[12], m[13], m[14] hold the translation.
// NOTE: row and column indices are not checked; they must be 0..3.
struct Matrix4x4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    constexpr Matrix4x4() = default;
    constexpr Matrix4x4(Vector4 column0, Vector4 column1, Vector4 column2, Vector4 column3)
        : m{column0.x, column0.y, column0.z, column0.w, column1.x, column1.y, column1.z, column1.w,
            column2.x, column2.y, column2.z, column2.w, column3.x, column3.y, column3.z, column3.w} {}

    static constexpr Matrix4x4 Identity() { return {}; }
    static constexpr Matrix4x4 Zero() { return {Vector4::Zero(), Vector4::Zero(), Vector4::Zero(), Vector4::Zero()}; }
    static constexpr Matrix4x4 Translate(Vector3 v) {
        Matrix4x4 result;
        result.m[12] = v.x;
        result.m[13] = v.y;
        result.m[14] = v.z;
        return result;
    }
    static constexpr Matrix4x4 Scale(Vector3 v) {
        Matrix4x4 result;
        result.m[0] = v.x;
        result.m[5] = v.y;
        result.m[10] = v.z;
        return result;
    }
    static Matrix4x4 Rotate(Quaternion q);
    // Translate(translation) * Rotate(rotation) * Scale(scale): scales, then rotates, then translates.
    static Matrix4x4 TRS(Vector3 translation, Quaternion rotation, Vector3 scale);

    constexpr float& operator()(int row, int column) { return m[column * 4 + row]; }
    constexpr float operator()(int row, int column) const { return m[column * 4 + row]; }
    constexpr Vector4 GetColumn(int column) const {
        return {m[column * 4], m[column * 4 + 1], m[column * 4 + 2], m[column * 4 + 3]};
    }
    constexpr Vector4 GetRow(int row) const { return {m[row], m[4 + row], m[8 + row], m[12 + row]}; }
    constexpr void SetColumn(int column, Vector4 v) {
        m[column * 4] = v.x;
        m[column * 4 + 1] = v.y;
        m[column * 4 + 2] = v.z;
        m[column * 4 + 3] = v.w;
    }
    constexpr void SetRow(int row, Vector4 v) {
        m[row] = v.x;
        m[4 + row] = v.y;
        m[8 + row] = v.z;
        m[12 + row] = v.w;
    }
    constexpr Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }

    // Full projective transform of a point: divides by the resulting w.
    constexpr Vector3 MultiplyPoint(Vector3 p) const {
        const Vector4 r = *this * Vector4(p, 1.0f);
        return Vector3(r.x, r.y, r.z) / r.w;
    }
    // Affine transform of a point: ignores the bottom row (faster; right for TRS matrices).
    constexpr Vector3 MultiplyPoint3x4(Vector3 p) const {
        return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
    }
    // Direction: ignores translation.
    constexpr Vector3 MultiplyVector(Vector3 v) const {
        return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
                m[2] * v.x + m[6] * v.y + m[10] * v.z};
    }

    float Determinant() const;
    // General inverse; the zero matrix if this one is singular.
    Matrix4x4 Inverse() const;
    constexpr Matrix4x4 Transpose() const {
        Matrix4x4 result;
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 4; ++column) result(row, column) = (*this)(column, row);
        return result;
    }
    static float Determinant(const Matrix4x4& matrix) { return matrix.Determinant(); }
    static Matrix4x4 Inverse(const Matrix4x4& matrix) { return matrix.Inverse(); }
    static constexpr Matrix4x4 Transpose(const Matrix4x4& matrix) { return matrix.Transpose(); }
    // Every element within tolerance.
    static bool Approximately(const Matrix4x4& a, const Matrix4x4& b, float tolerance = 1e-5f) {
        for (int i = 0; i < 16; ++i)
            if (std::fabs(a.m[i] - b.m[i]) > tolerance) return false;
        return true;
    }

    constexpr bool operator==(const Matrix4x4&) const = default;
    friend constexpr Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
        Matrix4x4 result = Zero();
        for (int column = 0; column < 4; ++column)
            for (int row = 0; row < 4; ++row) {
                float sum = 0;
                for (int k = 0; k < 4; ++k) sum += a(row, k) * b(k, column);
                result(row, column) = sum;
            }
        return result;
    }
    friend constexpr Vector4 operator*(const Matrix4x4& a, Vector4 v) {
        return {a.m[0] * v.x + a.m[4] * v.y + a.m[8] * v.z + a.m[12] * v.w,
                a.m[1] * v.x + a.m[5] * v.y + a.m[9] * v.z + a.m[13] * v.w,
                a.m[2] * v.x + a.m[6] * v.y + a.m[10] * v.z + a.m[14] * v.w,
                a.m[3] * v.x + a.m[7] * v.y + a.m[11] * v.z + a.m[15] * v.w};
    }
};

namespace detail {
// Writes prefix, the components separated by ", " each in the caller's float format, then ")".
template <class Context, std::size_t N>
auto FormatComponents(const fmt::formatter<float>& component, Context& context, std::string_view prefix,
                      const std::array<float, N>& values) {
    auto out = std::copy(prefix.begin(), prefix.end(), context.out());
    for (std::size_t i = 0; i < N; ++i) {
        if (i > 0) {
            *out++ = ',';
            *out++ = ' ';
        }
        context.advance_to(out);
        out = component.format(values[i], context);
    }
    *out++ = ')';
    return out;
}
}  // namespace detail

}  // namespace engine

// fmt::format("{}", v) gives "(1, 0.5)"; a float format applies to every component: "{:.2f}" -> "(1.00, 0.50)".
template <>
struct fmt::formatter<engine::Vector2> : fmt::formatter<float> {
    template <class Context>
    auto format(const engine::Vector2& v, Context& context) const {
        return engine::detail::FormatComponents<Context, 2>(*this, context, "(", {v.x, v.y});
    }
};
template <>
struct fmt::formatter<engine::Vector3> : fmt::formatter<float> {
    template <class Context>
    auto format(const engine::Vector3& v, Context& context) const {
        return engine::detail::FormatComponents<Context, 3>(*this, context, "(", {v.x, v.y, v.z});
    }
};
template <>
struct fmt::formatter<engine::Vector4> : fmt::formatter<float> {
    template <class Context>
    auto format(const engine::Vector4& v, Context& context) const {
        return engine::detail::FormatComponents<Context, 4>(*this, context, "(", {v.x, v.y, v.z, v.w});
    }
};
template <>
struct fmt::formatter<engine::Quaternion> : fmt::formatter<float> {
    template <class Context>
    auto format(const engine::Quaternion& q, Context& context) const {
        return engine::detail::FormatComponents<Context, 4>(*this, context, "(", {q.x, q.y, q.z, q.w});
    }
};
// "RGBA(1, 0, 0, 1)".
template <>
struct fmt::formatter<engine::Color> : fmt::formatter<float> {
    template <class Context>
    auto format(const engine::Color& c, Context& context) const {
        return engine::detail::FormatComponents<Context, 4>(*this, context, "RGBA(", {c.r, c.g, c.b, c.a});
    }
};
