/*
 * Turns a frame's keys and pointer events into calls on UI event handlers. Process serves the
 * selected object first, then passes each pointer event in order to HandleMouse or HandleTouch.
 * Both keep a record per pointer in pointers_ that lasts from press to release, raycast into it,
 * and run the shared hover, press, drag and release steps on it. Any handler may destroy the
 * module, so its methods hold a Ref to themselves and test it before using members again.
 */
#include "platform/ui/StandaloneInputModule.h"

#include <algorithm>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"
#include "platform/input/PointerEvent.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/ExecuteEvents.h"
#include "platform/ui/PointerEventData.h"

namespace engine {

// One pointer's lasting state. held is true between a Down and its Up, which is how a mouse move
// knows whether to drag.
struct StandaloneInputModule::Tracked {
    PointerEventData data;
    bool held = false;
};

namespace {

// Everything below works on a pointer record held by shared_ptr and on EventSystem::current(), never on the
// module, so a handler that destroys the module cannot pull the record out from under the dispatch.

void RaycastInto(PointerEventData& data) {
    // The old hit is cleared first, so a raycast that finds nothing leaves an empty result rather
    // than the last object.
    data.pointerCurrentRaycast = RaycastResult();
    EventSystem* system = EventSystem::current();
    if (!system) return;
    std::vector<RaycastResult> results;
    system->RaycastAll(data, results);
    for (const RaycastResult& r : results)
        if (r.isValid()) {
            data.pointerCurrentRaycast = r;
            return;
        }
}

GameObject* CommonRoot(GameObject* a, GameObject* b) {
    if (!a || !b) return nullptr;
    // Climbing from a makes the first match the nearest shared ancestor. Objects in separate
    // hierarchies give null, which makes ChainUp run to the root.
    for (Transform* t = a->transform(); t; t = t->parent())
        if (b->transform()->IsChildOf(t)) return t->gameObject();
    return nullptr;
}

// from and its ancestors up to, not including, stop.
std::vector<Ref<GameObject>> ChainUp(GameObject* from, GameObject* stop) {
    // The chain is recorded as Refs before any handler runs, so objects destroyed or moved by a
    // handler do not break the walk.
    std::vector<Ref<GameObject>> chain;
    for (Transform* t = from ? from->transform() : nullptr; t && t->gameObject() != stop; t = t->parent())
        chain.emplace_back(t->gameObject());
    return chain;
}

// Moves the hover from the old object to the new one, telling only the objects whose state
// changes. Going from Panel/A/Icon to Panel/B, Icon and A get an exit and B gets an enter, while
// Panel, the common ancestor, hears nothing.
void HandleExitAndEnter(PointerEventData& data, GameObject* newEnterTarget) {
    Ref<GameObject> target(newEnterTarget);
    if (!target || !data.pointerEnter) {
        // The list is taken out of the record before the calls, so a handler that changes
        // data.hovered cannot disturb this loop. This path also serves a pointerEnter that was
        // destroyed: the ancestors still hovered are exited, then the whole new chain is entered
        // below.
        const auto hovered = std::move(data.hovered);
        data.hovered.clear();
        for (const Ref<GameObject>& h : hovered)
            ExecuteEvents::Execute(h.Get(), data, &IPointerExitHandler::OnPointerExit);
        if (!target) {
            data.pointerEnter.Reset();
            return;
        }
    }
    if (data.pointerEnter == target) return;

    Ref<GameObject> common(CommonRoot(data.pointerEnter.Get(), target.Get()));
    const auto exits = ChainUp(data.pointerEnter.Get(), common.Get());
    const auto enters = ChainUp(target.Get(), common.Get());
    for (const Ref<GameObject>& go : exits) {
        ExecuteEvents::Execute(go.Get(), data, &IPointerExitHandler::OnPointerExit);
        // Entries for destroyed objects are dropped along with the one just exited.
        std::erase_if(data.hovered, [&](const Ref<GameObject>& h) { return !h || h == go; });
    }
    data.pointerEnter = target;
    if (!target) return;  // an exit handler destroyed it
    // Enter from the outermost new object inwards, as the pointer crosses their edges.
    for (auto it = enters.rbegin(); it != enters.rend(); ++it) {
        if (!*it) continue;
        ExecuteEvents::Execute(it->Get(), data, &IPointerEnterHandler::OnPointerEnter);
        data.hovered.push_back(*it);
    }
}

void DeselectIfSelectionChanged(GameObject* currentOver, BaseEventData& data) {
    EventSystem* system = EventSystem::current();
    if (!system) return;
    GameObject* selectHandler = ExecuteEvents::GetEventHandler<ISelectHandler>(currentOver);
    // Pressing within the selected object keeps the selection. Pressing elsewhere, or on nothing,
    // clears it before the press handlers run, so they can select something new.
    if (selectHandler != system->currentSelectedGameObject()) system->SetSelectedGameObject(nullptr, data);
}

// Starts a press: resets the click and drag state, sends the down event, then records which
// objects the later drag and release will address.
void ProcessPress(PointerEventData& data) {
    data.eligibleForClick = true;
    data.delta = {};
    data.dragging = false;
    // Must be set before OnInitializePotentialDrag below, where a handler may turn it off.
    data.useDragThreshold = true;
    data.pressPosition = data.position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;

    // Held as a Ref because the deselect and press handlers may destroy the object while it is
    // still needed.
    Ref<GameObject> over = data.pointerCurrentRaycast.gameObject;
    DeselectIfSelectionChanged(over.Get(), data);

    Ref<GameObject> pressed(ExecuteEvents::ExecuteHierarchy(over.Get(), data, &IPointerDownHandler::OnPointerDown));
    Ref<GameObject> clickHandler(ExecuteEvents::GetEventHandler<IPointerClickHandler>(over.Get()));
    // An object that handles only clicks still counts as pressed, so that repeated clicks on it
    // can be counted.
    if (!pressed) pressed = clickHandler;

    const double now = Time::unscaledTime();
    // The time runs from press to press, and lastPress comes from the previous release. A second
    // press on the same object soon enough makes clickCount 2; a press on another object starts
    // again at 1.
    if (pressed && pressed == data.lastPress && now - data.clickTime < StandaloneInputModule::kMultiClickSeconds)
        ++data.clickCount;
    else
        data.clickCount = 1;
    data.clickTime = now;

    data.pointerPress = pressed;
    data.pointerClick = clickHandler;
    data.rawPointerPress = over;
    data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over.Get());
    if (data.pointerDrag)
        ExecuteEvents::Execute(data.pointerDrag.Get(), data,
                               &IInitializePotentialDragHandler::OnInitializePotentialDrag);
}

bool ShouldStartDrag(const PointerEventData& data) {
    if (!data.useDragThreshold) return true;
    const EventSystem* system = EventSystem::current();
    const float threshold = system ? static_cast<float>(system->pixelDragThreshold()) : 10.0f;
    // Compares squares to avoid a root. With a threshold of 10, a move of (6, 8) gives 100 and
    // starts the drag.
    return (data.position - data.pressPosition).SqrMagnitude() >= threshold * threshold;
}

void ProcessDrag(PointerEventData& data) {
    if (!data.IsPointerMoving() || !data.pointerDrag) return;
    if (!data.dragging && ShouldStartDrag(data)) {
        ExecuteEvents::Execute(data.pointerDrag.Get(), data, &IBeginDragHandler::OnBeginDrag);
        data.dragging = true;
        // Once a drag has begun, the release can no longer count as a click.
        data.eligibleForClick = false;
    }
    if (!data.dragging) return;
    // When the drag belongs to another object, such as a scrolling list around a button, the
    // pressed object gets its up event now. pointerPress is cleared first so that the release does
    // not send a second one.
    if (data.pointerPress && data.pointerPress != data.pointerDrag) {
        Ref<GameObject> pressed = data.pointerPress;
        data.pointerPress.Reset();
        data.rawPointerPress.Reset();
        ExecuteEvents::Execute(pressed.Get(), data, &IPointerUpHandler::OnPointerUp);
    }
    ExecuteEvents::Execute(data.pointerDrag.Get(), data, &IDragHandler::OnDrag);
}

// Ends a press in a fixed order: up, then click or drop, then end of drag. A canceled release
// still sends the up and end-drag events, so handlers can finish, but neither click nor drop.
void ProcessRelease(PointerEventData& data, bool canceled) {
    Ref<GameObject> over = data.pointerCurrentRaycast.gameObject;
    Ref<GameObject> pressed = data.pointerPress;
    ExecuteEvents::Execute(pressed.Get(), data, &IPointerUpHandler::OnPointerUp);

    // A click needs the release to land on the same click handler as the press; sliding off a
    // button before letting go gives none.
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over.Get());
    if (!canceled && data.eligibleForClick && data.pointerClick && data.pointerClick == clickHandler) {
        ExecuteEvents::Execute(data.pointerClick.Get(), data, &IPointerClickHandler::OnPointerClick);
    } else if (!canceled && data.pointerDrag && data.dragging) {
        ExecuteEvents::ExecuteHierarchy(over.Get(), data, &IDropHandler::OnDrop);
    }

