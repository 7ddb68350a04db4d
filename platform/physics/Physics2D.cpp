/*
 * Answers 2D queries by testing every registered collider, with no spatial index in this code.
 * ForEachCandidate filters by layer, trigger setting and depth; each query then applies its own
 * shape test and collects Found entries, which SortFound puts in a repeatable order before they
 * become colliders or hits. The single-result forms run the full query and take its first entry.
 * The settings are shared by all callers and are read while a query runs, so a change affects the
 * next query.
 */
#include "platform/physics/Physics2D.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/Shape2D.h"

namespace engine {

namespace {

// These initialisers are the only source of the defaults, since ResetSettings assigns a freshly
// built Settings.
struct Settings {
    bool queriesHitTriggers = true;
    bool queriesStartInColliders = true;
    Vector2 gravity{0.0f, -9.81f};
};

Settings& S() {
    static Settings settings;
    return settings;
}

// Where a collider stands in the hierarchy, compared lexicographically: scene load order (the persistent
// scene last), sibling indexes from the root down, then -1 and the collider's place among its object's
// components, so an object's colliders come before its children's. Built leaf first, then reversed.
std::vector<int> HierarchyKey(const Collider2D* collider) {
    std::vector<int> path;
    GameObject* go = collider->gameObject();
    const auto components = go->Components();
    // Example: the third component of an object that is the second child of the first root in the
    // first loaded scene pushes 2, -1, 1, 0, 0, which reverses to 0, 0, 1, -1, 2. A collider on
    // that object's first child has 0, 0, 1, 0, ... and sorts later, because -1 is below any
    // sibling index.
    path.push_back(static_cast<int>(std::find(components.begin(), components.end(), collider) - components.begin()));
    path.push_back(-1);  // the object's own components come before its children's
    for (const Transform* t = go->transform(); t; t = t->parent()) path.push_back(t->GetSiblingIndex());
    const Runtime& runtime = Runtime::Get();
    const auto& loaded = runtime.loadedScenes;
    const int handle = go->scene().handle();
    auto it = std::find(loaded.begin(), loaded.end(), handle);
    // A scene that is not in the loaded list gets the index one past the end, which puts it after
    // the loaded ones.
    path.push_back(it != loaded.end() ? static_cast<int>(it - loaded.begin()) : static_cast<int>(loaded.size()));
    std::reverse(path.begin(), path.end());
    return path;
}

struct Found {
    Collider2D* collider;
    float order;  // depth, or distance along a ray
    // Left empty by the queries and filled by SortFound, so only colliders that passed the shape
    // test pay for the walk up the tree.
    std::vector<int> hierarchy;
    Shape2D::RayHit hit;
};

void SortFound(std::vector<Found>& found) {
    // Keys are built once per entry before sorting; building them in the comparator would repeat
    // the walk for each comparison.
    for (auto& f : found) f.hierarchy = HierarchyKey(f.collider);
    std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        if (a.order != b.order) return a.order < b.order;
        return a.hierarchy < b.hierarchy;
    });
}

bool OnLayers(const Collider2D* collider, int layerMask) {
    const int layer = collider->gameObject()->layer();
    // The cast makes the right shift bring in zeros even for a negative mask such as ~0. The shift
    // is defined only for layers 0 to 31.
    return (static_cast<unsigned>(layerMask) >> layer) & 1u;
}

// The colliders a query may see, with their depth.
template <class Visit>
void ForEachCandidate(int layerMask, float minDepth, float maxDepth, Visit visit) {
    for (Collider2D* c : PhysicsWorld2D::Get().Colliders()) {
        if (!OnLayers(c, layerMask)) continue;
        if (c->isTrigger() && !S().queriesHitTriggers) continue;
        const float depth = c->depth();
        // Both ends are inclusive, so equal minDepth and maxDepth select exactly one plane.
        if (depth < minDepth || depth > maxDepth) continue;
        visit(c, depth);
    }
}

std::vector<Collider2D*> Overlapping(const Shape2D& query, int layerMask, float minDepth, float maxDepth) {
    std::vector<Found> found;
    ForEachCandidate(layerMask, minDepth, maxDepth, [&](Collider2D* c, float depth) {
        if (c->WorldShape().Overlaps(query)) found.push_back({c, depth, {}, {}});
    });
    SortFound(found);
    std::vector<Collider2D*> out;
    out.reserve(found.size());
    for (auto& f : found) out.push_back(f.collider);
    return out;
}

RaycastHit2D MakeHit(Collider2D* collider, const Shape2D::RayHit& hit, float queryDistance) {
    RaycastHit2D result;
    result.collider = collider;
    result.rigidbody = collider->attachedRigidbody();
    result.transform = collider->transform();
    result.point = hit.point;
    result.normal = hit.normal;
    result.distance = hit.distance;
    // A hit at 2.5 on a query of length 10 gives 0.25. An infinite, zero or negative length has no
    // meaningful ratio and gives 0, which also avoids dividing by zero.
    result.fraction = std::isfinite(queryDistance) && queryDistance > 0 ? hit.distance / queryDistance : 0.0f;
    return result;
}

}  // namespace

