#pragma once
// TriangleMeshRenderer: draws a triangle mesh in world space (the world drawer of deformable page parts
// and other shapes that are not a sprite's rectangle), through Renderer2D::DrawGeometry.
//
// - mesh: vertices in the object's local space (z ignored by the orthographic view), with optional
//   per-vertex texture coordinates (0..1 over the texture, (0, 0) its bottom-left) and colours (missing
//   ones read (0, 0) and white), and triangles as index triples. Triangles with an index out of range
//   are dropped (logged once per renderer).
// - texture may be empty: the mesh is drawn in its vertex colours. color tints everything.
// - Sorting follows Renderer (layer, order, distance, hierarchy). SetMesh requests a redraw; editing
//   mesh in place needs MarkChanged().
#include <vector>

#include "platform/engine/RefField.h"
#include "platform/store/Math.h"
#include "platform/engine/Ref.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"

namespace engine {

struct TriangleMesh {
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;
    std::vector<Color> colors;
    std::vector<int> triangles;

    void Fields(FieldVisitor& visitor) {
        visitor.Field("vertices", vertices);
        visitor.Field("uv", uv);
        visitor.Field("colors", colors);
        visitor.Field("triangles", triangles);
    }
};

class TriangleMeshRenderer : public Renderer {
public:
    const TriangleMesh& mesh() const { return mesh_; }
    TriangleMesh& mutableMesh() { return mesh_; }
    void SetMesh(TriangleMesh mesh);
    void MarkChanged();

    Ref<Texture> texture;
    Color color = Color::White();

    Bounds bounds() const override;
    void Render(Renderer2D& renderer, const Camera& camera) override;
    void Fields(FieldVisitor& visitor) override;

private:
    TriangleMesh mesh_;
    bool warnedBadTriangles_ = false;
};

}  // namespace engine
