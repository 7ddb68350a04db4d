#include "platform/tasks/StateMachineState.h"

#include <fmt/format.h>

#include "platform/engine/Debug.h"
#include "platform/tasks/StateAction.h"
#include "platform/tasks/StateActionRegistry.h"

namespace engine {

namespace {

// An action type nobody registered: the only way a visitor lets us fail the document is through a field
// it checks, so "type" is read again as an enum of the known names. The reader then reports, at the right
// path, "unknown value 'X' (expected one of ...)". Readers that do not check enum names just skip it.
void ReportUnknownType(FieldVisitor& v) {
    std::vector<std::string> names = StateActionRegistry::Names();
    if (names.empty()) names.push_back("(no action types registered)");
    std::vector<std::string_view> views(names.begin(), names.end());
    int ignored = 0;
    v.EnumField("type", ignored, views);
}

}  // namespace

StateMachineState::StateMachineState() = default;
StateMachineState::StateMachineState(std::string stateName) : name(std::move(stateName)) {}
StateMachineState::StateMachineState(StateMachineState&&) noexcept = default;
StateMachineState& StateMachineState::operator=(StateMachineState&&) noexcept = default;
StateMachineState::~StateMachineState() = default;

StateAction& StateMachineState::AddAction(std::unique_ptr<StateAction> action) {
    actions.push_back(std::move(action));
    return *actions.back();
}

const std::string* StateMachineState::TargetOf(std::string_view event) const {
    auto it = transitions.find(std::string(event));
    return it == transitions.end() ? nullptr : &it->second;
}

void StateMachineState::Fields(FieldVisitor& v) {
    v.Field("name", name);
    std::size_t count = actions.size();
    if (v.BeginList("actions", count)) {
        if (v.IsReading()) {
            std::vector<std::unique_ptr<StateAction>> read;
            for (std::size_t i = 0; i < count; ++i) {
                if (!v.BeginRecord({})) continue;
                std::string type;
                v.Field("type", type);
                if (auto action = StateActionRegistry::Create(type)) {
                    action->Fields(v);
                    read.push_back(std::move(action));
                } else if (type.empty()) {
                    Debug::LogWarning(
                        fmt::format("StateMachine: state '{}': an action without a \"type\" is left out", name));
                } else {
                    ReportUnknownType(v);
                }
                v.EndRecord();
            }
            actions = std::move(read);
        } else {
            for (auto& action : actions) {
                if (!v.BeginRecord({})) continue;
                std::string type = StateActionRegistry::NameOf(*action);
                v.Field("type", type);
                action->Fields(v);
                v.EndRecord();
            }
        }
        v.EndList();
    }
    v.Field("transitions", transitions);
}

}  // namespace engine
