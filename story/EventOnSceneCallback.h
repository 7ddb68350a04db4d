#pragma once
// EventOnSceneCallback: forwards the story scene moments of the StoryStepMaster on its own object (a subscene
// change, entering and leaving the scene) to scene events, each only when its flag is set. Without a master on
// its object it listens to nothing. Main thread only.
#include "platform/engine/CallList.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ScriptBehaviour.h"
#include "story/StoryStepMaster.h"

class EventOnSceneCallback : public engine::ScriptBehaviour {
public:
    EventOnSceneCallback() { OptOutOfFrameCalls(); }

    bool OnChangeSubscene = false;
    bool OnEnterScene = false;
    bool OnExitScene = false;
    engine::CallList ChangeSubscene{this};
    engine::CallList EnterScene{this};
    engine::CallList ExitScene{this};

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Ref<StoryStepMaster> master_;
};
