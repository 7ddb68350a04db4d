/*
 * Turns types and objects into the names that messages show: the component registry is asked
 * first, then the demangler, and an object is tried as a game object, a component and a Resources
 * asset before its bare type name has to do.
 */
#include "platform/serial/TypeNames.h"

#include "platform/engine/Demangle.h"
#include "platform/engine/GameObject.h"
#include "platform/serial/ComponentRegistry.h"
#include "platform/serial/Resources.h"

namespace engine::serial {

std::string ReadableTypeName(const std::type_info& type) {
    if (const std::string& registered = ComponentRegistry::NameOfType(type); !registered.empty()) return registered;
    std::string name = Demangle(type);
    // The prefix is 8 characters long, so "engine::Foo" reads "Foo"; one deeper in the name, as in
    // a template argument, stays.
    if (name.rfind("engine::", 0) == 0) name = name.substr(8);
    return name;
}

std::string DescribeObject(const Object* object) {
    if (!object) return "nothing";
    if (auto* go = dynamic_cast<const GameObject*>(object)) return "game object '" + go->Path() + "'";
    if (auto* c = dynamic_cast<const Component*>(object)) {
        const std::string& name = ComponentRegistry::NameOf(*c);
        return "component '" + (name.empty() ? ReadableTypeName(typeid(*c)) : name) + "' on '" +
               (c->gameObject() ? c->gameObject()->Path() : std::string("?")) + "'";
    }
    std::string path = Resources::PathOf(object);
    if (!path.empty()) return "asset '" + path + "'";
    return "a '" + ReadableTypeName(typeid(*object)) + "'";
}

}  // namespace engine::serial
