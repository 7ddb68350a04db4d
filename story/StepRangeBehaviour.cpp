/*
 * Listens to the sequencer's static stepChanged event from Awake to OnDestroy and sorts each pair
 * of old and new step into enter, move or exit, raising at most one of its events per change.
 */
#include "story/StepRangeBehaviour.h"

#include "platform/tasks/StepSequencer.h"

namespace {
// Together with the component pointer this keys the subscription, so Awake and OnDestroy must use
// the same value.
constexpr std::uintptr_t kStepTag = 1;
}

void StepRangeBehaviour::Awake() {
    OnStepRangeEnter.SetOwner(this);
    OnStepRangeExit.SetOwner(this);
    OnMoveInRange.SetOwner(this);
    const engine::Ref<StepRangeBehaviour> self(this);
    engine::StepSequencer::stepChanged.AddBound(this, kStepTag, [self](int oldStep, int newStep) {
        if (StepRangeBehaviour* range = self.Get()) range->HandleStepChanged(oldStep, newStep);
    });
}

void StepRangeBehaviour::Start() {
    // This call bypasses the direction filter.
    if (callExitOnStart) OnStepRangeExit.Invoke();
}

void StepRangeBehaviour::OnDestroy() { engine::StepSequencer::stepChanged.RemoveBound(this, kStepTag); }

void StepRangeBehaviour::HandleStepChanged(int oldStep, int newStep) {
    // Both ends count: with 3..5, steps 3 and 5 are inside. When firstStep is above lastStep no
    // step is inside, and step changes raise nothing.
    const auto inside = [this](int step) { return step >= firstStep && step <= lastStep; };
    const StepDirection d = stepEventDirection;
    if (!inside(oldStep) && inside(newStep)) {
        // With 3..5, a change from 2 to 4 enters forward and one from 7 to 4 enters backward. A
        // jump from 2 to 7 skips the range and raises nothing.
        if (oldStep < firstStep ? d != StepDirection::Backward : d != StepDirection::Forward) OnStepRangeEnter.Invoke();
    } else if (inside(oldStep) && inside(newStep)) {
        // An unchanged step, such as 4 to 4, counts as backward.
        if (newStep > oldStep ? d != StepDirection::Backward : d != StepDirection::Forward) OnMoveInRange.Invoke();
    } else if (inside(oldStep)) {
        if (newStep < firstStep ? d != StepDirection::Forward : d != StepDirection::Backward) OnStepRangeExit.Invoke();
    }
}

void StepRangeBehaviour::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("firstStep", firstStep);
    visitor.Field("lastStep", lastStep);
    visitor.Field("stepEventDirection", stepEventDirection);
    visitor.Field("callExitOnStart", callExitOnStart);
    visitor.Field("OnStepRangeEnter", OnStepRangeEnter);
    visitor.Field("OnStepRangeExit", OnStepRangeExit);
    visitor.Field("OnMoveInRange", OnMoveInRange);
}
