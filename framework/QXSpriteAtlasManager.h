#pragma once
// QXSpriteAtlasManager: supplies sprite atlases on demand from one of three quality folders of the shipped
// resources: "SpriteAtlases/<folder>/<atlas name>", where the folder suits the device: "lowEnd" with at
// most 2048 MB of memory, else "highEnd" where ASTC 4x4 textures are supported, else "midEnd". The same
// atlas names are expected in all three folders.
//
// - A ZQD::Singleton manager. From waking it answers the engine's atlas requests
//   (engine::SpriteAtlasManager::atlasRequested); destroyed, it stops. A missing atlas is not supplied
//   (the resource loader logs it once).
// - The folder is chosen on first use and kept for the process (SpritesParentName);
//   ResetFolderForTests forgets it.
// - Main thread only.
#include <functional>
#include <string>

#include "framework/ZqdSingleton.h"
#include "platform/engine/ResetRegistry.h"

namespace engine {
class SpriteAtlas;
}

class QXSpriteAtlasManager : public ZQD::Singleton<QXSpriteAtlasManager> {
public:
    static constexpr int kLowEndMemoryMegabytes = 2048;

    static inline std::string atlasesFolder;

    // The quality folder for this device (computed once, then atlasesFolder).
    static std::string SpritesParentName();
    // The folder for a device with these values; no caching.
    static std::string FolderFor(int systemMemoryMegabytes, bool supportsAstc4x4);
    // The resource path of an atlas in this device's folder.
    static std::string AtlasPath(const std::string& atlasName);

    static void ResetFolderForTests() { atlasesFolder.clear(); }

protected:
    void InternalInit() override {}
    void InternalOnDestroy() override {}
    void Awake() override;
    void OnDestroy() override;

private:
    void OnAtlasRequested(const std::string& atlasName, const std::function<void(engine::SpriteAtlas*)>& supply);

    static constexpr std::uintptr_t kRequestTag = 0x5a7a;
};

inline const engine::ResetRegistration registerQXSpriteAtlasManagerReset{
    engine::ResetStage::AppManagers, "QXSpriteAtlasManager", &QXSpriteAtlasManager::ResetFolderForTests};
