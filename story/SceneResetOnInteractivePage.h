#pragma once
// SceneResetOnInteractivePage: raises Events each time the nearest StoryStepMaster above it enters an
// interactive subscene (subscribed on its first frame).
#include "platform/engine/CallList.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ScriptBehaviour.h"

class StoryStepMaster;

class SceneResetOnInteractivePage : public engine::ScriptBehaviour {
public:
    SceneResetOnInteractivePage() { OptOutOfFrameCalls(); }

    engine::CallList Events{this};

    void ResetScene() { Events.Invoke(); }
    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Ref<StoryStepMaster> master_;
};
