#include "platform/services/BundleDocumentLoader.h"

#include <fmt/format.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/serial/Resources.h"
#include "platform/serial/SceneDocument.h"

namespace engine {

using nlohmann::json;

namespace {

// How many bundle documents are loading right now, one inside another (a scene asking for a template of
// its bundle or of a dependency). Only the innermost one's bundle answers.
int& LoadDepth() {
    static int depth = 0;
    return depth;
}

// The bundle's answers to "@path" for as long as one document loads, and the first bundle file that
// could not be loaded.
class BundleReferences {
public:
    explicit BundleReferences(const BundleDocumentLoader::Resolver& resolver)
        : resolver_(resolver), depth_(++LoadDepth()), scope_([this](std::string_view path) { return Answer(path); }) {}
    ~BundleReferences() { --LoadDepth(); }
    BundleReferences(const BundleReferences&) = delete;
    BundleReferences& operator=(const BundleReferences&) = delete;

    // The first bundle file that `handles` claimed and `load` could not give, and why.
    struct Failure {
        std::string path;  // empty when none
        std::string reason;
    };
    const Failure& failure() const { return failure_; }

private:
    Object* Answer(std::string_view path) {
        if (LoadDepth() != depth_ || !resolver_.handles || !resolver_.handles(path)) return nullptr;
        Result<Object*> loaded = resolver_.load ? resolver_.load(path) : Result<Object*>(Error("no loader"));
        if (loaded.ok() && *loaded) return *loaded;
        // Falls through to the shipped resources; the load fails with this reason all the same.
        if (failure_.path.empty()) failure_ = Failure{std::string(path), loaded.ok() ? "not found" : loaded.error()};
        return nullptr;
    }

    const BundleDocumentLoader::Resolver& resolver_;
    const int depth_;
    Failure failure_;
    Resources::ScopedResolver scope_;  // last: installed once the rest is ready, removed first
};

// The document's error, with the bundle's reason when a bundle file failed to load.
std::string Explain(const std::string& error, const BundleReferences::Failure& failure) {
    if (failure.path.empty()) return error;
    const std::string reference = "'@" + failure.path + "'";
    if (error.find(reference) != std::string::npos) return fmt::format("{} ({})", error, failure.reason);
    return fmt::format("{} (and reference {}: {})", error, reference, failure.reason);
}

}  // namespace

Result<std::vector<GameObject*>> BundleDocumentLoader::LoadIntoScene(const json& document, Scene scene,
                                                                     std::string_view sourceView,
                                                                     const Resolver& resolver,
                                                                     std::string_view expectedName) {
    const std::string source(sourceView);
    if (!expectedName.empty() && document.is_object())
        if (auto it = document.find("scene");
            it != document.end() && it->is_string() && it->get<std::string>() != expectedName)
            return Error(fmt::format("{}: the document names scene '{}' but the bundle lists it as '{}'", source,
                                     it->get<std::string>(), expectedName));
    Result<std::vector<GameObject*>> loaded = Error("not loaded");
    BundleReferences::Failure failure;
    {
        BundleReferences references(resolver);
        loaded = SceneDocument::LoadIntoScene(document, scene, source);
        failure = references.failure();
    }
    if (!loaded.ok()) return Error(Explain(loaded.error(), failure));
    if (!failure.path.empty()) {
        // A shipped file of the same path stood in for the broken bundle file: refuse the document anyway.
        for (GameObject* root : *loaded)
            if (root && root->IsAlive()) Object::DestroyImmediate(root);
        return Error(fmt::format("{}: reference '@{}': {}", source, failure.path, failure.reason));
    }
    return loaded;
}

Result<GameObject*> BundleDocumentLoader::LoadTemplate(const json& document, std::string_view sourceView,
                                                       const Resolver& resolver,
                                                       const std::function<void(GameObject*)>& created) {
    const std::string source(sourceView);
    Result<GameObject*> loaded = Error("not loaded");
    BundleReferences::Failure failure;
    {
        BundleReferences references(resolver);
        loaded = SceneDocument::LoadTemplate(document, source, created);
        failure = references.failure();
    }
    if (!loaded.ok()) return Error(Explain(loaded.error(), failure));
    Ref<GameObject> root(*loaded);
    if (!root) return Error(source + ": the template was destroyed while loading");
    if (!failure.path.empty()) {
        Object::DestroyImmediate(root.Get());
        return Error(fmt::format("{}: reference '@{}': {}", source, failure.path, failure.reason));
    }
    return root.Get();
}

}  // namespace engine
