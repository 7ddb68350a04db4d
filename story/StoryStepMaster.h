#pragma once
// StoryStepMaster: one scene of a panel-step story, covering the global steps [FirstStep, LastStep]. The
// story's scenes are children of the scene root (inactive ones too); a scene's object name and its position
// among its siblings identify it. The sequencer that drives the steps comes with the story runtime; it
// reports every change of the story's step through StepChanged.
// - OnEnterScene: raised when the step moves from outside the range to inside it.
// - OnExitScene: raised when it moves from inside to outside. A move within (or entirely outside) the
//   range raises nothing.
// - Main thread only.
#include <cstdint>

#include "platform/engine/Event.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/engine/RefField.h"

class StoryStepMaster : public engine::ScriptBehaviour {
public:
    StoryStepMaster() { OptOutOfFrameCalls(); }

    std::int32_t FirstStep = 0;
    std::int32_t LastStep = 0;

    engine::Event<> OnEnterScene;
    engine::Event<> OnExitScene;

    bool Contains(std::int32_t step) const { return step >= FirstStep && step <= LastStep; }

    // The story's step moved from `previous` to `current`.
    void StepChanged(std::int32_t previous, std::int32_t current);

    void Fields(engine::FieldVisitor& visitor) override;
};