bool Physics2D::queriesHitTriggers() { return S().queriesHitTriggers; }
void Physics2D::SetQueriesHitTriggers(bool hit) { S().queriesHitTriggers = hit; }
bool Physics2D::queriesStartInColliders() { return S().queriesStartInColliders; }
void Physics2D::SetQueriesStartInColliders(bool start) { S().queriesStartInColliders = start; }
Vector2 Physics2D::gravity() { return S().gravity; }
void Physics2D::SetGravity(Vector2 gravity) {
    S().gravity = gravity;
    // Unlike the query settings, gravity acts on moving bodies, so a change also asks the runtime
    // for a frame.
    Runtime::Get().RequestFrame();
}
void Physics2D::ResetSettings() { S() = Settings(); }

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, int layerMask, float minDepth, float maxDepth) {
    std::vector<Found> found;
    ForEachCandidate(layerMask, minDepth, maxDepth, [&](Collider2D* c, float depth) {
        if (c->WorldShape().ContainsPoint(point)) found.push_back({c, depth, {}, {}});
    });
    SortFound(found);
    std::vector<Collider2D*> out;
    for (auto& f : found) out.push_back(f.collider);
    return out;
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask, float minDepth, float maxDepth) {
    auto all = OverlapPointAll(point, layerMask, minDepth, maxDepth);
    // Costs as much as the full query, sort included, because the first entry is known only after
    // ordering.
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 point, float radius, int layerMask, float minDepth,
                                                     float maxDepth) {
    return Overlapping(Shape2D::Circle(point, radius), layerMask, minDepth, maxDepth);
}

Collider2D* Physics2D::OverlapCircle(Vector2 point, float radius, int layerMask, float minDepth, float maxDepth) {
    auto all = OverlapCircleAll(point, radius, layerMask, minDepth, maxDepth);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vector2 point, Vector2 size, float angle, int layerMask,
                                                  float minDepth, float maxDepth) {
    // A negative side is raised to 0 without a warning, so the box collapses along that axis.
    return Overlapping(Shape2D::Box(point, Vector2::Max(size, Vector2::Zero()), angle), layerMask, minDepth, maxDepth);
}

Collider2D* Physics2D::OverlapBox(Vector2 point, Vector2 size, float angle, int layerMask, float minDepth,
                                  float maxDepth) {
    auto all = OverlapBoxAll(point, size, angle, layerMask, minDepth, maxDepth);
    return all.empty() ? nullptr : all.front();
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance, int layerMask,
                                                float minDepth, float maxDepth) {
    // With a unit direction, reach and hit distances are in world units: direction (0, 5) and
    // distance 3 reach 3 units, not 15.
    const Vector2 unit = direction.Normalized();
    // A negative distance is treated as 0, leaving only the origin to test.
    const float reach = std::max(0.0f, distance);
    std::vector<Found> found;
    ForEachCandidate(layerMask, minDepth, maxDepth, [&](Collider2D* c, float) {
        const Shape2D shape = c->WorldShape();
        // With the setting off, a collider around the origin is dropped entirely, so the ray does
        // not report its far edge either.
        if (!S().queriesStartInColliders && shape.ContainsPoint(origin)) return;
        // Distance takes the place of depth as the sort key; depth has already served as a filter.
        if (auto hit = shape.Raycast(origin, unit, reach)) found.push_back({c, hit->distance, {}, *hit});
    });
    SortFound(found);
    std::vector<RaycastHit2D> out;
    out.reserve(found.size());
    for (auto& f : found) out.push_back(MakeHit(f.collider, f.hit, distance));
    return out;
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask, float minDepth,
                                float maxDepth) {
    auto all = RaycastAll(origin, direction, distance, layerMask, minDepth, maxDepth);
    return all.empty() ? RaycastHit2D() : all.front();
}

std::vector<RaycastHit2D> Physics2D::GetRayIntersectionAll(Vector3 origin, Vector3 direction, float distance,
                                                           int layerMask) {
    const Vector3 unit = direction.Normalized();
    std::vector<Found> found;
    // This also protects the division by unit.z below.
    if (unit.z == 0) return {};  // a ray in a collider plane meets no plane face-on
    ForEachCandidate(layerMask, -kInfinity, kInfinity, [&](Collider2D* c, float depth) {
        // Number of units along the ray to the collider's plane. From z = -10 to depth 0, a
        // straight ray with unit.z = 1 travels 10, while a slanted one with unit.z = 0.5 travels
        // 20.
        const float along = (depth - origin.z) / unit.z;
        // Drops planes behind the origin and planes beyond the ray's length.
        if (along < 0 || along > distance) return;
        const Vector3 at = origin + unit * along;
        const Vector2 point(at.x, at.y);
        // The crossing distance is both the sort key and the reported distance. The normal is zero
        // because the ray pierces the shape's face instead of meeting an edge.
        if (c->WorldShape().ContainsPoint(point)) found.push_back({c, along, {}, {along, point, Vector2::Zero()}});
    });
    SortFound(found);
    std::vector<RaycastHit2D> out;
    out.reserve(found.size());
    for (auto& f : found) out.push_back(MakeHit(f.collider, f.hit, distance));
    return out;
}

RaycastHit2D Physics2D::GetRayIntersection(Vector3 origin, Vector3 direction, float distance, int layerMask) {
    auto all = GetRayIntersectionAll(origin, direction, distance, layerMask);
    return all.empty() ? RaycastHit2D() : all.front();
}

void Physics2D::Simulate(float step) {
    // Written as a negation so that NaN is turned away along with zero and negative steps.
    if (!(step > 0)) return;
    PhysicsWorld2D::Get().Simulate(step);
}

}  // namespace engine
