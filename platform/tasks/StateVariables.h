#pragma once
// StateVariables: a set of named, typed variables (bool, int, float, string, object reference): a state
// machine's locals, and the one global set every machine shares (StateMachine::Globals()).
//
// In a document (the "variables" field of a StateMachine):
//     { "bools": { "isLoggedIn": false }, "ints": { "tries": 0 }, "floats": {}, "strings": { "key": "name" },
//       "objects": { "panel": "#12" } }
// The five kinds are separate name spaces; a name used for two kinds is two variables. Main thread only.
#include <map>
#include <string>
#include <string_view>

#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"

namespace engine {

class StateVariables {
public:
    std::map<std::string, bool> bools;
    std::map<std::string, int> ints;
    std::map<std::string, float> floats;
    std::map<std::string, std::string> strings;
    std::map<std::string, Ref<Object>> objects;

    void Fields(FieldVisitor& v);
    void Clear();
    bool Empty() const;

    template <class T>
    std::map<std::string, T>& Of();
    template <class T>
    const std::map<std::string, T>& Of() const {
        return const_cast<StateVariables*>(this)->Of<T>();
    }

    // "a bool", "an int", ... for the first kind holding `name`; empty when none does (for messages).
    std::string KindHolding(std::string_view name) const;
};

template <>
inline std::map<std::string, bool>& StateVariables::Of<bool>() {
    return bools;
}
template <>
inline std::map<std::string, int>& StateVariables::Of<int>() {
    return ints;
}
template <>
inline std::map<std::string, float>& StateVariables::Of<float>() {
    return floats;
}
template <>
inline std::map<std::string, std::string>& StateVariables::Of<std::string>() {
    return strings;
}
template <>
inline std::map<std::string, Ref<Object>>& StateVariables::Of<Ref<Object>>() {
    return objects;
}

}  // namespace engine
