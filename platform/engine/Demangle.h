#pragma once
// The readable C++ name of a type ("engine::Foo<int>"), as the compiler spells it; the mangled name when
// the runtime cannot demangle it. Callers shorten or re-punctuate it for their messages.
#include <string>
#include <typeinfo>

namespace engine {

std::string Demangle(const std::type_info& type);

}  // namespace engine
