#pragma once
// EventIntPageHintController: the interactive page's hint. On its first frame it takes the nearest
// StoryStepMaster above it and listens to it:
//
// - an interactive subscene starts the hint: OnInteractivePage after Delay, under the task tag
//   "DelayedTrigger", so a step change cuts a pending hint off (unless TriggeredManually, when only
//   ShowHintManually starts it);
// - a non-interactive subscene raises NonInteractivePage, leaving the scene raises ExitScene.
// - Main thread only.
#include "platform/engine/CallList.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"
#include "story/StoryStepMaster.h"

class EventIntPageHintController : public engine::ScriptBehaviour {
public:
    static constexpr const char* kHintTag = "DelayedTrigger";

    EventIntPageHintController() { OptOutOfFrameCalls(); }

    bool TriggeredManually = false;
    float Delay = 0.0f;
    engine::CallList OnInteractivePage{this};
    engine::CallList NonInteractivePage{this};
    engine::CallList ExitScene{this};
    engine::Ref<StoryStepMaster> stepMaster;

    void StepMaster_OnInteractiveSubscene();
    void ShowHintManually() { StepMaster_OnInteractiveSubscene(); }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Start() override;
    void OnDestroy() override;
};
