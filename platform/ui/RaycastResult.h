#pragma once
// RaycastResult: one thing under a pointer, as a raycaster reports it (UI graphics from GraphicRaycaster,
// 2D colliders from a physics raycaster). The EventSystem merges the lists of every raycaster and sorts
// them top-most first.
//
// How results compare (top-most first), as TopMostFirst sorts them:
//   1. between different raycasters that both have cameras: the higher camera depth (drawn later);
//   2. between different raycasters: higher sortOrderPriority (overlay canvases: their sorting order;
//      everything else INT_MIN), then higher renderOrderPriority (overlay canvases: their position in the
//      draw order), so overlay UI is above camera UI and world objects;
//   3. higher sortingLayer value, then higher sortingOrder;
//   4. on the same drawn canvas: higher depth (drawn later);
//   5. smaller distance; 6. smaller index.
// A GraphicRaycaster already returns its own results in this order.
#include <climits>

#include "platform/engine/Ref.h"
#include "platform/store/Math.h"

namespace engine {

class Camera;
class Canvas;
class Component;
class GameObject;
class Graphic;

struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<Graphic> graphic;     // empty for hits that are not UI graphics
    Ref<Component> module;    // the raycaster that reported it
    Ref<Camera> eventCamera;  // empty for overlay canvases
    Ref<Canvas> drawCanvas;   // the root or overriding canvas it is drawn with (UI hits only)
    Vector2 screenPosition;
    Vector3 worldPosition;
    Vector3 worldNormal;
    float distance = 0.0f;  // from the camera along its view (0 for overlay canvases)
    int depth = 0;          // draw position on its canvas: higher is drawn later, on top
    int sortingLayer = 0;   // sorting-layer value
    int sortingOrder = 0;
    int sortOrderPriority = INT_MIN;
    int renderOrderPriority = INT_MIN;
    float cameraDepth = 0.0f;  // eventCamera's depth (0 without a camera)
    int index = 0;             // position in its raycaster's list

    bool isValid() const { return gameObject != nullptr; }
    // True when a should come before b (is nearer the top) under the rules above.
    static bool TopMostFirst(const RaycastResult& a, const RaycastResult& b);
};

}  // namespace engine
