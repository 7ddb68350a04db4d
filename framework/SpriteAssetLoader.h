#pragma once
// SpriteAssetLoader: shows a picture from a content bundle in the Image on its object.
//
// - At its first frame it asks the content-bundle system (engine::ContentSystem) for the asset named by
//   spriteAddress when useAddress is set, else by newSprite's key. A Sprite is shown as it is; a plain
//   picture (a Texture) is shown whole. The image keeps its old sprite until the load succeeds.
// - A failed load (unknown key, missing asset, not a picture, no Image on the object) logs the error
//   "Sprite load failed." with the key and changes nothing.
// - The loaded picture lives in its bundle: the loader holds it until it is destroyed, then lets it go.
// - Main thread only.
#include <string>

#include "catalog/AssetReference.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/engine/Routine.h"
#include "platform/services/ContentSystem.h"

class SpriteAssetLoader : public engine::ScriptBehaviour {
public:
    static constexpr const char* kFailedMessage = "Sprite load failed.";

    SpriteAssetLoader() { OptOutOfFrameCalls(); }

    std::string spriteAddress;
    bool useAddress = false;
    AssetReference newSprite;

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine Load(std::string key);

    engine::ContentSystem::AssetHandle handle_;
};
