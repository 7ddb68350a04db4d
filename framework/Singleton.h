#pragma once
// Singleton<T>: a find-only shared instance. Instance() returns the stored instance while it lives;
// otherwise it takes the first active T the engine finds (nothing if none) and stores it. More than one
// active T at a look-up logs "[Singleton] Something went really wrong  - there should never be more than
// 1 singleton! Reopening the scene might fix it." and uses the first. It never creates, never keeps an
// object across scene loads and never removes a duplicate: managers that need persistence do it themselves.
// The per-type lock is re-entrant and released on every path (also when the look-up throws).
#include <mutex>
#include <string_view>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Runtime.h"

namespace framework {
inline constexpr std::string_view kSingletonDuplicateError =
    "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopening the "
    "scene might fix it.";
}  // namespace framework

template <class T>
class Singleton : public engine::ScriptBehaviour {
public:
    static T* Instance() {
        std::lock_guard<std::recursive_mutex> hold(_lock);
        if (!_instance.Get()) {
            const std::vector<T*> found = engine::Runtime::Get().template FindObjectsOfType<T>();
            _instance = engine::Ref<T>(found.empty() ? nullptr : found.front());
            if (found.size() > 1) engine::Debug::LogError(framework::kSingletonDuplicateError);
        }
        return _instance.Get();
    }

protected:
    Singleton() = default;

private:
    static inline engine::Ref<T> _instance;
    static inline std::recursive_mutex _lock;
};
