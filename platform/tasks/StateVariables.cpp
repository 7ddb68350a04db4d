/*
 * Passes five maps of variables, one per kind, through a field visitor, clears them together and
 * finds which of them holds a name.
 */
#include "platform/tasks/StateVariables.h"

namespace engine {

void StateVariables::Fields(FieldVisitor& v) {
    v.Field("bools", bools);
    v.Field("ints", ints);
    v.Field("floats", floats);
    v.Field("strings", strings);
    v.Field("objects", objects);
}

void StateVariables::Clear() {
    bools.clear();
    ints.clear();
    floats.clear();
    strings.clear();
    objects.clear();
}

bool StateVariables::Empty() const {
    return bools.empty() && ints.empty() && floats.empty() && strings.empty() && objects.empty();
}

// The maps are tried in a fixed order, so a name held both as an int and as a string gives "an
// int".
std::string StateVariables::KindHolding(std::string_view name) const {
    const std::string key(name);
    if (bools.count(key)) return "a bool";
    if (ints.count(key)) return "an int";
    if (floats.count(key)) return "a float";
    if (strings.count(key)) return "a string";
    if (objects.count(key)) return "an object";
    return {};
}

}  // namespace engine
