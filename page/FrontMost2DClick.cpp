/*
 * Delivers a tap to one 2D object, however many lie under the pointer. Update waits for a press,
 * hands its screen point to the ray query, keeps the result in frontmostRaycastHit and sends the
 * click message first to the hit object, then to its parent. The query ranks the hits by their
 * renderers and, with no camera or no collider under the point, returns a result whose
 * nothingClicked is still true.
 */
#include "page/FrontMost2DClick.h"

#include <exception>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NamedCalls.h"
#include "platform/engine/Transform.h"
#include "platform/input/GestureKit.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TriangleMeshRenderer.h"

namespace {
constexpr float kRayLength = 100.0f;

// The mouse is asked before the touches; position is written only when the answer is true.
bool PrimaryPointerWentDown(engine::Vector2& position) {
    if (engine::Input::GetMouseButtonDown(0)) {
        position = engine::Input::mousePosition();
        return true;
    }
    if (engine::Input::touchCount() > 0) {
        const engine::Touch touch = engine::Input::GetTouch(0);
        if (touch.phase == engine::TouchPhase::Began) {
            position = touch.position;
            return true;
        }
    }
    return false;
}

// A mesh renderer is preferred to a sprite renderer on the same object; the result is null when it
// has neither.
engine::Renderer* RendererOn(engine::GameObject* object) {
    if (auto* mesh = object->GetComponent<engine::TriangleMeshRenderer>()) return mesh;
    return object->GetComponent<engine::SpriteRenderer>();
}
}  // namespace

void FrontMost2DClick::Update() {
    engine::Vector2 pointer;
    if (!PrimaryPointerWentDown(pointer)) return;
    try {
        frontmostRaycastHit = GetFrontmostRaycastHit(pointer);
        if (frontmostRaycastHit.nothingClicked) return;
        engine::Collider2D* collider = frontmostRaycastHit.raycastHit.collider;
        // The first message may destroy the object, so it is held by Ref, and the parent is looked
        // up only afterwards, if the object still exists.
        const engine::Ref<engine::GameObject> hit(collider->gameObject());
        engine::NamedCalls::Send(hit.Get(), engine::EngineMessages::PointerClickCalledManually, {},
                                 engine::SendScope::ObjectOnly, false, engine::Receiver::Optional);
        engine::Transform* parent = hit ? hit->transform()->parent() : nullptr;
        if (!parent) {
            engine::Debug::LogError(fmt::format("FrontMost2DClick: the tapped {} has no parent to tell",
                                                hit ? hit->Path() : std::string("object")));
            return;
        }
        engine::NamedCalls::Send(parent->gameObject(), engine::EngineMessages::PointerClickCalledManually, {},
                                 engine::SendScope::ObjectOnly, false, engine::Receiver::Optional);
    } catch (const std::exception& e) {
        engine::Debug::LogError(fmt::format("FrontMost2DClick: the tap could not be delivered: {}", e.what()));
    }
}

FrontMost2DClick::GetFrontmostRaycastHitResult FrontMost2DClick::GetFrontmostRaycastHit() {
    return GetFrontmostRaycastHit(engine::Input::mousePosition());
}

FrontMost2DClick::GetFrontmostRaycastHitResult FrontMost2DClick::GetFrontmostRaycastHit(engine::Vector2 screenPoint) {
    GetFrontmostRaycastHitResult result;
    engine::Camera* camera = engine::GestureKit::camera.Get();
    if (!camera) camera = engine::Camera::main();
    if (!camera) return result;
    const engine::Vector3 origin = camera->ScreenToWorldPoint(engine::Vector3(screenPoint.x, screenPoint.y, 0.0f));
    const std::vector<engine::RaycastHit2D> hits =
        engine::Physics2D::GetRayIntersectionAll(origin, camera->transform()->forward(), kRayLength);
    if (hits.empty()) return result;
    // (sorting layer draw order, order in layer) of each hit; the first hit is the best until a later one
    // draws at least as far in front.
    std::pair<int, int> best{0, 0};
    std::size_t bestIndex = 0;
    for (std::size_t i = 0; i < hits.size(); ++i) {
        std::pair<int, int> rank{0, 0};
        engine::Renderer* renderer = RendererOn(hits[i].collider->gameObject());
        // Rewritten for each hit, so after the loop this field holds the last hit's renderer,
        // which need not be the winner's.
        spriteRenderer = engine::Ref<engine::Renderer>(renderer);
        if (renderer) rank = {renderer->sortingLayerValue(), renderer->sortingOrder()};
        // Pairs compare the layer first: (2, 0) beats (1, 9). The first hit is taken whatever its
        // rank, since the starting (0, 0) stands for no hit and would otherwise outrank one at (0,
        // -3).
        if (i == 0 || rank >= best) {
            best = rank;
            bestIndex = i;
        }
    }
    result.raycastHit = hits[bestIndex];
    result.nothingClicked = false;
    return result;
}
