/*
 * Forwards a component's routine and delayed-call requests to two shared schedulers, with the
 * component's own address as the key. The component keeps no list of its work, so stopping,
 * cancelling and querying all go back to the schedulers. Calls that add work use Instance(), while
 * calls that stop or query use IfExists() and do nothing, or answer false, when there is no
 * scheduler.
 */
#include "platform/engine/ScriptBehaviour.h"

#include <fmt/format.h>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/InvokeScheduler.h"
#include "platform/engine/Routine.h"
#include "platform/engine/RoutineScheduler.h"

namespace engine {

ScriptBehaviour::~ScriptBehaviour() {
    // The runtime has normally stopped everything already (StopOwnedWork); this covers the rest without
    // making a scheduler during exit.
    if (auto* routines = RoutineScheduler::IfExists()) routines->StopAll(this);
    // The derived part of the object is already destroyed here, so a call left in the queue would
    // have no valid target.
    if (auto* invokes = InvokeScheduler::IfExists()) invokes->CancelAll(this);
}

std::shared_ptr<Coroutine> ScriptBehaviour::StartCoroutine(Routine routine) {
    GameObject* go = gameObject();
    // The null test comes before activeInHierarchy(), and the message below allows for a null
    // object too. The component's enabled flag is not consulted.
    if (!IsAlive() || !go || !go->activeInHierarchy()) {
        Debug::LogError(fmt::format("Coroutine couldn't be started because the the game object '{}' is inactive!",
                                    go ? go->name() : std::string()));
        return nullptr;
    }
    return RoutineScheduler::Instance().Start(std::move(routine), this);
}

void ScriptBehaviour::StopCoroutine(const std::shared_ptr<Coroutine>& coroutine) {
    if (!coroutine) return;
    // Ownership is decided by comparing addresses, so another component on the same object does
    // not count as the owner.
    if (coroutine->ownerKey_ != this) {
        Debug::LogWarning(fmt::format("StopCoroutine on '{}': that routine was not started on this component", name()));
        return;
    }
    coroutine->Stop();
}

void ScriptBehaviour::StopAllCoroutines() {
    if (auto* routines = RoutineScheduler::IfExists()) routines->StopAll(this);
}

void ScriptBehaviour::Invoke(std::string_view methodName, float delaySeconds) {
    InvokeScheduler::Instance().ScheduleOnce(this, methodName, delaySeconds);
}

void ScriptBehaviour::InvokeRepeating(std::string_view methodName, float delaySeconds, float repeatSeconds) {
    InvokeScheduler::Instance().ScheduleRepeating(this, methodName, delaySeconds, repeatSeconds);
}

void ScriptBehaviour::CancelInvoke() {
    if (auto* invokes = InvokeScheduler::IfExists()) invokes->CancelAll(this);
}

void ScriptBehaviour::CancelInvoke(std::string_view methodName) {
    if (auto* invokes = InvokeScheduler::IfExists()) invokes->Cancel(this, methodName);
}

bool ScriptBehaviour::IsInvoking() const {
    auto* invokes = InvokeScheduler::IfExists();
    // With no scheduler nothing can be pending, so the answer is false.
    return invokes && invokes->IsPending(this);
}

bool ScriptBehaviour::IsInvoking(std::string_view methodName) const {
    auto* invokes = InvokeScheduler::IfExists();
    return invokes && invokes->IsPending(this, methodName);
}

void ScriptBehaviour::StopOwnedWork() { StopAllCoroutines(); }

}  // namespace engine
