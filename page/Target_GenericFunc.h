#pragma once
// Target_GenericFunc: a scene utility that sends a named call to every component of a target the scene sets
// (SetTarget), with no argument, with its Time, or with its isTrue. A call that no component of the target
// answers is logged as an error by the engine; so is a send with no target. Trigger() raises Event.
// Main thread only.
#include <string>

#include "platform/engine/CallList.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ScriptBehaviour.h"

class Target_GenericFunc : public engine::ScriptBehaviour {
public:
    Target_GenericFunc() { OptOutOfFrameCalls(); }

    float Time = 0.0f;
    bool isTrue = false;
    engine::CallList Event{this};
    engine::Ref<engine::Transform> target;

    void SetTarget(engine::Transform* obj) { target = engine::Ref<engine::Transform>(obj); }
    void Trigger() { Event.Invoke(); }
    void Trigger(const std::string& method);
    void Trigger_WithDuration(const std::string& method);
    void Trigger_WithBool(const std::string& method);

    void Fields(engine::FieldVisitor& visitor) override;
    static void RegisterMethods();
};
