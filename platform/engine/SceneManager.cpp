/*
 * Keeps the runtime's scene records and carries out scene loads and unloads. Requests are checked
 * when made, queued in pendingSceneOps and run later in order by ProcessSceneOps, while
 * CreateScene, SetActiveScene and MoveGameObjectToScene act at once. The static SceneManager
 * functions and the Runtime methods share the same state: the registered sources, the records by
 * handle, the load-ordered handle list and the active handle. Events and build functions run in
 * the middle of these steps and may call back in, so state is updated or copied before they are
 * called.
 */
#include "platform/engine/SceneManager.h"

#include <algorithm>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"

namespace engine {

// ---------------------------------------------------------------- Runtime's scene bookkeeping

Runtime::SceneRecord* Runtime::FindScene(int handle) {
    // The pointer stays good while other scenes are added, since the map does not move its
    // elements, but not past the erase of this record.
    auto it = scenes_.find(handle);
    return it == scenes_.end() ? nullptr : &it->second;
}

const Runtime::SceneRecord* Runtime::FindScene(int handle) const {
    auto it = scenes_.find(handle);
    return it == scenes_.end() ? nullptr : &it->second;
}

int Runtime::CreateSceneRecord(std::string name, std::string path, int buildIndex, bool persistent) {
    // Counting starts at 1, which leaves 0 free to mean no scene.
    int handle = ++nextSceneHandle_;
    SceneRecord record;
    record.handle = handle;
    record.name = std::move(name);
    record.path = std::move(path);
    record.buildIndex = buildIndex;
    record.persistent = persistent;
    scenes_.emplace(handle, std::move(record));
    // Being absent from this list keeps the persistent scene out of single-mode unloading,
    // sceneCount and GetSceneAt.
    if (!persistent) loadedScenes.push_back(handle);
    return handle;
}

// Stores the new handle before raising the event, so handlers that ask for the active scene get
// the new one. Setting the scene that is already active raises nothing.
void Runtime::SetActiveSceneHandle(int handle) {
    if (handle == activeScene) return;
    Scene previous(activeScene);
    activeScene = handle;
    SceneManager::activeSceneChanged.Invoke(previous, Scene(handle));
}

// The first match in registration order wins, and a source without a path matches by name only.
// The pointer goes into sceneSources, so registering or unregistering a scene can invalidate it.
const SceneSource* Runtime::FindSource(std::string_view nameOrPath) const {
    for (auto& s : sceneSources)
        if (s.name == nameOrPath || (!s.path.empty() && s.path == nameOrPath)) return &s;
    return nullptr;
}

// Negative indexes are refused because sources without a build index share -1 and would match one
// another.
const SceneSource* Runtime::FindSource(int buildIndex) const {
    if (buildIndex < 0) return nullptr;
    for (auto& s : sceneSources)
        if (s.buildIndex == buildIndex) return &s;
    return nullptr;
}

void Runtime::UnloadScene(int handle) {
    SceneRecord* scene = FindScene(handle);
    if (!scene) return;
    // A copy, so changes to the record's root list during destruction cannot upset the walk.
    auto roots = scene->roots;
    for (GameObject* go : roots)
        if (go->IsAlive()) DestroyGameObject(go);
    Scene unloaded(handle);
    // The handle stays valid for the sceneUnloaded handlers (name, build index), then goes.
    scenes_[handle].loaded = false;
    // Handlers of sceneUnloaded therefore no longer find the scene by name or count it, although
    // its record still answers.
    std::erase(loadedScenes, handle);
    SceneManager::sceneUnloaded.Invoke(unloaded);
    scenes_.erase(handle);
    if (activeScene == handle) {
        // With no active scene recorded, the oldest remaining scene takes over and handlers get an
        // invalid previous scene. If none remains, the active handle stays 0 and no event is
        // raised.
        activeScene = 0;
        if (!loadedScenes.empty()) SetActiveSceneHandle(loadedScenes.front());
    }
}

// Looks the source up again, since it may have been unregistered while the load waited. The
// operation completes on failure too, so completion alone does not mean the scene loaded.
bool Runtime::RunLoad(PendingSceneOp& op) {
    const SceneSource* found = FindSource(op.name);
    if (!found) {
        Debug::LogError("SceneManager: scene '" + op.name + "' is not registered");
        if (op.op) op.op->Complete();
        return true;
    }
    SceneSource source = *found;  // the build may register further scenes
    int previousActive = activeScene;
    if (op.mode == LoadSceneMode::Single) {
        // No active scene in between: the old ones go, then the new one becomes active.
        activeScene = 0;
        // UnloadScene erases from loadedScenes, hence the copy. Clearing activeScene first matters
        // when, say, scenes 2 and 3 are loaded and 2 is active: otherwise unloading 2 would make 3
        // active and announce it just before 3 is unloaded as well.
        auto loaded = loadedScenes;
        for (int handle : loaded) UnloadScene(handle);
    }
    int handle = CreateSceneRecord(source.name, source.path, source.buildIndex, false);
    // Objects made by Awake calls of a single-loaded scene belong to it.
    if (op.mode == LoadSceneMode::Single) activeScene = handle;
    // A source without a build function gives an empty scene. The record still has loaded false
    // while the build runs.
    Status built = source.build ? source.build(Scene(handle)) : Ok();
    if (!built.ok()) {
        Debug::LogError("SceneManager: scene '" + source.name + "' failed to load: " + built.error());
        // Undoes a failed load: whatever was built is destroyed and the record dropped, without
        // raising sceneLoaded or sceneUnloaded. After an additive load the earlier active scene
        // stays active; after a single load the old scenes are already gone and are not brought
        // back.
        if (FindScene(previousActive)) activeScene = previousActive;
        SceneRecord* scene = FindScene(handle);
        auto roots = scene ? scene->roots : std::vector<GameObject*>{};
        for (GameObject* go : roots)
            if (go->IsAlive()) DestroyGameObject(go);
        scenes_.erase(handle);
        std::erase(loadedScenes, handle);
        if (!FindScene(activeScene)) activeScene = 0;
        if (activeScene == 0 && !loadedScenes.empty()) SetActiveSceneHandle(loadedScenes.front());
        if (op.op) op.op->Complete();
        return true;
    }
    SceneRecord* scene = FindScene(handle);
    // Set before the roots are refreshed, so code run by the refresh sees the scene as loaded.
    scene->loaded = true;
    auto roots = scene->roots;
    for (GameObject* go : roots)
        if (go->IsAlive()) RefreshActivity(go);
    // An additive load also takes over as active when there was no valid active scene before it.
    if (op.mode == LoadSceneMode::Single || !FindScene(previousActive)) {
        activeScene = handle;
        // Raised directly because activeScene already holds this handle, and SetActiveSceneHandle
        // would return without an event. After a single load the previous scene passed here is no
        // longer valid, so its name reads empty.
        SceneManager::activeSceneChanged.Invoke(Scene(previousActive), Scene(handle));
    }
    SceneManager::sceneLoaded.Invoke(Scene(handle), op.mode);
    if (op.op) op.op->Complete();
    return true;
}

void Runtime::RunUnload(PendingSceneOp& op) {
    UnloadScene(op.sceneHandle);
    if (op.op) op.op->Complete();
}

void Runtime::ProcessSceneOps() {
    // Operations run in order; a load holding back its activation holds back the ones after it.
    while (!pendingSceneOps.empty()) {
        PendingSceneOp& front = pendingSceneOps.front();
        // Only loads with an operation can be held back. Nothing has been built at this point; the
        // flag is tested again the next time the queue is processed.
        if (front.kind == PendingSceneOp::Kind::Load && front.op && !front.op->allowSceneActivation) {
            front.op->SetProgress(0.9f);
            break;
        }
        // Moved out and erased before it runs, because a build or handler may queue more
        // operations and so reallocate the vector. Those added operations are run by this same
        // loop.
        PendingSceneOp op = std::move(front);
        pendingSceneOps.erase(pendingSceneOps.begin());
        if (op.kind == PendingSceneOp::Kind::Load)
            RunLoad(op);
        else
            RunUnload(op);
    }
}

// ---------------------------------------------------------------- SceneManager

void SceneManager::RegisterScene(SceneSource source) {
    auto& sources = Runtime::Get().sceneSources;
    // Registering a name again replaces the earlier source in place, so it keeps its position in
    // the lookup order.
    for (auto& s : sources)
        if (s.name == source.name) {
            s = std::move(source);
            return;
        }
    sources.push_back(std::move(source));
}

void SceneManager::UnregisterScene(std::string_view name) {
    std::erase_if(Runtime::Get().sceneSources, [&](const SceneSource& s) { return s.name == name; });
}

bool SceneManager::HasScene(std::string_view name) { return Runtime::Get().FindSource(name) != nullptr; }

int SceneManager::sceneCountInBuildSettings() {
    int count = 0;
    for (auto& s : Runtime::Get().sceneSources) count += s.buildIndex >= 0 ? 1 : 0;
    return count;
}

// Only queues the load: on return the current scenes are still in place. RequestFrame makes sure a
// sleeping main loop runs the frame that carries it out.
void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    auto& runtime = Runtime::Get();
    if (!runtime.FindSource(name)) {
        Debug::LogError("SceneManager: scene '" + std::string(name) +
                        "' couldn't be loaded because it has not been registered");
        return;
    }
    runtime.pendingSceneOps.push_back({Runtime::PendingSceneOp::Kind::Load, std::string(name), 0, mode, nullptr});
    runtime.RequestFrame();
}

