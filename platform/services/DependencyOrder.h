#pragma once
// DependencyOrder: the bundles one bundle needs, transitively, deepest first (the order to load them in),
// each once, over any map from bundle names to records with a `dependencies` list of names: a content
// catalog's bundles and a bundle manifest's entries both use it.
//
// - Collect appends the dependencies of `name` to `out` and is false when a cycle is reachable from it.
//   A dependency the map does not list is appended all the same, with nothing below it; an unknown
//   `name` gives nothing.
// - `done` names the bundles whose dependencies are all in `out` already. A caller that only checks every
//   bundle for cycles shares one `done` between the calls, so the whole map is walked once; otherwise
//   start each call with an empty one. Its names point into the map, which must outlive it.
// - The walk keeps its own stack and costs time in proportion to the bundles and dependencies it meets:
//   a downloaded catalog or manifest can chain any number of bundles.
#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class DependencyOrder {
public:
    template <class Bundles>
    static bool Collect(const Bundles& bundles, std::string_view name, std::vector<std::string>& out,
                        std::set<std::string_view>& done) {
        struct Step {
            std::string_view name;
            const std::vector<std::string>* dependencies;
            std::size_t next = 0;
        };
        std::vector<Step> path;
        std::set<std::string_view> onPath;
        const auto open = [&](std::string_view bundle) {
            auto it = bundles.find(bundle);
            if (it == bundles.end()) return false;
            path.push_back({it->first, &it->second.dependencies});
            onPath.insert(it->first);
            return true;
        };
        if (!open(name)) return true;
        while (!path.empty()) {
            Step& step = path.back();
            if (step.next == step.dependencies->size()) {
                const std::string_view finished = step.name;
                onPath.erase(finished);
                done.insert(finished);
                path.pop_back();
                if (!path.empty()) out.emplace_back(finished);
                continue;
            }
            const std::string& dependency = (*step.dependencies)[step.next++];
            if (onPath.contains(dependency)) return false;
            if (done.contains(dependency)) continue;
            if (!open(dependency)) {
                done.insert(dependency);
                out.push_back(dependency);
            }
        }
        return true;
    }
};

}  // namespace engine
