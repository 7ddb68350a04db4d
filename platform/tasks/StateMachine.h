#pragma once
// StateMachine: a state machine described as data (visual scripting), a component a scene document holds.
//
//     { "type": "StateMachine", "startState": "Check",
//       "variables": { "bools": { "loggedIn": false } },
//       "globalTransitions": { "ERROR": "Failed" },
//       "states": [ { "name": "Check", "actions": [ ... ], "transitions": { "FINISHED": "Done" } },
//                   { "name": "Done" }, { "name": "Failed" } ] }
//
// - Runs while the component is enabled on an active object: it enters the start state in Start (an empty
//   startState means the first state), enters it again whenever it is enabled after that, and leaves its
//   state (OnExit of the entered actions) when disabled, deactivated or destroyed. Variables keep their
//   values across a stop.
// - Events (SendEvent from code, or from actions) go through one queue: one sent while the machine is busy
//   with its actions (inside OnEnter, OnUpdate, OnExit, or a transition) is handled once that round of
//   calls has returned. An event the current state does not list goes to the global transitions; if none
//   lists it, it is ignored without a word. Events sent while the machine is not running are ignored.
// - An event leading to a state that does not exist logs one error, raises errorRaised, and sends the
//   built-in "ERROR" event (which a global transition may catch); the machine stays where it was.
// - When every action of the current state has finished, `finished` is raised and then the built-in
//   "FINISHED" event is handled like any other.
// - More than kMaxEventsInARow events handled back to back (a loop of states that finish at once) logs an
//   error and drops the rest of the queue.
// - Global variables (Globals()) are one static store shared by every machine; Runtime::Reset clears it.
// - Don't change `states` while the machine runs (actions are entered by index). Main thread only.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "platform/engine/Debug.h"
#include "platform/engine/Event.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/tasks/StateMachineState.h"
#include "platform/tasks/StateVariables.h"
#include "platform/tasks/VariableRef.h"

namespace engine {

class StateAction;
class StateActionReply;
class StateMachineDriver;

class StateMachine : public ScriptBehaviour {
public:
    static constexpr std::string_view kFinishedEvent = "FINISHED";
    static constexpr std::string_view kErrorEvent = "ERROR";
    static constexpr int kMaxEventsInARow = 1000;

    // ---- serialized ----
    std::string startState;
    std::vector<StateMachineState> states;
    std::map<std::string, std::string> globalTransitions;  // event -> state, from any state
    StateVariables variables;                              // the machine's locals

    StateMachine();
    ~StateMachine() override;

    void Fields(FieldVisitor& v) override;

    // Raises an event on the machine (see above for when it is handled).
    void SendEvent(std::string_view name);

    bool isRunning() const { return running_; }
    // The current state's name; empty while not running.
    const std::string& activeStateName() const;
    StateMachineState* FindState(std::string_view name);
    // Appends a state (made in code) and returns it.
    StateMachineState& AddState(std::string name);

    // The variables every machine shares.
    static StateVariables& Globals();

    template <class T>
    T Read(const VariableRef<T>& ref) const;
    // False (after logging) when the reference is a literal or names both scopes.
    template <class T>
    bool Write(const VariableRef<T>& ref, T value);

    // The message of an error (a transition to a missing state, a failed action call).
    Event<const std::string&> errorRaised;
    // A state whose actions all finished, just before its "FINISHED" event is handled.
    Event<const std::string&> finished;
    // A state change: the state left (empty on start) and the one entered.
    Event<const std::string&, const std::string&> stateChanged;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class StateAction;
    friend class StateActionReply;
    friend class StateMachineDriver;

    struct QueuedEvent {
        std::string name;
        std::uint64_t entry;  // the state entry an action sent it from; 0 from code
    };
    static constexpr std::size_t kNoState = static_cast<std::size_t>(-1);

    void Begin();
    void Stop();
    void Drain();
    void Handle(const QueuedEvent& event);
    void EnterState(std::size_t index);
    void ExitCurrent();
    void RaiseError(const std::string& message, bool sendErrorEvent);
    void Tick();  // OnUpdate of the current state's actions, once a frame
    bool WantsFrames() const;
    std::size_t IndexOf(std::string_view name) const;
    std::string Describe() const;

    // For actions and replies.
    bool IsCurrentEntry(std::size_t stateIndex, std::uint64_t entry) const;
    void ActionFinished(std::size_t stateIndex, std::size_t actionIndex, std::uint64_t entry);
    void ActionEvent(std::string_view name, std::uint64_t entry);

    // Lookup of a variable reference; null (after logging) when it cannot be read.
    template <class T>
    const T* Find(const VariableRef<T>& ref) const;
    bool CheckScopes(const std::string& local, const std::string& global, std::string_view what) const;
    void LogMissing(const std::string& name, bool global, std::string_view kind) const;

    // Runtime state.
    bool running_ = false;
    bool busy_ = false;
    std::size_t current_ = kNoState;
    std::uint64_t entry_ = 0;  // serial of the current state entry; bumped on every entry and exit
    std::deque<QueuedEvent> queue_;
};

template <class T>
const T* StateMachine::Find(const VariableRef<T>& ref) const {
    if (!CheckScopes(ref.local, ref.global, "read")) return nullptr;
    const bool global = !ref.global.empty();
    const StateVariables& scope = global ? Globals() : variables;
    const std::string& name = global ? ref.global : ref.local;
    const auto& map = scope.template Of<T>();
    auto it = map.find(name);
    if (it != map.end()) return &it->second;
    LogMissing(name, global, scope.KindHolding(name));
    return nullptr;
}

template <class T>
T StateMachine::Read(const VariableRef<T>& ref) const {
    if (!ref.IsVariable()) return ref.value;
    const T* found = Find(ref);
    return found ? *found : T{};
}

template <class T>
bool StateMachine::Write(const VariableRef<T>& ref, T value) {
    if (!ref.IsVariable()) {
        Debug::LogError(
            fmt::format("{}: can't store a result into a literal value; name a local or global variable", Describe()));
        return false;
    }
    if (!CheckScopes(ref.local, ref.global, "written")) return false;
    const bool global = !ref.global.empty();
    StateVariables& scope = global ? Globals() : variables;
    scope.template Of<T>()[global ? ref.global : ref.local] = std::move(value);
    return true;
}

}  // namespace engine
