/*
 * Runs a part from press through drag to release or target hit, with the subclass hooks called in
 * the middle of each step. OnPointerDown records the depth, offset, home position and sorting
 * order that OnDrag and RestoreState read later. A release restores the part at once through
 * OnPointerUp, while a snap leaves that to a delayed Invoke; isSnapping tells which of the two is
 * in charge. The static currentDraggable and lastDraggable are shared by all parts.
 */
#include "page/Draggable.h"

#include <fmt/format.h>

#include "catalog/StoryManager.h"
#include "page/SubsceneGate.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TriangleMeshRenderer.h"
#include "platform/ui/PointerEventData.h"
#include "story/StoryMain.h"
#include "story/StoryStepMaster.h"

namespace {
constexpr int kFrontOrder = 200;
}  // namespace

// ---- life cycle ----

void Draggable::Awake() {
    draggableData_ = DraggableData(transform(), std::nullopt);
    render_ = engine::Ref<engine::Renderer>(GetRenderer());
    if (ShowOnTouch) ShowObject(false);
    // An empty camera reference is fine here, since cam() falls back to the main camera each time
    // it is asked.
    if (auto* master = GetComponentInParent<StoryStepMaster>(true)) cam_ = engine::Ref<engine::Camera>(master->Cam());
    box_ = engine::Ref<engine::Collider2D>(GetComponent<engine::Collider2D>());
    originalPosition = ResetOriginalPositionToZero ? engine::Vector3::Zero() : transform()->localPosition();
    // Only x is read and RestoreState writes it back to both x and y, so BiggerOnTouch expects a
    // uniformly scaled part. With a scale of 0.8 and the default SpriteActiveSize of 1.75 the held
    // size is 1.4.
    originalSize = transform()->localScale().x;
    bigSize = originalSize * SpriteActiveSize;
}

void Draggable::Start() { subscene_gate::Follow(this); }

void Draggable::OnDisable() {
    if (auto* main = engine::FindObjectOfType<StoryMain>(true); main && main->isApplicationQuitting) return;
    // Done even with KeepPosition, unlike the same step in RestoreState.
    transform()->SetLocalPosition(originalPosition);
    if (Names(currentDraggable)) {
        lastDraggable = currentDraggable;
        currentDraggable = {};
    }
    isTapAllowed = true;
    // The delayed RestoreState is still pending and will clear isSnapping and switch the collider
    // on.
    if (isSnapping) return;
    StoryManager* manager = StoryManager::Instance();
    if (!manager || !manager->IsAnySceneUnloading) RestoreState();
}

// ---- data ----

DraggableData& Draggable::Data() {
    // Built on demand, so callers may use the record before Awake has run.
    if (!draggableData_) draggableData_ = DraggableData(transform(), std::nullopt);
    return *draggableData_;
}

engine::Camera* Draggable::cam() const {
    if (engine::Camera* camera = cam_.Get()) return camera;
    return engine::Camera::main();
}

bool Draggable::Names(const engine::Ref<engine::GameObject>& object) const { return object.Get() == gameObject(); }

// ---- pointer ----

engine::Vector3 Draggable::PointerWorld(engine::Vector2 pointer) const {
    engine::Camera* camera = cam();
    // Without a camera the answer is the part's own position, which makes the offset computed at
    // press zero.
    if (!camera) return transform()->position();
    return camera->ScreenToWorldPoint(engine::Vector3(pointer.x, pointer.y, screenPoint.z));
}

