#pragma once
// StateAction: one step of a state in a StateMachine, written in C++ and placed in documents by type name
// (StateActionRegistry::Register<T>("Brenic.GetUserDataAction")).
//
//     class CheckFlag : public StateAction {
//     public:
//         BoolVar flag;
//         EventRef yes, no;
//         void Fields(FieldVisitor& v) override {
//             v.Field("flag", flag);
//             v.Field("yes", yes.name);
//             v.Field("no", no.name);
//         }
//         void OnEnter() override { SendEvent(Read(flag) ? yes : no); }
//     };
//
// Life of an action, while its state is the machine's current one:
// - OnEnter when the state is entered (every action of the state, in order); OnUpdate once a frame after
//   that until it has finished; OnExit when the state is left (or the machine stops). Only actions that
//   got OnEnter get OnExit. Per-frame calls are opt-in: an action that does not override OnUpdate costs
//   nothing after its first frame (NOTE: an override that calls the base OnUpdate opts out again).
// - Finish() marks it finished; once every action of the state has finished, the machine raises the
//   built-in "FINISHED" event (a state without actions raises it on entry). SendEvent raises any event.
//   Events sent from these calls are handled once the state's current round of calls has returned, never
//   re-entrantly.
// - Asynchronous actions may Finish or SendEvent later, from a callback: it counts only while the action's
//   state is still current; once the state was left the call is ignored. NOTE: once the state has been
//   entered again, a call through `this` counts for the new entry. A callback should therefore hold a
//   StateActionReply (Reply(), made in OnEnter): it answers for its own entry only, and is safe after the
//   machine is gone.
// - Events sent from OnExit are ignored (the state is already being left).
// Actions are owned by their machine and live as long as it does. Main thread only.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/RefField.h"
#include "platform/tasks/StateActionReply.h"
#include "platform/tasks/StateMachine.h"
#include "platform/tasks/VariableRef.h"

namespace engine {

class StateMachine;

class StateAction {
public:
    virtual ~StateAction() = default;

    // The action's serialized fields (variable and event references, plain values).
    virtual void Fields(FieldVisitor& /*visitor*/) {}

    virtual void OnEnter() {}
    // The base version marks the action as not needing per-frame calls.
    virtual void OnUpdate() { updates_ = false; }
    virtual void OnExit() {}

    // The machine it belongs to (null before the machine first started).
    StateMachine* machine() const { return machine_; }
    // The name of the state it belongs to (empty before the machine first started).
    const std::string& stateName() const;
    bool isFinished() const { return finished_; }
    // Its state entry is the machine's current one: a Finish or SendEvent now counts.
    bool isCurrent() const;

protected:
    StateAction() = default;

    void Finish();
    void SendEvent(std::string_view name);
    // An empty reference sends nothing.
    void SendEvent(const EventRef& event);
    // A handle for callbacks that may outlive the machine, or come after the state was left.
    StateActionReply Reply() const;

    template <class T>
    T Read(const VariableRef<T>& ref) const;
    template <class T>
    bool Write(const VariableRef<T>& ref, T value);

private:
    friend class StateMachine;

    StateMachine* machine_ = nullptr;
    std::size_t stateIndex_ = 0;
    std::size_t actionIndex_ = 0;
    std::uint64_t entry_ = 0;  // the state entry it was last entered in
    bool entered_ = false;     // got OnEnter in that entry and no OnExit yet
    bool finished_ = false;
    bool updates_ = true;
};

template <class T>
T StateAction::Read(const VariableRef<T>& ref) const {
    if (!machine_) return ref.IsVariable() ? T{} : ref.value;
    return machine_->Read(ref);
}

template <class T>
bool StateAction::Write(const VariableRef<T>& ref, T value) {
    return machine_ && machine_->Write(ref, std::move(value));
}

}  // namespace engine
