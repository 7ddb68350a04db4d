/*
 * Draws a mesh by moving each vertex from local space through world space to the screen on the
 * CPU, then passing vertices and checked indices to the renderer in one call. Screen vertices and
 * bounds are worked out afresh on each call, so an edited mesh needs only a new frame to show.
 */
#include "platform/render/TriangleMeshRenderer.h"

#include <algorithm>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Redraw.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer2D.h"

namespace engine {

void TriangleMeshRenderer::SetMesh(TriangleMesh mesh) {
    mesh_ = std::move(mesh);
    // A new mesh may earn its own warning, so the once-only flag starts over.
    warnedBadTriangles_ = false;
    Redraw::Request();
}

void TriangleMeshRenderer::MarkChanged() { Redraw::Request(); }

Bounds TriangleMeshRenderer::bounds() const {
    // Without a vertex there is nothing to start low and high from, so the result is a point at
    // the object's position.
    if (mesh_.vertices.empty()) return Bounds(transform()->position(), Vector3());
    Vector3 low = transform()->TransformPoint(mesh_.vertices.front()), high = low;
    for (const Vector3& v : mesh_.vertices) {
        // Transforming each vertex, rather than the corners of a local box, keeps the bounds tight
        // when the object is rotated.
        const Vector3 w = transform()->TransformPoint(v);
        low = Vector3(std::min(low.x, w.x), std::min(low.y, w.y), std::min(low.z, w.z));
        high = Vector3(std::max(high.x, w.x), std::max(high.y, w.y), std::max(high.z, w.z));
    }
    return Bounds::MinMax(low, high);
}

void TriangleMeshRenderer::Render(Renderer2D& renderer, const Camera& camera) {
    if (mesh_.vertices.empty() || mesh_.triangles.size() < 3 || color.a <= 0.0f) return;
    std::vector<Vertex2D> vertices;
    vertices.reserve(mesh_.vertices.size());
    for (size_t i = 0; i < mesh_.vertices.size(); ++i) {
        const Vector3 screen = camera.WorldToScreenPoint(transform()->TransformPoint(mesh_.vertices[i]));
        Color c = i < mesh_.colors.size() ? mesh_.colors[i] : Color::White();
        c = Color(c.r * color.r, c.g * color.g, c.b * color.b, c.a * color.a);
        vertices.push_back(Vertex2D{{screen.x, screen.y}, c, i < mesh_.uv.size() ? mesh_.uv[i] : Vector2()});
    }
    std::vector<int> indices;
    indices.reserve(mesh_.triangles.size());
    const int count = static_cast<int>(vertices.size());
    bool dropped = false;
    // An incomplete last triple is ignored: 8 indices give two triangles, and the final two are
    // not read.
    for (size_t t = 0; t + 2 < mesh_.triangles.size(); t += 3) {
        const int a = mesh_.triangles[t], b = mesh_.triangles[t + 1], c = mesh_.triangles[t + 2];
        // Indices must lie in 0 to count - 1. One bad index drops its own triangle and the rest
        // are still drawn.
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) {
            dropped = true;
            continue;
        }
        indices.insert(indices.end(), {a, b, c});
    }
    if (dropped && !warnedBadTriangles_) {
        warnedBadTriangles_ = true;
        Debug::LogWarning("TriangleMeshRenderer: '" + gameObject()->name() +
                          "' has triangles with vertices it lacks; they are not drawn");
    }
    if (!indices.empty()) renderer.DrawGeometry(texture.Get(), vertices, indices);
}

void TriangleMeshRenderer::Fields(FieldVisitor& visitor) {
    Renderer::Fields(visitor);
    visitor.Field("mesh", mesh_);
    visitor.Field("texture", texture);
    visitor.Field("color", color);
}

}  // namespace engine
