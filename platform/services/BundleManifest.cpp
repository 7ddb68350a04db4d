/*
 * Turns manifest text or JSON into a checked BundleManifest and back again. Parse hands the text
 * to the JSON reader and the result to FromJson, which stops at the first problem, so a caller
 * gets either a complete manifest or one error. The scene and asset maps go through a shared
 * helper that stores normalized paths rather than the text as written.
 */
#include "platform/services/BundleManifest.h"

#include <set>

#include <fmt/format.h>

#include "platform/services/BundleArchive.h"
#include "platform/store/JsonText.h"

namespace engine {

using nlohmann::json;

namespace {

// A missing key leaves the map empty and counts as success, because both maps are optional. After
// an error the map may be half filled, which does no harm since FromJson then drops the whole
// manifest.
Status ReadPathMap(const json& document, const char* key, std::map<std::string, std::string>& out) {
    auto it = document.find(key);
    if (it == document.end()) return Ok();
    if (!it->is_object()) return Error(fmt::format("\"{}\" must be an object of names to paths", key));
    for (auto entry = it->begin(); entry != it->end(); ++entry) {
        if (entry.key().empty()) return Error(fmt::format("\"{}\" has an empty name", key));
        if (!entry->is_string()) return Error(fmt::format("\"{}\": '{}' must map to a path string", key, entry.key()));
        std::string path = BundleArchive::NormalizePath(entry->get<std::string>());
        // An empty result from NormalizePath is taken as a refusal; the message quotes the path as
        // it was written.
        if (path.empty())
            return Error(fmt::format("\"{}\": '{}' has a bad path '{}'", key, entry.key(), entry->get<std::string>()));
        out[entry.key()] = std::move(path);
    }
    return Ok();
}

}  // namespace

Result<BundleManifest> BundleManifest::Parse(std::string_view text) {
    Result<json> parsed = JsonText::Parse(text);
    if (!parsed.ok()) return Error(parsed.error());
    return FromJson(*parsed);
}

Result<BundleManifest> BundleManifest::FromJson(const json& document) {
    if (!document.is_object()) return Error("the manifest must be a JSON object");
    static const std::set<std::string, std::less<>> kKeys = {"name", "hash", "dependencies", "scenes", "assets"};
    for (auto it = document.begin(); it != document.end(); ++it)
        if (!kKeys.contains(it.key())) return Error("unknown key '" + it.key() + "'");

    BundleManifest manifest;
    for (auto [key, field] : {std::pair{"name", &manifest.name}, std::pair{"hash", &manifest.hash}}) {
        auto it = document.find(key);
        if (it == document.end() || !it->is_string() || it->get<std::string>().empty())
            return Error(fmt::format("\"{}\" must be a non-empty string", key));
        *field = it->get<std::string>();
    }
    if (auto it = document.find("dependencies"); it != document.end()) {
        if (!it->is_array()) return Error("\"dependencies\" must be an array of bundle names");
        for (const json& dependency : *it) {
            if (!dependency.is_string() || dependency.get<std::string>().empty())
                return Error("\"dependencies\" must hold non-empty bundle names");
            // This comparison needs manifest.name, so the required strings have to be read before
            // the dependencies.
            if (dependency.get<std::string>() == manifest.name) return Error("the bundle depends on itself");
            manifest.dependencies.push_back(dependency.get<std::string>());
        }
    }
    if (Status s = ReadPathMap(document, "scenes", manifest.scenes); !s.ok()) return Error(s.error());
    if (Status s = ReadPathMap(document, "assets", manifest.assets); !s.ok()) return Error(s.error());
    return manifest;
}

// Writes all five keys, empty ones included, and no others, because FromJson refuses a key it does
// not know.
json BundleManifest::ToJson() const {
    json out = json::object();
    out["name"] = name;
    out["hash"] = hash;
    out["dependencies"] = dependencies;
    out["scenes"] = scenes;
    out["assets"] = assets;
    return out;
}

}  // namespace engine
