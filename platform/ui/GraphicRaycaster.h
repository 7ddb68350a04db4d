#pragma once
// GraphicRaycaster: finds the UI graphics under a screen point on its Canvas (put it on the canvas object).
//
// What a caller must know:
// - Raycast(point) returns the hits top-most first: by depth (draw order) on this canvas, highest first.
//   It considers graphics whose nearest canvas is this raycaster's canvas. NOTE: as in the engine this
//   mimics, a nested canvas's graphics belong to the nested canvas: give it its own GraphicRaycaster.
// - A graphic is hit when it is active and enabled, raycastTarget is on, it was drawable (under an
//   enabled canvas), no CanvasGroup above blocks raycasts (ignoreParentGroups honoured), it faces the
//   camera (unless ignoreReversedGraphics is off) and Graphic::Raycast accepts the point (its rect, its
//   padding, masks and other ICanvasRaycastFilters up the tree).
// - Hits are tested against the rects as they are now; layout groups are rebuilt before each drawn frame
//   (or by Canvas::ForceUpdateCanvases), not by a raycast.
// - Points outside the canvas camera's viewport hit nothing. World-space canvases without any camera hit
//   nothing.
// - blockingObjects is kept for scene data; blocking by 2D/3D colliders is not done here.
#include <vector>

#include "platform/engine/RefField.h"
#include "platform/store/Math.h"
#include "platform/ui/RaycastResult.h"
#include "platform/ui/UIBehaviour.h"

namespace engine {

class Camera;
class Canvas;

enum class BlockingObjects { None, TwoD, ThreeD, All };
template <>
struct EnumNames<BlockingObjects> {
    static constexpr std::string_view names[] = {"None", "TwoD", "ThreeD", "All"};
};

class GraphicRaycaster : public UIBehaviour {
public:
    GraphicRaycaster() = default;

    bool ignoreReversedGraphics() const { return ignoreReversedGraphics_; }
    void SetIgnoreReversedGraphics(bool value) { ignoreReversedGraphics_ = value; }
    BlockingObjects blockingObjects() const { return blockingObjects_; }
    void SetBlockingObjects(BlockingObjects value) { blockingObjects_ = value; }
    int blockingMask() const { return blockingMask_; }
    void SetBlockingMask(int mask) { blockingMask_ = mask; }

    std::vector<RaycastResult> Raycast(Vector2 screenPoint) const;
    // Appends this raycaster's hits (top-most first) to results.
    void Raycast(Vector2 screenPoint, std::vector<RaycastResult>& results) const;

    Canvas* canvas() const;
    // nullptr for overlay canvases.
    Camera* eventCamera() const;
    int sortOrderPriority() const;
    int renderOrderPriority() const;

    // Every enabled raycaster on an active object, in the order they were enabled.
    static const std::vector<GraphicRaycaster*>& ActiveRaycasters();

    void Fields(FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool ignoreReversedGraphics_ = true;
    BlockingObjects blockingObjects_ = BlockingObjects::None;
    int blockingMask_ = -1;
};

}  // namespace engine
