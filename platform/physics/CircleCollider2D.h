#pragma once
// CircleCollider2D: a circle of `radius` around the offset. In the world its centre follows the transform
// and its radius grows with the larger of the X and Y scales, so it stays a circle. A negative radius is
// clamped to 0 with a warning.
#include "platform/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius);

    Shape2D WorldShape() const override;
    void Fields(FieldVisitor& visitor) override;
    void OnAfterDeserialize() override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
