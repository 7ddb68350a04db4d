#pragma once
// FrontMost2DClick: one per content scene. When the primary pointer goes down (mouse button 0 or the first
// finger) it casts a ray through it from the gesture kit's camera, picks the 2D collider drawn in front and
// sends "OnPointerClick_CalledManually" to that collider's object and then to its parent (no receiver needed).
//
// - Front-most: the hit whose renderer comes last in drawing order, by (sorting layer order, order in layer);
//   a hit without a renderer counts as the first layer, order 0; on a tie the later hit of the ray query wins.
// - A hit object without a parent gets its message, and the missing parent is logged as an error.
// Main thread only.
#include <optional>

#include "platform/engine/Ref.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/physics/RaycastHit2D.h"
#include "platform/store/Math.h"

namespace engine {
class Renderer;
}

class FrontMost2DClick : public engine::ScriptBehaviour {
public:
    struct GetFrontmostRaycastHitResult {
        engine::RaycastHit2D raycastHit;
        bool nothingClicked = true;
    };

    GetFrontmostRaycastHitResult frontmostRaycastHit;
    engine::Ref<engine::Renderer> spriteRenderer;

    FrontMost2DClick() { UpdateOnlyOnInput(); }

    GetFrontmostRaycastHitResult GetFrontmostRaycastHit();
    // The same for a given screen point (the pointer's, when it goes down).
    GetFrontmostRaycastHitResult GetFrontmostRaycastHit(engine::Vector2 screenPoint);

protected:
    void Update() override;
};
