/*
 * Orders two hits by comparing one key after another; the first key that differs decides.
 */
#include "platform/ui/RaycastResult.h"

#include "platform/engine/Component.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"

namespace engine {

bool RaycastResult::TopMostFirst(const RaycastResult& a, const RaycastResult& b) {
    if (a.module != b.module) {
        // An overlay hit has no camera, so it skips this key and wins on sortOrderPriority, where
        // 0 beats INT_MIN.
        if (a.eventCamera && b.eventCamera && a.cameraDepth != b.cameraDepth) return a.cameraDepth > b.cameraDepth;
        if (a.sortOrderPriority != b.sortOrderPriority) return a.sortOrderPriority > b.sortOrderPriority;
        if (a.renderOrderPriority != b.renderOrderPriority) return a.renderOrderPriority > b.renderOrderPriority;
    }
    if (a.sortingLayer != b.sortingLayer) return a.sortingLayer > b.sortingLayer;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    // Depth only orders things drawn on the same canvas.
    if (a.depth != b.depth && a.drawCanvas && a.drawCanvas == b.drawCanvas) return a.depth > b.depth;
    if (a.distance != b.distance) return a.distance < b.distance;
    // Equal indices give false, as a sort predicate must for equivalent elements.
    return a.index < b.index;
}

}  // namespace engine