void Draggable::OnPointerDown(engine::PointerEventData& eventData) {
    if (!isTapAllowed) return;
    isTapAllowed = false;
    currentDraggable = engine::Ref<engine::GameObject>(gameObject());
    lastDraggable = currentDraggable;
    engine::Camera* camera = cam();
    if (!camera)
        engine::Debug::LogWarning(fmt::format("Draggable {}: no camera to follow the pointer with; the part stays put",
                                              gameObject()->Path()));
    // Must come before the first PointerWorld call, which takes its depth from screenPoint.z.
    screenPoint = camera ? camera->WorldToScreenPoint(transform()->position()) : engine::Vector3::Zero();
    // Distance from finger to part at the press. A part at x 3 pressed at world x 2.5 has offset
    // 0.5, so a finger at x 4 later puts it at x 4.5 when SnapToPointer() is false.
    offset = transform()->position() - PointerWorld(eventData.position);
    // Home and order are read before the jump and the order change below; read later, RestoreState
    // would bring back the held position and order 200.
    originalPosition = ResetOriginalPositionToZero ? engine::Vector3::Zero() : transform()->localPosition();
    if (engine::Renderer* renderer = render()) originalOrderLayer = renderer->sortingOrder();
    if (ShowOnTouch) ShowObject(true);
    if (BringToFront) SetSortingOrder(kFrontOrder);
    if (SnapToPointer() && camera)
        transform()->SetPosition(PointerWorld(eventData.position) + engine::Vector3(0, customYOffset, 0));
    if (BiggerOnTouch) transform()->SetLocalScale(engine::Vector3(bigSize, bigSize, 1));
    // Runs last so that a subclass can override what the press has just set, such as the scale.
    MouseDown();
}

void Draggable::OnBeginDrag(engine::PointerEventData& /*eventData*/) {
    isDragging = true;
    MouseBeginDrag();
}

void Draggable::OnDrag(engine::PointerEventData& eventData) {
    if (isSnapping || !isDragging) return;
    // Without a camera the part stays where it is, but the subclass still hears the drag step.
    if (cam()) {
        const engine::Vector3 follow = SnapToPointer() ? engine::Vector3::Zero() : offset;
        transform()->SetPosition(PointerWorld(eventData.position) + follow + engine::Vector3(0, customYOffset, 0));
    }
    MouseDrag();
}

void Draggable::OnEndDrag(engine::PointerEventData& /*eventData*/) { MouseEndDrag(); }

void Draggable::OnPointerUp(engine::PointerEventData& /*eventData*/) { OnPointerUp(); }

void Draggable::OnPointerUp() {
    lastDraggable = currentDraggable;
    currentDraggable = {};
    // An empty verdict also compares unequal to true, so after this line state is either true or
    // empty. It runs before MouseUp, so a verdict that a subclass stores there is kept.
    if (state != true) state.reset();
    MouseUp();
    if (!isSnapping) RestoreState();
    // Cleared only after RestoreState, because ObjectInactive listeners that run inside it may
    // test isDragging.
    isDragging = false;
    isTapAllowed = true;
}

// ---- targets ----

void Draggable::OnEnterTarget(engine::Vector3 pos, TriggerZoneBase* triggerZone) {
    if (SnapToTargetPermanently) {
        // The verdict is stored before the release, which keeps it when it is true. isSnapping is
        // not set on this path, so OnPointerUp restores at once.
        state = OnEntering(triggerZone);
        OnPointerUp();
    } else if (SnapToTarget) {
        // A second target hit during a snap ends here, before the SnapToOriginOnEnter and
        // DisabledOnEnter steps as well.
        if (isSnapping) return;
        isSnapping = true;
        if (engine::Collider2D* collider = box()) collider->SetEnabled(false);
        if (BringToFront) SetSortingOrder(kFrontOrder);
        transform()->SetPosition(engine::Vector3(pos.x, pos.y, transform()->position().z));
        // Looked up by name, so both strings must match the names given in RegisterMethods.
        Invoke("RestoreState", ResetDelay);
        Invoke("OnExiting", ResetDelay);
        state = OnEntering(triggerZone);
    } else {
        state = OnEntering(triggerZone);
    }
    // After a SnapToTarget snap this release leaves the part on the target, since isSnapping holds
    // RestoreState back until the delay is over.
    if (SnapToOriginOnEnter) OnPointerUp();
    if (DisabledOnEnter) gameObject()->SetActive(false);
}

void Draggable::OnExitTarget() {
    // During a snap the delayed OnExiting already covers the exit, so the hook is not run a second
    // time.
    if (!isSnapping) OnExiting();
}

