#pragma once
// CoroutineManager: a long-lived host for other code's time-out routines. A ZQD::Singleton with no state.
//
//     auto timeout = CoroutineManager::Instance()->StartCoroutine(
//         CoroutineManager::CheckAndTimeOut(5.0f, [] { /* give up on the call */ }));
//     ...                   // the answer arrived first:
//     CoroutineManager::Instance()->StopCoroutine(timeout);
//
// - CheckAndTimeOut waits `seconds` of scaled time, logs "==========> Timed Out" and runs the callback.
//   A stopped routine does neither. The routine keeps no pointer to the manager, only its own arguments.
// - The routines belong to the component: destroying it, or deactivating its object, ends them unrun.
//   Destroying the shared instance clears it (the base's destroy steps), so Instance() then answers the
//   next copy found, or nothing.
// - Main thread only.
#include <functional>

#include "framework/ZqdSingleton.h"
#include "platform/engine/Routine.h"

class CoroutineManager : public ZQD::Singleton<CoroutineManager> {
public:
    CoroutineManager() = default;

    static engine::Routine CheckAndTimeOut(float seconds, std::function<void()> callback);

protected:
    void InternalInit() override {}
    void InternalOnDestroy() override {}
};
