/*
 * Keeps two maps in step, name to factory and type to name, so an action can be created from a
 * name and its name found again from the live object. RegisterType adds to both maps or, when it
 * refuses, to neither; the other calls only read them. The table is built on first use.
 */
#include "platform/tasks/StateActionRegistry.h"

#include <algorithm>
#include <map>
#include <typeindex>
#include <unordered_map>

#include <fmt/format.h>

#include "platform/engine/Debug.h"

namespace engine {

namespace {

struct Table {
    std::map<std::string, std::pair<std::type_index, StateActionRegistry::Factory>, std::less<>> byName;
    std::unordered_map<std::type_index, std::string> byType;
};

Table& TheTable() {
    static Table table;
    return table;
}

}  // namespace

bool StateActionRegistry::RegisterType(std::string name, const std::type_info& type, Factory factory) {
    Table& table = TheTable();
    const std::type_index key(type);
    auto named = table.byName.find(name);
    if (named != table.byName.end()) {
        if (named->second.first == key) return true;
        Debug::LogError(
            fmt::format("StateActionRegistry: the action name '{}' is already taken by another type", name));
        return false;
    }
    // Reached only for a new name. One name per type keeps NameOf unambiguous: with T registered
    // as 'A', asking for 'B' fails and Create('B') still returns null.
    auto typed = table.byType.find(key);
    if (typed != table.byType.end()) {
        Debug::LogError(fmt::format("StateActionRegistry: can't register '{}': its type is already registered as '{}'",
                                    name, typed->second));
        return false;
    }
    table.byType.emplace(key, name);
    // Must come last, because it moves from name, which the line above still copies.
    table.byName.emplace(std::move(name), std::make_pair(key, factory));
    return true;
}

bool StateActionRegistry::Has(std::string_view name) { return TheTable().byName.find(name) != TheTable().byName.end(); }

std::unique_ptr<StateAction> StateActionRegistry::Create(std::string_view name) {
    auto it = TheTable().byName.find(name);
    return it == TheTable().byName.end() ? nullptr : it->second.second();
}

// typeid on a reference gives the dynamic type, so an unregistered subclass of a registered action
// yields the empty name.
const std::string& StateActionRegistry::NameOf(const StateAction& action) {
    static const std::string none;
    auto it = TheTable().byType.find(std::type_index(typeid(action)));
    return it == TheTable().byType.end() ? none : it->second;
}

std::vector<std::string> StateActionRegistry::Names() {
    std::vector<std::string> names;
    for (auto& [name, _] : TheTable().byName) names.push_back(name);
    return names;
}

}  // namespace engine
