/*
 * Rebuilds the path from its parts, so "a//./b/" becomes "a/b". A path with nothing left, such as
 * ".", also gives "".
 */
#include "platform/store/RelativePath.h"

namespace engine {

std::string RelativePath::Normalize(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return {};
    std::string out;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view part = path.substr(start, end - start);
        if (part == "..") return {};
        if (!part.empty() && part != ".") {
            if (!out.empty()) out += '/';
            out += part;
        }
        // Stepping one past the size ends the loop after the last part.
        start = end + 1;
    }
    return out;
}

}  // namespace engine
