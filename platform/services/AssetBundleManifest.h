#pragma once
// AssetBundleManifest: the list of every bundle a content build made, with their version hashes and
// dependencies. It ships as a JSON file, on its own or inside a "manifest bundle" (load it from there
// with bundle->LoadAsset<AssetBundleManifest>("AssetBundleManifest"); files named "*.manifest.json" in a
// bundle load as one).
//
//   { "bundles": { "book-lion": { "hash": "5d41402a", "dependencies": ["shared-art"] },
//                  "art.hd":    { "hash": "9f1c", "variant": "hd" } } }
//
// - A bundle with a variant is listed as "name.variant" (the key) and also by GetAllAssetBundlesWithVariant.
// - Dependencies must name bundles of the same manifest; a cycle is refused at parse time, so
//   GetAllDependencies always ends. Names are returned sorted, dependencies deepest first (load order).
// - Unknown names give empty results, never an error.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Object.h"
#include "platform/store/Result.h"

namespace engine {

class AssetBundleManifest final : public Object {
public:
    struct Entry {
        std::string hash;
        std::string variant;
        std::vector<std::string> dependencies;
    };

    AssetBundleManifest() : Object("AssetBundleManifest") {}

    static Result<std::unique_ptr<AssetBundleManifest>> Parse(std::string_view text);
    static Result<std::unique_ptr<AssetBundleManifest>> FromJson(const nlohmann::json& json);
    static Result<std::unique_ptr<AssetBundleManifest>> LoadFromFile(const std::filesystem::path& file);

    std::vector<std::string> GetAllAssetBundles() const;
    std::vector<std::string> GetAllAssetBundlesWithVariant() const;
    // Direct dependencies, as listed.
    std::vector<std::string> GetDirectDependencies(std::string_view bundle) const;
    // Every bundle this one needs, transitively, deepest first, each once.
    std::vector<std::string> GetAllDependencies(std::string_view bundle) const;
    // Empty when the bundle is unknown.
    std::string GetAssetBundleHash(std::string_view bundle) const;

    const std::map<std::string, Entry, std::less<>>& entries() const { return entries_; }
    nlohmann::json ToJson() const;

private:
    std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace engine
