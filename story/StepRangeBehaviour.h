#pragma once
// StepRangeBehaviour: raises scene-wired events as the story's global step enters, leaves or moves inside
// the inclusive range firstStep..lastStep, filtered by direction:
//
//   old          new                     event            suppressed when
//   below first  in range                OnStepRangeEnter  Backward
//   above last   in range                OnStepRangeEnter  Forward
//   in range     in range, new > old     OnMoveInRange     Backward
//   in range     in range, new <= old    OnMoveInRange     Forward
//   in range     below first             OnStepRangeExit   Forward
//   in range     above last              OnStepRangeExit   Backward
//
// - It subscribes to the sequencer's step change when it wakes and unsubscribes when destroyed. The shared
//   current and previous steps are published before any subscriber runs (StepSequencerCore), not here.
// - callExitOnStart: on its first frame it raises OnStepRangeExit once, so scene objects start in their
//   state for steps outside the range.
// - Main thread only.
#include "platform/engine/CallList.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"

class StepRangeBehaviour : public engine::ScriptBehaviour {
public:
    enum class StepDirection { Any = 0, Forward = 1, Backward = 2 };

    StepRangeBehaviour() { OptOutOfFrameCalls(); }

    int firstStep = 0;
    int lastStep = 0;
    StepDirection stepEventDirection = StepDirection::Any;
    bool callExitOnStart = false;
    engine::CallList OnStepRangeEnter;
    engine::CallList OnStepRangeExit;
    engine::CallList OnMoveInRange;

    void HandleStepChanged(int oldStep, int newStep);

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

template <>
struct engine::EnumNames<StepRangeBehaviour::StepDirection> {
    static constexpr std::string_view names[] = {"Any", "Forward", "Backward"};
};
