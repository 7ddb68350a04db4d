/*
 * Represents a circle, a polygon with an optional rounding radius, or nothing at all, and answers
 * containment, distance, overlap, ray and bounds queries. The factories clamp negative radii and
 * turn outlines of fewer than three points into the empty shape, so polygon queries can rely on
 * having vertices. OutlineContains and DistanceToOutline look at the bare outline, and their
 * callers add the radius. Raycast answers a start inside the shape itself, so the outline helpers
 * only handle rays coming from outside.
 */
#include "platform/physics/Shape2D.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Positive when b points counterclockwise from a, negative when clockwise, zero when they are
// parallel.
float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

// How far a point may lie outside an outline and still count as on it: a little float slack that scales
// with the coordinates, so pixel-sized and unit-sized scenes both work.
float Slack(Vector2 p) { return 1e-5f * (1.0f + std::fabs(p.x) + std::fabs(p.y)); }

// Projects p onto the line and clamps to the ends. For p (5,4) and a segment from (0,0) to (2,0),
// t is 10 / 4 = 2.5, clamped to 1, so the distance is measured to (2,0) and is 5. A segment of
// zero length counts as the point a.
float PointSegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 ab = b - a;
    const float lengthSquared = ab.SqrMagnitude();
    float t = lengthSquared > 0 ? Vector2::Dot(p - a, ab) / lengthSquared : 0.0f;
    t = Mathf::Clamp01(t);
    return Vector2::Distance(p, a + ab * t);
}

// True only for a proper crossing, where each segment has its ends strictly on both sides of the
// other. Touching or collinear segments give false; the endpoint distances in
// SegmentSegmentDistance cover those.
bool SegmentsIntersect(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
    const float d1 = Cross(b - a, c - a);
    const float d2 = Cross(b - a, d - a);
    const float d3 = Cross(d - c, a - c);
    const float d4 = Cross(d - c, b - c);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

float SegmentSegmentDistance(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
    if (SegmentsIntersect(a, b, c, d)) return 0.0f;
    // When two segments do not cross, the shortest gap between them always involves an endpoint,
    // so four point checks are enough.
    return std::min({PointSegmentDistance(a, c, d), PointSegmentDistance(b, c, d), PointSegmentDistance(c, a, b),
                     PointSegmentDistance(d, a, b)});
}

// Distance t >= 0 along the ray to segment ab, or nothing. Parallel segments are missed; the edges next to
// them catch the ray.
std::optional<float> RaySegment(Vector2 origin, Vector2 direction, Vector2 a, Vector2 b) {
    const Vector2 edge = b - a;
    const float denominator = Cross(direction, edge);
    if (std::fabs(denominator) < 1e-12f) return std::nullopt;
    const Vector2 toA = a - origin;
    // Solves origin + direction * t = a + edge * s. From (0,0) along (1,0) to the segment
    // (2,-1)-(2,3), the denominator is 4, t is 8 / 4 = 2 and s is 1 / 4 = 0.25, which is the point
    // (2,0).
    const float t = Cross(toA, edge) / denominator;
    const float s = Cross(toA, direction) / denominator;
    // The small margin on s keeps a ray aimed at a shared corner from slipping between two edges.
    if (t < 0 || s < -1e-6f || s > 1.0f + 1e-6f) return std::nullopt;
    return t;
}

// Distance t >= 0 along the ray to the circle, or nothing; 0 when the origin is inside.
std::optional<float> RayCircle(Vector2 origin, Vector2 direction, Vector2 center, float radius) {
    const Vector2 m = origin - center;
    const float b = Vector2::Dot(m, direction);
    const float c = m.SqrMagnitude() - radius * radius;
    // Outside the circle and heading away from it, so no hit lies ahead.
    if (c > 0 && b > 0) return std::nullopt;
    const float discriminant = b * b - c;
    if (discriminant < 0) return std::nullopt;
    // The nearer root of t² + 2bt + c = 0, which needs a unit direction. From (-5,0) along (1,0)
    // to radius 3 around the origin, b is -5, c is 16, the discriminant is 9 and t is 5 - 3 = 2.
    // Inside the circle this root is negative and becomes 0.
    return std::max(0.0f, -b - std::sqrt(discriminant));
}

}  // namespace

Shape2D Shape2D::Circle(Vector2 center, float radius) {
    Shape2D shape;
    shape.kind_ = Kind::Circle;
    shape.center_ = center;
    shape.radius_ = std::max(0.0f, radius);
    return shape;
}