void Draggable::RestoreState() {
    if (!KeepPosition && ReturnsHomeOnRestore()) transform()->SetLocalPosition(originalPosition);
    // The order goes back unless KeepPosition is set, or the verdict is true and
    // MaintainSortingOrder is set. An empty or false verdict does not hold the front order.
    if (BringToFront && !KeepPosition && !(state == true && MaintainSortingOrder)) SetSortingOrder(originalOrderLayer);
    if (ShowOnTouch) ShowObject(false);
    if (BiggerOnTouch) {
        const engine::Vector3 resting(originalSize, originalSize, 1);
        if (gameObject()->activeInHierarchy()) {
            engine::Transform* parent = transform()->parent();
            // With no parent, local scale equals world scale. Putting the parent back with the
            // world placement kept then recomputes the local value: a resting size of 1 under a
            // parent scaled by 2 ends as local scale 0.5.
            transform()->SetParent(nullptr, true);
            transform()->SetLocalScale(resting);
            transform()->SetParent(parent, true);
        } else {
            transform()->SetLocalScale(resting);
        }
    }
    isSnapping = false;
    if (SnapToTarget)
        if (engine::Collider2D* collider = box()) collider->SetEnabled(true);
    if (Names(lastDraggable)) lastDraggable = {};
}

// ---- renderer and placement ----

engine::Renderer* Draggable::GetRenderer() const {
    // A mesh renderer wins over a sprite renderer; with neither the result is null, which callers
    // check.
    if (auto* mesh = GetComponent<engine::TriangleMeshRenderer>()) return mesh;
    return GetComponent<engine::SpriteRenderer>();
}

void Draggable::ShowObject(bool isTrue) {
    if (engine::Renderer* renderer = GetRenderer()) renderer->SetEnabled(isTrue);
}

void Draggable::SetSortingOrder(int order) {
    // Uses the renderer cached by Awake, so a call before Awake changes nothing; ShowObject looks
    // its renderer up afresh.
    if (engine::Renderer* renderer = render()) renderer->SetSortingOrder(order);
}

engine::Vector3 Draggable::GetBottomCenterPosition() const {
    engine::Renderer* renderer = render();
    if (!renderer) return transform()->position();
    const engine::Bounds bounds = renderer->bounds();
    // A centre at y 2 with a half height of 0.5 gives y 1.5.
    return engine::Vector3(bounds.center.x, bounds.center.y - bounds.extents.y, bounds.center.z);
}

void Draggable::SetParentAndResetPosRot(engine::Transform* newParent) {
    // Keeping the world placement here preserves the apparent size under the new parent; position
    // and rotation are then zeroed.
    transform()->SetParent(newParent, true);
    transform()->SetLocalPosition(engine::Vector3::Zero());
    transform()->SetLocalRotation(engine::Quaternion());
}

// ---- scene data ----

void Draggable::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("BringToFront", BringToFront);
    visitor.Field("ShowOnTouch", ShowOnTouch);
    visitor.Field("BiggerOnTouch", BiggerOnTouch);
    visitor.Field("SpriteActiveSize", SpriteActiveSize);
    visitor.Field("MaintainSortingOrder", MaintainSortingOrder);
    visitor.Field("SnapToTarget", SnapToTarget);
    visitor.Field("SnapToTargetPermanently", SnapToTargetPermanently);
    visitor.Field("KeepPosition", KeepPosition);
    visitor.Field("ResetDelay", ResetDelay);
    visitor.Field("SnapToOriginOnEnter", SnapToOriginOnEnter);
    visitor.Field("DisabledOnEnter", DisabledOnEnter);
    visitor.Field("ResetOriginalPositionToZero", ResetOriginalPositionToZero);
    visitor.Field("customYOffset", customYOffset);
    visitor.Field("ObjectActive", ObjectActive);
    visitor.Field("ObjectInactive", ObjectInactive);
    visitor.Field("originalPosition", originalPosition);
    visitor.Field("isSnapping", isSnapping);
    visitor.Field("isDragging", isDragging);
    visitor.Field("isTapAllowed", isTapAllowed);
}

void Draggable::RegisterMethods() {
    using engine::MethodRegistry;
    // The static makes registration run once however often this is called. The chain stops at the
    // first Register that returns false.
    static const bool registered =
        MethodRegistry::Register<Draggable>("RestoreState", &Draggable::RestoreState) &&
        MethodRegistry::Register<Draggable>("OnExiting", &Draggable::OnExiting) &&
        MethodRegistry::Register<Draggable>("OnExitTarget", &Draggable::OnExitTarget) &&
        MethodRegistry::Register<Draggable>("SetParentAndResetPosRot", &Draggable::SetParentAndResetPosRot);
    (void)registered;
}
