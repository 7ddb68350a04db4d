/*
 * Makes the three component types creatable by name, then touches two singletons purely for their
 * side effect: constructing the state-machine driver adds it to the Runtime's systems, so its
 * Update phase can tick machines.
 */
#include "platform/tasks/RegisterTasksComponents.h"

#include "platform/serial/ComponentRegistry.h"
#include "platform/tasks/StateMachine.h"
#include "platform/tasks/StepPanel.h"
#include "platform/tasks/StepSequencer.h"
#include "platform/tasks/TaskScheduler.h"

namespace engine {

void RegisterTasksComponents() {
    ComponentRegistry::Register<StateMachine>("StateMachine");
    ComponentRegistry::Register<StepSequencer>("StepSequencer");
    ComponentRegistry::Register<StepPanel>("StepPanel");
    TaskScheduler::Instance();
    StateMachine::Globals();  // makes the driver, which joins the frame loop
}

}  // namespace engine
