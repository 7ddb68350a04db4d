/*
 * Turns the JSON text of a bundle manifest into a name-to-entry map and answers questions about
 * it. LoadFromFile reads a file and calls Parse, Parse calls FromJson, and FromJson does all the
 * checking, so a manifest from any of the three has passed the same tests. The getters then only
 * read entries_, whose map order gives the sorted names. Dependency walks go through
 * DependencyOrder::Collect, once per bundle while parsing to refuse cycles and again for each
 * GetAllDependencies call.
 */
#include "platform/services/AssetBundleManifest.h"

#include <set>

#include <fmt/format.h>

#include "platform/services/DependencyOrder.h"
#include "platform/store/AtomicFile.h"
#include "platform/store/JsonText.h"

namespace engine {

using nlohmann::json;

Result<std::unique_ptr<AssetBundleManifest>> AssetBundleManifest::Parse(std::string_view text) {
    Result<json> parsed = JsonText::Parse(text);
    if (!parsed.ok()) return Error(parsed.error());
    return FromJson(*parsed);
}

Result<std::unique_ptr<AssetBundleManifest>> AssetBundleManifest::FromJson(const json& document) {
    if (!document.is_object()) return Error("the bundle manifest must be a JSON object");
    auto bundles = document.find("bundles");
    if (bundles == document.end() || !bundles->is_object())
        return Error("the bundle manifest needs a \"bundles\" object");
    // Filled in step by step but handed out only at the end; an error return below drops it, so a
    // caller never gets a half-read manifest.
    auto manifest = std::make_unique<AssetBundleManifest>();
    for (auto it = bundles->begin(); it != bundles->end(); ++it) {
        const std::string& name = it.key();
        if (name.empty()) return Error("the bundle manifest lists a bundle with an empty name");
        if (!it->is_object()) return Error(fmt::format("bundle '{}' must be an object", name));
        Entry entry;
        // All three fields are optional, but one that is present must have the right type. With
        // "book-lion": {}, the hash and variant stay empty and there are no dependencies.
        if (auto hash = it->find("hash"); hash != it->end()) {
            if (!hash->is_string()) return Error(fmt::format("bundle '{}': \"hash\" must be a string", name));
            entry.hash = hash->get<std::string>();
        }
        if (auto variant = it->find("variant"); variant != it->end()) {
            if (!variant->is_string()) return Error(fmt::format("bundle '{}': \"variant\" must be a string", name));
            entry.variant = variant->get<std::string>();
        }
        if (auto deps = it->find("dependencies"); deps != it->end()) {
            if (!deps->is_array()) return Error(fmt::format("bundle '{}': \"dependencies\" must be an array", name));
            for (const json& dependency : *deps) {
                if (!dependency.is_string())
                    return Error(fmt::format("bundle '{}': \"dependencies\" must hold bundle names", name));
                entry.dependencies.push_back(dependency.get<std::string>());
            }
        }
        manifest->entries_.emplace(name, std::move(entry));
    }
    // Dependencies are checked in a second pass because a bundle may depend on one that comes
    // later in the object. The set is shared by all the Collect calls of this loop and holds
    // views, which do not own their text.
    std::set<std::string_view> done;
    for (const auto& [name, entry] : manifest->entries_) {
        for (const std::string& dependency : entry.dependencies)
            if (!manifest->entries_.contains(dependency))
                return Error(
                    fmt::format("bundle '{}' depends on '{}', which the manifest does not list", name, dependency));
        // The collected order is thrown away; only Collect's true or false matters here.
        std::vector<std::string> all;
        if (!DependencyOrder::Collect(manifest->entries_, name, all, done))
            return Error(fmt::format("bundle '{}' is part of a dependency cycle", name));
    }
    return manifest;
}

Result<std::unique_ptr<AssetBundleManifest>> AssetBundleManifest::LoadFromFile(const std::filesystem::path& file) {
    Result<std::string> text = ReadWholeFile(file);
    if (!text.ok()) return Error(text.error());
    // Parse knows nothing of the file, so its errors get the path put in front; a read error is
    // passed on as it came.
    auto parsed = Parse(*text);
    if (!parsed.ok()) return Error(file.string() + ": " + parsed.error());
    return parsed;
}

std::vector<std::string> AssetBundleManifest::GetAllAssetBundles() const {
    std::vector<std::string> names;
    for (const auto& [name, _] : entries_) names.push_back(name);
    return names;  // a std::map is sorted already
}

std::vector<std::string> AssetBundleManifest::GetAllAssetBundlesWithVariant() const {
    std::vector<std::string> names;
    for (const auto& [name, entry] : entries_)
        if (!entry.variant.empty()) names.push_back(name);
    return names;
}

// Returns a copy in the listed order. An unknown bundle and one without dependencies both give an
// empty list; entries() tells them apart.
std::vector<std::string> AssetBundleManifest::GetDirectDependencies(std::string_view bundle) const {
    auto it = entries_.find(bundle);
    return it == entries_.end() ? std::vector<std::string>{} : it->second.dependencies;
}

std::vector<std::string> AssetBundleManifest::GetAllDependencies(std::string_view bundle) const {
    std::vector<std::string> all;
    // Starts empty for each call, unlike the set shared in FromJson, so that nothing counts as
    // already collected for this bundle.
    std::set<std::string_view> done;
    DependencyOrder::Collect(entries_, bundle, all, done);  // cycles were refused when parsing
    return all;
}

// A bundle listed without a hash gives an empty text too.
std::string AssetBundleManifest::GetAssetBundleHash(std::string_view bundle) const {
    auto it = entries_.find(bundle);
    return it == entries_.end() ? std::string() : it->second.hash;
}

// Writes a form that FromJson accepts again. The hash and dependencies are written even when
// empty, the variant only when set, so "a": {} comes back as "a": {"dependencies": [], "hash":
// ""}. Fields that FromJson does not read are not kept.
json AssetBundleManifest::ToJson() const {
    json bundles = json::object();
    for (const auto& [name, entry] : entries_) {
        json e = json::object();
        e["hash"] = entry.hash;
        if (!entry.variant.empty()) e["variant"] = entry.variant;
        e["dependencies"] = entry.dependencies;
        bundles[name] = std::move(e);
    }
    return json{{"bundles", std::move(bundles)}};
}

}  // namespace engine
