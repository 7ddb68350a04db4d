/*
 * Registers screen rectangles for the zone's box colliders and turns touches on them into enter
 * and exit calls. Awake collects the colliders, and CreateRecognizer later projects each one
 * through GUIRectWithObject and hands it to AddRecognizer. The recognizers then call Entered and
 * Exited, which share lastTarget so that a leaving touch can find the part that came in.
 */
#include "page/TriggerZoneImplement.h"

#include <algorithm>
#include <array>
#include <memory>

#include "page/Draggable.h"
#include "page/ITriggerComponent.h"
#include "platform/engine/Bounds.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/RefField.h"
#include "platform/engine/Runtime.h"
#include "platform/input/AnyTouchRecognizer.h"
#include "platform/input/GestureKit.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/tasks/TaskRoutine.h"
#include "platform/tasks/Tasks.h"
#include "story/StoryMain.h"

void TriggerZoneImplement::Awake() {
    // The list is rebuilt from the colliders present on waking; one added later gets no rectangle
    // unless it is put into boxs.
    boxs.clear();
    for (engine::BoxCollider2D* box : GetComponents<engine::BoxCollider2D>()) boxs.emplace_back(box);
}

// ---- registration ----

void TriggerZoneImplement::CreateRecognizer() {
    if (engine::Tasks::IsRunning(recognizerHandler)) return;
    // The zone is passed as a parameter, not captured: parameters live in the coroutine's frame,
    // while the lambda and its captures are gone once this statement ends, before the task
    // resumes.
    recognizerHandler = engine::Tasks::Run([](engine::Ref<TriggerZoneImplement> zone) -> engine::TaskRoutine {
        co_await engine::Tasks::WaitFrame();
        co_await engine::Tasks::WaitUntil([] {
            // Looked up again on each poll, so no pointer is kept between frames. A scene without
            // a StoryMain counts as ready.
            StoryMain* main = engine::FindObjectOfType<StoryMain>();
            return !main || !engine::Tasks::IsRunning(main->camHandler);
        });
        // Resolved only after the last wait, since the zone may have gone meanwhile; no suspension
        // follows, so the raw pointer is not held across frames.
        TriggerZoneImplement* self = zone.Get();
        if (!self) co_return;
        for (const auto& box : self->boxs)
            if (engine::BoxCollider2D* collider = box.Get()) {
                const engine::Rect rect = self->GUIRectWithObject(collider->bounds());
                self->AddRecognizer(rect.x, rect.y, rect.width, rect.height);
            }
    }(engine::Ref<TriggerZoneImplement>(this)));
}

void TriggerZoneImplement::RemoveRecognizer() { engine::GestureKit::RemoveAllRecognizers(); }

engine::Vector2 TriggerZoneImplement::WorldToGUIPoint(engine::Vector3 world) const {
    // The gesture kit's camera takes precedence over the main one; with neither, a default point
    // is returned.
    engine::Camera* camera = engine::GestureKit::camera.Get();
    if (!camera) camera = engine::Camera::main();
    if (!camera) return {};
    const engine::Vector3 screen = camera->WorldToScreenPoint(world);
    // Flips y to count from the top: on a screen 1000 high, a screen y of 200 becomes 800.
    return {screen.x, static_cast<float>(engine::Screen::height()) - screen.y};
}

