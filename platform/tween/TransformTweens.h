#pragma once
// Shortcuts that tween a Transform: move, scale, rotate, punch, shake, jump and follow a path.
//
// - Each returns a playing tween whose target is the transform, so Tweens::Kill(transform) finds it
//   and destroying the object kills it silently. A null transform logs a warning and returns a tween
//   that is already dead (safe to chain on, does nothing).
// - Start values are read when the tween first moves (after any delay).
// - Rotations are Euler angles in degrees. RotateMode::Fast turns each axis the short way (at most
//   180 degrees); FastBeyond360 turns by exactly the difference, so (0, 0, 720) spins twice.
// - Punch and shake tweens work on local values and end exactly where they started. Their ease
//   defaults to Linear (the wave itself carries the shape).
//   punch: how far the first swing goes. vibrato: how many swings (at least 1). elasticity in [0, 1]:
//   how far each swing back passes the start, relative to the swing out (0: not at all).
//   strength: the largest offset per axis. vibrato: shakes per second. randomness in [0, 180] degrees:
//   how far each shake's direction may stray from the opposite of the last. fadeOut: shrink towards the
//   end. A float strength shakes x and y (position, scale) or z (rotation): the axes a 2D scene sees.
//   The shake's directions are drawn from engine::Random when the tween is made, so a seeded Random
//   gives the same shake every time.
// - DOPath starts from where the transform is when the tween starts and visits the waypoints in order at
//   constant speed; Closed comes back to the start. SetRelative makes the waypoints offsets from it.
#include <memory>
#include <vector>

#include "platform/store/Math.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenPath.h"

namespace engine {

class Transform;

enum class RotateMode { Fast, FastBeyond360 };

std::shared_ptr<Tween> DOMove(Transform* transform, Vector3 endValue, float duration, bool snapping = false);
std::shared_ptr<Tween> DOMoveX(Transform* transform, float endValue, float duration, bool snapping = false);
std::shared_ptr<Tween> DOMoveY(Transform* transform, float endValue, float duration, bool snapping = false);
std::shared_ptr<Tween> DOMoveZ(Transform* transform, float endValue, float duration, bool snapping = false);
std::shared_ptr<Tween> DOLocalMove(Transform* transform, Vector3 endValue, float duration, bool snapping = false);
std::shared_ptr<Tween> DOLocalMoveX(Transform* transform, float endValue, float duration, bool snapping = false);
std::shared_ptr<Tween> DOLocalMoveY(Transform* transform, float endValue, float duration, bool snapping = false);
std::shared_ptr<Tween> DOLocalMoveZ(Transform* transform, float endValue, float duration, bool snapping = false);

// Local scale.
std::shared_ptr<Tween> DOScale(Transform* transform, Vector3 endValue, float duration);
std::shared_ptr<Tween> DOScale(Transform* transform, float endValue, float duration);
std::shared_ptr<Tween> DOScaleX(Transform* transform, float endValue, float duration);
std::shared_ptr<Tween> DOScaleY(Transform* transform, float endValue, float duration);

std::shared_ptr<Tween> DORotate(Transform* transform, Vector3 endEuler, float duration,
                                RotateMode mode = RotateMode::Fast);
std::shared_ptr<Tween> DOLocalRotate(Transform* transform, Vector3 endEuler, float duration,
                                     RotateMode mode = RotateMode::Fast);

std::shared_ptr<Tween> DOPunchPosition(Transform* transform, Vector3 punch, float duration, int vibrato = 10,
                                       float elasticity = 1.0f, bool snapping = false);
std::shared_ptr<Tween> DOPunchScale(Transform* transform, Vector3 punch, float duration, int vibrato = 10,
                                    float elasticity = 1.0f);
std::shared_ptr<Tween> DOPunchRotation(Transform* transform, Vector3 punch, float duration, int vibrato = 10,
                                       float elasticity = 1.0f);

std::shared_ptr<Tween> DOShakePosition(Transform* transform, float duration, Vector3 strength, int vibrato = 10,
                                       float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
std::shared_ptr<Tween> DOShakePosition(Transform* transform, float duration, float strength = 1.0f, int vibrato = 10,
                                       float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
std::shared_ptr<Tween> DOShakeScale(Transform* transform, float duration, Vector3 strength, int vibrato = 10,
                                    float randomness = 90.0f, bool fadeOut = true);
std::shared_ptr<Tween> DOShakeScale(Transform* transform, float duration, float strength = 1.0f, int vibrato = 10,
                                    float randomness = 90.0f, bool fadeOut = true);
std::shared_ptr<Tween> DOShakeRotation(Transform* transform, float duration, Vector3 strength, int vibrato = 10,
                                       float randomness = 90.0f, bool fadeOut = true);
std::shared_ptr<Tween> DOShakeRotation(Transform* transform, float duration, float strength = 90.0f, int vibrato = 10,
                                       float randomness = 90.0f, bool fadeOut = true);

// Jumps to endValue in numJumps hops, each jumpPower high (world y up); the hops ease, the travel is linear
// unless SetEase says otherwise.
std::shared_ptr<Tween> DOJump(Transform* transform, Vector3 endValue, float jumpPower, int numJumps, float duration,
                              bool snapping = false);
std::shared_ptr<Tween> DOLocalJump(Transform* transform, Vector3 endValue, float jumpPower, int numJumps,
                                   float duration, bool snapping = false);

std::shared_ptr<Tween> DOPath(Transform* transform, std::vector<Vector3> waypoints, float duration,
                              PathType type = PathType::Linear, PathClosure closure = PathClosure::Open);
std::shared_ptr<Tween> DOLocalPath(Transform* transform, std::vector<Vector3> waypoints, float duration,
                                   PathType type = PathType::Linear, PathClosure closure = PathClosure::Open);

namespace detail {
// The punch wave at linear progress t: 0 at both ends, first swing towards +1.
float PunchWave(float t, int vibrato, float elasticity);
// Offsets a shake visits, evenly spaced in time, from 0 back to 0; draws from engine::Random.
std::vector<Vector3> ShakeOffsets(float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut);
// The offset at linear progress t along ShakeOffsets.
Vector3 ShakeOffsetAt(const std::vector<Vector3>& offsets, float t);
}  // namespace detail

}  // namespace engine
