/*
 * Turns each transform shortcut into a launched tween. The public functions at the end only choose
 * a space, axis or channel and call a shared builder. Move, MoveAxis, ScaleAxis and Rotate make
 * value tweens from a getter and a setter, while OffsetTween, Jump and Path make curve tweens that
 * capture the start state first and compute each step from it. Builders answer a null transform
 * with a dead tween. Their lambdas hold a Ref and test it on each call, because the transform can
 * be destroyed while the tween lives.
 */
#include "platform/tween/TransformTweens.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "platform/engine/Debug.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "platform/tween/CurveTween.h"
#include "platform/tween/ShortcutHelpers.h"
#include "platform/tween/ValueTween.h"

namespace engine {

namespace {

using detail::LaunchCurve;

std::shared_ptr<Tween> DeadTween(const char* shortcut) { return detail::DeadTween(shortcut, "transform"); }

template <class T>
std::shared_ptr<Tween> Launch(Transform* transform, typename ValueTween<T>::Getter getter,
                              typename ValueTween<T>::Setter setter, T endValue, float duration,
                              bool snapping = false) {
    return detail::LaunchValue<T>(transform, std::move(getter), std::move(setter), endValue, duration, snapping);
}

// Lets one builder serve both the world shortcut and its DOLocal counterpart.
enum class Space { World, Local };

Vector3 PositionOf(const Transform& t, Space space) { return space == Space::World ? t.position() : t.localPosition(); }
void SetPositionOf(Transform& t, Space space, const Vector3& p) {
    if (space == Space::World)
        t.SetPosition(p);
    else
        t.SetLocalPosition(p);
}

// Writes the whole vector at each step, so it overrides other tweens that move single axes of the
// same transform. Use MoveAxis where axes must combine.
std::shared_ptr<Tween> Move(const char* name, Transform* transform, Space space, Vector3 endValue, float duration,
                            bool snapping) {
    if (!transform) return DeadTween(name);
    Ref<Transform> ref(transform);
    return Launch<Vector3>(
        transform, [ref, space] { return ref ? PositionOf(*ref, space) : Vector3::Zero(); },
        [ref, space](Vector3 v) {
            if (ref) SetPositionOf(*ref, space, v);
        },
        endValue, duration, snapping);
}

// One axis of a position; the other axes keep whatever they are at each step (other tweens may move them).
std::shared_ptr<Tween> MoveAxis(const char* name, Transform* transform, Space space, int axis, float endValue,
                                float duration, bool snapping) {
    if (!transform) return DeadTween(name);
    Ref<Transform> ref(transform);
    // Returns a reference into the vector it is given, so the same lambda serves for reading and
    // for writing an axis. That is why both callers first copy the position into a local p.
    auto component = [axis](Vector3& v) -> float& { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; };
    return Launch<float>(
        transform,
        [ref, space, component] {
            if (!ref) return 0.0f;
            Vector3 p = PositionOf(*ref, space);
            return component(p);
        },
        [ref, space, component](float value) {
            if (!ref) return;
            Vector3 p = PositionOf(*ref, space);
            component(p) = value;
            SetPositionOf(*ref, space, p);
        },
        endValue, duration, snapping);
}

// Axis 0 is x and any other value is y. The setter reads the full scale again at each step, so
// DOScaleX and DOScaleY can run together on one transform.
std::shared_ptr<Tween> ScaleAxis(const char* name, Transform* transform, int axis, float endValue, float duration) {
    if (!transform) return DeadTween(name);
    Ref<Transform> ref(transform);
    return Launch<float>(
        transform, [ref, axis] { return ref ? (axis == 0 ? ref->localScale().x : ref->localScale().y) : 0.0f; },
        [ref, axis](float value) {
            if (!ref) return;
            Vector3 s = ref->localScale();
            (axis == 0 ? s.x : s.y) = value;
            ref->SetLocalScale(s);
        },
        endValue, duration);
}

// Builds the ValueTween directly instead of going through Launch, because the change function has
// to be set on the concrete type before the tween is launched.
std::shared_ptr<Tween> Rotate(const char* name, Transform* transform, Space space, Vector3 endEuler, float duration,
                              RotateMode mode) {
    if (!transform) return DeadTween(name);
    Ref<Transform> ref(transform);
    auto tween = std::make_shared<ValueTween<Vector3>>(
        [ref, space] {
            if (!ref) return Vector3::Zero();
            return space == Space::World ? ref->eulerAngles() : ref->localEulerAngles();
        },
        [ref, space](Vector3 euler) {
            if (!ref) return;
            if (space == Space::World)
                ref->SetEulerAngles(euler);
            else
                ref->SetLocalEulerAngles(euler);
        },
        endEuler, duration);
    // Fast takes the shorter way round on each axis: from 350 to 10 degrees the change is +20, not
    // -340. It follows that a target of 360 from 0 does not turn at all in this mode.
    if (mode == RotateMode::Fast) {
        tween->SetChangeFunction([](const Vector3& from, const Vector3& to) {
            return Vector3(Mathf::DeltaAngle(from.x, to.x), Mathf::DeltaAngle(from.y, to.y),
                           Mathf::DeltaAngle(from.z, to.z));
        });
    }
    tween->SetTarget(transform);
    return Tween::Launch(tween);
}

// ---- punch ----

enum class Channel { Position, Scale, Rotation };

// Local position, local scale or local rotation, captured at the start and offset from there.
std::shared_ptr<Tween> OffsetTween(Transform* transform, Channel channel, float duration,
                                   std::function<Vector3(float eased)> offsetAt, bool snapping) {
    Ref<Transform> ref(transform);
    struct Origin {
        Vector3 value;
        Quaternion rotation;
    };
    // Shared because the first lambda writes it at the start and the second reads it at each step.
    // Steps are offsets from this captured state, not from the current one, so errors don't add
    // up.
    auto origin = std::make_shared<Origin>();
    auto tween = LaunchCurve(
        transform, duration,
        [ref, channel, origin](bool) {
            if (!ref) return false;
            // value holds the position or the scale, depending on the channel; the rotation
            // channel reads only rotation.
            origin->value = channel == Channel::Position ? ref->localPosition() : ref->localScale();
            origin->rotation = ref->localRotation();
            return true;
        },
        [ref, channel, origin, offsetAt = std::move(offsetAt), snapping](float eased) {
            if (!ref) return;
            // At both ends the offset is zero by construction; set the captured value itself, bit for bit.
            const bool atRest = eased == 0.0f || eased == 1.0f;
            const Vector3 offset = atRest ? Vector3::Zero() : offsetAt(eased);
            switch (channel) {
                case Channel::Position: {
                    Vector3 p = atRest ? origin->value : origin->value + offset;
                    // Snapping applies only on the way. At rest the captured position goes back
                    // unrounded, so an object that stood at 1.3 returns to 1.3.
                    if (snapping && !atRest) p = detail::Snapped(p);
                    ref->SetLocalPosition(p);
                    break;
                }
                case Channel::Scale: ref->SetLocalScale(atRest ? origin->value : origin->value + offset); break;
                case Channel::Rotation:
                    // The offset stands on the right of the product, so it turns about the
                    // object's own axes as they were at the start.
                    ref->SetLocalRotation(atRest ? origin->rotation : origin->rotation * Quaternion::Euler(offset));
                    break;
            }
        });
    // The offset function already shapes the motion, so time itself should run evenly.
    tween->SetEase(Ease::Linear);
    return tween;
}

// Cleans the input before it is captured. NaN is tested first because std::clamp would hand it
// straight back; it counts as full elasticity.
std::shared_ptr<Tween> Punch(const char* name, Transform* transform, Channel channel, Vector3 punch, float duration,
                             int vibrato, float elasticity, bool snapping) {
    if (!transform) return DeadTween(name);
    vibrato = std::max(vibrato, 1);
    elasticity = std::isnan(elasticity) ? 1.0f : std::clamp(elasticity, 0.0f, 1.0f);
    return OffsetTween(
        transform, channel, duration,
        [punch, vibrato, elasticity](float t) { return punch * detail::PunchWave(t, vibrato, elasticity); }, snapping);
}

std::shared_ptr<Tween> Shake(const char* name, Transform* transform, Channel channel, float duration, Vector3 strength,
                             int vibrato, float randomness, bool snapping, bool fadeOut) {
    if (!transform) return DeadTween(name);
    // The random offsets are rolled once, when the tween is created, and shared with the lambda.
    // Loops therefore repeat the same shake, and a new one needs a new tween.
    auto offsets =
        std::make_shared<std::vector<Vector3>>(detail::ShakeOffsets(duration, strength, vibrato, randomness, fadeOut));
    return OffsetTween(
        transform, channel, duration, [offsets](float t) { return detail::ShakeOffsetAt(*offsets, t); }, snapping);
}

// ---- jump and path ----

std::shared_ptr<Tween> Jump(const char* name, Transform* transform, Space space, Vector3 endValue, float jumpPower,
                            int numJumps, float duration, bool snapping) {
    if (!transform) return DeadTween(name);
    // At least one hop, so zero or a negative count still gives a jump.
    numJumps = std::max(numJumps, 1);
    Ref<Transform> ref(transform);
    auto start = std::make_shared<Vector3>();
    auto tween = LaunchCurve(
        transform, duration,
        [ref, space, start](bool) {
            if (!ref) return false;
            *start = PositionOf(*ref, space);
            return true;
        },
        [ref, space, start, endValue, jumpPower, numJumps, snapping](float eased) {
            if (!ref) return;
            // Lands on the exact end value, free of rounding from the interpolation, and leaves it
            // unsnapped even when the steps before were snapped.
            if (eased == 1.0f) {
                SetPositionOf(*ref, space, endValue);
                return;
            }
            // Each hop is a parabola: 4h * u * (1 - u) over its share of the time.
            const float hops = eased * static_cast<float>(numJumps);
            // The fraction of the current hop. With 2 jumps, eased 0.25 gives hops 0.5 and u 0.5,
            // where the added height is 4 * jumpPower * 0.25, the full jumpPower. At eased 0.5, u
            // is back to 0 and the object touches the straight line from start to end.
            const float u = hops - std::floor(hops);
            Vector3 p = Vector3::LerpUnclamped(*start, endValue, eased);
            // The hop is added on top of the straight line, so a jump to a higher or lower end
            // still follows the slope between the two.
            p.y += 4.0f * jumpPower * u * (1.0f - u);
            SetPositionOf(*ref, space, snapping ? detail::Snapped(p) : p);
        });
    tween->SetEase(Ease::Linear);
    return tween;
}

std::shared_ptr<Tween> Path(const char* name, Transform* transform, Space space, std::vector<Vector3> waypoints,
                            float duration, PathType type, PathClosure closure) {
    if (!transform) return DeadTween(name);
    if (waypoints.empty()) Debug::LogWarning(fmt::format("{}: no waypoints; the transform stays where it is.", name));
    Ref<Transform> ref(transform);
    // Empty until the tween starts. The path can't be built here because its first point is
    // wherever the transform is at that moment.
    auto path = std::make_shared<TweenPath>();
    return LaunchCurve(
        transform, duration,
        [ref, space, path, waypoints = std::move(waypoints), type, closure](bool relative) {
            if (!ref) return false;
            const Vector3 start = PositionOf(*ref, space);
            std::vector<Vector3> points;
            points.reserve(waypoints.size() + 1);
            points.push_back(start);
            // Relative waypoints are each counted from the start, not from the one before: from x
            // = 1, waypoints 2 and 3 become 3 and 4. The captured list stays unchanged, so the
            // path can be built again.
            for (const Vector3& w : waypoints) points.push_back(relative ? start + w : w);
            *path = TweenPath(std::move(points), type, closure);
            return true;
        },
        [ref, space, path](float eased) {
            if (ref) SetPositionOf(*ref, space, path->PointAt(eased));
        });
}

}  // namespace

// ---- detail ----

float detail::PunchWave(float t, int vibrato, float elasticity) {
    // The negated test also sends NaN to 0. Returning 0 at both ends is what lets OffsetTween put
    // the captured value back there.
    if (!(t > 0.0f) || t >= 1.0f) return 0.0f;
    // vibrato half-waves under a linearly shrinking envelope; swings back scaled by elasticity.
    const float wave = std::sin(t * Mathf::PI * static_cast<float>(std::max(vibrato, 1)));
    // With vibrato 10, t = 0.05 is the first peak: 1 * 0.95 = 0.95. At t = 0.15 the sine is -1,
    // and elasticity 0.5 makes it -0.5 * 0.85 = -0.425. Elasticity 0 removes the swing to the
    // other side.
    const float swing = wave >= 0.0f ? wave : wave * elasticity;
    return swing * (1.0f - t);
}

// Fills a table of offsets spaced evenly over the tween, with zero as first and last entry so the
// shake starts and ends at rest. ShakeOffsetAt reads it.
std::vector<Vector3> detail::ShakeOffsets(float duration, Vector3 strength, int vibrato, float randomness,
                                          bool fadeOut) {
    vibrato = std::max(vibrato, 1);
    // NaN falls back to 90 degrees; the limit of 180 also keeps the z share below between 0 and 1.
    randomness = std::isnan(randomness) ? 90.0f : std::clamp(randomness, 0.0f, 180.0f);
    const float seconds = std::isfinite(duration) && duration > 0.0f ? duration : 0.0f;
    // vibrato counts shakes per second: 10 over 0.5 seconds gives 5, so the table has 6 entries, 4
    // of them random. The minimum of 2 guarantees at least one random offset, even for a duration
    // of 0.
    const int shakes = std::max(2, static_cast<int>(std::lround(static_cast<double>(vibrato) * seconds)));
    std::vector<Vector3> offsets;
    offsets.reserve(static_cast<std::size_t>(shakes) + 1);
    offsets.push_back(Vector3::Zero());
    // The first direction is random, and each later one turns by 180 degrees plus or minus
    // randomness. With 90 the turn is between 90 and 270 degrees; with 0 the shake runs back and
    // forth on one line.
    float angle = Random::Range(0.0f, 360.0f);
    for (int i = 1; i < shakes; ++i) {
        // With 5 shakes the factors are 0.8, 0.6, 0.4 and 0.2, which lead evenly down to the
        // closing zero. Without fadeOut the last offset drops to rest from full strength.
        const float fade = fadeOut ? static_cast<float>(shakes - i) / static_cast<float>(shakes) : 1.0f;
        const float radians = angle * Mathf::Deg2Rad;
        // z has no angle of its own in a 2D scene: it flips side each shake, by a random share.
        const float zShare = 1.0f - Random::Range(0.0f, randomness / 180.0f);
        // Odd entries go to the positive side and even ones to the negative. With randomness 90
        // the share lies between 0.5 and 1; with 0 it is the full strength.
        const float zSide = i % 2 == 1 ? 1.0f : -1.0f;
        // x and y share one angle, so the offsets lie on an ellipse whose half-axes are strength.x
        // and strength.y.
        offsets.push_back(
            Vector3(std::cos(radians) * strength.x, std::sin(radians) * strength.y, zSide * zShare * strength.z) *
            fade);
        // The next shake goes roughly the other way.
        angle += 180.0f + Random::Range(-randomness, randomness);
    }
    offsets.push_back(Vector3::Zero());
    return offsets;
}

// Moves in a straight line between neighbouring entries. With 6 entries, t = 0.5 gives position
// 2.5, halfway between entries 2 and 3.
Vector3 detail::ShakeOffsetAt(const std::vector<Vector3>& offsets, float t) {
    // The size test comes before the subtractions below, which would wrap around for an empty
    // table because the size is unsigned.
    if (offsets.size() < 2 || !(t > 0.0f) || t >= 1.0f) return Vector3::Zero();
    const float position = t * static_cast<float>(offsets.size() - 1);
    // For t just below 1, float rounding can push position up to the last index; the limit keeps i
    // + 1 inside the table.
    const std::size_t i = std::min(static_cast<std::size_t>(position), offsets.size() - 2);
    return Vector3::LerpUnclamped(offsets[i], offsets[i + 1], position - static_cast<float>(i));
}

// ---- the shortcuts ----

std::shared_ptr<Tween> DOMove(Transform* transform, Vector3 endValue, float duration, bool snapping) {
    // The name is passed along only so that the warning for a null transform tells which shortcut
    // was called.
    return Move("DOMove", transform, Space::World, endValue, duration, snapping);
}
std::shared_ptr<Tween> DOMoveX(Transform* transform, float endValue, float duration, bool snapping) {
    // The number picks the axis in MoveAxis: 0 for x, 1 for y, 2 for z.
    return MoveAxis("DOMoveX", transform, Space::World, 0, endValue, duration, snapping);
}
std::shared_ptr<Tween> DOMoveY(Transform* transform, float endValue, float duration, bool snapping) {
    return MoveAxis("DOMoveY", transform, Space::World, 1, endValue, duration, snapping);
}
std::shared_ptr<Tween> DOMoveZ(Transform* transform, float endValue, float duration, bool snapping) {
    return MoveAxis("DOMoveZ", transform, Space::World, 2, endValue, duration, snapping);
}
std::shared_ptr<Tween> DOLocalMove(Transform* transform, Vector3 endValue, float duration, bool snapping) {
    return Move("DOLocalMove", transform, Space::Local, endValue, duration, snapping);
}
std::shared_ptr<Tween> DOLocalMoveX(Transform* transform, float endValue, float duration, bool snapping) {
    return MoveAxis("DOLocalMoveX", transform, Space::Local, 0, endValue, duration, snapping);
}
std::shared_ptr<Tween> DOLocalMoveY(Transform* transform, float endValue, float duration, bool snapping) {
    return MoveAxis("DOLocalMoveY", transform, Space::Local, 1, endValue, duration, snapping);
}
std::shared_ptr<Tween> DOLocalMoveZ(Transform* transform, float endValue, float duration, bool snapping) {
    return MoveAxis("DOLocalMoveZ", transform, Space::Local, 2, endValue, duration, snapping);
}

std::shared_ptr<Tween> DOScale(Transform* transform, Vector3 endValue, float duration) {
    if (!transform) return DeadTween("DOScale");
    Ref<Transform> ref(transform);
    return Launch<Vector3>(
        transform, [ref] { return ref ? ref->localScale() : Vector3::Zero(); },
        [ref](Vector3 v) {
            if (ref) ref->SetLocalScale(v);
        },
        endValue, duration);
}
// Sets all three axes to one value, so a scale with unequal axes ends up uniform rather than
// keeping its proportions.
std::shared_ptr<Tween> DOScale(Transform* transform, float endValue, float duration) {
    return DOScale(transform, Vector3(endValue, endValue, endValue), duration);
}
std::shared_ptr<Tween> DOScaleX(Transform* transform, float endValue, float duration) {
    return ScaleAxis("DOScaleX", transform, 0, endValue, duration);
}
std::shared_ptr<Tween> DOScaleY(Transform* transform, float endValue, float duration) {
    return ScaleAxis("DOScaleY", transform, 1, endValue, duration);
}

std::shared_ptr<Tween> DORotate(Transform* transform, Vector3 endEuler, float duration, RotateMode mode) {
    // World and local differ only in which Euler angles are read and written; mode is handled the
    // same way for both.
    return Rotate("DORotate", transform, Space::World, endEuler, duration, mode);
}
std::shared_ptr<Tween> DOLocalRotate(Transform* transform, Vector3 endEuler, float duration, RotateMode mode) {
    return Rotate("DOLocalRotate", transform, Space::Local, endEuler, duration, mode);
}

std::shared_ptr<Tween> DOPunchPosition(Transform* transform, Vector3 punch, float duration, int vibrato,
                                       float elasticity, bool snapping) {
    // vibrato and elasticity go through as given; Punch brings them into range.
    return Punch("DOPunchPosition", transform, Channel::Position, punch, duration, vibrato, elasticity, snapping);
}
std::shared_ptr<Tween> DOPunchScale(Transform* transform, Vector3 punch, float duration, int vibrato,
                                    float elasticity) {
    // Snapping is fixed to false here because OffsetTween uses it for positions only.
    return Punch("DOPunchScale", transform, Channel::Scale, punch, duration, vibrato, elasticity, false);
}
std::shared_ptr<Tween> DOPunchRotation(Transform* transform, Vector3 punch, float duration, int vibrato,
                                       float elasticity) {
    return Punch("DOPunchRotation", transform, Channel::Rotation, punch, duration, vibrato, elasticity, false);
}

std::shared_ptr<Tween> DOShakePosition(Transform* transform, float duration, Vector3 strength, int vibrato,
                                       float randomness, bool snapping, bool fadeOut) {
    return Shake("DOShakePosition", transform, Channel::Position, duration, strength, vibrato, randomness, snapping,
                 fadeOut);
}
std::shared_ptr<Tween> DOShakePosition(Transform* transform, float duration, float strength, int vibrato,
                                       float randomness, bool snapping, bool fadeOut) {
    // A single strength shakes x and y and leaves z at 0, so the object keeps its depth.
    return DOShakePosition(transform, duration, Vector3(strength, strength, 0.0f), vibrato, randomness, snapping,
                           fadeOut);
}
std::shared_ptr<Tween> DOShakeScale(Transform* transform, float duration, Vector3 strength, int vibrato,
                                    float randomness, bool fadeOut) {
    return Shake("DOShakeScale", transform, Channel::Scale, duration, strength, vibrato, randomness, false, fadeOut);
}
std::shared_ptr<Tween> DOShakeScale(Transform* transform, float duration, float strength, int vibrato, float randomness,
                                    bool fadeOut) {
    // Here too z gets no strength, so the z scale stays as captured.
    return DOShakeScale(transform, duration, Vector3(strength, strength, 0.0f), vibrato, randomness, fadeOut);
}
std::shared_ptr<Tween> DOShakeRotation(Transform* transform, float duration, Vector3 strength, int vibrato,
                                       float randomness, bool fadeOut) {
    return Shake("DOShakeRotation", transform, Channel::Rotation, duration, strength, vibrato, randomness, false,
                 fadeOut);
}
std::shared_ptr<Tween> DOShakeRotation(Transform* transform, float duration, float strength, int vibrato,
                                       float randomness, bool fadeOut) {
    // A single strength turns only about z, the spin within the 2D plane. With x and y at 0 the
    // random angle has no effect; the motion comes from the z part, which changes side at each
    // shake.
    return DOShakeRotation(transform, duration, Vector3(0.0f, 0.0f, strength), vibrato, randomness, fadeOut);
}

std::shared_ptr<Tween> DOJump(Transform* transform, Vector3 endValue, float jumpPower, int numJumps, float duration,
                              bool snapping) {
    return Jump("DOJump", transform, Space::World, endValue, jumpPower, numJumps, duration, snapping);
}
std::shared_ptr<Tween> DOLocalJump(Transform* transform, Vector3 endValue, float jumpPower, int numJumps,
                                   float duration, bool snapping) {
    // The hops rise along the y axis of the parent here, and along world y in DOJump.
    return Jump("DOLocalJump", transform, Space::Local, endValue, jumpPower, numJumps, duration, snapping);
}

std::shared_ptr<Tween> DOPath(Transform* transform, std::vector<Vector3> waypoints, float duration, PathType type,
                              PathClosure closure) {
    // The list is taken by value and moved down into the tween, so the caller's vector is not tied
    // to it and no further copy is made on the way.
    return Path("DOPath", transform, Space::World, std::move(waypoints), duration, type, closure);
}
std::shared_ptr<Tween> DOLocalPath(Transform* transform, std::vector<Vector3> waypoints, float duration, PathType type,
                                   PathClosure closure) {
    // Waypoints are positions relative to the parent here, so the path moves along when the parent
    // moves.
    return Path("DOLocalPath", transform, Space::Local, std::move(waypoints), duration, type, closure);
}

}  // namespace engine
