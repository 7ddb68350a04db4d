#pragma once
// EventContainer: a list of SceneAnimationEvent holders fired all together, one at random or one by row.
//
// - Invoke (the object active): with SelfInterrupt, kills the tag Channel, logs "[SelfInterrupt] : <Channel>"
//   and fires every holder after Delay on layer 1 under that tag; else a zero Delay fires at once every holder
//   whose index is not marked used; else the fire-all waits Delay in a "DelayedTriggerEvent" task
//   (untagged when Uninterruptible). A delayed fire-all ignores the used marks.
// - PickOneTransformRandomly draws from a pool of the unused indices without repeats (refilled when empty);
//   UseOneTransformRandomNotSame draws any unused index and marks it used; PickTransformOnRow takes row r
//   (1-based). Each raises OnTransformRandomlyUsed with the chosen object's transform, then Invokes the
//   first SceneAnimationEvent on that object. With every index used the draws do nothing.
// - RemoveEvent drops pool entries past the end of the shortened list, so a later draw stays in range.
// - ResetState clears the used marks and puts back the list as it was when the container woke.
// - An error of a called holder is logged and the container goes on. Main thread only.
#include <string>
#include <vector>

#include "platform/engine/CallList.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/engine/Transform.h"
#include "platform/tasks/TaskHandle.h"
#include "story/SceneAnimationEvent.h"

class EventContainer : public engine::ScriptBehaviour {
public:
    EventContainer() { OptOutOfFrameCalls(); }

    float Delay = 0.0f;
    bool Uninterruptible = false;
    bool SelfInterrupt = false;
    std::string Channel;
    std::vector<engine::Ref<SceneAnimationEvent>> Events;
    engine::CallListOf<engine::Transform*> OnTransformRandomlyUsed{this};
    bool isAllowToInvoke = true;
    std::vector<int> usedEventIndex;
    std::vector<int> randomNotSameIndex;
    std::vector<engine::Ref<SceneAnimationEvent>> originalEvents;

    virtual void Invoke();
    virtual void InvokeWithCooldown(float time);
    void KillDelayManually();
    void MarkEventRowAsUsed(int row);
    void AddNewEvent(SceneAnimationEvent* newEvent);
    void RemoveEvent(SceneAnimationEvent* eventToRemove);
    void PickOneTransformRandomly();
    void UseOneTransformRandomNotSame();
    void PickTransformOnRow(int row);
    void ResetState();

    void Fields(engine::FieldVisitor& visitor) override;
    static void RegisterMethods();

protected:
    void Awake() override { originalEvents = Events; }

private:
    bool IsUsed(int index) const;
    std::vector<int> UnusedIndices() const;
    void FireAll(bool skipUsed);
    // Raises the transform event for Events[index], then invokes the first holder on its object.
    void UseRow(int index);
    void DropPoolEntriesPastEnd();

    engine::TaskHandle pending_;
};
