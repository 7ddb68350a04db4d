#pragma once
// BoxCollider2D: a rectangle of `size` centred on the offset, turned and scaled with the transform. A
// positive edgeRadius rounds the corners and grows the box by that much all round (in local units).
// A negative size or radius is clamped to 0 with a warning.
#include "platform/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
public:
    Vector2 size() const { return size_; }
    void SetSize(Vector2 size);
    float edgeRadius() const { return edgeRadius_; }
    void SetEdgeRadius(float radius);

    Shape2D WorldShape() const override;
    void Fields(FieldVisitor& visitor) override;
    void OnAfterDeserialize() override;

private:
    Vector2 size_{1, 1};
    float edgeRadius_ = 0;
};

}  // namespace engine
