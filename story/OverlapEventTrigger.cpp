/*
 * Passes a pointer event on to the objects that overlap under the pointer, not just the one it hit
 * first. Down, up, drag and drop events run this object's own Mouse call, then rethrowRaycast
 * casts again at the same position and simulateCallbackFunction calls the matching handler on the
 * other hits. Enter and exit are not passed on: they are checked against a fresh raycast and
 * ObjectsInCollider, so that a pointer still over this object does not raise them again.
 */
#include "story/OverlapEventTrigger.h"

#include <algorithm>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/ExecuteEvents.h"
#include "platform/ui/PointerEventData.h"

namespace PLVR::Events {

using engine::TriggerEventKind;

namespace {

// The first touch when there is one, else the mouse.
bool PrimaryPointerOverUi() {
    engine::EventSystem* system = engine::EventSystem::current();
    // Without an event system the answer is no, and OnPointerUp then ignores the release.
    if (!system) return false;
    if (engine::Input::touchCount() > 0) return system->IsPointerOverGameObject(engine::Input::GetTouch(0).fingerId);
    return system->IsPointerOverGameObject(engine::Input::kMousePointerId);
}

}  // namespace

std::string OverlapEventTrigger::NameOf(const engine::GameObject* object) { return object ? object->name() : ""; }

// True from an enter that was raised until the exit that ends it, or until the component is
// disabled.
bool OverlapEventTrigger::IsListed() const {
    const engine::GameObject* own = gameObject();
    return std::any_of(ObjectsInCollider.begin(), ObjectsInCollider.end(),
                       [own](const engine::Ref<engine::GameObject>& listed) { return listed.Get() == own; });
}

// ---------------------------------------------------------------- the eight kinds

void OverlapEventTrigger::OnPointerDown(engine::PointerEventData& eventData) {
    // The object the event came in on. It is read before MouseDown runs and left out of the
    // forwarding, so it does not get the same event twice.
    engine::GameObject* chosen = eventData.pointerCurrentRaycast.gameObject.Get();
    engine::Debug::Log("Down: " + NameOf(chosen));
    MouseDown(eventData);
    rethrowRaycast(eventData, chosen, TriggerEventKind::PointerDown);
}

void OverlapEventTrigger::OnPointerUp(engine::PointerEventData& eventData) {
    // A release away from the UI is dropped whole: no MouseUp and no forwarding.
    if (!PrimaryPointerOverUi()) return;
    engine::GameObject* chosen = eventData.pointerCurrentRaycast.gameObject.Get();
    engine::Debug::Log("Up: " + NameOf(chosen));
    MouseUp(eventData);
    rethrowRaycast(eventData, chosen, TriggerEventKind::PointerUp);
}

// Raises MouseEnter once per stay. On the first enter the object is not listed, so the call is
// raised and the object added. If something then slides over it, OnPointerExit still finds it
// under the pointer and keeps the entry, and the next enter finds both tests true and stops.
void OverlapEventTrigger::OnPointerEnter(engine::PointerEventData& eventData) {
    const bool inside = IsPointerInsideCollider(eventData);
    const bool listed = IsListed();
    engine::Debug::Log(std::string(inside ? "True" : "False") + "   " + (listed ? "True" : "False"));
    if (inside && listed) return;  // the pointer never left
    engine::Debug::Log("Enter: " + NameOf(eventData.pointerCurrentRaycast.gameObject.Get()));
    MouseEnter(eventData);
    // An enter that the raycast does not confirm gets here even when the object is listed, so the
    // list can hold it twice; OnPointerExit removes every copy.
    ObjectsInCollider.emplace_back(gameObject());
}

void OverlapEventTrigger::OnPointerExit(engine::PointerEventData& eventData) {
    // While the raycast still hits this object the pointer has not left it, even if another object
    // now covers it. The entry must stay, or the next enter would be raised again.
    if (IsPointerInsideCollider(eventData)) return;
    engine::Debug::Log("Exit: " + gameObject()->name());
    MouseExit(eventData);
    const engine::GameObject* own = gameObject();
    // Also clears out references whose object is gone.
    std::erase_if(ObjectsInCollider,
                  [own](const engine::Ref<engine::GameObject>& listed) { return !listed || listed.Get() == own; });
}

void OverlapEventTrigger::OnBeginDrag(engine::PointerEventData& eventData) {
    engine::GameObject* chosen = eventData.pointerCurrentRaycast.gameObject.Get();
    engine::Debug::Log("Begin Drag : " + NameOf(chosen));
    MouseBeginDrag(eventData);
    rethrowRaycast(eventData, chosen, TriggerEventKind::BeginDrag);
}

void OverlapEventTrigger::OnEndDrag(engine::PointerEventData& eventData) {
    engine::GameObject* chosen = eventData.pointerCurrentRaycast.gameObject.Get();
    engine::Debug::Log("End Drag : " + NameOf(chosen));
    MouseEndDrag(eventData);
    rethrowRaycast(eventData, chosen, TriggerEventKind::EndDrag);
}

void OverlapEventTrigger::OnDrag(engine::PointerEventData& eventData) {
    MouseDrag(eventData);
    rethrowRaycast(eventData, eventData.pointerCurrentRaycast.gameObject.Get(), TriggerEventKind::Drag);
}

void OverlapEventTrigger::OnDrop(engine::PointerEventData& eventData) {
    // The dragged object appears only in this log: a forwarded drop starts from new event data, in
    // which pointerDrag is not filled in.
    engine::Debug::Log("Drop: " + gameObject()->name() +
                       "   and current drag is : " + NameOf(eventData.pointerDrag.Get()));
    MouseDrop(eventData);
    rethrowRaycast(eventData, eventData.pointerCurrentRaycast.gameObject.Get(), TriggerEventKind::Drop);
}

// A disabled object may never get its exit. An entry left behind would make the next real enter
// look like a pointer that never left.
void OverlapEventTrigger::OnDisable() { ObjectsInCollider.clear(); }

// ---------------------------------------------------------------- raycasts and forwarding

bool OverlapEventTrigger::IsPointerInsideCollider(const engine::PointerEventData& eventData) const {
    engine::EventSystem* system = engine::EventSystem::current();
    // Without an event system the pointer counts as outside, so each enter and exit is raised.
    if (!system) return false;
    // The cast uses its own event data with just the pointer's ID and position, so the event being
    // handled stays as it is.
    engine::PointerEventData probe;
    probe.pointerId = eventData.pointerId;
    probe.position = eventData.position;
    std::vector<engine::RaycastResult> hits;
    system->RaycastAll(probe, hits);
    const engine::GameObject* own = gameObject();
    // A hit at any depth counts, so a covered object is still inside. The match is on this very
    // object: a hit on a child alone does not count.
    return std::any_of(hits.begin(), hits.end(),
                       [own](const engine::RaycastResult& hit) { return hit.gameObject.Get() == own; });
}

void OverlapEventTrigger::rethrowRaycast(const engine::PointerEventData& eventData, engine::GameObject* excluded,
                                         TriggerEventKind kind) {
    engine::EventSystem* system = engine::EventSystem::current();
    // With no excluded object the event came without a hit, and nothing is forwarded.
    if (!system || !excluded) return;
    engine::PointerEventData probe;
    probe.pointerId = eventData.pointerId;
    probe.pressPosition = eventData.pressPosition;
    probe.position = eventData.position;
    std::vector<engine::RaycastResult> hits;
    system->RaycastAll(probe, hits);
    // Held as a Ref because the handlers called in the loop may destroy objects, this one
    // included.
    const engine::Ref<engine::GameObject> kept(excluded);
    for (const engine::RaycastResult& hit : hits) {
        engine::GameObject* target = hit.gameObject.Get();
        // With hits A, B and C and A excluded, B and then C get the call. A hit destroyed by an
        // earlier handler is skipped, and once the excluded object itself is gone the remaining
        // hits get nothing.
        if (!kept || !target || target == kept.Get()) continue;
        simulateCallbackFunction(target, kind);
    }
}

void OverlapEventTrigger::simulateCallbackFunction(engine::GameObject* target, TriggerEventKind kind) {
    if (!target) return;
    using engine::ExecuteEvents;
    // The receiver gets new event data naming itself as the current hit. Pointer ID, position and
    // press position are not copied, so a handler reached this way cannot rely on them.
    engine::PointerEventData data;
    data.pointerCurrentRaycast.gameObject = engine::Ref<engine::GameObject>(target);
    // Each kind picks the one handler method that Execute calls on the target; a new kind needs
    // its own case here, or it is silently ignored.
    switch (kind) {
        case TriggerEventKind::PointerDown:
            ExecuteEvents::Execute(target, data, &engine::IPointerDownHandler::OnPointerDown);
            break;
        case TriggerEventKind::PointerUp:
            ExecuteEvents::Execute(target, data, &engine::IPointerUpHandler::OnPointerUp);
            break;
        case TriggerEventKind::PointerEnter:
            ExecuteEvents::Execute(target, data, &engine::IPointerEnterHandler::OnPointerEnter);
            break;
        case TriggerEventKind::PointerExit:
            ExecuteEvents::Execute(target, data, &engine::IPointerExitHandler::OnPointerExit);
            break;
        case TriggerEventKind::BeginDrag:
            ExecuteEvents::Execute(target, data, &engine::IBeginDragHandler::OnBeginDrag);
            break;
        case TriggerEventKind::EndDrag:
            ExecuteEvents::Execute(target, data, &engine::IEndDragHandler::OnEndDrag);
            break;
        case TriggerEventKind::Drag: ExecuteEvents::Execute(target, data, &engine::IDragHandler::OnDrag); break;
        case TriggerEventKind::Drop: ExecuteEvents::Execute(target, data, &engine::IDropHandler::OnDrop); break;
        case TriggerEventKind::PointerClick:
            ExecuteEvents::Execute(target, data, &engine::IPointerClickHandler::OnPointerClick);
            break;
        default: break;  // selection kinds are never forwarded
    }
}

// ObjectsInCollider is not listed as a field: it is running state, built up again from enter
// events.
void OverlapEventTrigger::Fields(engine::FieldVisitor& visitor) { PointerEventTrigger::Fields(visitor); }

}  // namespace PLVR::Events
