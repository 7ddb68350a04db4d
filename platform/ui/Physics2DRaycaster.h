#pragma once
// Physics2DRaycaster: lets the EventSystem hit 2D colliders in the world. Put it on a Camera's object.
//
// What a caller must know:
// - The screen point becomes a ray from the camera's near plane along its forward axis; every collider it
//   meets (Physics2D::GetRayIntersectionAll, layers in eventMask and the camera's culling mask, at most
//   maxRayIntersections of them, 0 for no limit) is a hit. Points outside the camera's viewport hit nothing.
// - A hit takes the sorting layer and order of a Renderer on the collider's object, so overlapping sprites
//   are hit in the order they are drawn; otherwise the nearer collider (along the ray) is on top.
// - UI on overlay canvases is always above these hits (RaycastResult::TopMostFirst).
// - The object's components receive pointer events like UI objects do (IPointerClickHandler on a sprite).
#include <vector>

#include "platform/engine/RefField.h"
#include "platform/physics/Physics2D.h"
#include "platform/store/Math.h"
#include "platform/ui/RaycastResult.h"
#include "platform/ui/UIBehaviour.h"

namespace engine {

class Camera;

class Physics2DRaycaster : public UIBehaviour {
public:
    Physics2DRaycaster() = default;

    int eventMask() const { return eventMask_; }
    void SetEventMask(int mask) { eventMask_ = mask; }
    int maxRayIntersections() const { return maxRayIntersections_; }
    // Negative values become 0 (no limit).
    void SetMaxRayIntersections(int count) { maxRayIntersections_ = count < 0 ? 0 : count; }

    // The camera on this object (nullptr without one).
    Camera* eventCamera() const;
    // Appends the hits at screenPoint, nearest first.
    void Raycast(Vector2 screenPoint, std::vector<RaycastResult>& results) const;

    // Every enabled raycaster on an active object, in the order they were enabled.
    static const std::vector<Physics2DRaycaster*>& ActiveRaycasters();

    void Fields(FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int eventMask_ = Physics2D::AllLayers;
    int maxRayIntersections_ = 0;
    mutable bool warnedNoCamera_ = false;
};

}  // namespace engine
