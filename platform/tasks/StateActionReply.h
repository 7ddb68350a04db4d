#pragma once
// StateActionReply: lets an asynchronous action answer later (a web request's completion, a delayed call)
// without holding a pointer that may dangle. It names one state entry of one machine: once the machine is
// destroyed, stopped, or has left that state entry, every call is ignored (so a stale answer never moves a
// machine that has gone on). Cheap to copy; main thread only.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/engine/Ref.h"
#include "platform/tasks/VariableRef.h"

namespace engine {

class StateMachine;

class StateActionReply {
public:
    StateActionReply() = default;

    // The machine still exists and is in the state entry this reply was made in.
    bool IsCurrent() const;
    void Finish() const;
    void SendEvent(std::string_view name) const;
    void SendEvent(const EventRef& event) const;

private:
    friend class StateAction;
    StateActionReply(StateMachine* machine, std::size_t stateIndex, std::size_t actionIndex, std::uint64_t entry);

    Ref<StateMachine> machine_;
    std::size_t stateIndex_ = 0;
    std::size_t actionIndex_ = 0;
    std::uint64_t entry_ = 0;
};

}  // namespace engine
