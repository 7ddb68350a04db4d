#pragma once
// ZQD::DownloadManager: the small shared downloader of cover images (textures) that the image cache uses.
//
// - The first copy to come alive is sharedInstance and keeps its object across scene loads; a later copy
//   destroys its own object; destroying the shared one clears it. SharedManager() never creates one: the
//   loading scene must hold it before the first image download.
// - DownloadWebSpriteData(url, id, version, callback) calls back exactly once, always in a later frame:
//   with (texture, id, version, bytes) when the GET succeeded and the body decoded as an image, with
//   (nullptr, id, version, nothing) when the device is offline (NetworkBehaviour::IsInternetAvailable),
//   the request failed or the body is not an image. `bytes` are the response body as received.
// - The texture is Assets-owned and outlives scene loads; the receiver owns it (Object::Destroy).
//   Destroying this manager stops its transfers: their callbacks are then never called.
// - Main thread only.
#include <functional>
#include <optional>
#include <string>

#include "framework/NetworkBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace engine {
class Texture;
}

namespace ZQD {

class DownloadManager : public NetworkBehaviour {
public:
    using CompletionCallback = std::function<void(engine::Texture*, const std::string& id, int version,
                                                  const std::optional<std::string>& bytes)>;

    DownloadManager() { OptOutOfFrameCalls(); }

    static inline engine::Ref<DownloadManager> sharedInstance;
    static DownloadManager* SharedManager() { return sharedInstance.Get(); }

    void DownloadWebSpriteData(const std::string& url, const std::string& id, int version, CompletionCallback callback);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine DownloadSprite(std::string url, std::string id, int version, CompletionCallback callback);
};

}  // namespace ZQD
