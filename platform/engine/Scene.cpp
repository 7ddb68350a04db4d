/*
 * Answers scene queries by looking the handle up in the runtime's records on every call, so a
 * handle kept after its scene is gone reads as defaults: false, -1, empty text or no roots.
 */
#include "platform/engine/Scene.h"

#include "platform/engine/Runtime.h"

namespace engine {

namespace {
// The accessors return references, so the fallback must outlive the call.
const std::string& EmptyString() {
    static const std::string empty;
    return empty;
}
}  // namespace

bool Scene::IsValid() const { return handle_ != 0 && Runtime::Get().FindScene(handle_) != nullptr; }

const std::string& Scene::name() const {
    auto* s = Runtime::Get().FindScene(handle_);
    return s ? s->name : EmptyString();
}

const std::string& Scene::path() const {
    auto* s = Runtime::Get().FindScene(handle_);
    return s ? s->path : EmptyString();
}

int Scene::buildIndex() const {
    auto* s = Runtime::Get().FindScene(handle_);
    return s ? s->buildIndex : -1;
}

// False while the scene is still being built, though IsValid is already true.
bool Scene::isLoaded() const {
    auto* s = Runtime::Get().FindScene(handle_);
    return s && s->loaded;
}

bool Scene::IsPersistent() const {
    auto* s = Runtime::Get().FindScene(handle_);
    return s && s->persistent;
}

int Scene::rootCount() const {
    auto* s = Runtime::Get().FindScene(handle_);
    return s ? static_cast<int>(s->roots.size()) : 0;
}

// Returns a copy, so callers may destroy or move roots while walking it.
std::vector<GameObject*> Scene::GetRootGameObjects() const {
    auto* s = Runtime::Get().FindScene(handle_);
    return s ? s->roots : std::vector<GameObject*>{};
}

}  // namespace engine
