#pragma once
// SelfCreationSingleton<T>: like Singleton<T>, but creates its host when no T exists: a new object named
// "(singleton) " + T's full type name, kept across scene loads. Found objects are not made persistent.
// Once any T has been destroyed (as a rule at shutdown) the type is closed: Instance() answers nothing
// for the rest of the process, even if another T exists. With more than one active T it logs the
// duplicate error, uses the first and creates nothing.
#include <mutex>
#include <vector>

#include "framework/Singleton.h"
#include "framework/TypeNames.h"
#include "platform/engine/GameObject.h"

template <class T>
class SelfCreationSingleton : public engine::ScriptBehaviour {
public:
    static T* Instance() {
        if (applicationIsQuitting) return nullptr;
        std::lock_guard<std::recursive_mutex> hold(_lock);
        if (!_instance.Get()) {
            const std::vector<T*> found = engine::Runtime::Get().template FindObjectsOfType<T>();
            if (!found.empty()) {
                _instance = engine::Ref<T>(found.front());
                if (found.size() > 1) engine::Debug::LogError(framework::kSingletonDuplicateError);
            } else {
                engine::GameObject* host = engine::GameObject::Create("GameObject");
                T* created = host->AddComponent<T>();
                _instance = engine::Ref<T>(created);
                host->SetName("(singleton) " + framework::FullTypeName<T>());
                engine::Object::DontDestroyOnLoad(host);
            }
        }
        return _instance.Get();
    }

    static inline bool applicationIsQuitting = false;

protected:
    SelfCreationSingleton() = default;

    void OnDestroy() override { applicationIsQuitting = true; }

private:
    static inline engine::Ref<T> _instance;
    static inline std::recursive_mutex _lock;
};