Shape2D Shape2D::Polygon(std::vector<Vector2> vertices) { return RoundedConvex(std::move(vertices), 0.0f); }

Shape2D Shape2D::RoundedConvex(std::vector<Vector2> vertices, float radius) {
    Shape2D shape;
    if (vertices.size() < 3) return shape;
    shape.kind_ = Kind::Polygon;
    Vector2 sum;
    for (auto v : vertices) sum += v;
    // The mean of the corners, not the centre of area. It lies inside a convex outline, which
    // RaycastRounded relies on to tell outward from inward, so a radius above zero needs convex
    // vertices.
    shape.center_ = sum / static_cast<float>(vertices.size());
    shape.radius_ = std::max(0.0f, radius);
    shape.vertices_ = std::move(vertices);
    return shape;
}

Shape2D Shape2D::Box(Vector2 center, Vector2 size, float angleDegrees) {
    const float radians = angleDegrees * Mathf::Deg2Rad;
    // Half-extents along the turned axes. Size (2,4) at 90 degrees gives axisX (0,1) and axisY
    // (-2,0), so the box spans 4 in x and 2 in y.
    const Vector2 axisX = Vector2(std::cos(radians), std::sin(radians)) * (size.x * 0.5f);
    const Vector2 axisY = Vector2(-std::sin(radians), std::cos(radians)) * (size.y * 0.5f);
    return Polygon({center - axisX - axisY, center + axisX - axisY, center + axisX + axisY, center - axisX + axisY});
}

float Shape2D::DistanceToOutline(Vector2 point) const {
    float best = kInfinity;
    const std::size_t n = vertices_.size();
    // j trails i and starts at the last vertex, so the closing edge is included.
    for (std::size_t i = 0, j = n - 1; i < n; j = i++)
        best = std::min(best, PointSegmentDistance(point, vertices_[j], vertices_[i]));
    return best;
}

