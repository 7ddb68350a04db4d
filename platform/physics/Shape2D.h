#pragma once
// Shape2D: a collider's outline in world space, and the geometry every query and the trigger test use.
// A value type; colliders build one from their fields and transform when asked (nothing is cached, so a
// moved transform is always seen).
//
// - Circle: centre and radius.
// - Polygon: vertices in order (either winding), one closed path, convex or concave; self-intersecting
//   outlines use the even-odd rule. Fewer than three vertices make an empty shape that nothing hits.
// - A rounded polygon (a box with an edge radius) grows the outline by `radius` all round; it must be
//   convex.
// - Points on the outline count as inside; shapes that only touch overlap.
#include <optional>
#include <vector>

#include "platform/store/Math.h"

namespace engine {

class Shape2D {
public:
    enum class Kind { Empty, Circle, Polygon };

    struct RayHit {
        float distance = 0;  // along the unit direction
        Vector2 point;
        Vector2 normal;  // unit, facing the ray; -direction for a ray starting inside
    };

    Shape2D() = default;
    static Shape2D Circle(Vector2 center, float radius);
    // Any simple polygon (concave allowed), no rounding.
    static Shape2D Polygon(std::vector<Vector2> vertices);
    // A convex polygon grown by radius (>= 0).
    static Shape2D RoundedConvex(std::vector<Vector2> vertices, float radius);
    // A box of the given size centred at center, turned by angleDegrees counter-clockwise.
    static Shape2D Box(Vector2 center, Vector2 size, float angleDegrees);

    Kind kind() const { return kind_; }
    bool IsEmpty() const { return kind_ == Kind::Empty; }
    const std::vector<Vector2>& vertices() const { return vertices_; }
    Vector2 center() const { return center_; }
    float radius() const { return radius_; }

    bool ContainsPoint(Vector2 point) const;
    // 0 inside, else the distance from point to the shape.
    float DistanceToPoint(Vector2 point) const;
    bool Overlaps(const Shape2D& other) const;
    // The first hit of a ray from origin along unitDirection within maxDistance (may be infinite). A ray
    // that starts inside hits at distance 0. A zero direction only tests the origin.
    std::optional<RayHit> Raycast(Vector2 origin, Vector2 unitDirection, float maxDistance) const;
    // Axis-aligned bounding box: min and max corners.
    void BoundingBox(Vector2& min, Vector2& max) const;

private:
    // Distance from point to the polygon's outline (ignoring radius).
    float DistanceToOutline(Vector2 point) const;
    bool OutlineContains(Vector2 point) const;
    std::optional<RayHit> RaycastOutline(Vector2 origin, Vector2 direction, float maxDistance) const;
    std::optional<RayHit> RaycastRounded(Vector2 origin, Vector2 direction, float maxDistance) const;

    Kind kind_ = Kind::Empty;
    Vector2 center_;
    float radius_ = 0;  // circle radius, or a polygon's rounding
    std::vector<Vector2> vertices_;
};

}  // namespace engine
