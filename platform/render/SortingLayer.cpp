/*
 * Keeps one shared list of layer names and, beside it, a table of the id given to each name. Ids
 * come from the table and values from the position in the list, so SetLayers can reorder layers
 * without changing their ids. Lookups scan the list, because the table also remembers names that
 * have left it.
 */
#include "platform/render/SortingLayer.h"

#include <algorithm>
#include <map>

namespace engine {

namespace {

struct State {
    std::vector<std::string> order{"Default"};
    // Has an entry for every name in order, which the at() lookups rely on.
    std::map<std::string, int, std::less<>> ids{{"Default", 0}};
    int nextId = 1;
};

State& GetState() {
    static State state;
    return state;
}

int DefaultValue(const State& state) {
    auto it = std::find(state.order.begin(), state.order.end(), "Default");
    return static_cast<int>(it - state.order.begin());
}

int ValueOfName(const State& state, std::string_view name) {
    auto it = std::find(state.order.begin(), state.order.end(), name);
    return it == state.order.end() ? DefaultValue(state) : static_cast<int>(it - state.order.begin());
}

}  // namespace

void SortingLayer::SetLayers(std::vector<std::string> names) {
    State& state = GetState();
    std::vector<std::string> unique;
    // Empty names are dropped, which leaves the empty string free to mean an unknown id in
    // IDToName. For duplicates the first position wins.
    for (std::string& name : names)
        if (!name.empty() && std::find(unique.begin(), unique.end(), name) == unique.end())
            unique.push_back(std::move(name));
    if (std::find(unique.begin(), unique.end(), "Default") == unique.end()) unique.insert(unique.begin(), "Default");
    // From the initial state, Back, Default, Front get ids 1, 0, 2. A later list of just Front
    // becomes Default, Front, where Front has value 1 and still id 2.
    for (const std::string& name : unique)
        if (!state.ids.contains(name)) state.ids.emplace(name, state.nextId++);
    state.order = std::move(unique);
}

std::vector<SortingLayer> SortingLayer::layers() {
    const State& state = GetState();
    std::vector<SortingLayer> out;
    for (size_t i = 0; i < state.order.size(); ++i)
        out.push_back(SortingLayer{state.ids.at(state.order[i]), state.order[i], static_cast<int>(i)});
    return out;
}

int SortingLayer::NameToID(std::string_view name) {
    const State& state = GetState();
    // A dropped layer keeps its entry in ids, so the current list is checked first.
    if (std::find(state.order.begin(), state.order.end(), name) == state.order.end()) return 0;
    auto it = state.ids.find(name);
    return it == state.ids.end() ? 0 : it->second;
}

std::string SortingLayer::IDToName(int id) {
    const State& state = GetState();
    for (const std::string& name : state.order)
        if (state.ids.at(name) == id) return name;
    return {};
}

bool SortingLayer::IsValid(int id) { return !IDToName(id).empty(); }

int SortingLayer::GetLayerValueFromName(std::string_view name) { return ValueOfName(GetState(), name); }

int SortingLayer::GetLayerValueFromID(int id) {
    const std::string name = IDToName(id);
    return ValueOfName(GetState(), name.empty() ? std::string_view("Default") : std::string_view(name));
}

// Numbering restarts at 1, so ids kept from before may come to name other layers.
void SortingLayer::ResetForTests() { GetState() = State(); }

}  // namespace engine
