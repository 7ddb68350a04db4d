#pragma once
// Registers the task library's component types (StateMachine, StepSequencer, StepPanel) with the
// ComponentRegistry and puts the task scheduler and the state-machine driver in the frame loop. The app calls it once at start-up, tests in
// SetUp; calling it again is harmless. State action types are registered separately, by whoever defines
// them (StateActionRegistry).
namespace engine {

void RegisterTasksComponents();

}  // namespace engine
