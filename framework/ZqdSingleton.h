#pragma once
// ZQD::Singleton<T>: the base of most of the app's managers. One shared instance per manager type.
//
// - The first copy to wake up becomes the shared instance and is initialised once (Init: optionally kept
//   across scene loads, optionally deactivated, then InternalInit). A later copy logs
//   "Another instance of {type} already exist! Destroying self..." and destroys only its own component:
//   its object and the object's other components stay.
// - Instance() never creates anything: with no stored instance it searches every loaded T, inactive ones
//   included, on objects of a scene with a build index (templates, the persistent scene and bundle scenes
//   have none), adopts the first and initialises it. No match: nothing, and the next call searches again.
// - A copy not kept across scene loads stops being the shared instance at the next active-scene change,
//   so the next scene's copy is adopted. Found again later, it is not initialised a second time.
// - A subclass that overrides Awake calls ZQD::Singleton<T>::Awake first. A subclass that overrides
//   OnDestroy replaces the base's destroy steps (they do not run for it); its shared instance still reads
//   as absent once destroyed, because it is held as a Ref.
// - Main thread only; no lock.
#include <vector>

#include "framework/TypeNames.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"

namespace ZQD {

template <class T>
class Singleton : public engine::ScriptBehaviour {
public:
    static T* Instance() {
        if (T* stored = _instance.Get()) return stored;
        const std::vector<T*> all = engine::Runtime::Get().template FindObjectsOfTypeAll<T>();
        if (all.empty()) return nullptr;
        T* first = nullptr;
        for (T* candidate : all) {
            engine::GameObject* object = candidate->gameObject();
            if (object && object->scene().buildIndex() >= 0) {
                first = candidate;
                break;
            }
        }
        _instance = engine::Ref<T>(first);
        if (first) first->Init();
        return _instance.Get();
    }

    void Init() {
        if (_isInitialized) return;
        if (dontDestroyOnLoad) engine::Object::DontDestroyOnLoad(gameObject());
        if (deactivateOnLoad) gameObject()->SetActive(false);
        SubscribeToSceneChanges();
        InternalInit();
        _isInitialized = true;
    }

    bool deactivateOnLoad = false;
    bool dontDestroyOnLoad = false;

    bool isInitialized() const { return _isInitialized; }

    void Fields(engine::FieldVisitor& visitor) override {
        engine::ScriptBehaviour::Fields(visitor);
        visitor.Field("deactivateOnLoad", deactivateOnLoad);
        visitor.Field("dontDestroyOnLoad", dontDestroyOnLoad);
    }

protected:
    Singleton() = default;

    virtual void InternalInit() = 0;
    virtual void InternalOnDestroy() = 0;

    void Awake() override {
        T* stored = _instance.Get();
        if (!stored || !stored->gameObject()) {
            _instance = engine::Ref<T>(Self());
        } else if (stored != Self()) {
            engine::Debug::LogErrorFormat("Another instance of {} already exist! Destroying self...",
                                          framework::FullTypeName(typeid(*this)));
            engine::Object::Destroy(this);
            return;
        }
        _instance.Get()->Init();
    }

    void OnApplicationQuit() override { _instance = {}; }

    void OnDestroy() override {
        UnsubscribeFromSceneChanges();
        StopAllCoroutines();
        InternalOnDestroy();
        if (_instance.Get() == Self()) {
            _instance = {};
            _isInitialized = false;
        }
    }

    void SceneManagerOnActiveSceneChanged(engine::Scene /*previous*/, engine::Scene /*next*/) {
        if (Instance() && IsAlive() && dontDestroyOnLoad) return;
        UnsubscribeFromSceneChanges();
        _instance = {};
    }

private:
    T* Self() { return static_cast<T*>(this); }

    void SubscribeToSceneChanges() {
        engine::SceneManager::activeSceneChanged.AddBound(
            this, kSceneChangeTag, [self = engine::Ref<Singleton>(this)](engine::Scene previous, engine::Scene next) {
                if (Singleton* alive = self.Get()) alive->SceneManagerOnActiveSceneChanged(previous, next);
            });
    }
    void UnsubscribeFromSceneChanges() { engine::SceneManager::activeSceneChanged.RemoveBound(this, kSceneChangeTag); }

    static constexpr std::uintptr_t kSceneChangeTag = 0x5a51;
    static inline engine::Ref<T> _instance;
    bool _isInitialized = false;
};

}  // namespace ZQD
