#include "platform/tasks/RegisterTasksComponents.h"

#include "platform/serial/ComponentRegistry.h"
#include "platform/tasks/StateMachine.h"
#include "platform/tasks/TaskScheduler.h"

namespace engine {

void RegisterTasksComponents() {
    ComponentRegistry::Register<StateMachine>("StateMachine");
    TaskScheduler::Instance();
    StateMachine::Globals();  // makes the driver, which joins the frame loop
}

}  // namespace engine
