#pragma once
// Names of types and objects for serial's messages and documents: a registered component type reads as its
// registered name ("Mover"), anything else as its demangled C++ name.
#include <string>
#include <typeinfo>

namespace engine {

class Object;

namespace serial {

std::string ReadableTypeName(const std::type_info& type);
// "game object 'Canvas/Panel'", "component 'Mover' on 'Canvas/Panel'", "asset 'Popups/Quit'", "nothing".
std::string DescribeObject(const Object* object);

}  // namespace serial
}  // namespace engine
