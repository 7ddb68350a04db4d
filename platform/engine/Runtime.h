#pragma once
// Runtime: owns every game object and scene and runs the frame.
//
// There is one runtime per process, used only on the main thread. A frame (Step) runs, in order:
//   1. time advances (Time::BeginFrame)
//   2. queued scene loads and unloads take effect
//   3. pending Starts
//   4. FixedUpdate, as many fixed steps as are due
//   5. Update, then systems of the Update phase (routines, delayed calls, tweens)
//   6. LateUpdate, then the LateUpdate-phase systems (layout)
//   7. the Render-phase systems (drawing), then the EndOfFrame systems (WaitForEndOfFrame routines)
//   8. objects destroyed during the frame go away (OnDisable, OnDestroy, Refs read absent)
// Changes to the tree during any of this are safe: per-frame lists are walked over a snapshot, and objects
// added during a pass get their first call in the next frame.
//
// The main loop asks NeedsFrameNow / SecondsUntilDue whether to tick or sleep: the runtime needs frames
// while any active, enabled component has a per-frame handler (not one that updates only on input), a
// Start is pending, or a system is due.
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/AsyncOperation.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ResetRegistry.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"

namespace engine {

class Component;
class GameObject;
class Object;
class Transform;

enum class FramePhase { Update, LateUpdate, Render, EndOfFrame };

// Something the frame loop drives besides components: routines, delayed calls, tweens, drawing, the
// network dispatch queue. Systems are not owned by the runtime.
class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    virtual void OnPhase(FramePhase /*phase*/) {}
    // Seconds of unscaled time until this system next needs a frame: 0 for the next frame, infinity for
    // "nothing pending".
    virtual double SecondsUntilDue() const { return std::numeric_limits<double>::infinity(); }
    // Drops everything (between tests, on shutdown).
    virtual void Reset() {}
};

class Runtime {
public:
    static Runtime& Get();

    // Runs one frame.
    void Step();
    // Runs frames until `seconds` of the active clock have passed (for tests with a virtual clock, which
    // this advances by frameSeconds before each frame).
    void StepFor(double seconds, double frameSeconds = 1.0 / 60.0);
    void StepFrames(int frames, double frameSeconds = 1.0 / 60.0);

    bool NeedsFrameNow() const;
    double SecondsUntilDue() const;
    // Something outside the frame (input, a posted result) wants the next frame drawn and ticked.
    void RequestFrame() { frameRequested_ = true; }

    void AddSystem(FrameSystem* system);
    void RemoveSystem(FrameSystem* system);

    // Application events.
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    void SendApplicationQuit();

    // Destroys every object and scene and forgets registered scenes' state (not the registrations
    // unless asked). Used between tests and at shutdown.
    void Reset(bool forgetRegisteredScenes = true);

    // Object queries. Active: objects active in the hierarchy. All: inactive objects and templates too.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfTypeAll() const;
    // Visits every live game object: scene objects in scene and tree order, then templates.
    void ForEachGameObject(const std::function<void(GameObject*)>& visit, bool includeTemplates) const;
    // The game objects ForEachGameObject visits, in its order, as they are now: for a walk that only reads
    // (it holds no liveness handles, so a visitor that destroys objects must use ForEachGameObject).
    std::vector<GameObject*> GameObjectsInOrder(bool includeTemplates) const;
    // Bumped whenever that order may change: objects made or destroyed, components added or removed, a
    // parent, sibling position or scene changed. With the loaded scenes (which the scene manager changes
    // itself) it tells a cache of such a walk that it still holds.
    std::uint64_t hierarchyVersion() const { return hierarchyVersion_; }
    void NoteHierarchyChanged() { ++hierarchyVersion_; }

    int FrameCount() const { return frameCount_; }
    bool InFrame() const { return inFrame_; }

    // ---- used by the engine's own classes ----
    GameObject* NewGameObject(std::string name, int sceneHandle);
    void ScheduleDestroy(Object* object, float delaySeconds);
    void DestroyNow(Object* object);
    void MoveToPersistentScene(GameObject* go);
    void MoveToScene(GameObject* root, int sceneHandle);
    void OnComponentAdded(Component* component);
    void RefreshActivity(GameObject* go);
    void OnEnabledChanged(Component* component, bool enabled);
    void QueueStart(Component* component);
    // Scene tree bookkeeping for roots.
    void AddRoot(GameObject* go, int sceneHandle, int index = -1);
    void RemoveRoot(GameObject* go);
    std::vector<GameObject*>* RootsOf(int sceneHandle);

