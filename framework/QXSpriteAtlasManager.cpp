/*
 * Turns each atlas request the engine raises into a resource load: the requested name is joined to
 * the device's quality folder, and an atlas that loads goes back through the supply callback.
 */
#include "framework/QXSpriteAtlasManager.h"

#include "platform/engine/SystemInfo.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/SpriteAtlasManager.h"
#include "platform/serial/Resources.h"

std::string QXSpriteAtlasManager::FolderFor(int systemMemoryMegabytes, bool supportsAstc4x4) {
    // The limit is inclusive and comes before the texture test: 2048 MB gives lowEnd even with
    // ASTC 4x4, while 2049 MB gives highEnd with it and midEnd without.
    if (systemMemoryMegabytes <= kLowEndMemoryMegabytes) return "lowEnd";
    return supportsAstc4x4 ? "highEnd" : "midEnd";
}

std::string QXSpriteAtlasManager::SpritesParentName() {
    // Empty means not chosen yet; FolderFor returns no empty name, so the device is queried once
    // until a reset.
    if (atlasesFolder.empty())
        atlasesFolder = FolderFor(engine::SystemInfo::systemMemorySize(),
                                  engine::SystemInfo::SupportsTextureFormat(engine::TextureFormat::ASTC_4x4));
    return atlasesFolder;
}

std::string QXSpriteAtlasManager::AtlasPath(const std::string& atlasName) {
    return "SpriteAtlases/" + SpritesParentName() + "/" + atlasName;
}

void QXSpriteAtlasManager::Awake() {
    ZQD::Singleton<QXSpriteAtlasManager>::Awake();
    // Without this return a second copy would subscribe too and answer requests alongside the
    // first.
    if (Instance() != this) return;  // a later copy: the base is removing it
    engine::SpriteAtlasManager::atlasRequested.AddBound(
        this, kRequestTag,
        [self = engine::Ref<QXSpriteAtlasManager>(this)](const std::string& atlasName,
                                                         std::function<void(engine::SpriteAtlas*)> supply) {
            if (QXSpriteAtlasManager* alive = self.Get()) alive->OnAtlasRequested(atlasName, supply);
        });
}

void QXSpriteAtlasManager::OnDestroy() { engine::SpriteAtlasManager::atlasRequested.RemoveBound(this, kRequestTag); }

void QXSpriteAtlasManager::OnAtlasRequested(const std::string& atlasName,
                                            const std::function<void(engine::SpriteAtlas*)>& supply) {
    if (engine::SpriteAtlas* atlas = engine::Resources::Load<engine::SpriteAtlas>(AtlasPath(atlasName))) supply(atlas);
}
