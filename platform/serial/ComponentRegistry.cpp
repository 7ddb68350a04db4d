/*
 * Links component type names, C++ types and factories, so that a component can be made from a name
 * and an instance can be named. A single table, built on first use, holds the entries, and its
 * maps store positions in that list. An instance of an unregistered subclass is named after its
 * closest registered base, and the answer is cached until the next registration. Looking up a name
 * can therefore write to the table.
 */
#include "platform/serial/ComponentRegistry.h"

#include <algorithm>
#include <map>
#include <unordered_map>

#include "platform/engine/Debug.h"
#include "platform/engine/Transform.h"

namespace engine {

namespace {

struct Entry {
    std::string name;
    std::type_index type;
    ComponentRegistry::Factory factory;
    ComponentRegistry::IsInstance isInstance;
};

struct Table {
    // Entries are only appended, so the positions kept in the maps stay right when the vector
    // reallocates.
    std::vector<Entry> entries;
    // std::less<> lets a string_view be looked up without building a string.
    std::map<std::string, std::size_t, std::less<>> byName;
    std::unordered_map<std::type_index, std::size_t> byType;
    // Dynamic type -> most-derived registered entry (or npos); filled lazily, cleared on registration.
    std::unordered_map<std::type_index, std::size_t> resolved;

    Table();
};

// Also stored in resolved, so a type without a registered base is not searched for again.
constexpr std::size_t kNone = static_cast<std::size_t>(-1);

bool Add(Table& table, std::string name, const std::type_info& type, ComponentRegistry::Factory factory,
         ComponentRegistry::IsInstance isInstance) {
    const std::type_index key(type);
    auto byName = table.byName.find(name);
    auto byType = table.byType.find(key);
    // Both lookups must lead to the same entry. A name and a type that are each known, but from
    // different entries, are a conflict and fall through to the errors.
    if (byName != table.byName.end() && byType != table.byType.end() && byName->second == byType->second)
        return true;  // the same registration again
    if (byName != table.byName.end()) {
        Debug::LogError("ComponentRegistry: type name '" + name + "' is already registered for another type");
        return false;
    }
    if (byType != table.byType.end()) {
        Debug::LogError("ComponentRegistry: '" + name + "' is already registered as '" +
                        table.entries[byType->second].name + "'");
        return false;
    }
    // The name is copied here because the next line moves it into the map.
    table.entries.push_back(Entry{name, key, factory, isInstance});
    table.byName.emplace(std::move(name), table.entries.size() - 1);
    table.byType.emplace(key, table.entries.size() - 1);
    // The new entry may be a closer base for a type resolved earlier, or the first match for one
    // cached as kNone.
    table.resolved.clear();
    return true;
}

Table::Table() {
    // Add is given this table directly. Going through RegisterType would call TheTable while its
    // static is still being constructed.
    Add(
        *this, "Transform", typeid(Transform), [] { return std::unique_ptr<Component>(new Transform()); },
        [](const Component& c) { return dynamic_cast<const Transform*>(&c) != nullptr; });
}

Table& TheTable() {
    static Table table;
    return table;
}

// Lookups return references, so the "no name" answer needs a string that outlives the call.
const std::string& EmptyName() {
    static const std::string empty;
    return empty;
}

// True when every instance of a's type is also an instance of b's type. Decided on a throwaway instance,
// once per pair of candidates (the answer is cached per dynamic type by the caller).
bool Derives(const Entry& a, const Entry& b) {
    if (a.type == b.type) return true;
    std::unique_ptr<Component> sample = a.factory();
    // A factory that yields nothing counts as not derived, which leaves the earlier candidate in
    // place.
    return sample && b.isInstance(*sample);
}

}  // namespace

bool ComponentRegistry::RegisterType(std::string name, const std::type_info& type, Factory factory,
                                     IsInstance isInstance) {
    if (name.empty() || !factory || !isInstance) {
        Debug::LogError("ComponentRegistry: a registration needs a name, a factory and a type test");
        return false;
    }
    return Add(TheTable(), std::move(name), type, factory, isInstance);
}

bool ComponentRegistry::Has(std::string_view name) {
    auto& table = TheTable();
    return table.byName.find(name) != table.byName.end();
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) {
    auto& table = TheTable();
    auto it = table.byName.find(name);
    if (it == table.byName.end()) return nullptr;
    return table.entries[it->second].factory();
}

// Unlike NameOf, this does not fall back to a base: an unregistered subclass gives nullptr.
std::unique_ptr<Component> ComponentRegistry::CreateExact(const std::type_info& type) {
    auto& table = TheTable();
    auto it = table.byType.find(std::type_index(type));
    if (it == table.byType.end()) return nullptr;
    return table.entries[it->second].factory();
}

// The reference points into the entry list, so copy the name if it must outlast a later
// registration.
const std::string& ComponentRegistry::NameOfType(const std::type_info& type) {
    auto& table = TheTable();
    auto it = table.byType.find(std::type_index(type));
    return it == table.byType.end() ? EmptyName() : table.entries[it->second].name;
}

const std::string& ComponentRegistry::NameOf(const Component& component) {
    auto& table = TheTable();
    const std::type_index dynamicType(typeid(component));
    if (auto exact = table.byType.find(dynamicType); exact != table.byType.end())
        return table.entries[exact->second].name;
    auto cached = table.resolved.find(dynamicType);
    if (cached == table.resolved.end()) {
        std::size_t best = kNone;
        for (std::size_t i = 0; i < table.entries.size(); ++i) {
            if (!table.entries[i].isInstance(component)) continue;
            // If a base is registered before its subclass and the component matches both, the base
            // is taken first and the subclass then replaces it. In the opposite order the subclass
            // stays. Between unrelated matches the earlier registration wins.
            if (best == kNone || Derives(table.entries[i], table.entries[best])) best = i;
        }
        cached = table.resolved.emplace(dynamicType, best).first;
    }
    return cached->second == kNone ? EmptyName() : table.entries[cached->second].name;
}

std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> names;
    // Names come out in sorted order because byName is a std::map, not in order of registration.
    for (auto& [name, _] : TheTable().byName) names.push_back(name);
    return names;
}

void RegisterEngineComponents() {
    // Transform is part of the table from its first use; this keeps the call symmetrical with the other
    // libraries' registration functions and forces the table into being.
    ComponentRegistry::Register<Transform>("Transform");
}

}  // namespace engine
