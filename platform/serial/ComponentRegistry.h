#pragma once
// ComponentRegistry: component types by name, so documents can name them ("type": "Canvas") and saving,
// dumping and Instantiate can name or rebuild a live component.
//
// - Register<T>("Name") may run from a static initialiser in any library: the table is built on first use.
//   NOTE: a static library's object file whose only job is such an initialiser is dropped by the linker
//   when nothing else in it is referenced. So each library also exposes one plain function that registers
//   all of its types (RegisterEngineComponents() here, RegisterUiComponents() in ui, ...) and the app calls
//   each one before loading any scene. Registering the same type under the same name twice is harmless.
// - T must be default-constructible; abstract bases are not registered.
// - NameOf gives the most-derived registered type of a live component: a subclass nobody registered is
//   named after its nearest registered base (fine for dumps; such a component cannot be recreated exactly).
// - Main thread only, like the rest of the engine.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "platform/engine/Component.h"

namespace engine {

class ComponentRegistry {
public:
    using Factory = std::unique_ptr<Component> (*)();
    using IsInstance = bool (*)(const Component&);

    template <class T>
    static bool Register(std::string name) {
        static_assert(std::is_base_of_v<Component, T>, "only components are registered");
        static_assert(std::is_default_constructible_v<T>, "a registered component needs a default constructor");
        return RegisterType(
            std::move(name), typeid(T), [] { return std::unique_ptr<Component>(new T()); },
            [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; });
    }

    // Returns false (and logs) when the name is already taken by another type or the type by another name.
    static bool RegisterType(std::string name, const std::type_info& type, Factory factory, IsInstance isInstance);

    static bool Has(std::string_view name);
    // A new, unattached component of the named type; nullptr for an unknown name.
    static std::unique_ptr<Component> Create(std::string_view name);
    // A new component of exactly this dynamic type; nullptr when that exact type is not registered.
    static std::unique_ptr<Component> CreateExact(const std::type_info& type);

    // The registered name of the component's most-derived registered type; empty when none matches.
    static const std::string& NameOf(const Component& component);
    // The registered name of exactly this type; empty when it is not registered.
    static const std::string& NameOfType(const std::type_info& type);
    // Every registered name, sorted.
    static std::vector<std::string> Names();
};

// Registers the engine's own component types (Transform). Safe to call more than once.
void RegisterEngineComponents();

}  // namespace engine
