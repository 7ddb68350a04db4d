/*
 * Casts a ray from the object's camera through a screen point and reports the 2D colliders it
 * meets as RaycastResults. Enabled raycasters sit in one shared list, which OnEnable and OnDisable
 * maintain and ActiveRaycasters exposes. Raycast appends to the caller's vector without clearing
 * it, so several raycasters can fill the same one before it is sorted.
 */
#include "platform/ui/Physics2DRaycaster.h"

#include <algorithm>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"

namespace engine {

namespace {

// A function-local static is built on first use, so the list exists however early a raycaster is
// enabled.
std::vector<Physics2DRaycaster*>& Registry() {
    static std::vector<Physics2DRaycaster*> raycasters;
    return raycasters;
}

}  // namespace

Camera* Physics2DRaycaster::eventCamera() const { return GetComponent<Camera>(); }

void Physics2DRaycaster::Raycast(Vector2 screenPoint, std::vector<RaycastResult>& results) const {
    if (!IsActive()) return;
    Camera* camera = eventCamera();
    if (!camera) {
        if (!warnedNoCamera_) {
            warnedNoCamera_ = true;
            Debug::LogWarning("Physics2DRaycaster: '" + gameObject()->Path() + "' has no Camera; it hits nothing");
        }
        return;
    }
    if (!camera->isActiveAndEnabled() || !camera->pixelRect().Contains(screenPoint)) return;

    // The ray starts on the near plane, so its length is far minus near: planes at 1 and 100 give
    // 99.
    const Vector3 origin = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, camera->nearClipPlane()});
    const Vector3 direction = camera->transform()->forward();
    const float distance = camera->farClipPlane() - camera->nearClipPlane();
    auto hits = Physics2D::GetRayIntersectionAll(origin, direction, distance, eventMask_ & camera->cullingMask());
    // Cutting the tail keeps the nearest hits only because the query lists them in that order;
    // nothing here sorts them.
    if (maxRayIntersections_ > 0 && static_cast<int>(hits.size()) > maxRayIntersections_)
        hits.resize(static_cast<std::size_t>(maxRayIntersections_));

    // Indices count from this raycaster's own first result: with 3 results already present, its
    // first hit still gets index 0.
    const int firstIndex = static_cast<int>(results.size());
    for (const RaycastHit2D& hit : hits) {
        if (!hit.collider) continue;
        RaycastResult r;
        GameObject* go = hit.collider->gameObject();
        r.gameObject = go;
        r.module = Ref<Component>(const_cast<Physics2DRaycaster*>(this));
        r.eventCamera = camera;
        r.screenPosition = screenPoint;
        r.worldPosition = Vector3(hit.point.x, hit.point.y, hit.collider->depth());
        r.worldNormal = Vector3(hit.normal.x, hit.normal.y, 0.0f);
        r.distance = hit.distance;
        r.cameraDepth = camera->depth();
        if (const Renderer* renderer = go->GetComponent<Renderer>()) {
            r.sortingLayer = renderer->sortingLayerValue();
            r.sortingOrder = renderer->sortingOrder();
        }
        r.index = static_cast<int>(results.size()) - firstIndex;
        results.push_back(std::move(r));
    }
}

const std::vector<Physics2DRaycaster*>& Physics2DRaycaster::ActiveRaycasters() { return Registry(); }

void Physics2DRaycaster::Fields(FieldVisitor& visitor) {
    UIBehaviour::Fields(visitor);
    visitor.Field("eventMask", eventMask_);
    visitor.Field("maxRayIntersections", maxRayIntersections_);
    // The visitor writes the field directly, so the setter runs afterwards to turn a loaded -1
    // into 0.
    if (visitor.IsReading()) SetMaxRayIntersections(maxRayIntersections_);
}

void Physics2DRaycaster::OnEnable() {
    auto& registry = Registry();
    if (std::find(registry.begin(), registry.end(), this) == registry.end()) registry.push_back(this);
}

void Physics2DRaycaster::OnDisable() { std::erase(Registry(), this); }

}  // namespace engine
