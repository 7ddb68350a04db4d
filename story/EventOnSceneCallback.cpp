/*
 * Subscribes to three moments of a StoryStepMaster in Awake and passes each on by invoking the
 * matching CallList. The three flags are read just once, in Awake, so changing one later neither
 * adds nor removes a subscription. The component itself is the owner key, under which OnDestroy
 * takes the handlers off again.
 */
#include "story/EventOnSceneCallback.h"

#include "platform/engine/GameObject.h"

void EventOnSceneCallback::Awake() {
    StoryStepMaster* master = GetComponent<StoryStepMaster>();
    if (!master) return;
    master_ = engine::Ref<StoryStepMaster>(master);
    // The handlers hold a Ref and ask it on each call, so one that runs after this component is
    // gone does nothing.
    const engine::Ref<EventOnSceneCallback> self(this);
    if (OnChangeSubscene)
        master->OnChangeSubscene.AddBound(this, 1, [self](int) {
            if (EventOnSceneCallback* callback = self.Get()) callback->ChangeSubscene.Invoke();
        });
    if (OnEnterScene)
        master->OnEnterScene.AddBound(this, 2, [self] {
            if (EventOnSceneCallback* callback = self.Get()) callback->EnterScene.Invoke();
        });
    if (OnExitScene)
        master->OnExitScene.AddBound(this, 3, [self] {
            if (EventOnSceneCallback* callback = self.Get()) callback->ExitScene.Invoke();
        });
}

void EventOnSceneCallback::OnDestroy() {
    // Empty when Awake found no master or the master went first. The flags are not consulted,
    // since they may have changed after Awake.
    if (StoryStepMaster* master = master_.Get()) {
        master->OnChangeSubscene.RemoveAllBound(this);
        master->OnEnterScene.RemoveAllBound(this);
        master->OnExitScene.RemoveAllBound(this);
    }
}

void EventOnSceneCallback::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("OnChangeSubscene", OnChangeSubscene);
    visitor.Field("OnEnterScene", OnEnterScene);
    visitor.Field("OnExitScene", OnExitScene);
    visitor.Field("ChangeSubscene", ChangeSubscene);
    visitor.Field("EnterScene", EnterScene);
    visitor.Field("ExitScene", ExitScene);
}