engine::Rect TriggerZoneImplement::GUIRectWithObject(const engine::Bounds& bounds) const {
    const engine::Vector3 c = bounds.center;
    const engine::Vector3 e = bounds.extents;
    // All eight corners are projected, because under a perspective or turned camera any of them
    // can be the outermost on screen.
    const std::array<engine::Vector3, 8> corners = {
        engine::Vector3(c.x - e.x, c.y - e.y, c.z - e.z), engine::Vector3(c.x + e.x, c.y - e.y, c.z - e.z),
        engine::Vector3(c.x - e.x, c.y - e.y, c.z + e.z), engine::Vector3(c.x + e.x, c.y - e.y, c.z + e.z),
        engine::Vector3(c.x - e.x, c.y + e.y, c.z - e.z), engine::Vector3(c.x + e.x, c.y + e.y, c.z - e.z),
        engine::Vector3(c.x - e.x, c.y + e.y, c.z + e.z), engine::Vector3(c.x + e.x, c.y + e.y, c.z + e.z)};
    // The limits start from a real corner; starting from zero would stretch the rectangle to the
    // screen's origin.
    engine::Vector2 first = WorldToGUIPoint(corners[0]);
    float minX = first.x, maxX = first.x, minY = first.y, maxY = first.y;
    for (const engine::Vector3& corner : corners) {
        const engine::Vector2 p = WorldToGUIPoint(corner);
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // Turns y back to a bottom-left origin. With height 1000 and GUI y from 600 to 800, the
    // rectangle starts at y 200 and is 200 high.
    return engine::Rect(minX, static_cast<float>(engine::Screen::height()) - maxY, maxX - minX, maxY - minY);
}

void TriggerZoneImplement::AddRecognizer(float x, float y, float width, float height) {
    // The rectangle is already in screen pixels, so the design resolution is set to the screen's
    // own size before ScaleRect is applied.
    engine::GestureKit::SetDesignResolution(static_cast<float>(engine::Screen::width()),
                                            static_cast<float>(engine::Screen::height()));
    const engine::Rect rect = engine::GestureKit::ScaleRect(engine::Rect(x, y, width, height));
    auto recognizer = std::make_shared<engine::AnyTouchRecognizer>(rect);
    // The gesture kit receives the recognizer, which may outlast the zone, so the handlers check a
    // Ref before calling in.
    const engine::Ref<TriggerZoneImplement> self(this);
    recognizer->entered.Add([self](const engine::Touch&) {
        if (TriggerZoneImplement* zone = self.Get()) zone->Entered();
    });
    recognizer->exited.Add([self](const engine::Touch&) {
        if (TriggerZoneImplement* zone = self.Get()) zone->Exited();
    });
    engine::GestureKit::AddRecognizer(std::move(recognizer));
}

// ---- touches ----

void TriggerZoneImplement::Entered() {
    if (Target.empty()) {
        CallAnyITrigger(PointerState::Enter);
        return;
    }
    // Iterates over a copy, because the effects and parts called in the loop could change Target
    // and invalidate the iteration.
    const auto targets = Target;
    for (const auto& target : targets) {
        engine::GameObject* object = target.Get();
        // The null check comes first: with no part held, an empty entry would otherwise compare
        // equal to an empty currentDraggable.
        if (!object || object != Draggable::currentDraggable.Get()) continue;
        // Recorded before the calls, so the code they run already sees it and Exited can match the
        // part even when it is no longer the held one.
        lastTarget = target;
        CallAnyITrigger(PointerState::Enter);
        if (auto* part = object->GetComponent<ITriggerComponent>()) part->TriggerEnter(transform(), this);
    }
}

void TriggerZoneImplement::Exited() {
    if (Target.empty()) {
        CallAnyITrigger(PointerState::Exit);
        return;
    }
    const auto targets = Target;
    for (const auto& target : targets) {
        engine::GameObject* object = target.Get();
        if (!object) continue;
        // The choice is made per target: if A is lastTarget and B is lastDraggable and both are
        // listed, one exit notifies both.
        if (lastTarget && lastTarget.Get() == object) {
            CallAnyITrigger(PointerState::Exit);
            if (auto* part = object->GetComponent<ITriggerComponent>()) part->TriggerExit();
            // Cleared after delivery, so the next exit cannot match this part through lastTarget
            // again.
            lastTarget = {};
        } else if (object == Draggable::lastDraggable.Get()) {
            CallAnyITrigger(PointerState::Exit);
            if (auto* part = object->GetComponent<ITriggerComponent>()) part->TriggerExit();
        }
    }
}

// ---- scene data ----

void TriggerZoneImplement::Fields(engine::FieldVisitor& visitor) {
    TriggerZoneBase::Fields(visitor);
    visitor.Field("Target", Target);
}

void TriggerZoneImplement::RegisterMethods() {
    using engine::MethodRegistry;
    static const bool registered =
        MethodRegistry::Register<TriggerZoneImplement>("CreateRecognizer", &TriggerZoneImplement::CreateRecognizer) &&
        MethodRegistry::Register<TriggerZoneImplement>("RemoveRecognizer", &TriggerZoneImplement::RemoveRecognizer);
    (void)registered;
}