bool Shape2D::OutlineContains(Vector2 point) const {
    bool inside = false;
    const std::size_t n = vertices_.size();
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const Vector2 a = vertices_[i], b = vertices_[j];
        // Counts the edges crossed to the right of the point; an odd number means inside, for
        // concave outlines too. Counting an end as above only when its y is strictly greater makes
        // a shared corner count consistently, and skips horizontal edges, which would divide by
        // zero.
        if ((a.y > point.y) != (b.y > point.y) && point.x < (b.x - a.x) * (point.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    // The crossing count is unreliable exactly on the border, so points within the slack are
    // accepted separately.
    return inside || DistanceToOutline(point) <= Slack(point);
}

bool Shape2D::ContainsPoint(Vector2 point) const {
    switch (kind_) {
        case Kind::Empty: return false;
        case Kind::Circle: return Vector2::Distance(point, center_) <= radius_ + Slack(point);
        case Kind::Polygon:
            return OutlineContains(point) || (radius_ > 0 && DistanceToOutline(point) <= radius_ + Slack(point));
    }
    return false;
}

float Shape2D::DistanceToPoint(Vector2 point) const {
    switch (kind_) {
        // Infinity keeps an empty shape from passing any comparison with a finite reach.
        case Kind::Empty: return kInfinity;
        case Kind::Circle: return std::max(0.0f, Vector2::Distance(point, center_) - radius_);
        case Kind::Polygon:
            if (OutlineContains(point)) return 0.0f;
            return std::max(0.0f, DistanceToOutline(point) - radius_);
    }
    return kInfinity;
}

bool Shape2D::Overlaps(const Shape2D& other) const {
    if (IsEmpty() || other.IsEmpty()) return false;
    if (kind_ == Kind::Circle && other.kind_ == Kind::Circle)
        return Vector2::Distance(center_, other.center_) <= radius_ + other.radius_ + Slack(center_);
    if (kind_ == Kind::Circle) return other.DistanceToPoint(center_) <= radius_ + Slack(center_);
    if (other.kind_ == Kind::Circle) return DistanceToPoint(other.center_) <= other.radius_ + Slack(other.center_);

    // Two polygons: one holds a corner of the other, or their outlines come within the summed rounding.
    for (auto v : other.vertices_)
        if (OutlineContains(v)) return true;
    for (auto v : vertices_)
        if (other.OutlineContains(v)) return true;
    // The corner tests above find a polygon lying wholly inside the other, whose outlines may be
    // far apart. The edge test finds the rest, such as two bars crossing like a plus, where
    // neither holds a corner of the other.
    const float reach = radius_ + other.radius_ + Slack(center_);
    const std::size_t n = vertices_.size(), m = other.vertices_.size();
    for (std::size_t i = 0, j = n - 1; i < n; j = i++)
        for (std::size_t k = 0, l = m - 1; k < m; l = k++)
            if (SegmentSegmentDistance(vertices_[j], vertices_[i], other.vertices_[l], other.vertices_[k]) <= reach)
                return true;
    return false;
}

std::optional<Shape2D::RayHit> Shape2D::Raycast(Vector2 origin, Vector2 unitDirection, float maxDistance) const {
    // Written as a negation so that a NaN distance is rejected along with negative ones; infinity
    // passes.
    if (IsEmpty() || !(maxDistance >= 0)) return std::nullopt;
    // Comes before the zero-direction test, so a query without direction still hits a shape that
    // contains its origin.
    if (ContainsPoint(origin)) return RayHit{0.0f, origin, -unitDirection};
    if (unitDirection.SqrMagnitude() == 0) return std::nullopt;
    switch (kind_) {
        case Kind::Empty: return std::nullopt;
        case Kind::Circle: {
            auto t = RayCircle(origin, unitDirection, center_, radius_);
            if (!t || *t > maxDistance) return std::nullopt;
            const Vector2 point = origin + unitDirection * *t;
            return RayHit{*t, point, (point - center_).Normalized()};
        }
        case Kind::Polygon:
            return radius_ > 0 ? RaycastRounded(origin, unitDirection, maxDistance)
                               : RaycastOutline(origin, unitDirection, maxDistance);
    }
    return std::nullopt;
}

std::optional<Shape2D::RayHit> Shape2D::RaycastOutline(Vector2 origin, Vector2 direction, float maxDistance) const {
    std::optional<RayHit> best;
    const std::size_t n = vertices_.size();
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        auto t = RaySegment(origin, direction, vertices_[j], vertices_[i]);
        if (!t || *t > maxDistance || (best && *t >= best->distance)) continue;
        Vector2 normal = Vector2::Perpendicular(vertices_[i] - vertices_[j]).Normalized();
        // Vertices may run either way round, so the normal is flipped to face the ray.
        if (Vector2::Dot(normal, direction) > 0) normal = -normal;
        best = RayHit{*t, origin + direction * *t, normal};
    }
    return best;
}

std::optional<Shape2D::RayHit> Shape2D::RaycastRounded(Vector2 origin, Vector2 direction, float maxDistance) const {
    // The rounded outline is made of the edges pushed out by the radius and a circle at every corner. From
    // outside, whichever of those the ray meets first is where it enters.
    std::optional<RayHit> best;
    auto consider = [&](float t, Vector2 normal) {
        if (t > maxDistance || (best && t >= best->distance)) return;
        best = RayHit{t, origin + direction * t, normal};
    };
    const std::size_t n = vertices_.size();
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const Vector2 a = vertices_[j], b = vertices_[i];
        Vector2 outward = Vector2::Perpendicular(b - a).Normalized();
        // Winding is not fixed here either, so the edge normal is pointed away from the centre
        // before the edge is pushed out along it.
        if (Vector2::Dot(outward, (a + b) * 0.5f - center_) < 0) outward = -outward;
        if (auto t = RaySegment(origin, direction, a + outward * radius_, b + outward * radius_)) consider(*t, outward);
        // Each vertex is b for exactly one edge, so each corner circle is tested once.
        if (auto t = RayCircle(origin, direction, b, radius_)) {
            const Vector2 point = origin + direction * *t;
            consider(*t, (point - b).Normalized());
        }
    }
    return best;
}

void Shape2D::BoundingBox(Vector2& min, Vector2& max) const {
    switch (kind_) {
        case Kind::Empty: min = max = center_; return;
        case Kind::Circle:
            min = center_ - Vector2(radius_, radius_);
            max = center_ + Vector2(radius_, radius_);
            return;
        case Kind::Polygon:
            // Starts from a real vertex, so the box does not take in the origin by accident; the
            // rounding radius is added at the end.
            min = max = vertices_.front();
            for (auto v : vertices_) {
                min = Vector2::Min(min, v);
                max = Vector2::Max(max, v);
            }
            min -= Vector2(radius_, radius_);
            max += Vector2(radius_, radius_);
            return;
    }
}

}  // namespace engine
