/*
 * Checks a catalog document once while reading it and then answers lookups from two maps, one of
 * bundles and one of keys. FromJson reads the bundles first, then tests their dependencies, then
 * the keys, because each step looks up names found by the first. Locate turns a key into locations
 * with their bundles in load order, and BundlesFor flattens those into one list without repeats.
 * The static helpers build download URLs and compare two catalogs.
 */
#include "platform/services/ContentCatalog.h"

#include <algorithm>
#include <set>

#include <fmt/format.h>

#include "platform/net/Url.h"
#include "platform/services/DependencyOrder.h"
#include "platform/store/JsonText.h"

namespace engine {

using nlohmann::json;

namespace {

// Returns the first problem found, worded with the bundle's name. Keys it does not look for are
// passed over in silence.
Result<CatalogBundle> ReadBundle(const std::string& name, const json& node) {
    if (!node.is_object()) return Error(fmt::format("bundle '{}' must be an object", name));
    CatalogBundle bundle;
    bundle.name = name;
    for (auto [key, field] : {std::pair{"url", &bundle.url}, std::pair{"hash", &bundle.hash}}) {
        auto it = node.find(key);
        if (it == node.end() || !it->is_string() || it->get<std::string>().empty())
            return Error(fmt::format("bundle '{}': \"{}\" must be a non-empty string", name, key));
        *field = it->get<std::string>();
    }
    if (auto it = node.find("size"); it != node.end()) {
        // Fractions, strings and negative numbers are refused. A size of 0 is accepted and ends up
        // the same as a missing one.
        if (!it->is_number_integer() || it->get<std::int64_t>() < 0)
            return Error(fmt::format("bundle '{}': \"size\" must be a byte count", name));
        bundle.size = it->get<std::int64_t>();
    }
    if (auto it = node.find("dependencies"); it != node.end()) {
        if (!it->is_array()) return Error(fmt::format("bundle '{}': \"dependencies\" must be an array", name));
        for (const json& dependency : *it) {
            if (!dependency.is_string() || dependency.get<std::string>().empty())
                return Error(fmt::format("bundle '{}': \"dependencies\" must hold bundle names", name));
            bundle.dependencies.push_back(dependency.get<std::string>());
        }
    }
    return bundle;
}

}  // namespace

Result<ContentCatalog> ContentCatalog::Parse(std::string_view text) {
    Result<json> parsed = JsonText::Parse(text);
    if (!parsed.ok()) return Error(parsed.error());
    return FromJson(*parsed);
}

Result<ContentCatalog> ContentCatalog::FromJson(const json& document) {
    if (!document.is_object()) return Error("the catalog must be a JSON object");
    ContentCatalog catalog;
    // The document is kept whole, with fields this class does not read, so ContentSystem can
    // compare two catalogs in full when it looks for updates.
    catalog.source_ = document;
    if (auto it = document.find("version"); it != document.end()) {
        if (!it->is_string()) return Error("\"version\" must be a string");
        catalog.version_ = it->get<std::string>();
    }
    auto bundles = document.find("bundles");
    if (bundles == document.end() || !bundles->is_object()) return Error("the catalog needs a \"bundles\" object");
    for (auto it = bundles->begin(); it != bundles->end(); ++it) {
        if (it.key().empty()) return Error("the catalog lists a bundle with an empty name");
        Result<CatalogBundle> bundle = ReadBundle(it.key(), *it);
        if (!bundle.ok()) return Error(bundle.error());
        catalog.bundles_.emplace(it.key(), std::move(*bundle));
    }
    std::set<std::string_view> done;
    for (const auto& [name, bundle] : catalog.bundles_) {
        for (const std::string& dependency : bundle.dependencies)
            if (!catalog.bundles_.contains(dependency))
                return Error(
                    fmt::format("bundle '{}' depends on '{}', which the catalog does not list", name, dependency));
        std::vector<std::string> all;
        // A false result from Collect is reported as a cycle. Refusing the catalog here is what
        // lets AllDependencies ignore that result later.
        if (!DependencyOrder::Collect(catalog.bundles_, name, all, done))
            return Error(fmt::format("bundle '{}' is part of a dependency cycle", name));
    }

    if (auto keys = document.find("keys"); keys != document.end()) {
        if (!keys->is_object()) return Error("\"keys\" must be an object");
        for (auto it = keys->begin(); it != keys->end(); ++it) {
            const std::string& key = it.key();
            std::vector<Target> targets;
            // Adds one target to the list for the current key. A plain string takes the key itself
            // as the id: \"LionBook\": \"book-lion\" becomes bundle book-lion with id LionBook. An
            // object may give its own id and falls back to the key without one.
            auto add = [&](const json& target) -> Status {
                if (target.is_string()) {
                    targets.push_back(Target{target.get<std::string>(), key});
                } else if (target.is_object() && target.contains("bundle") && target["bundle"].is_string()) {
                    std::string id = key;
                    if (auto found = target.find("id"); found != target.end()) {
                        if (!found->is_string()) return Error(fmt::format("key '{}': \"id\" must be a string", key));
                        id = found->get<std::string>();
                    }
                    targets.push_back(Target{target["bundle"].get<std::string>(), std::move(id)});
                } else {
                    return Error(
                        fmt::format("key '{}' must name a bundle, a list of bundles or {{\"bundle\", \"id\"}}", key));
                }
                // The target was pushed just above, so back() is the one to check. If its bundle
                // is not listed, the error discards the whole catalog and the pushed entry with
                // it.
                if (!catalog.bundles_.contains(targets.back().bundle))
                    return Error(fmt::format("key '{}' names bundle '{}', which the catalog does not list", key,
                                             targets.back().bundle));
                return Ok();
            };
            if (it->is_array()) {
                for (const json& element : *it) {
                    // Checked before add is called, because add would also accept a {bundle, id}
                    // object, which a list may not hold.
                    if (!element.is_string()) return Error(fmt::format("key '{}': a list must hold bundle names", key));
                    if (Status s = add(element); !s.ok()) return Error(s.error());
                    targets.back().id.clear();  // a label stands for whole bundles
                }
            } else if (Status s = add(*it); !s.ok()) {
                return Error(s.error());
            }
            catalog.keys_[key] = std::move(targets);
        }
    }
    return catalog;
}

// The pointer leads into this catalog's own map, so it must not be used after the catalog is
// destroyed or replaced.
const CatalogBundle* ContentCatalog::FindBundle(std::string_view name) const {
    auto it = bundles_.find(name);
    return it == bundles_.end() ? nullptr : &it->second;
}

bool ContentCatalog::HasKey(std::string_view key) const { return keys_.contains(key) || bundles_.contains(key); }

std::vector<std::string> ContentCatalog::AllDependencies(std::string_view bundle) const {
    std::vector<std::string> all;
    std::set<std::string_view> done;
    DependencyOrder::Collect(bundles_, bundle, all, done);  // cycles were refused when parsing
    return all;
}

// An entry under \"keys\" wins over a bundle of the same name. A bare bundle name gives one
// location with an empty id, and a label such as \"books\" over two bundles gives two locations.
// An unknown key leaves the list empty.
std::vector<ContentLocation> ContentCatalog::Locate(std::string_view key) const {
    std::vector<Target> targets;
    if (auto it = keys_.find(key); it != keys_.end())
        targets = it->second;
    else if (bundles_.contains(key))
        targets.push_back(Target{std::string(key), {}});
    std::vector<ContentLocation> out;
    for (const Target& target : targets) {
        ContentLocation location;
        location.primaryKey = std::string(key);
        location.internalId = target.id;
        location.bundleName = target.bundle;
        location.bundles = AllDependencies(target.bundle);
        // The bundle itself goes in after its dependencies, so walking the list from the front
        // meets what it needs first.
        location.bundles.push_back(target.bundle);
        out.push_back(std::move(location));
    }
    return out;
}

// Merges the locations' lists while keeping the first position of a shared bundle. If book-lion
// and book-bear both depend on shared-art, the label over them gives shared-art, book-lion,
// book-bear.
std::vector<const CatalogBundle*> ContentCatalog::BundlesFor(std::string_view key) const {
    std::vector<const CatalogBundle*> out;
    for (const ContentLocation& location : Locate(key))
        for (const std::string& name : location.bundles) {
            const CatalogBundle* bundle = FindBundle(name);
            // Comparing addresses is enough to spot a repeat, because FindBundle returns the same
            // map entry for the same name.
            if (bundle && std::find(out.begin(), out.end(), bundle) == out.end()) out.push_back(bundle);
        }
    return out;
}

// Slashes are trimmed on both sides of the joint so that exactly one remains: \"base/\" and
// \"/bundles/a.zip\" give \"base/bundles/a.zip\". A URL with a scheme is returned untouched and
// the base is ignored.
std::string ContentCatalog::ResolveUrl(std::string_view url, std::string_view baseUrl) {
    if (!Url::Scheme(url).empty()) return std::string(url);
    while (!baseUrl.empty() && baseUrl.back() == '/') baseUrl.remove_suffix(1);
    while (!url.empty() && url.front() == '/') url.remove_prefix(1);
    return std::string(baseUrl) + "/" + std::string(url);
}

// The first loop finds bundles that were removed or differ in some field, the second those that
// were added. Collecting into a set gives the sorted order and keeps a name from appearing twice.
std::vector<std::string> ContentCatalog::ChangedBundles(const ContentCatalog& before, const ContentCatalog& after) {
    std::set<std::string> changed;
    for (const auto& [name, bundle] : before.bundles_) {
        const CatalogBundle* now = after.FindBundle(name);
        if (!now || !(*now == bundle)) changed.insert(name);
    }
    for (const auto& [name, _] : after.bundles_)
        if (!before.bundles_.contains(name)) changed.insert(name);
    return {changed.begin(), changed.end()};
}

}  // namespace engine
