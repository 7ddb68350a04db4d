#pragma once
// BundleManifest: the manifest.json at the top of every content bundle.
//
//   { "name": "book-lion", "hash": "5d41402abc4b2a76",
//     "dependencies": ["shared-art"],
//     "scenes": { "LionBook": "scenes/LionBook.json" },
//     "assets": { "Cover": "images/cover.png", "Prefabs/Page": "prefabs/Page.json" } }
//
// - "name" and "hash" are required non-empty strings; the hash is the version the catalog or caller
//   announces for this bundle, compared as text. The other keys are optional.
// - Scene names are the names SceneManager knows the scenes by once the bundle is loaded; they must be
//   unique across the app. Asset keys are what LoadAsset and "@key" references inside the bundle use.
// - Paths are inside the bundle ('/'-separated, relative; anything else is refused). Parse checks the
//   shape only; AssetBundle checks that the files exist.
// - Unknown keys are refused, so a misspelt "dependancies" is not silently ignored.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/store/Result.h"

namespace engine {

class BundleManifest {
public:
    static constexpr std::string_view kFileName = "manifest.json";

    std::string name;
    std::string hash;
    std::vector<std::string> dependencies;
    std::map<std::string, std::string> scenes;  // scene name -> document path
    std::map<std::string, std::string> assets;  // asset key -> file path

    // An error says what is wrong ("\"hash\" must be a non-empty string"), without naming the bundle.
    static Result<BundleManifest> Parse(std::string_view text);
    static Result<BundleManifest> FromJson(const nlohmann::json& json);
    nlohmann::json ToJson() const;
};

}  // namespace engine
