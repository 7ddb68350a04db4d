/*
 * Loads one asset by key and puts it into the Image on the same object. Start picks the key, Load
 * waits on the content operation in a coroutine, and handle_ keeps that operation until OnDestroy
 * releases it, also after a failed load.
 */
#include "framework/SpriteAssetLoader.h"

#include <memory>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RefField.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"

void SpriteAssetLoader::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("spriteAddress", spriteAddress);
    visitor.Field("useAddress", useAddress);
    visitor.Field("newSprite", newSprite);
}

void SpriteAssetLoader::Start() { StartCoroutine(Load(useAddress ? spriteAddress : newSprite.key)); }

void SpriteAssetLoader::OnDestroy() {
    if (handle_) engine::ContentSystem::Release(handle_);
    handle_.reset();
}

engine::Routine SpriteAssetLoader::Load(std::string key) {
    const engine::Ref<engine::Image> image(GetComponent<engine::Image>());
    if (!image) {
        engine::Debug::LogError(std::string(kFailedMessage) + " (" + gameObject()->Path() + " has no Image)");
        co_return;
    }
    if (key.empty()) {
        engine::Debug::LogError(std::string(kFailedMessage) + " (no sprite key on " + gameObject()->Path() + ")");
        co_return;
    }
    handle_ = engine::ContentSystem::LoadAssetAsync(key);
    // The local copy keeps the operation reachable after the wait even if OnDestroy has reset
    // handle_.
    const engine::ContentSystem::AssetHandle handle = handle_;
    co_await std::static_pointer_cast<engine::AsyncOperation>(handle);

    // dynamic_cast of a null pointer gives null, so a load without a result passes through both
    // casts and ends in the error branch below.
    engine::Object* asset = handle->result().Get();
    engine::Sprite* sprite = dynamic_cast<engine::Sprite*>(asset);
    if (!sprite) {
        if (auto* texture = dynamic_cast<engine::Texture*>(asset)) sprite = texture->wholeSprite();
    }
    // Asked again after the wait, because the Image may have been destroyed while the load ran.
    engine::Image* target = image.Get();
    if (handle->status() != engine::ContentOperationStatus::Succeeded || !sprite || !target) {
        // The content system has logged why; this line says what it cost.
        engine::Debug::LogError(std::string(kFailedMessage) + " ('" + key + "' for " + gameObject()->Path() + ")");
        co_return;
    }
    target->SetSprite(sprite);
}