    data.eligibleForClick = false;
    // Empty if a drag handed the press over, so such a drag also breaks a run of multiple clicks.
    data.lastPress = pressed;
    data.pointerPress.Reset();
    data.pointerClick.Reset();
    data.rawPointerPress.Reset();
    // dragging and pointerDrag are cleared only after this call, so OnEndDrag still sees the drag
    // it is ending.
    if (data.pointerDrag && data.dragging)
        ExecuteEvents::Execute(data.pointerDrag.Get(), data, &IEndDragHandler::OnEndDrag);
    data.dragging = false;
    data.pointerDrag.Reset();
}

void ProcessScroll(PointerEventData& data, Vector2 scrollDelta) {
    data.scrollDelta = scrollDelta;
    ExecuteEvents::ExecuteHierarchy(data.pointerCurrentRaycast.gameObject.Get(), data, &IScrollHandler::OnScroll);
    // The record outlives the event, so the delta is cleared to keep it out of later events.
    data.scrollDelta = {};
}

// True when the selected object used the frame's keys.
bool SendUpdateSelected() {
    EventSystem* system = EventSystem::current();
    GameObject* selected = system ? system->currentSelectedGameObject() : nullptr;
    if (!selected) return false;
    BaseEventData data;
    ExecuteEvents::Execute(selected, data, &IUpdateSelectedHandler::OnUpdateSelected);
    return data.used;
}

