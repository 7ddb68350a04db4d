/*
 * Lets an action reach its machine only while its own state entry is current; Finish, SendEvent
 * and Reply all pass through isCurrent and otherwise do nothing.
 */
#include "platform/tasks/StateAction.h"

namespace engine {

const std::string& StateAction::stateName() const {
    static const std::string none;
    if (!machine_ || stateIndex_ >= machine_->states.size()) return none;
    return machine_->states[stateIndex_].name;
}

// The machine clears entered_ just before OnExit, so calls made there fail this test even though
// machine_ is still set.
bool StateAction::isCurrent() const { return machine_ && entered_ && machine_->IsCurrentEntry(stateIndex_, entry_); }

void StateAction::Finish() {
    if (isCurrent()) machine_->ActionFinished(stateIndex_, actionIndex_, entry_);
}

void StateAction::SendEvent(std::string_view name) {
    if (isCurrent()) machine_->ActionEvent(name, entry_);
}

void StateAction::SendEvent(const EventRef& event) {
    if (!event.IsNone()) SendEvent(event.name);
}

StateActionReply StateAction::Reply() const {
    if (!isCurrent()) return {};
    return StateActionReply(machine_, stateIndex_, actionIndex_, entry_);
}

}  // namespace engine
