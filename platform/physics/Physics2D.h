#pragma once
// Physics2D: 2D queries against the colliders in the scene, and the global physics settings.
//
// - Only colliders that take part are seen (enabled, on an active object, not on a switched-off
//   Rigidbody2D), and only on the layers in layerMask (bit n = layer n; by default every layer but
//   "Ignore Raycast"). Trigger colliders are seen while queriesHitTriggers is on (the default).
// - minDepth/maxDepth keep colliders whose depth (world z) lies in that range.
// - Point, circle and box queries return colliders by increasing depth, then in hierarchy order (scene
//   load order, then the tree walked parent-first in sibling order, then component order). The single
//   forms return the first of that order, or nullptr.
// - Ray queries return hits by increasing distance (ties as above). A ray that starts inside a collider
//   hits it at distance 0 while queriesStartInColliders is on (the default); a zero direction tests only
//   the origin. The direction need not be normalised.
// - GetRayIntersection takes a 3D ray (from a camera, through the point under the cursor) and meets each
//   collider in its own plane z = depth; hits are by distance along the ray, so the collider nearest the
//   camera comes first. It takes origin and direction, or any ray type with origin and direction.
// - Returned pointers are valid for the current frame only.
// - Trigger overlaps are detected by the physics step (PhysicsWorld2D), not by these queries.
// - Main thread only.
#include <limits>
#include <vector>

#include "platform/physics/RaycastHit2D.h"
#include "platform/store/Math.h"

namespace engine {

class Collider2D;

class Physics2D {
public:
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr int AllLayers = ~0;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
    static bool queriesStartInColliders();
    static void SetQueriesStartInColliders(bool start);
    // Acceleration of Dynamic bodies, world units per second squared; (0, -9.81) by default.
    static Vector2 gravity();
    static void SetGravity(Vector2 gravity);
    // Restores the defaults above.
    static void ResetSettings();

    static Collider2D* OverlapPoint(Vector2 point, int layerMask = DefaultRaycastLayers, float minDepth = -kInfinity,
                                    float maxDepth = kInfinity);
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask = DefaultRaycastLayers,
                                                    float minDepth = -kInfinity, float maxDepth = kInfinity);
    static Collider2D* OverlapCircle(Vector2 point, float radius, int layerMask = DefaultRaycastLayers,
                                     float minDepth = -kInfinity, float maxDepth = kInfinity);
    static std::vector<Collider2D*> OverlapCircleAll(Vector2 point, float radius, int layerMask = DefaultRaycastLayers,
                                                     float minDepth = -kInfinity, float maxDepth = kInfinity);
    // A box of size centred on point, turned angle degrees counter-clockwise.
    static Collider2D* OverlapBox(Vector2 point, Vector2 size, float angle, int layerMask = DefaultRaycastLayers,
                                  float minDepth = -kInfinity, float maxDepth = kInfinity);
    static std::vector<Collider2D*> OverlapBoxAll(Vector2 point, Vector2 size, float angle,
                                                  int layerMask = DefaultRaycastLayers, float minDepth = -kInfinity,
                                                  float maxDepth = kInfinity);

    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = kInfinity,
                                int layerMask = DefaultRaycastLayers, float minDepth = -kInfinity,
                                float maxDepth = kInfinity);
    static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance = kInfinity,
                                                int layerMask = DefaultRaycastLayers, float minDepth = -kInfinity,
                                                float maxDepth = kInfinity);

    static RaycastHit2D GetRayIntersection(Vector3 origin, Vector3 direction, float distance = kInfinity,
                                           int layerMask = DefaultRaycastLayers);
    static std::vector<RaycastHit2D> GetRayIntersectionAll(Vector3 origin, Vector3 direction,
                                                           float distance = kInfinity,
                                                           int layerMask = DefaultRaycastLayers);
    template <class RayLike>
    static RaycastHit2D GetRayIntersection(const RayLike& ray, float distance = kInfinity,
                                           int layerMask = DefaultRaycastLayers) {
        return GetRayIntersection(RayOrigin(ray), RayDirection(ray), distance, layerMask);
    }
    template <class RayLike>
    static std::vector<RaycastHit2D> GetRayIntersectionAll(const RayLike& ray, float distance = kInfinity,
                                                           int layerMask = DefaultRaycastLayers) {
        return GetRayIntersectionAll(RayOrigin(ray), RayDirection(ray), distance, layerMask);
    }

    // Runs one physics step of `step` seconds now: bodies move, trigger overlaps are detected. The frame
    // loop does this by itself once per fixed step.
    static void Simulate(float step);

private:
    // A ray type's origin/direction, whether fields or accessors.
    template <class RayLike>
    static Vector3 RayOrigin(const RayLike& ray) {
        if constexpr (requires { ray.origin(); })
            return ray.origin();
        else
            return ray.origin;
    }
    template <class RayLike>
    static Vector3 RayDirection(const RayLike& ray) {
        if constexpr (requires { ray.direction(); })
            return ray.direction();
        else
            return ray.direction;
    }
};

}  // namespace engine