void SendSubmitAndCancel() {
    EventSystem* system = EventSystem::current();
    if (!system || !system->sendNavigationEvents() || !system->currentSelectedGameObject()) return;
    // One event object serves both keys: if OnSubmit marks it used, cancel is not sent in the same
    // frame.
    BaseEventData data;
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter))
        ExecuteEvents::Execute(system->currentSelectedGameObject(), data, &ISubmitHandler::OnSubmit);
    // Fetched again because the submit handler may have removed or replaced the event system.
    system = EventSystem::current();
    if (data.used || !system) return;
    if (Input::GetKeyDown(KeyCode::Escape))
        ExecuteEvents::Execute(system->currentSelectedGameObject(), data, &ICancelHandler::OnCancel);
}

PointerEventData::InputButton ButtonOf(int mousePointerId) {
    switch (mousePointerId) {
        case Input::MousePointerId(1): return PointerEventData::InputButton::Right;
        case Input::MousePointerId(2): return PointerEventData::InputButton::Middle;
        default: return PointerEventData::InputButton::Left;
    }
}

}  // namespace

void StandaloneInputModule::Process() {
    Ref<StandaloneInputModule> self(this);
    const bool usedBySelected = SendUpdateSelected();
    if (!self) return;
    // An object that used the keys itself, as a text field might, keeps Return and Escape from
    // also acting as submit and cancel.
    if (!usedBySelected) SendSubmitAndCancel();
    if (!self) return;

    // A local copy, so handlers cannot change the list while it is being walked.
    const std::vector<PointerEvent> events = Input::PointerEventsThisFrame();
    for (const PointerEvent& event : events) {
        if (event.pointerId < 0)
            HandleMouse(event);
        else
            HandleTouch(event);
        if (!self) return;
    }
}

// Returns null for an unknown pointer. The result points into the record, so do not keep it: a
// touch's record is removed after its release, and OnDisable clears them all.
PointerEventData* StandaloneInputModule::GetPointerData(int pointerId) const {
    const auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second->data;
}

std::shared_ptr<StandaloneInputModule::Tracked> StandaloneInputModule::MousePointer(int pointerId) {
    // Indexing inserts an empty slot for a new id, which is filled at once below.
    auto& slot = pointers_[pointerId];
    if (!slot) {
        slot = std::make_shared<Tracked>();
        slot->data.pointerId = pointerId;
        slot->data.button = ButtonOf(pointerId);
        slot->data.position = mousePosition_;
    }
    return slot;
}

