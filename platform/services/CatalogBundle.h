#pragma once
// CatalogBundle: one bundle as the content catalog announces it. url is as written in the catalog
// (relative to the content base URL unless it has a scheme); size 0 means unknown.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct CatalogBundle {
    std::string name;
    std::string url;
    std::string hash;
    std::int64_t size = 0;
    std::vector<std::string> dependencies;

    bool operator==(const CatalogBundle&) const = default;
};

}  // namespace engine
