#pragma once
// GenericFuncCall: calls an operation by name on every component of its object and of everything below it
// (inactive objects too with IncludeInactive), in hierarchy order, with Parameter as the one argument when
// it is set, else with none.
//
// - Only operations registered for calling by name are reached (see NamedCalls); a component without the
//   name is passed over, and one whose call fails is logged and the next is tried.
// - Main thread only.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"

class GenericFuncCall : public engine::ScriptBehaviour {
public:
    GenericFuncCall() { OptOutOfFrameCalls(); }

    bool IncludeInactive = false;
    std::string MethodName;
    engine::Ref<engine::Component> Parameter;

    void Call_Method() { BroadcastMessageExt(MethodName, Parameter.Get()); }
    // Returns how many components ran the operation.
    int BroadcastMessageExt(const std::string& methodName, engine::Component* value);

    void Fields(engine::FieldVisitor& visitor) override {
        engine::ScriptBehaviour::Fields(visitor);
        visitor.Field("IncludeInactive", IncludeInactive);
        visitor.Field("MethodName", MethodName);
        visitor.Field("Parameter", Parameter);
    }
};
