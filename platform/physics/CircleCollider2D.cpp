/*
 * Stores a radius held at 0 or more, clamped by the setter and again after deserialization, and
 * builds the world circle from it on request.
 */
#include "platform/physics/CircleCollider2D.h"

#include <fmt/format.h>

#include "platform/engine/Debug.h"
#include "platform/engine/RefField.h"
#include "platform/engine/Transform.h"

namespace engine {

namespace {
float ClampedRadius(float radius, const std::string& owner) {
    if (radius >= 0) return radius;
    Debug::LogWarning(fmt::format("CircleCollider2D on '{}': radius {} is negative; clamped to 0", owner, radius));
    return 0.0f;
}
}  // namespace

void CircleCollider2D::SetRadius(float radius) { radius_ = ClampedRadius(radius, name()); }

Shape2D CircleCollider2D::WorldShape() const {
    const Matrix4x4 m = transform()->localToWorldMatrix();
    // The centre takes the whole matrix, but the radius takes a single factor: 0.5 under scale (2,
    // 3) becomes 1.5.
    return Shape2D::Circle(LocalToWorld(m, offset()), radius_ * RadiusScale(m));
}

void CircleCollider2D::Fields(FieldVisitor& visitor) {
    Collider2D::Fields(visitor);
    visitor.Field("radius", radius_);
}

void CircleCollider2D::OnAfterDeserialize() { radius_ = ClampedRadius(radius_, name()); }

}  // namespace engine
