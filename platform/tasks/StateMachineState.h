#pragma once
// StateMachineState: one state of a StateMachine, as a document holds it.
//
//     { "name": "Check",
//       "actions": [ { "type": "Brenic.GetUserDataAction", "key": { "value": "childName" },
//                      "success": "FOUND", "failure": "MISSING" } ],
//       "transitions": { "FOUND": "Greet", "MISSING": "AskName" } }
//
// - "actions" run in order (see StateAction.h); each entry needs "type", a StateActionRegistry name; every
//   other key is a field of that action. An unknown type makes the document fail, naming the known types.
// - "transitions" map an event name to the state it leads to; events the state does not list fall through
//   to the machine's global transitions, then are ignored.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/RefField.h"

namespace engine {

class StateAction;

class StateMachineState {
public:
    std::string name;
    std::vector<std::unique_ptr<StateAction>> actions;
    std::map<std::string, std::string> transitions;

    StateMachineState();
    explicit StateMachineState(std::string stateName);
    StateMachineState(StateMachineState&&) noexcept;
    StateMachineState& operator=(StateMachineState&&) noexcept;
    ~StateMachineState();

    // Appends an action (made in code) and returns it.
    StateAction& AddAction(std::unique_ptr<StateAction> action);
    // The state this event leads to, or null when this state does not list it.
    const std::string* TargetOf(std::string_view event) const;

    void Fields(FieldVisitor& v);
};

}  // namespace engine
