#pragma once
// ContentCatalog: the content catalog the content system reads from <base URL>/catalog.json: which
// bundles exist (URL, version hash, size, dependencies) and which keys stand for what inside them.
//
//   { "version": "2026-03-01",
//     "bundles": { "book-lion":  { "url": "bundles/book-lion.zip", "hash": "5d41402a", "size": 48213,
//                                  "dependencies": ["shared-art"] },
//                  "shared-art": { "url": "https://cdn.example/shared-art.zip", "hash": "77aa" } },
//     "keys": { "LionBook": "book-lion",                                  // a scene or asset of that name
//               "LionPage": { "bundle": "book-lion", "id": "Prefabs/Page" },
//               "books":    ["book-lion", "book-bear"] } }                 // a label over whole bundles
//
// - Every bundle name is a key too (the whole bundle). A key given as a string or {bundle, id} stands
//   for the thing named by the key itself (or by "id") inside that bundle.
// - Dependencies and keys must name listed bundles, and dependencies may not form a cycle: the catalog
//   is refused as a whole otherwise, with a message saying what is wrong.
// - "size" and "version" are optional; unknown keys at any level are ignored, so a newer server may add
//   fields.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/services/CatalogBundle.h"
#include "platform/services/ContentLocation.h"
#include "platform/store/Result.h"

namespace engine {

class ContentCatalog {
public:
    static Result<ContentCatalog> Parse(std::string_view text);
    static Result<ContentCatalog> FromJson(const nlohmann::json& json);
    // The catalog as read (unknown fields included).
    const nlohmann::json& document() const { return source_; }

    const std::string& version() const { return version_; }
    const std::map<std::string, CatalogBundle, std::less<>>& bundles() const { return bundles_; }
    const CatalogBundle* FindBundle(std::string_view name) const;
    bool HasKey(std::string_view key) const;

    // What a key stands for; empty for an unknown key.
    std::vector<ContentLocation> Locate(std::string_view key) const;
    // Every bundle a key needs, dependencies first, each once; empty for an unknown key.
    std::vector<const CatalogBundle*> BundlesFor(std::string_view key) const;
    // The bundle's dependencies, transitively, deepest first (itself not included).
    std::vector<std::string> AllDependencies(std::string_view bundle) const;

    // The bundle's download URL: its url as it is when it has a scheme, else under baseUrl.
    static std::string ResolveUrl(std::string_view url, std::string_view baseUrl);

    // Names of the bundles added, removed or changed (URL, hash, size or dependencies), sorted.
    static std::vector<std::string> ChangedBundles(const ContentCatalog& before, const ContentCatalog& after);

private:
    struct Target {
        std::string bundle;
        std::string id;
    };

    std::map<std::string, CatalogBundle, std::less<>> bundles_;
    std::map<std::string, std::vector<Target>, std::less<>> keys_;
    std::string version_;
    nlohmann::json source_;
};

}  // namespace engine
