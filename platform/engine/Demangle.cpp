/*
 * Turns a type's mangled name into readable text, copying the result before freeing the
 * malloc-allocated buffer it came in.
 */
#include "platform/engine/Demangle.h"

#include <cxxabi.h>

#include <cstdlib>

namespace engine {

std::string Demangle(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = (status == 0 && demangled) ? demangled : type.name();
    std::free(demangled);
    return name;
}

}  // namespace engine