void StandaloneInputModule::HandleMouse(const PointerEvent& event) {
    Ref<StandaloneInputModule> self(this);
    // Every mouse event moves the mouse: one position and one raycast shared by all its buttons.
    const Vector2 delta = mouseKnown_ ? event.position - mousePosition_ : Vector2{};
    mousePosition_ = event.position;
    mouseKnown_ = true;
    // The left button's record always exists, because it also carries the hover for the whole
    // mouse.
    const std::shared_ptr<Tracked> left = MousePointer(Input::MousePointerId(0));
    left->data.Reset();
    left->data.position = event.position;
    left->data.delta = delta;
    RaycastInto(left->data);

    // Holding shared pointers here keeps the records alive and the loop valid even if a handler
    // disables the module and empties pointers_.
    std::vector<std::shared_ptr<Tracked>> mouse;
    for (int button = 0; button < 3; ++button) {
        const auto it = pointers_.find(Input::MousePointerId(button));
        if (it == pointers_.end()) continue;
        Tracked& t = *it->second;
        if (&t != left.get()) {
            t.data.Reset();
            t.data.position = left->data.position;
            t.data.delta = delta;
            t.data.pointerCurrentRaycast = left->data.pointerCurrentRaycast;
        }
        mouse.push_back(it->second);
    }

    // The pointer enters what it is over before a press or move there, and leaves after a release.
    if (event.kind != PointerEventKind::Up) {
        HandleExitAndEnter(left->data, left->data.pointerCurrentRaycast.gameObject.Get());
        if (!self) return;
    }

    switch (event.kind) {
        case PointerEventKind::Down: {
            const std::shared_ptr<Tracked> pointer = MousePointer(event.pointerId);
            // A button pressed for the first time gets its record only now, after the loop above
            // shared the raycast, so it needs its own copy.
            if (pointer != left) pointer->data.pointerCurrentRaycast = left->data.pointerCurrentRaycast;
            pointer->data.position = event.position;
            pointer->held = true;
            ProcessPress(pointer->data);
            break;
        }
        case PointerEventKind::Move:
            for (const auto& pointer : mouse) {
                if (pointer->held) ProcessDrag(pointer->data);
                if (!self) return;
            }
            break;
        case PointerEventKind::Up: {
            const auto it = pointers_.find(event.pointerId);
            // An Up without a recorded press sends no release but still updates the hover below.
            if (it != pointers_.end() && it->second->held) {
                const std::shared_ptr<Tracked> pointer = it->second;
                // Cleared before any handler runs, so the button already counts as up if a handler
                // causes an early return.
                pointer->held = false;
                if (!event.canceled) ProcessDrag(pointer->data);  // the last stretch of movement, if the up moved
                if (!self) return;
                ProcessRelease(pointer->data, event.canceled);
                if (!self) return;
            }
            HandleExitAndEnter(left->data, left->data.pointerCurrentRaycast.gameObject.Get());
            break;
        }
        case PointerEventKind::Scroll: ProcessScroll(left->data, event.scrollDelta); break;
    }
}

void StandaloneInputModule::HandleTouch(const PointerEvent& event) {
    Ref<StandaloneInputModule> self(this);
    std::shared_ptr<Tracked> pointer;
    if (event.kind == PointerEventKind::Down) {
        // Each touch starts with a fresh record, which replaces one left under the same id.
        pointer = std::make_shared<Tracked>();
        pointer->data.pointerId = event.pointerId;
        pointer->data.position = event.position;
        pointer->held = true;
        pointers_[event.pointerId] = pointer;
    } else {
        const auto it = pointers_.find(event.pointerId);
        if (it == pointers_.end()) return;  // a finger we never saw go down
        pointer = it->second;
    }
    PointerEventData& data = pointer->data;
    data.Reset();
    // Must come before position is overwritten. For a Down both positions are equal, so its delta
    // is zero.
    data.delta = event.position - data.position;
    data.position = event.position;
    RaycastInto(data);

    switch (event.kind) {
        case PointerEventKind::Down:
            HandleExitAndEnter(data, data.pointerCurrentRaycast.gameObject.Get());
            if (!self) return;
            ProcessPress(data);
            break;
        case PointerEventKind::Move:
            HandleExitAndEnter(data, data.pointerCurrentRaycast.gameObject.Get());
            if (!self) return;
            ProcessDrag(data);
            break;
        case PointerEventKind::Up: {
            if (!event.canceled) ProcessDrag(data);
            if (!self) return;
            ProcessRelease(data, event.canceled);
            if (!self) return;
            // A lifted finger is over nothing, unlike a mouse, so everything it hovered gets an
            // exit.
            HandleExitAndEnter(data, nullptr);
            if (!self) return;
            // Looked up again because handlers may have cleared the map or put a newer touch under
            // this id; only this touch's own record is erased.
            const auto it = pointers_.find(event.pointerId);
            if (it != pointers_.end() && it->second == pointer) pointers_.erase(it);
            break;
        }
        case PointerEventKind::Scroll: ProcessScroll(data, event.scrollDelta); break;
    }
}

void StandaloneInputModule::Fields(FieldVisitor& visitor) {
    UIBehaviour::Fields(visitor);
    visitor.Field("forceModuleActive", forceModuleActive_);
}

void StandaloneInputModule::OnDisable() {
    // Presses in progress are forgotten, so an Up that arrives after enabling again finds no
    // record to release.
    pointers_.clear();
    // The next mouse event then starts with a zero delta instead of a jump from the old position.
    mouseKnown_ = false;
    UIBehaviour::OnDisable();
}

}  // namespace engine
