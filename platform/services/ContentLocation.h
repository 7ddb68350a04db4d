#pragma once
// ContentLocation: where the content system finds what a key stands for (what
// ContentSystem::LoadResourceLocationsAsync returns).
//
// - internalId is the scene name or asset key inside the bundle; empty when the key names a whole
//   bundle (then a scene load takes the bundle's first scene).
// - bundles lists every bundle the location needs, dependencies first, bundleName last.
#include <string>
#include <vector>

namespace engine {

struct ContentLocation {
    std::string primaryKey;
    std::string internalId;
    std::string bundleName;
    std::vector<std::string> bundles;
};

}  // namespace engine
