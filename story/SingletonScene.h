#pragma once
// PLVRFramework::SingletonScene<T>: the base of the services that exist once per content scene (StoryMain,
// StoryBase, SceneNavButtonMaster, CaptionManager, ScreenFader). They die with their content scene.
//
// - Instance(): the stored instance while it lives; else the first active T in the loaded scenes; else a new
//   object "(SingletonScene) " + the type name carrying a T, placed under the StoryBase instance's object
//   (found or made the same way; a StoryBase made so stays where it was made). Never null unless creation
//   failed.
// - The look-up takes a per-type re-entrant lock (making a StoryBase looks StoryBase up under its own lock)
//   and releases it on every path; a failure is passed on to the caller.
// - Save triggers: destruction, application quit, pause and focus loss each call SaveProgress() (the open
//   title's progress into the current child profile, SingletonSceneBase::Save) and then clear the stored
//   instance, so the next Instance() finds the component again. A subclass that handles one of these
//   itself calls the base.
// - First frame: ResetValues is registered for the recommendation panel's replay (until destroyed);
//   singletons with a first frame of their own (StoryMain, StoryBase) make no such registration.
// - Main thread only; the lock only keeps two look-ups from making two instances.
#include <mutex>
#include <string>
#include <type_traits>

#include "framework/TypeNames.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Transform.h"
#include "story/SingletonSceneBase.h"

class StoryBase;

namespace PLVRFramework {

inline constexpr const char* kSingletonScenePrefix = "(SingletonScene) ";

// The host every created per-scene singleton goes under (StoryBase's object); defined beside StoryBase.
engine::Transform* SingletonSceneHost();

template <class T>
class SingletonScene : public SingletonSceneBase {
public:
    static T* Instance() {
        std::lock_guard<std::recursive_mutex> hold(_lock);
        if (T* stored = _instance.Get()) return stored;
        const auto found = engine::Runtime::Get().template FindObjectsOfType<T>();
        if (!found.empty()) {
            _instance = engine::Ref<T>(found.front());
            return found.front();
        }
        engine::GameObject* host = engine::GameObject::Create(kSingletonScenePrefix + framework::FullTypeName<T>());
        T* created = host->AddComponent<T>();
        _instance = engine::Ref<T>(created);
        if constexpr (!std::is_same_v<T, StoryBase>) {
            if (engine::Transform* parent = SingletonSceneHost()) host->transform()->SetParent(parent, false);
        }
        return created;
    }

    // The stored instance without a look-up (tests, and code that must not create one).
    static T* StoredInstance() { return _instance.Get(); }
    // Each concrete singleton's own registered reset calls this (a template cannot register per type).
    static void ForgetStoredInstanceForTests() { _instance = {}; }

protected:
    SingletonScene() = default;

    // The open title's progress into the current child profile.
    virtual void SaveProgress() { Save(); }

    void Start() override { RegisterForReplay(); }
    void OnDestroy() override {
        UnregisterFromReplay();
        SaveAndForget();
    }
    void OnApplicationQuit() override { SaveAndForget(); }
    void OnApplicationPause(bool paused) override {
        if (paused) SaveAndForget();
    }
    void OnApplicationFocus(bool focused) override {
        if (!focused) SaveAndForget();
    }

    void SaveAndForget() {
        SaveProgress();
        _instance = {};
    }

private:
    static inline engine::Ref<T> _instance;
    static inline std::recursive_mutex _lock;
};

}  // namespace PLVRFramework
