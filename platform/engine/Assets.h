#pragma once
// Assets: owner of the engine objects that are neither game objects nor components — textures, sprites,
// fonts, clips, animation data — when they are made at run time (Texture::Create, a downloaded image).
// Assets loaded through Resources are owned by its cache instead.
//
// Object::Destroy / DestroyImmediate on an asset frees it here (deferred to the frame's end, like any
// object); every Ref to it then reads as absent. Main thread only.
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "platform/engine/Object.h"
#include "platform/engine/ResetRegistry.h"

namespace engine {

class Assets {
public:
    template <class T, class... Args>
    static T* Create(Args&&... args) {
        static_assert(std::is_base_of_v<Object, T>);
        return static_cast<T*>(Adopt(std::unique_ptr<Object>(new T(std::forward<Args>(args)...))));
    }
    static Object* Adopt(std::unique_ptr<Object> asset);
    // Frees an asset this store owns; false when it owns no such object.
    static bool Release(Object* asset);
    static bool Owns(const Object* asset);
    static std::size_t Count();
    // Frees everything (between tests, at shutdown).
    static void Clear();
};

inline const ResetRegistration registerAssetsReset{ResetStage::Engine, "Assets", &Assets::Clear};

}  // namespace engine
