#pragma once
// ICanvasRaycastFilter: a component that can turn down a UI raycast at a point — for the graphic on its own
// object and for every graphic below it (masks clip raycasts this way; Image refuses clear pixels).
// Implementations return true when they are disabled.
#include "platform/store/Math.h"

namespace engine {

class Camera;

class ICanvasRaycastFilter {
public:
    virtual ~ICanvasRaycastFilter() = default;
    virtual bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const = 0;
};

}  // namespace engine
