#pragma once
// Scene: a value handle to a loaded (or loading) scene. Copies compare equal when they name the same
// scene; a handle to an unloaded scene is no longer valid.
//
// Build indexes: scenes shipped with the app have one (0, 1, ...); the persistent scene, scenes loaded
// from content bundles and scenes created at run time have -1. A game object in no scene (a template)
// reports an invalid Scene whose buildIndex is -1.
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    Scene() = default;
    explicit Scene(int handle) : handle_(handle) {}

    int handle() const { return handle_; }
    bool IsValid() const;
    const std::string& name() const;
    const std::string& path() const;
    int buildIndex() const;
    bool isLoaded() const;
    bool IsPersistent() const;  // the scene DontDestroyOnLoad moves objects to
    int rootCount() const;
    std::vector<GameObject*> GetRootGameObjects() const;

    friend bool operator==(const Scene& a, const Scene& b) { return a.handle_ == b.handle_; }

private:
    int handle_ = 0;
};

}  // namespace engine
