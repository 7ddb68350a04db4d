#pragma once
// Collider2D: the base of the 2D shapes that physics queries and trigger overlaps see.
//
// - Shapes are defined in the object's local space (offset, size, radius, points) and placed in the
//   world through its Transform each time they are asked for: position, rotation and scale, parents
//   included, projected onto the XY plane. A circle's radius grows with the larger of the X and Y
//   scales. The collider lies in the plane z = the transform's world z (its depth).
// - A collider takes part only while it is enabled and its object is active in the hierarchy, and not
//   while its attachedRigidbody is switched off (simulated == false).
// - attachedRigidbody is the Rigidbody2D on the object or the nearest parent that has one.
// - Disabling, deactivating or destroying a collider ends its trigger overlaps at once (OnTriggerExit2D).
#include "platform/engine/Behaviour.h"
#include "platform/engine/Bounds.h"
#include "platform/physics/Shape2D.h"
#include "platform/store/Math.h"

namespace engine {

class Rigidbody2D;

class Collider2D : public Behaviour {
public:
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool isTrigger);
    Vector2 offset() const { return offset_; }
    void SetOffset(Vector2 offset) { offset_ = offset; }

    Rigidbody2D* attachedRigidbody() const;
    // The world-space axis-aligned box around the shape, at the collider's depth (zero thickness).
    Bounds bounds() const;
    // Whether the world point lies in the shape; false while the collider takes no part.
    bool OverlapPoint(Vector2 point) const;
    // The world z of the collider's plane.
    float depth() const;

    // The outline in world space as it is now.
    virtual Shape2D WorldShape() const = 0;
    // Enabled, on an active object, and not on a switched-off rigidbody.
    bool TakesPart() const;

    void Fields(FieldVisitor& visitor) override;

protected:
    Collider2D() { OptOutOfFrameCalls(); }
    void OnEnable() final;
    void OnDisable() final;

    // Local shape coordinates (offset already added by the caller) to world XY.
    Vector2 LocalToWorld(const Matrix4x4& localToWorld, Vector2 local) const;
    // The factor a local length (a radius) grows by in the world: the larger of the X and Y scales.
    static float RadiusScale(const Matrix4x4& localToWorld);

private:
    bool isTrigger_ = false;
    Vector2 offset_;
};

}  // namespace engine
