#pragma once
// StateActionRegistry: state action types by name, so documents can name them
// ({ "type": "Brenic.GetUserDataAction", ... } in a state's "actions").
//
// - Register<T>("Name") before loading a document that names it (tests in SetUp, the app at start-up, from
//   the registering library's one Register… function: static initialisers in a static library may be
//   dropped by the linker). Registering the same type under the same name again is harmless; a name taken
//   by another type, or a type under another name, is refused with an error line.
// - T must derive from StateAction and be default-constructible.
// - Main thread only.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/tasks/StateAction.h"

namespace engine {

class StateActionRegistry {
public:
    using Factory = std::unique_ptr<StateAction> (*)();

    template <class T>
    static bool Register(std::string name) {
        static_assert(std::is_base_of_v<StateAction, T>, "only state actions are registered");
        static_assert(std::is_default_constructible_v<T>, "a registered action needs a default constructor");
        return RegisterType(std::move(name), typeid(T), [] { return std::unique_ptr<StateAction>(new T()); });
    }

    static bool RegisterType(std::string name, const std::type_info& type, Factory factory);

    static bool Has(std::string_view name);
    // A new action of the named type; nullptr for an unknown name.
    static std::unique_ptr<StateAction> Create(std::string_view name);
    // The registered name of the action's exact type; empty when it is not registered.
    static const std::string& NameOf(const StateAction& action);
    // Every registered name, sorted.
    static std::vector<std::string> Names();
};

}  // namespace engine
