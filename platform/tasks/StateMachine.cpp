/*
 * Runs state machines from queued events and a per-frame driver. Begin enters the start state and
 * joins the driver; after that, events go through queue_, Drain takes them one at a time, and
 * Handle picks the target that EnterState moves to. Two members hold this together: busy_ keeps
 * calls from nesting, so events sent by actions wait for the round to end, and entry_ is a serial
 * raised on each entry and exit, by which late calls are recognised. Code that calls out to
 * actions or handlers must compare entry_ again afterwards, since they may have stopped or
 * restarted the machine.
 */
#include "platform/tasks/StateMachine.h"

#include <algorithm>
#include <exception>
#include <limits>

#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/tasks/StateAction.h"
#include "platform/tasks/StateActionRegistry.h"

namespace engine {

// Drives the per-frame OnUpdate of running machines' actions. The component itself has no Update, so a
// machine whose actions don't need frames costs nothing and lets the app sleep.
class StateMachineDriver final : public FrameSystem {
public:
    static StateMachineDriver& Instance() {
        static StateMachineDriver driver;
        return driver;
    }

    // A machine that stops and begins again before the next prune is still listed, so this check
    // keeps it from being ticked twice a frame.
    void Add(StateMachine* machine) {
        for (auto& m : machines_)
            if (m.Get() == machine) return;
        machines_.emplace_back(machine);
    }

    void OnPhase(FramePhase phase) override {
        if (phase != FramePhase::Update) return;
        // Works on a copy because an action may start another machine, and Add would then grow
        // machines_ during the loop. A machine added this way gets its first tick in the next
        // Update.
        auto machines = machines_;
        for (auto& m : machines)
            if (StateMachine* machine = m.Get(); machine && machine->isRunning()) machine->Tick();
        // Stopped machines are dropped here rather than in Stop; Begin adds them again.
        std::erase_if(machines_, [](const Ref<StateMachine>& m) { return !m || !m->isRunning(); });
    }

    // Zero asks for a frame now, infinity for none. One machine with an action still wanting
    // OnUpdate is enough for zero.
    double SecondsUntilDue() const override {
        for (auto& m : machines_)
            if (const StateMachine* machine = m.Get(); machine && machine->WantsFrames()) return 0.0;
        return std::numeric_limits<double>::infinity();
    }

    void Reset() override {
        machines_.clear();
        Globals().Clear();
    }

    StateVariables& Globals() { return globals_; }

private:
    StateMachineDriver() { Runtime::Get().AddSystem(this); }
    ~StateMachineDriver() override { Runtime::Get().RemoveSystem(this); }

