#pragma once
// SubsceneController: scene-wired events per subscene of its story scene. When it wakes it raises
// Initialize, then follows its master: entering subscene n removes every gesture recogniser (none of the
// previous subscene stays armed) and raises sceneEventsEnter[n - 1]; leaving it raises sceneEventsExit[n - 1].
// A subscene without an entry raises nothing (logged); the step change goes on.
#include <vector>

#include "platform/engine/CallList.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"

class StoryStepMaster;

class SubsceneController : public engine::ScriptBehaviour {
public:
    SubsceneController() { OptOutOfFrameCalls(); }

    engine::Ref<StoryStepMaster> storyStepMaster;
    engine::CallList Initialize;
    std::vector<engine::CallList> sceneEventsEnter;
    std::vector<engine::CallList> sceneEventsExit;

    void HandleEnterSubscene(int subsceneNo);
    void HandleExitSubscene(int subsceneNo);
    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnDestroy() override;
};
