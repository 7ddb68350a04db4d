/*
 * Keeps a box's size and edge radius at 0 or more and turns them into a world outline on request.
 * The setters and OnAfterDeserialize go through the same two clamping helpers, because values
 * declared in Fields can be filled in without passing a setter. WorldShape therefore reads both
 * members without checking them again.
 */
#include "platform/physics/BoxCollider2D.h"

#include <fmt/format.h>

#include "platform/engine/Debug.h"
#include "platform/engine/RefField.h"
#include "platform/engine/Transform.h"

namespace engine {

namespace {
Vector2 ClampedSize(Vector2 size, const std::string& owner) {
    if (size.x >= 0 && size.y >= 0) return size;
    Debug::LogWarning(fmt::format("BoxCollider2D on '{}': size {} is negative; clamped to 0", owner, size));
    // Max works on each component, so (-2, 3) becomes (0, 3) and the valid side is kept.
    return Vector2::Max(size, Vector2::Zero());
}
float ClampedRadius(float radius, const std::string& owner) {
    if (radius >= 0) return radius;
    Debug::LogWarning(fmt::format("BoxCollider2D on '{}': edgeRadius {} is negative; clamped to 0", owner, radius));
    return 0.0f;
}
}  // namespace

void BoxCollider2D::SetSize(Vector2 size) { size_ = ClampedSize(size, name()); }

void BoxCollider2D::SetEdgeRadius(float radius) { edgeRadius_ = ClampedRadius(radius, name()); }

Shape2D BoxCollider2D::WorldShape() const {
    const Matrix4x4 m = transform()->localToWorldMatrix();
    const Vector2 c = offset(), h = size_ * 0.5f;
    // Each corner goes through the matrix by itself, so rotation and unequal scales shape the
    // outline. Size (2, 1) with no offset starts as (-1, -0.5), (1, -0.5), (1, 0.5), (-1, 0.5).
    std::vector<Vector2> corners = {LocalToWorld(m, c + Vector2(-h.x, -h.y)), LocalToWorld(m, c + Vector2(h.x, -h.y)),
                                    LocalToWorld(m, c + Vector2(h.x, h.y)), LocalToWorld(m, c + Vector2(-h.x, h.y))};
    if (edgeRadius_ > 0) return Shape2D::RoundedConvex(std::move(corners), edgeRadius_ * RadiusScale(m));
    return Shape2D::Polygon(std::move(corners));
}

void BoxCollider2D::Fields(FieldVisitor& visitor) {
    Collider2D::Fields(visitor);
    visitor.Field("size", size_);
    visitor.Field("edgeRadius", edgeRadius_);
}

void BoxCollider2D::OnAfterDeserialize() {
    size_ = ClampedSize(size_, name());
    edgeRadius_ = ClampedRadius(edgeRadius_, name());
}

}  // namespace engine