void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    const SceneSource* source = Runtime::Get().FindSource(buildIndex);
    if (!source) {
        Debug::LogError("SceneManager: no scene with build index " + std::to_string(buildIndex));
        return;
    }
    LoadScene(source->name, mode);
}

// Returns null for an unregistered scene, so callers must check before using the operation.
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    auto& runtime = Runtime::Get();
    if (!runtime.FindSource(name)) {
        Debug::LogError("SceneManager: scene '" + std::string(name) +
                        "' couldn't be loaded because it has not been registered");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    runtime.pendingSceneOps.push_back({Runtime::PendingSceneOp::Kind::Load, std::string(name), 0, mode, op});
    runtime.RequestFrame();
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene scene) {
    auto& runtime = Runtime::Get();
    auto* record = runtime.FindScene(scene.handle());
    if (!record || record->persistent) {
        Debug::LogError("SceneManager: cannot unload an invalid or persistent scene");
        return nullptr;
    }
    // The persistent scene is not in this list, so one regular scene beside it still counts as the
    // last.
    if (runtime.loadedScenes.size() <= 1) {
        Debug::LogError("SceneManager: unloading the last loaded scene '" + record->name + "' is not supported");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    // RunUnload uses only the handle and the operation; the mode is a filler.
    runtime.pendingSceneOps.push_back(
        {Runtime::PendingSceneOp::Kind::Unload, record->name, scene.handle(), LoadSceneMode::Single, op});
    runtime.RequestFrame();
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
    Scene scene = GetSceneByName(name);
    if (!scene.IsValid()) {
        Debug::LogError("SceneManager: scene '" + std::string(name) + "' is not loaded");
        return nullptr;
    }
    return UnloadSceneAsync(scene);
}

// Takes effect at once, with no queue and no sceneLoaded event. The new scene becomes active only
// if there is no valid active scene.
Scene SceneManager::CreateScene(std::string name) {
    auto& runtime = Runtime::Get();
    if (GetSceneByName(name).IsValid()) {
        Debug::LogError("SceneManager: a scene named '" + name + "' is already loaded");
        return Scene();
    }
    int handle = runtime.CreateSceneRecord(std::move(name), "", -1, false);
    runtime.FindScene(handle)->loaded = true;
    if (!runtime.FindScene(runtime.activeScene)) runtime.SetActiveSceneHandle(handle);
    return Scene(handle);
}

void SceneManager::MoveGameObjectToScene(GameObject* root, Scene scene) {
    auto& runtime = Runtime::Get();
    if (!root || !root->IsAlive() || !scene.IsValid()) return;
    // A child would otherwise end up in a different scene from its parent.
    if (root->transform()->parent()) {
        Debug::LogError("SceneManager: only root objects can move between scenes ('" + root->name() + "')");
        return;
    }
    runtime.RemoveRoot(root);
    runtime.MoveToScene(root, scene.handle());
    runtime.AddRoot(root, scene.handle());
    runtime.RefreshActivity(root);
}

Scene SceneManager::GetActiveScene() { return Scene(Runtime::Get().activeScene); }

// Refuses a scene that is still being built, as well as the persistent one.
bool SceneManager::SetActiveScene(Scene scene) {
    auto& runtime = Runtime::Get();
    auto* record = runtime.FindScene(scene.handle());
    if (!record || !record->loaded || record->persistent) return false;
    runtime.SetActiveSceneHandle(scene.handle());
    return true;
}

// Searches in load order, so the oldest match wins, and includes scenes still being built. The
// persistent scene is tried last, by name only.
Scene SceneManager::GetSceneByName(std::string_view name) {
    auto& runtime = Runtime::Get();
    for (int handle : runtime.loadedScenes)
        if (auto* s = runtime.FindScene(handle); s && (s->name == name || s->path == name)) return Scene(handle);
    if (auto* p = runtime.FindScene(runtime.persistentScene); p && p->name == name) return Scene(p->handle);
    return Scene();
}

Scene SceneManager::GetSceneByBuildIndex(int buildIndex) {
    auto& runtime = Runtime::Get();
    if (buildIndex < 0) return Scene();
    for (int handle : runtime.loadedScenes)
        if (auto* s = runtime.FindScene(handle); s && s->buildIndex == buildIndex) return Scene(handle);
    return Scene();
}

int SceneManager::sceneCount() { return static_cast<int>(Runtime::Get().loadedScenes.size()); }

// Indexes follow load order and shift down when an earlier scene is unloaded.
Scene SceneManager::GetSceneAt(int index) {
    auto& scenes = Runtime::Get().loadedScenes;
    if (index < 0 || index >= static_cast<int>(scenes.size())) return Scene();
    return Scene(scenes[static_cast<std::size_t>(index)]);
}

// Drops the event handlers only; scenes and registrations are left as they are.
void SceneManager::ResetForTests() {
    sceneLoaded.Clear();
    sceneUnloaded.Clear();
    activeSceneChanged.Clear();
}

}  // namespace engine
