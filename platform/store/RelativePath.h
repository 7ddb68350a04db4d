#pragma once
// RelativePath: the one rule for paths named inside documents and bundles ("Popups/QuitPopup",
// "images/cover.png"): '/'-separated, "." and empty parts dropped, never absolute, never climbing out
// with "..", no backslashes.
#include <string>
#include <string_view>

namespace engine {

class RelativePath {
public:
    // The normal form, or "" when the path is empty, absolute, holds a backslash or a ".." part.
    static std::string Normalize(std::string_view path);
};

}  // namespace engine
