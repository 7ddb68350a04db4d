#pragma once
// SceneInstance: a scene loaded from a content bundle (the result of ContentSystem::LoadSceneAsync).
//
// - A scene loaded with activateOnLoad = false is not built yet: its bundles are loaded and the scene
//   manager holds the load at 0.9. scene() is invalid until ActivateAsync() has let it through and the
//   returned operation is done. NOTE: a held load holds back every scene load and unload queued after it.
// - After activation scene() is the loaded scene (build index -1). Copies share one state.
// - Main thread only.
#include <memory>
#include <string>

#include "platform/engine/AsyncOperation.h"
#include "platform/engine/Event.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"

namespace engine {

class SceneInstance {
public:
    struct State {
        std::string sceneName;
        std::shared_ptr<AsyncOperation> load;  // the scene manager's load
        Scene scene;
        Event<Scene, LoadSceneMode>::Token watch = 0;  // sceneLoaded handler that catches the scene
    };

    SceneInstance() = default;
    explicit SceneInstance(std::shared_ptr<State> state) : state_(std::move(state)) {}

    // Invalid until activated (and once unloaded).
    Scene scene() const;
    const std::string& sceneName() const;
    bool isActivated() const { return scene().IsValid(); }

    // Lets a held load through; the operation is done once the scene is built and awake. Null for an
    // empty instance; for an activated one, the finished load.
    std::shared_ptr<AsyncOperation> ActivateAsync() const;

    const std::shared_ptr<State>& state() const { return state_; }

private:
    std::shared_ptr<State> state_;
};

}  // namespace engine