    std::vector<Ref<StateMachine>> machines_;
    StateVariables globals_;
};

namespace {

// Actions are app code: an exception from one must not cross the frame loop.
template <class Call, class Fail>
void Guarded(const std::string& what, Call call, Fail fail) {
    try {
        call();
    } catch (const std::exception& e) {
        fail(fmt::format("{} failed: {}", what, e.what()));
    } catch (...) {
        fail(fmt::format("{} failed", what));
    }
}

std::string ActionName(const StateAction& action) {
    const std::string& name = StateActionRegistry::NameOf(action);
    return name.empty() ? std::string("an unregistered action") : fmt::format("action '{}'", name);
}

}  // namespace

StateMachine::StateMachine() = default;
StateMachine::~StateMachine() = default;

StateVariables& StateMachine::Globals() { return StateMachineDriver::Instance().Globals(); }

void StateMachine::Fields(FieldVisitor& v) {
    ScriptBehaviour::Fields(v);
    v.Field("startState", startState);
    v.Field("states", states);
    v.Field("globalTransitions", globalTransitions);
    v.Field("variables", variables);
}

// ---------------------------------------------------------------- life cycle

void StateMachine::Start() { Begin(); }

void StateMachine::OnEnable() {
    // The first enable comes before Start, which begins the machine; later ones begin it themselves.
    if (HasStarted()) Begin();
}

void StateMachine::OnDisable() { Stop(); }

void StateMachine::Begin() {
    if (running_) return;
    if (states.empty()) {
        Debug::LogWarning(fmt::format("{}: no states, nothing to run", Describe()));
        return;
    }
    const std::size_t start = startState.empty() ? 0 : IndexOf(startState);
    if (start == kNoState) {
        RaiseError(fmt::format("{}: start state '{}' does not exist", Describe(), startState), false);
        return;
    }
    // Done on every Begin, so actions added while the machine was stopped get their machine and
    // indices too. IsCurrentEntry and ActionFinished depend on these indices matching the
    // positions in the vectors.
    for (std::size_t s = 0; s < states.size(); ++s)
        for (std::size_t a = 0; a < states[s].actions.size(); ++a) {
            StateAction& action = *states[s].actions[a];
            action.machine_ = this;
            action.stateIndex_ = s;
            action.actionIndex_ = a;
        }
    running_ = true;
    queue_.clear();
    StateMachineDriver::Instance().Add(this);
    // Holds back events sent from the first OnEnter calls until all of them have run. The old
    // value is restored, not false, because Begin can be reached from inside a round already in
    // progress; Drain then returns at once and the outer round handles the queue.
    const bool wasBusy = std::exchange(busy_, true);
    EnterState(start);
    busy_ = wasBusy;
    Drain();
}

void StateMachine::Stop() {
    if (!running_) return;
    // Cleared before ExitCurrent so that events sent from OnExit are refused, while current_ is
    // reset after it because ExitCurrent needs to know which state to leave.
    running_ = false;
    queue_.clear();
    ExitCurrent();
    current_ = kNoState;
}

// ---------------------------------------------------------------- events

void StateMachine::SendEvent(std::string_view name) {
    if (!running_ || name.empty()) return;
    // Entry 0 marks an event from code. It is tied to no state entry, so it stays valid if an
    // earlier event in the queue changes the state.
    queue_.push_back(QueuedEvent{std::string(name), 0});
    Drain();
}

void StateMachine::ActionEvent(std::string_view name, std::uint64_t entry) {
    if (!running_ || name.empty() || entry != entry_) return;  // stale: its state entry is over
    queue_.push_back(QueuedEvent{std::string(name), entry});
    Drain();
}

void StateMachine::ActionFinished(std::size_t stateIndex, std::size_t actionIndex, std::uint64_t entry) {
    if (!IsCurrentEntry(stateIndex, entry)) return;
    auto& actions = states[stateIndex].actions;
    // A repeated Finish stops here, so the event below is queued once per entry: with three
    // actions, the first two calls only set their flags and the third queues it.
    if (actionIndex >= actions.size() || actions[actionIndex]->finished_) return;
    actions[actionIndex]->finished_ = true;
    const bool all = std::all_of(actions.begin(), actions.end(), [](const auto& a) { return a->finished_; });
    if (all) ActionEvent(kFinishedEvent, entry);
}

bool StateMachine::IsCurrentEntry(std::size_t stateIndex, std::uint64_t entry) const {
    // Real entries start at 1, so the zero test rejects an action or reply that was never tied to
    // an entry.
    return running_ && entry != 0 && entry == entry_ && stateIndex == current_;
}

void StateMachine::Drain() {
    if (busy_) return;  // the round of calls in progress drains when it returns
    busy_ = true;
    int handled = 0;
    while (running_ && !queue_.empty()) {
        // Taken off the queue before handling, since Handle can append to queue_ or, through a
        // stop, clear it.
        QueuedEvent event = std::move(queue_.front());
        queue_.pop_front();
        // Example: an action in entry 3 sends A and B. A changes the state, raising entry_ to 4 on
        // exit and 5 on entry, so B, still marked 3, is skipped. Skipped events don't count
        // towards the limit below.
        if (event.entry != 0 && event.entry != entry_) continue;  // sent from a state entry that is over
        // Events 1 to 1000 are handled; the 1001st is dropped together with whatever is still
        // queued. The count starts afresh with each Drain.
        if (++handled > kMaxEventsInARow) {
            RaiseError(fmt::format("{}: more than {} events in a row (states that finish into each other?); the rest "
                                   "are dropped in state '{}'",
                                   Describe(), kMaxEventsInARow, activeStateName()),
                       false);
            queue_.clear();
            break;
        }
        Handle(event);
    }
    busy_ = false;
}

void StateMachine::Handle(const QueuedEvent& event) {
    if (current_ == kNoState) return;
    const StateMachineState& state = states[current_];
    // A "FINISHED" sent from code carries entry 0 and so never matches here: it can cause a
    // transition but does not raise finished.
    if (event.name == kFinishedEvent && event.entry == entry_) finished.Invoke(state.name);
    if (!running_ || (event.entry != 0 && event.entry != entry_)) return;  // a finished handler moved it on
    // The state's own transition wins over a global one for the same event.
    const std::string* target = state.TargetOf(event.name);
    if (!target) {
        auto global = globalTransitions.find(event.name);
        if (global != globalTransitions.end()) target = &global->second;
    }
    if (!target) return;  // nobody listens
    const std::size_t index = IndexOf(*target);
    if (index == kNoState) {
        RaiseError(fmt::format("{}: state '{}': event '{}' leads to state '{}', which does not exist", Describe(),
                               state.name, event.name, *target),
                   event.name != kErrorEvent);
        return;
    }
    // A target equal to the current state is not a no-op: its actions get OnExit and then OnEnter
    // under a new entry.
    EnterState(index);
}

void StateMachine::RaiseError(const std::string& message, bool sendErrorEvent) {
    Debug::LogError(message);
    errorRaised.Invoke(message);
    // Only queued, not drained: the callers that ask for it run with busy_ set, and their round
    // drains later. running_ is read after the handlers above, as one of them may have stopped the
    // machine.
    if (sendErrorEvent && running_) queue_.push_back(QueuedEvent{std::string(kErrorEvent), 0});
}

// ---------------------------------------------------------------- states

void StateMachine::EnterState(std::size_t index) {
    // Copied before ExitCurrent and the change of current_, after which the old name could no
    // longer be looked up. On start it is empty, as current_ is still kNoState.
    std::string from = activeStateName();
    ExitCurrent();
    // An OnExit may have disabled the component; entering a state now would revive a stopped
    // machine.
    if (!running_) return;
    current_ = index;
    const std::uint64_t entry = ++entry_;
    StateMachineState& state = states[index];
    // All flags are reset before the first OnEnter. A finished_ left over from an earlier visit
    // would make ActionFinished ignore the new Finish, or count an action as done that has not run
    // yet.
    for (auto& action : state.actions) {
        action->entry_ = entry;
        action->entered_ = false;
        action->finished_ = false;
        action->updates_ = true;
    }
    stateChanged.Invoke(from, state.name);
    if (entry != entry_) return;  // a handler moved or stopped the machine
    // Events sent by an OnEnter are queued and don't cut this loop short; a stop does, because it
    // raises entry_, and the remaining actions then get neither OnEnter nor OnExit.
    for (std::size_t i = 0; i < state.actions.size() && entry == entry_; ++i) {
        StateAction& action = *state.actions[i];
        // Set before the call so that Finish and SendEvent already count inside OnEnter, and so
        // that an action whose OnEnter throws still gets its OnExit.
        action.entered_ = true;
        Guarded(
            fmt::format("{}: state '{}': {} OnEnter", Describe(), state.name, ActionName(action)),
            [&] { action.OnEnter(); }, [&](const std::string& m) { RaiseError(m, true); });
    }
    // A state without actions is finished as soon as it is entered.
    if (entry == entry_ && state.actions.empty()) ActionEvent(kFinishedEvent, entry);
}

void StateMachine::ExitCurrent() {
    if (current_ == kNoState) return;
    ++entry_;  // from here on, anything the leaving actions send is stale
    StateMachineState& state = states[current_];
    for (auto& action : state.actions) {
        if (!action->entered_) continue;
        // Cleared before the call so OnExit runs once per entry, even if it stops the machine and
        // ExitCurrent runs again inside this loop.
        action->entered_ = false;
        Guarded(
            fmt::format("{}: state '{}': {} OnExit", Describe(), state.name, ActionName(*action)),
            [&] { action->OnExit(); }, [&](const std::string& m) { RaiseError(m, false); });
    }
}

void StateMachine::Tick() {
    if (!running_ || current_ == kNoState) return;
    const bool wasBusy = std::exchange(busy_, true);
    const std::uint64_t entry = entry_;
    StateMachineState& state = states[current_];
    for (std::size_t i = 0; i < state.actions.size() && entry == entry_; ++i) {
        StateAction& action = *state.actions[i];
        // updates_ is set again on each entry, so an action with the base OnUpdate is called once
        // per entry and then skipped.
        if (!action.entered_ || action.finished_ || !action.updates_) continue;
        Guarded(
            fmt::format("{}: state '{}': {} OnUpdate", Describe(), state.name, ActionName(action)),
            [&] { action.OnUpdate(); }, [&](const std::string& m) { RaiseError(m, true); });
    }
    busy_ = wasBusy;
    // Events sent during this round are handled now, so a state whose last action finished in
    // OnUpdate is left in the same frame.
    Drain();
}

bool StateMachine::WantsFrames() const {
    if (!running_ || current_ == kNoState) return false;
    for (auto& action : states[current_].actions)
        if (action->entered_ && !action->finished_ && action->updates_) return true;
    return false;
}

// ---------------------------------------------------------------- look-ups

const std::string& StateMachine::activeStateName() const {
    static const std::string none;
    return running_ && current_ < states.size() ? states[current_].name : none;
}

StateMachineState* StateMachine::FindState(std::string_view name) {
    const std::size_t index = IndexOf(name);
    return index == kNoState ? nullptr : &states[index];
}

StateMachineState& StateMachine::AddState(std::string name) {
    // May reallocate the vector, which invalidates references and pointers obtained earlier from
    // AddState or FindState.
    states.emplace_back(std::move(name));
    return states.back();
}

std::size_t StateMachine::IndexOf(std::string_view name) const {
    // The first match wins, so a second state with the same name can't be reached by name.
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return i;
    return kNoState;
}

std::string StateMachine::Describe() const {
    GameObject* go = gameObject();
    return go ? fmt::format("StateMachine '{}'", go->Path()) : std::string("StateMachine");
}

bool StateMachine::CheckScopes(const std::string& local, const std::string& global, std::string_view what) const {
    // Only a reference naming both scopes is refused, because neither could be preferred without
    // guessing.
    if (local.empty() || global.empty()) return true;
    Debug::LogError(fmt::format("{}: a variable reference names both local '{}' and global '{}'; nothing is {}",
                                Describe(), local, global, what));
    return false;
}

void StateMachine::LogMissing(const std::string& name, bool global, std::string_view kind) const {
    const char* scope = global ? "global" : "local";
    // An empty kind means no variable has that name in the scope; otherwise the name exists there
    // but holds another type.
    if (kind.empty()) {
        Debug::LogError(fmt::format("{}: no {} variable '{}'; its default value is used", Describe(), scope, name));
    } else {
        Debug::LogError(
            fmt::format("{}: {} variable '{}' is {}, which this field can't read; its default value is used",
                        Describe(), scope, name, kind));
    }
}

}  // namespace engine
