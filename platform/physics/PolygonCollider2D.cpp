/*
 * Holds one local outline and builds a world-space polygon from it on request. SetPath goes
 * through SetPoints, while loading fills the points directly, and both ways end in the same
 * warning for outlines that are too short.
 */
#include "platform/physics/PolygonCollider2D.h"

#include <fmt/format.h>

#include "platform/engine/Debug.h"
#include "platform/engine/RefField.h"
#include "platform/engine/Transform.h"

namespace engine {

namespace {
void WarnIfTooFew(const std::vector<Vector2>& points, const std::string& owner) {
    if (points.size() < 3)
        Debug::LogWarning(fmt::format("PolygonCollider2D on '{}': {} points make no outline; it will hit nothing",
                                      owner, points.size()));
}
}  // namespace

void PolygonCollider2D::SetPoints(std::vector<Vector2> points) {
    WarnIfTooFew(points, name());
    points_ = std::move(points);
}

// Returns a copy, so editing the result does not change the collider; a wrong index gives an empty
// list.
std::vector<Vector2> PolygonCollider2D::GetPath(int index) const {
    if (index != 0) {
        Debug::LogError(
            fmt::format("PolygonCollider2D on '{}': path {} asked for; there is only path 0", name(), index));
        return {};
    }
    return points_;
}

void PolygonCollider2D::SetPath(int index, std::vector<Vector2> points) {
    if (index != 0) {
        Debug::LogError(fmt::format("PolygonCollider2D on '{}': path {} set; only path 0 is kept", name(), index));
        return;
    }
    SetPoints(std::move(points));
}

Shape2D PolygonCollider2D::WorldShape() const {
    if (points_.size() < 3) return Shape2D();
    const Matrix4x4 m = transform()->localToWorldMatrix();
    std::vector<Vector2> world;
    world.reserve(points_.size());
    // The offset is added before the matrix is applied, so it turns and scales with the transform.
    for (auto p : points_) world.push_back(LocalToWorld(m, p + offset()));
    return Shape2D::Polygon(std::move(world));
}

void PolygonCollider2D::Fields(FieldVisitor& visitor) {
    Collider2D::Fields(visitor);
    visitor.Field("points", points_);
}

// Fields writes points_ without passing through SetPoints, so the size check is repeated after
// loading.
void PolygonCollider2D::OnAfterDeserialize() { WarnIfTooFew(points_, name()); }

}  // namespace engine