    struct SceneRecord {
        int handle = 0;
        std::string name;
        std::string path;
        int buildIndex = -1;
        bool loaded = false;  // false while being built
        bool persistent = false;
        std::vector<GameObject*> roots;
    };
    SceneRecord* FindScene(int handle);
    const SceneRecord* FindScene(int handle) const;

    // Scene manager state.
    struct PendingSceneOp {
        enum class Kind { Load, Unload } kind;
        std::string name;
        int sceneHandle = 0;
        LoadSceneMode mode = LoadSceneMode::Single;
        std::shared_ptr<AsyncOperation> op;
    };
    std::vector<SceneSource> sceneSources;
    std::vector<int> loadedScenes;  // load order, excludes the persistent scene
    int activeScene = 0;
    int persistentScene = 0;
    std::vector<PendingSceneOp> pendingSceneOps;
    int CreateSceneRecord(std::string name, std::string path, int buildIndex, bool persistent);
    void SetActiveSceneHandle(int handle);
    const SceneSource* FindSource(std::string_view nameOrPath) const;
    const SceneSource* FindSource(int buildIndex) const;

private:
    Runtime();

    struct Tracked {
        Component* component;
        std::shared_ptr<Liveness> alive;
    };
    struct PendingDestroy {
        Object* object;
        std::shared_ptr<Liveness> alive;
        double dueTime;
    };

    void ProcessSceneOps();
    bool RunLoad(PendingSceneOp& op);
    void RunUnload(PendingSceneOp& op);
    void UnloadScene(int handle);
    void RunPendingStarts();
    void RunPass(std::vector<Tracked>& list, void (Component::*method)(), bool Component::*optOut);
    void ProcessDestroys(bool endOfFrame);
    void DestroyGameObject(GameObject* go);
    void DestroyComponent(Component* c);
    void SetActivityRecursive(GameObject* go, bool parentActive);
    void WakeAndEnable(GameObject* go, Component* c, const std::shared_ptr<Liveness>& alive);
    void Broadcast(const std::function<void(Component*)>& call);
    void PhaseSystems(FramePhase phase);
    bool HasLiveUpdaters() const;

    std::unordered_map<const GameObject*, std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> templates_;
    std::unordered_map<int, SceneRecord> scenes_;
    int nextSceneHandle_ = 0;

    std::vector<Tracked> updaters_;
    std::vector<Tracked> lateUpdaters_;
    std::vector<Tracked> fixedUpdaters_;
    std::vector<Tracked> startQueue_;
    std::vector<PendingDestroy> destroyQueue_;
    std::vector<FrameSystem*> systems_;

    int frameCount_ = 0;
    std::uint64_t hierarchyVersion_ = 0;
    bool inFrame_ = false;
    bool frameRequested_ = true;
};

// Every object and scene goes first, so the later stages see no OnDestroy still to come.
inline const ResetRegistration registerRuntimeReset{ResetStage::Runtime, "Runtime", [] { Runtime::Get().Reset(); }};

// Shorthands in the style scene code is written in.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    return Runtime::Get().FindObjectOfType<T>(includeInactive);
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return Runtime::Get().FindObjectsOfType<T>(includeInactive);
}
template <class T>
std::vector<T*> FindObjectsOfTypeAll() {
    return Runtime::Get().FindObjectsOfTypeAll<T>();
}

}  // namespace engine

#include "platform/engine/GameObject.h"

namespace engine {

template <class T>
std::vector<T*> Runtime::FindObjectsOfType(bool includeInactive) const {
    // Run every frame by the renderer: a walk that only reads, without a vector per object.
    std::vector<T*> out;
    for (GameObject* go : GameObjectsInOrder(false)) {
        if (!go->IsAlive() || (!includeInactive && !go->activeInHierarchy())) continue;
        if (go->IsDestroyPending()) continue;
        go->AppendComponents(out);
    }
    return out;
}

template <class T>
T* Runtime::FindObjectOfType(bool includeInactive) const {
    auto all = FindObjectsOfType<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
}

template <class T>
std::vector<T*> Runtime::FindObjectsOfTypeAll() const {
    std::vector<T*> out;
    ForEachGameObject(
        [&](GameObject* go) {
            if constexpr (std::is_base_of_v<GameObject, T>) {
                out.push_back(go);
            } else {
                go->AppendComponents(out);
            }
        },
        true);
    return out;
}

}  // namespace engine
