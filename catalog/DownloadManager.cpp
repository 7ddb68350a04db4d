#include "catalog/DownloadManager.h"

#include <cstdint>
#include <span>
#include <utility>

#include "platform/engine/FirstInstance.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/net/WebRequest.h"
#include "platform/render/Texture.h"

namespace ZQD {

void DownloadManager::Awake() { engine::KeepFirstInstance(sharedInstance, this, engine::DuplicateRemoval::Object); }

void DownloadManager::OnDestroy() {
    if (sharedInstance.Get() == this) sharedInstance = {};
}

void DownloadManager::DownloadWebSpriteData(const std::string& url, const std::string& id, int version,
                                            CompletionCallback callback) {
    StartCoroutine(DownloadSprite(url, id, version, std::move(callback)));
}

engine::Routine DownloadManager::DownloadSprite(std::string url, std::string id, int version,
                                                CompletionCallback callback) {
    if (!IsInternetAvailable()) {
        // Still a later frame, as every other answer, so callers never hear back inside their own call.
        co_await engine::NextFrame{};
        if (callback) callback(nullptr, id, version, std::nullopt);
        co_return;
    }
    // A plain GET decoded here: the cache needs the body exactly as received, besides the texture.
    auto request = engine::WebRequest::Get(url);
    co_await request->SendWebRequest(this);
    engine::Texture* texture = nullptr;
    std::optional<std::string> bytes;
    if (request->result() == engine::WebRequest::Result::Success) {
        std::string body = request->downloadHandler()->text();
        const auto* data = reinterpret_cast<const std::uint8_t*>(body.data());
        texture = engine::Texture::CreateFromImage(std::span<const std::uint8_t>(data, body.size()), id);
        if (texture) bytes = std::move(body);
    }
    request.reset();  // released before the callback, as the image cache expects
    if (callback) {
        callback(texture, id, version, bytes);
    } else if (texture) {
        engine::Object::Destroy(texture);
    }
}

}  // namespace ZQD
