#pragma once
// PolygonCollider2D: one closed outline of local points (plus the offset), convex or concave, mapped
// through the transform. The default is the unit square around the origin. An outline of fewer than three
// points is kept but hits nothing (SetPoints warns).
#include <vector>

#include "platform/physics/Collider2D.h"

namespace engine {

class PolygonCollider2D : public Collider2D {
public:
    const std::vector<Vector2>& points() const { return points_; }
    void SetPoints(std::vector<Vector2> points);
    // One path only; these exist for scene code written against several paths. Path 0 is points().
    int pathCount() const { return 1; }
    std::vector<Vector2> GetPath(int index) const;
    void SetPath(int index, std::vector<Vector2> points);

    Shape2D WorldShape() const override;
    void Fields(FieldVisitor& visitor) override;
    void OnAfterDeserialize() override;

private:
    std::vector<Vector2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

}  // namespace engine
