/*
 * Forwards a late answer to the machine if the captured entry is still current. Each call asks
 * IsCurrent first, which also rules out a null machine.
 */
#include "platform/tasks/StateActionReply.h"

#include "platform/tasks/StateMachine.h"

namespace engine {

StateActionReply::StateActionReply(StateMachine* machine, std::size_t stateIndex, std::size_t actionIndex,
                                   std::uint64_t entry)
    : machine_(machine), stateIndex_(stateIndex), actionIndex_(actionIndex), entry_(entry) {}

bool StateActionReply::IsCurrent() const {
    StateMachine* machine = machine_.Get();
    // Leaving a state raises entry_, so a reply made in entry 3 stays dead when the same state
    // returns as entry 5.
    return machine && machine->IsCurrentEntry(stateIndex_, entry_);
}

void StateActionReply::Finish() const {
    if (IsCurrent()) machine_->ActionFinished(stateIndex_, actionIndex_, entry_);
}

void StateActionReply::SendEvent(std::string_view name) const {
    if (IsCurrent()) machine_->ActionEvent(name, entry_);
}

void StateActionReply::SendEvent(const EventRef& event) const {
    if (!event.IsNone()) SendEvent(event.name);
}

}  // namespace engine
