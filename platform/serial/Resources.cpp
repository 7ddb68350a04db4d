#include "platform/serial/Resources.h"
#include "platform/store/RelativePath.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <unordered_map>

#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/serial/SceneDocument.h"

namespace engine {

namespace {

struct Cached {
    Ref<Object> object;
    std::unique_ptr<Object> owned;  // assets that are not game objects
    bool isTemplate = false;
};

struct LoaderEntry {
    std::vector<std::string> extensions;  // lower case, with the dot
    Resources::Loader loader;
};

struct State {
    std::map<std::string, Cached, std::less<>> cache;
    std::unordered_map<const Object*, std::string> paths;
    std::set<std::string, std::less<>> failed;
    std::vector<LoaderEntry> loaders;
    // Innermost last. Those below firstAsked are set aside while a shipped file is read. Shared so that a
    // resolver being asked stays alive even if its scope ends inside the call.
    std::vector<std::shared_ptr<const Resources::Resolver>> resolvers;
    std::size_t firstAsked = 0;
};

State& TheState() {
    static State state;
    return state;
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// "Popups/QuitPopup" as given, minus stray slashes; empty when it is not a plain relative path.
std::string Normalize(std::string_view path) {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    while (!path.empty() && path.back() == '/') path.remove_suffix(1);
    return RelativePath::Normalize(path);
}

void Forget(State& state, std::map<std::string, Cached, std::less<>>::iterator it) {
    for (auto p = state.paths.begin(); p != state.paths.end();) {
        if (p->second == it->first)
            p = state.paths.erase(p);
        else
            ++p;
    }
    state.cache.erase(it);
}

void Remember(State& state, const std::string& path, Cached cached) {
    Object* object = cached.object.Get();
    state.cache[path] = std::move(cached);
    if (object) state.paths[object] = path;
}

// The innermost resolver's non-null answer, or nullptr.
Object* AskResolvers(State& state, const std::string& path) {
    if (state.resolvers.size() <= state.firstAsked) return nullptr;
    // A resolver may load documents that install resolvers of their own: ask a copy of the list.
    const std::vector<std::shared_ptr<const Resources::Resolver>> asked(state.resolvers.begin() + state.firstAsked,
                                                                        state.resolvers.end());
    for (auto it = asked.rbegin(); it != asked.rend(); ++it)
        if (Object* object = (**it)(path)) return object;
    return nullptr;
}

// Sets the live resolvers aside while a shipped file is read (resolvers installed meanwhile still count).
class ShippedFilesOnly {
public:
    explicit ShippedFilesOnly(State& state) : state_(state), saved_(state.firstAsked) {
        state.firstAsked = state.resolvers.size();
    }
    ~ShippedFilesOnly() { state_.firstAsked = std::min(saved_, state_.resolvers.size()); }
    ShippedFilesOnly(const ShippedFilesOnly&) = delete;
    ShippedFilesOnly& operator=(const ShippedFilesOnly&) = delete;

private:
    State& state_;
    std::size_t saved_;
};

}  // namespace

std::filesystem::path Resources::Root() { return Application::StreamingAssetsPath() / "resources"; }

Object* Resources::LoadObject(std::string_view requested) {
    State& state = TheState();
    const std::string path = Normalize(requested);
    if (path.empty()) {
        if (!state.failed.contains(requested)) {
            state.failed.emplace(requested);
            Debug::LogError("Resources: '" + std::string(requested) + "' is not a valid resource path");
        }
        return nullptr;
    }
    if (Object* answered = AskResolvers(state, path)) return answered;
    if (auto it = state.cache.find(path); it != state.cache.end()) {
        if (Object* object = it->second.object.Get()) return object;
        Forget(state, it);  // destroyed behind our back (Runtime::Reset): load it again
    }
    if (state.failed.contains(path)) return nullptr;

    ShippedFilesOnly shippedOnly(state);
    const std::filesystem::path root = Root();
    std::error_code ec;
    const std::filesystem::path templateFile = root / (path + ".json");
    if (std::filesystem::is_regular_file(templateFile, ec)) {
        auto loaded = SceneDocument::LoadTemplate(templateFile, [&](GameObject* go) {
            // Visible to the documents this one refers to while its fields are being set.
            Remember(state, path, Cached{Ref<Object>(go), nullptr, true});
        });
        if (!loaded.ok()) {
            if (auto it = state.cache.find(path); it != state.cache.end()) Forget(state, it);
            state.failed.insert(path);
            Debug::LogError("Resources: cannot load '" + path + "': " + loaded.error());
            return nullptr;
        }
        Remember(state, path, Cached{Ref<Object>(*loaded), nullptr, true});
        return *loaded;
    }

    for (const LoaderEntry& entry : state.loaders) {
        for (const std::string& extension : entry.extensions) {
            // The extension as registered, then in upper case ("Photo.PNG" files exist).
            std::string upper = extension;
            std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
            for (const std::string& ext : {extension, upper}) {
                const std::filesystem::path file = root / (path + ext);
                if (!std::filesystem::is_regular_file(file, ec)) continue;
                auto loaded = entry.loader(file);
                if (!loaded.ok() || !*loaded) {
                    state.failed.insert(path);
                    Debug::LogError("Resources: cannot load '" + path + "' from " + SceneDocument::DisplayPath(file) +
                                    ": " + (loaded.ok() ? std::string("the loader returned nothing") : loaded.error()));
                    return nullptr;
                }
                std::unique_ptr<Object> owned = std::move(*loaded);
                Object* object = owned.get();
                Remember(state, path, Cached{Ref<Object>(object), std::move(owned), false});
                return object;
            }
        }
    }

    state.failed.insert(path);
    Debug::LogError("Resources: '" + path + "' not found in " + SceneDocument::DisplayPath(root));
    return nullptr;
}

Resources::ScopedResolver::ScopedResolver(Resolver resolver)
    : resolver_(resolver ? std::make_shared<const Resolver>(std::move(resolver)) : nullptr) {
    if (resolver_) TheState().resolvers.push_back(resolver_);
}

Resources::ScopedResolver::~ScopedResolver() {
    if (!resolver_) return;
    State& state = TheState();
    auto it = std::find(state.resolvers.rbegin(), state.resolvers.rend(), resolver_);
    if (it == state.resolvers.rend()) return;
    const auto index = static_cast<std::size_t>(std::distance(state.resolvers.begin(), std::next(it).base()));
    state.resolvers.erase(std::next(it).base());
    if (index < state.firstAsked) --state.firstAsked;
}

void Resources::RegisterLoader(std::vector<std::string> extensions, Loader loader) {
    State& state = TheState();
    for (std::string& extension : extensions) {
        extension = Lower(std::move(extension));
        if (!extension.empty() && extension.front() != '.') extension.insert(extension.begin(), '.');
    }
    // A later registration takes the extensions over.
    for (LoaderEntry& entry : state.loaders)
        std::erase_if(entry.extensions, [&](const std::string& e) {
            return std::find(extensions.begin(), extensions.end(), e) != extensions.end();
        });
    std::erase_if(state.loaders, [](const LoaderEntry& e) { return e.extensions.empty(); });
    state.loaders.push_back(LoaderEntry{std::move(extensions), std::move(loader)});
}

void Resources::ClearLoaders() { TheState().loaders.clear(); }

std::string Resources::PathOf(const Object* object) {
    if (!object) return {};
    State& state = TheState();
    const Object* key = object;
    if (auto* c = dynamic_cast<const Component*>(object)) key = c->gameObject();
    auto it = state.paths.find(key);
    if (it == state.paths.end()) return {};
    auto cached = state.cache.find(it->second);
    // The address may belong to a newer object once the cached one is gone.
    if (cached == state.cache.end() || cached->second.object.Get() != key) return {};
    return it->second;
}

void Resources::UnloadUnusedAssets() {
    State& state = TheState();
    for (auto it = state.cache.begin(); it != state.cache.end();) {
        Cached& cached = it->second;
        const bool gone = !cached.object.Get();
        // The object's own handle and the cache's Ref: nobody else holds it.
        const bool unused = !cached.isTemplate && cached.owned && cached.owned->LivenessHandle().use_count() <= 2;
        if (gone || unused) {
            auto next = std::next(it);
            Forget(state, it);
            it = next;
        } else {
            ++it;
        }
    }
}

void Resources::ClearCache() {
    State& state = TheState();
    auto cache = std::move(state.cache);
    state.cache.clear();
    state.paths.clear();
    state.failed.clear();
    for (auto& [path, cached] : cache)
        if (cached.isTemplate)
            if (Object* object = cached.object.Get()) Object::DestroyImmediate(object);
    // Owned assets go with `cache`.
}

}  // namespace engine
