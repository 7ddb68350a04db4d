#pragma once
// ScriptBehaviour: the base of the app's scripted components. Adds routines and delayed calls by name.
//
// Routines (C++20 coroutines returning Routine) belong to the component they were started on: deactivating
// its object or destroying the component stops them; disabling only the component does not. Starting one on
// an inactive object logs an error and returns nullptr.
//
// Delayed calls (Invoke, InvokeRepeating) name a method registered in the MethodRegistry for the
// component's type. Each Invoke schedules one more call; delays count scaled time; the calls run even while
// the component is disabled or its object inactive; a destroyed component's calls are dropped.
#include <memory>
#include <string_view>

#include "platform/engine/Behaviour.h"

namespace engine {

class Coroutine;
class Routine;

class ScriptBehaviour : public Behaviour {
public:
    ~ScriptBehaviour() override;

    // Runs the routine at once up to its first wait; returns its handle (already finished when the body
    // ran to its end), or nullptr when it cannot start (inactive object, empty routine).
    std::shared_ptr<Coroutine> StartCoroutine(Routine routine);
    // Stops a routine started on this component; a routine of another component is left alone (warning).
    void StopCoroutine(const std::shared_ptr<Coroutine>& coroutine);
    void StopAllCoroutines();

    // See InvokeScheduler.h. A repeat rate of 0 or less logs an error and schedules nothing.
    void Invoke(std::string_view methodName, float delaySeconds);
    void InvokeRepeating(std::string_view methodName, float delaySeconds, float repeatSeconds);
    void CancelInvoke();
    void CancelInvoke(std::string_view methodName);
    bool IsInvoking() const;
    bool IsInvoking(std::string_view methodName) const;

protected:
    ScriptBehaviour() = default;
    // Stops the routines (not the delayed calls, which outlive deactivation). An override must call this.
    void StopOwnedWork() override;
};

}  // namespace engine
