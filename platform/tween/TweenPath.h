#pragma once
// TweenPath: a polyline or Catmull-Rom curve through points, walked at constant speed (by arc length).
//
// - PointAt(0) is exactly the first point; PointAt(1) exactly the last (the first again when closed).
// - Catmull-Rom passes through every point; an open curve's end tangents mirror its first and last
//   segments, a closed one wraps around. Its length is measured on `resolution` samples per segment.
// - Fewer than two distinct points make a path of length 0 that stays at its first point (or at the
//   origin when there are no points at all).
#include <cstddef>
#include <vector>

#include "platform/store/Math.h"

namespace engine {

enum class PathType { Linear, CatmullRom };
enum class PathClosure { Open, Closed };

class TweenPath {
public:
    TweenPath() = default;
    TweenPath(std::vector<Vector3> points, PathType type, PathClosure closure, int resolution = 10);

    // fraction of the length travelled, clamped to [0, 1].
    Vector3 PointAt(float fraction) const;
    float Length() const { return length_; }
    const std::vector<Vector3>& Points() const { return points_; }

private:
    // Point on segment `segment` (from points_[segment] to the next) at curve parameter t in [0, 1].
    Vector3 SegmentPoint(std::size_t segment, float t) const;
    Vector3 ControlPoint(long index) const;

    std::vector<Vector3> points_;  // closed paths repeat the first point at the end
    PathType type_ = PathType::Linear;
    bool closed_ = false;
    int resolution_ = 10;
    // Arc length at each sample: sample k lies on segment k / resolution_ at t = (k % resolution_) / resolution_.
    std::vector<float> lengths_;
    float length_ = 0.0f;
};

}  // namespace engine
