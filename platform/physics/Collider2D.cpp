/*
 * Links a collider to the physics world and answers questions about its present outline. OnEnable
 * and OnDisable add it to and remove it from PhysicsWorld2D, while bounds and OverlapPoint build a
 * new WorldShape from the subclass on each call, so they follow the transform without a cache to
 * refresh.
 */
#include "platform/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/RefField.h"
#include "platform/engine/Transform.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace engine {

void Collider2D::SetIsTrigger(bool isTrigger) {
    if (isTrigger_ == isTrigger) return;
    isTrigger_ = isTrigger;
    // Reached only on a real change; setting the same value again asks the world for nothing.
    PhysicsWorld2D::Get().RequestRecheck();
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    // Inactive parents too: a collider that is being switched off still knows its body.
    return gameObject()->GetComponentInParent<Rigidbody2D>(true);
}

bool Collider2D::TakesPart() const {
    if (!IsAlive() || !isActiveAndEnabled()) return false;
    const Rigidbody2D* body = attachedRigidbody();
    return !body || body->simulated();
}

Bounds Collider2D::bounds() const {
    Vector2 min, max;
    WorldShape().BoundingBox(min, max);
    const float z = depth();
    return Bounds::MinMax(Vector3(min.x, min.y, z), Vector3(max.x, max.y, z));
}

// TakesPart comes first, so no shape is built for a collider that is out of play.
bool Collider2D::OverlapPoint(Vector2 point) const { return TakesPart() && WorldShape().ContainsPoint(point); }

float Collider2D::depth() const { return transform()->position().z; }

Vector2 Collider2D::LocalToWorld(const Matrix4x4& localToWorld, Vector2 local) const {
    return Vector2(localToWorld.MultiplyPoint3x4(Vector3(local.x, local.y, 0.0f)));
}

float Collider2D::RadiusScale(const Matrix4x4& localToWorld) {
    // The first two columns are the images of the local X and Y axes, so their lengths are the
    // scales whatever the rotation, and a mirrored scale of -2 counts as 2. Dropping z measures
    // the length as projected onto the XY plane.
    const Vector4 x = localToWorld.GetColumn(0), y = localToWorld.GetColumn(1);
    return std::max(Vector2(x.x, x.y).Magnitude(), Vector2(y.x, y.y).Magnitude());
}

void Collider2D::OnEnable() { PhysicsWorld2D::Get().AddCollider(this); }

void Collider2D::OnDisable() { PhysicsWorld2D::Get().RemoveCollider(this); }

void Collider2D::Fields(FieldVisitor& visitor) {
    Behaviour::Fields(visitor);
    visitor.Field("isTrigger", isTrigger_);
    visitor.Field("offset", offset_);
}

}  // namespace engine
