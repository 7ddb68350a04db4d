#include "framework/TypeNames.h"

#include "platform/engine/Demangle.h"

namespace framework {

std::string FullTypeName(const std::type_info& type) {
    std::string name = engine::Demangle(type);
    // Types local to one file carry no namespace of their own in messages.
    for (const std::string anonymous = "(anonymous namespace)::";;) {
        const auto at = name.find(anonymous);
        if (at == std::string::npos) break;
        name.erase(at, anonymous.size());
    }
    std::string dotted;
    dotted.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            dotted += '.';
            ++i;
        } else {
            dotted += name[i];
        }
    }
    return dotted;
}

}  // namespace framework
