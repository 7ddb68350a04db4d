#pragma once
// SceneManager: loads and unloads scenes.
//
// - A scene must be registered before it can be loaded: shipped scenes with their build index, scenes from
//   content bundles with -1. A source builds the scene's objects into an empty scene; they stay asleep
//   until the whole scene is built, then every Awake/OnEnable runs, the loaded scene becomes active (single
//   loads), sceneLoaded fires, and the Starts follow in the frame loop.
// - LoadScene takes effect at the start of the next frame, not inside the call. A single load first unloads
//   every loaded scene except the persistent one (their OnDisable/OnDestroy run, then sceneUnloaded), then
//   builds the new one.
// - Async loads report progress and can hold activation (AsyncOperation::allowSceneActivation).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/AsyncOperation.h"
#include "platform/engine/Event.h"
#include "platform/engine/ResetRegistry.h"
#include "platform/engine/Scene.h"
#include "platform/store/Result.h"

namespace engine {

enum class LoadSceneMode { Single, Additive };

struct SceneSource {
    std::string name;
    std::string path;     // where it came from (a document path, a bundle); informational
    int buildIndex = -1;  // -1: not part of the shipped build
    // Creates the scene's objects in `scene` (GameObject::CreateInScene or by loading a document).
    std::function<Status(Scene scene)> build;
};

class SceneManager {
public:
    // Registers or replaces (by name) a loadable scene.
    static void RegisterScene(SceneSource source);
    static void UnregisterScene(std::string_view name);
    static bool HasScene(std::string_view name);
    static int sceneCountInBuildSettings();

    static void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    static void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    // Returns nullptr (and logs) for an unknown scene.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene scene);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);

    // An empty run-time scene (build index -1), loaded at once.
    static Scene CreateScene(std::string name);
    static void MoveGameObjectToScene(GameObject* root, Scene scene);

    static Scene GetActiveScene();
    static bool SetActiveScene(Scene scene);
    static Scene GetSceneByName(std::string_view name);
    static Scene GetSceneByBuildIndex(int buildIndex);
    // Loaded scenes, in load order; the persistent scene is not counted.
    static int sceneCount();
    static Scene GetSceneAt(int index);

    static inline Event<Scene, LoadSceneMode> sceneLoaded;
    static inline Event<Scene> sceneUnloaded;
    static inline Event<Scene, Scene> activeSceneChanged;  // (previous, new)

    // Drops every handler of the three events (they go with the objects that added them).
    static void ResetForTests();
};

inline const ResetRegistration registerSceneManagerReset{ResetStage::Engine, "SceneManager",
                                                         &SceneManager::ResetForTests};

}  // namespace engine
