#pragma once
// PLVR::Events::OverlapEventTrigger: lets the objects under an object receive its pointer events too. The
// EventSystem delivers a pointer event to the topmost object hit only; this trigger takes eight kinds of
// them on its object (down, up, enter, exit, drag, drop, begin drag, end drag) and hands each again to every
// other object under the pointer.
//
// - For those eight kinds the scene's lists of the base trigger never run; every other kind (click, scroll,
//   select and the rest) runs its lists as the base does.
// - A forwarded event names its target as the current raycast object and carries nothing else: its
//   position reads (0, 0).
// - Forwarding raycasts at the received event's position and skips the object the event system chose; with
//   no chosen object nothing is forwarded.
// - ObjectsInCollider holds the own object while the pointer is inside it: an exit is raised only when a
//   fresh raycast no longer hits the object (moving onto an overlapping child is no exit), and a second enter
//   while listed raises nothing. Disabling the component clears it.
// - Pointer up runs only while the primary pointer (the first touch, else the mouse) is over a UI object.
// - The Mouse... hooks do nothing here; subclasses override them.
// - Main thread only.
#include <string>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/ui/PointerEventTrigger.h"

namespace engine {
class GameObject;
class PointerEventData;
}  // namespace engine

namespace PLVR::Events {

class OverlapEventTrigger : public engine::PointerEventTrigger {
public:
    std::vector<engine::Ref<engine::GameObject>> ObjectsInCollider;

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnPointerEnter(engine::PointerEventData& eventData) override;
    void OnPointerExit(engine::PointerEventData& eventData) override;
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnDrop(engine::PointerEventData& eventData) override;

    bool IsPointerInsideCollider(const engine::PointerEventData& eventData) const;
    void rethrowRaycast(const engine::PointerEventData& eventData, engine::GameObject* excluded,
                        engine::TriggerEventKind kind);
    static void simulateCallbackFunction(engine::GameObject* target, engine::TriggerEventKind kind);

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    virtual void MouseDown(engine::PointerEventData&) {}
    virtual void MouseUp(engine::PointerEventData&) {}
    virtual void MouseEnter(engine::PointerEventData&) {}
    virtual void MouseExit(engine::PointerEventData&) {}
    virtual void MouseDrag(engine::PointerEventData&) {}
    virtual void MouseDrop(engine::PointerEventData&) {}
    virtual void MouseBeginDrag(engine::PointerEventData&) {}
    virtual void MouseEndDrag(engine::PointerEventData&) {}

    void OnDisable() override;

private:
    bool IsListed() const;
    static std::string NameOf(const engine::GameObject* object);
};

}  // namespace PLVR::Events
