/*
 * Turns a fraction of the distance travelled into a point on the path. The constructor walks the
 * path once and stores the running length at each sample; PointAt searches that table, converts
 * the hit back to a curve parameter and has SegmentPoint evaluate it. Both number the samples
 * through resolution_, so they must change together.
 */
#include "platform/tween/TweenPath.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

TweenPath::TweenPath(std::vector<Vector3> points, PathType type, PathClosure closure, int resolution)
    : points_(std::move(points)), type_(type), closed_(closure == PathClosure::Closed) {
    // The closing point is added just when the caller has not already repeated the first one.
    if (closed_ && points_.size() >= 2 && !(points_.back() == points_.front())) points_.push_back(points_.front());
    // A polyline is measured exactly; only curves need samples in between.
    resolution_ = type_ == PathType::Linear ? 1 : std::max(resolution, 1);
    if (points_.size() < 2) return;
    const std::size_t segments = points_.size() - 1;
    // Neighbouring segments share a sample: 4 points at resolution 10 give 3 * 10 + 1 = 31.
    const std::size_t samples = segments * static_cast<std::size_t>(resolution_) + 1;
    lengths_.reserve(samples);
    lengths_.push_back(0.0f);
    Vector3 previous = points_.front();
    for (std::size_t k = 1; k < samples; ++k) {
        // A joint counts as the end of the segment before it: at resolution 10, k = 10 gives
        // segment 0 with t = 1, and k = 11 gives segment 1 with t = 0.1.
        const std::size_t segment = std::min((k - 1) / resolution_, segments - 1);
        const float t = static_cast<float>(k - segment * resolution_) / static_cast<float>(resolution_);
        const Vector3 point = SegmentPoint(segment, t);
        lengths_.push_back(lengths_.back() + Vector3::Distance(previous, point));
        previous = point;
    }
    length_ = lengths_.back();
}

Vector3 TweenPath::PointAt(float fraction) const {
    if (points_.empty()) return Vector3::Zero();
    // The negated test also sends NaN to the first point.
    if (!(fraction > 0.0f) || length_ <= 0.0f) return fraction >= 1.0f ? points_.back() : points_.front();
    if (fraction >= 1.0f) return points_.back();
    const float distance = fraction * length_;
    // The last sample at or before this distance.
    const auto above = std::upper_bound(lengths_.begin(), lengths_.end(), distance);
    const std::size_t k = static_cast<std::size_t>(std::max<std::ptrdiff_t>(above - lengths_.begin() - 1, 0));
    // On the last sample there is no next one to interpolate towards.
    if (k + 1 >= lengths_.size()) return points_.back();
    const float span = lengths_[k + 1] - lengths_[k];
    const float local = span > 0.0f ? (distance - lengths_[k]) / span : 0.0f;
    // At resolution 10, k = 12 and local = 0.5 give u = 1.25, which is segment 1 at t = 0.25.
    const float u = (static_cast<float>(k) + local) / static_cast<float>(resolution_);
    const std::size_t segments = points_.size() - 1;
    const std::size_t segment = std::min(static_cast<std::size_t>(u), segments - 1);
    return SegmentPoint(segment, std::clamp(u - static_cast<float>(segment), 0.0f, 1.0f));
}

Vector3 TweenPath::ControlPoint(long index) const {
    const long count = static_cast<long>(points_.size());
    if (closed_) {
        const long distinct = count - 1;  // the last point repeats the first
        // The remainder keeps the sign of a negative index, hence the added distinct: with 4
        // distinct points, -1 gives 3 and 5 gives 1.
        return points_[static_cast<std::size_t>(((index % distinct) + distinct) % distinct)];
    }
    // Past an open end the neighbour is mirrored: ends at x = 1 and 3 put it at -1.
    if (index < 0) return points_[0] * 2.0f - points_[1];
    if (index >= count) return points_[count - 1] * 2.0f - points_[count - 2];
    return points_[static_cast<std::size_t>(index)];
}

Vector3 TweenPath::SegmentPoint(std::size_t segment, float t) const {
    const Vector3& a = points_[segment];
    const Vector3& b = points_[segment + 1];
    if (type_ == PathType::Linear) return Vector3::LerpUnclamped(a, b, t);
    const long i = static_cast<long>(segment);
    const Vector3 p0 = ControlPoint(i - 1);
    const Vector3 p3 = ControlPoint(i + 2);
    const float t2 = t * t;
    const float t3 = t2 * t;
    // The terms reduce to a at t = 0 and to b at t = 1, so adjoining segments meet at their shared
    // point.
    return (a * 2.0f + (b - p0) * t + (p0 * 2.0f - a * 5.0f + b * 4.0f - p3) * t2 +
            (a * 3.0f - p0 - b * 3.0f + p3) * t3) *
           0.5f;
}

}  // namespace engine
