/*
 * Ties a hint's events to the StoryStepMaster found above it. Start remembers the master and binds
 * the listeners to this component; an interactive step goes through a delayed task, while the
 * other two moments are passed on at once. OnDestroy removes the bindings through the remembered
 * master.
 */
#include "story/EventIntPageHintController.h"

#include "platform/engine/GameObject.h"
#include "platform/tasks/Tasks.h"

void EventIntPageHintController::Start() {
    StoryStepMaster* master = GetComponentInParent<StoryStepMaster>();
    stepMaster = engine::Ref<StoryStepMaster>(master);
    // With no master nothing is bound, but ShowHintManually still works because the delayed task
    // does not need one.
    if (!master) return;
    const engine::Ref<EventIntPageHintController> self(this);
    master->OnNonInteractiveSubscene.AddBound(this, 1, [self] {
        if (EventIntPageHintController* hint = self.Get()) hint->NonInteractivePage.Invoke();
    });
    // The flag is read once, here; changing it later neither adds nor removes the listener.
    if (!TriggeredManually)
        master->OnInteractiveSubscene.AddBound(this, 2, [self] {
            if (EventIntPageHintController* hint = self.Get()) hint->StepMaster_OnInteractiveSubscene();
        });
    master->OnExitScene.AddBound(this, 3, [self] {
        if (EventIntPageHintController* hint = self.Get()) hint->ExitScene.Invoke();
    });
}

void EventIntPageHintController::StepMaster_OnInteractiveSubscene() {
    const engine::Ref<EventIntPageHintController> self(this);
    engine::Tasks::Delay(
        Delay,
        [self] {
            if (EventIntPageHintController* hint = self.Get()) hint->OnInteractivePage.Invoke();
        },
        kHintTag);
}

void EventIntPageHintController::OnDestroy() {
    // The master may be destroyed first, so it is reached through the Ref.
    if (StoryStepMaster* master = stepMaster.Get()) {
        master->OnNonInteractiveSubscene.RemoveAllBound(this);
        master->OnInteractiveSubscene.RemoveAllBound(this);
        master->OnExitScene.RemoveAllBound(this);
    }
}

void EventIntPageHintController::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("TriggeredManually", TriggeredManually);
    visitor.Field("Delay", Delay);
    visitor.Field("OnInteractivePage", OnInteractivePage);
    visitor.Field("NonInteractivePage", NonInteractivePage);
    visitor.Field("ExitScene", ExitScene);
}
