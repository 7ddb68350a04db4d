/*
 * Keeps the enabled event systems in one list whose front entry is the current one, and has a
 * frame hook run that entry in the Update phase. Enabling a system appends it and registers the
 * hook; disabling erases it, so the next in line takes over. Processing itself is left to the
 * input module on the same object. Hit queries gather from both kinds of raycaster into one list
 * and sort it, while a selection change holds the selecting_ flag across both of its events to
 * keep out nested changes.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/input/Input.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/ExecuteEvents.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Physics2DRaycaster.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/StandaloneInputModule.h"

namespace engine {

namespace {

// Raw, non-owning pointers: OnEnable adds and OnDisable erases. The order carries meaning, since
// the front entry is the current system.
std::vector<EventSystem*>& Registry() {
    static std::vector<EventSystem*> systems;
    return systems;
}

// Runs the current event system once per frame, in the Update phase. Costs nothing without one; input that
// arrives wakes the loop by itself (Input asks for a frame), so this system never asks for frames.
class EventSystemFrameHook final : public FrameSystem {
public:
    static EventSystemFrameHook& Get() {
        static EventSystemFrameHook hook;
        return hook;
    }
    void OnPhase(FramePhase phase) override {
        if (phase != FramePhase::Update) return;
        EventSystem* system = EventSystem::current();
        if (system && system->isActiveAndEnabled()) system->Process();
    }
    void Reset() override { Registry().clear(); }
};

}  // namespace

EventSystem* EventSystem::current() {
    const auto& systems = Registry();
    return systems.empty() ? nullptr : systems.front();
}

void EventSystem::SetCurrent(EventSystem* system) {
    if (!system) return;
    auto& systems = Registry();
    const auto it = std::find(systems.begin(), systems.end(), system);
    if (it == systems.end()) {
        Debug::LogWarning("EventSystem: SetCurrent on '" + system->name() + "', which is not enabled; ignored");
        return;
    }
    // Moves only the chosen entry to the front and keeps the others in order: with A, B, C
    // enabled, choosing C gives C, A, B, so A is next if C is disabled.
    std::rotate(systems.begin(), it, it + 1);
}

void EventSystem::SetPixelDragThreshold(int pixels) {
    if (pixels < 0) {
        Debug::LogWarning("EventSystem: pixelDragThreshold must not be negative; using 0");
        pixels = 0;
    }
    pixelDragThreshold_ = pixels;
}

void EventSystem::SetSelectedGameObject(GameObject* selected) {
    BaseEventData data;
    SetSelectedGameObject(selected, data);
}

void EventSystem::SetSelectedGameObject(GameObject* selected, BaseEventData& eventData) {
    if (selecting_) {
        Debug::LogError("EventSystem: SetSelectedGameObject called while a selection change is being sent; ignored");
        return;
    }
    // Selecting the same object again sends no events. With nothing selected, passing nullptr ends
    // here too.
    if (selected == currentSelected_.Get()) return;
    // A handler may destroy this event system, so self is tested after each dispatch before a
    // member is touched again. next is a Ref because an OnDeselect handler may destroy the object
    // about to be selected.
    Ref<EventSystem> self(this);
    Ref<GameObject> next(selected);
    selecting_ = true;
    ExecuteEvents::Execute(currentSelected_.Get(), eventData, &IDeselectHandler::OnDeselect);
    if (!self) return;
    // Assigned between the two events: OnDeselect handlers still see the old selection as current,
    // OnSelect handlers already see the new one.
    currentSelected_ = next;
    ExecuteEvents::Execute(next.Get(), eventData, &ISelectHandler::OnSelect);
    if (!self) return;
    selecting_ = false;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    PointerEventData probe;
    probe.pointerId = pointerId;
    bool known = false;
    // Every negative id is read at the mouse position, not just -1.
    if (pointerId < 0) {
        probe.position = Input::mousePosition();
        known = true;
    } else {
        for (const Touch& touch : Input::touches())
            if (touch.fingerId == pointerId) {
                probe.position = touch.position;
                known = true;
            }
        // A finger absent from this frame's touches may still have pointer data in the input
        // module; its last position there is used. An id found in neither place counts as not over
        // anything.
        if (!known)
            if (StandaloneInputModule* module = currentInputModule())
                if (const PointerEventData* data = module->GetPointerData(pointerId)) {
                    probe.position = data->position;
                    known = true;
                }
    }
    if (!known) return false;
    std::vector<RaycastResult> hits;
    RaycastAll(probe, hits);
    return !hits.empty();
}

void EventSystem::RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const {
    results.clear();
    // Copies: a raycaster's hit test must not see the registries change under it.
    const auto graphicRaycasters = GraphicRaycaster::ActiveRaycasters();
    for (GraphicRaycaster* raycaster : graphicRaycasters)
        if (raycaster->IsAlive()) raycaster->Raycast(eventData.position, results);
    const auto physicsRaycasters = Physics2DRaycaster::ActiveRaycasters();
    for (Physics2DRaycaster* raycaster : physicsRaycasters)
        if (raycaster->IsAlive()) raycaster->Raycast(eventData.position, results);
    // Stable, so hits that compare equal stay in the order gathered: graphic hits before physics
    // hits, and each kind in its registry's order.
    std::stable_sort(results.begin(), results.end(), RaycastResult::TopMostFirst);
}

StandaloneInputModule* EventSystem::currentInputModule() const {
    for (StandaloneInputModule* module : GetComponents<StandaloneInputModule>())
        if (module->isActiveAndEnabled()) return module;
    return nullptr;
}

void EventSystem::Process() {
    StandaloneInputModule* module = currentInputModule();
    if (!module) {
        // A scene that lists only the EventSystem still gets pointer events; a module switched off stays off.
        if (!GetComponents<StandaloneInputModule>().empty()) return;
        // The added module goes on to process this same frame, so input that arrived before it
        // existed is not skipped.
        module = gameObject()->AddComponent<StandaloneInputModule>();
        if (!module || !module->isActiveAndEnabled()) return;
    }
    module->Process();
}

void EventSystem::Fields(FieldVisitor& visitor) {
    UIBehaviour::Fields(visitor);
    visitor.Field("firstSelectedGameObject", firstSelected_);
    visitor.Field("sendNavigationEvents", sendNavigationEvents_);
    visitor.Field("pixelDragThreshold", pixelDragThreshold_);
    // Fields wrote the value straight into the member, so a negative one is passed through the
    // setter for its warning and the change to 0.
    if (visitor.IsReading() && pixelDragThreshold_ < 0) SetPixelDragThreshold(pixelDragThreshold_);
}

void EventSystem::OnEnable() {
    Runtime::Get().AddSystem(&EventSystemFrameHook::Get());
    auto& systems = Registry();
    if (std::find(systems.begin(), systems.end(), this) == systems.end()) systems.push_back(this);
}

void EventSystem::OnDisable() { std::erase(Registry(), this); }

void EventSystem::Start() {
    // A selection made before Start wins over the configured first one.
    if (firstSelected_ && !currentSelected_) SetSelectedGameObject(firstSelected_.Get());
}

}  // namespace engine
