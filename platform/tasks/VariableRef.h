#pragma once
// Variable references and event references: the field types of state actions.
//
// A VariableRef is either a literal value or the name of a machine variable, local (the machine's own) or
// global (shared by every machine, StateMachine::Globals()). In a document it is a record with one key:
//
//     "key":    { "value": "userName" }     a literal
//     "result": { "local": "isLoggedIn" }   the machine's variable
//     "name":   { "global": "childName" }   a global variable
//
// Read and write them through the action (StateAction::Read / Write) or the machine. Reading a missing
// variable logs an error and gives the type's default; writing creates the variable; writing to a literal
// logs an error and changes nothing. Setting both "local" and "global" is an error on every use.
//
// An EventRef names an event an action sends ("success": "LoggedIn"); empty means none. Being a plain
// string in documents, it is visited as one: `v.Field("success", success.name)`.
#include <string>
#include <utility>

#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"

namespace engine {

template <class T>
struct VariableRef {
    T value{};
    std::string local;
    std::string global;

    static VariableRef Literal(T literal) {
        VariableRef ref;
        ref.value = std::move(literal);
        return ref;
    }
    static VariableRef Local(std::string name) {
        VariableRef ref;
        ref.local = std::move(name);
        return ref;
    }
    static VariableRef Global(std::string name) {
        VariableRef ref;
        ref.global = std::move(name);
        return ref;
    }

    bool IsVariable() const { return !local.empty() || !global.empty(); }

    void Fields(FieldVisitor& v) {
        v.Field("value", value);
        v.Field("local", local);
        v.Field("global", global);
    }
};

using BoolVar = VariableRef<bool>;
using IntVar = VariableRef<int>;
using FloatVar = VariableRef<float>;
using StringVar = VariableRef<std::string>;
using ObjectVar = VariableRef<Ref<Object>>;

struct EventRef {
    std::string name;

    EventRef() = default;
    explicit EventRef(std::string eventName) : name(std::move(eventName)) {}
    bool IsNone() const { return name.empty(); }
};

}  // namespace engine
