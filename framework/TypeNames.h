#pragma once
// The full name of a C++ type as the app's messages show it: namespaces kept, joined with dots
// ("ZQD.GameOrientaion.OrientationManager"), the way manager types are named in logs.
#include <string>
#include <typeinfo>

namespace framework {

std::string FullTypeName(const std::type_info& type);

template <class T>
std::string FullTypeName() {
    return FullTypeName(typeid(T));
}

}  // namespace framework
