#pragma once
// DownloadHandlerTexture: downloads a PNG or JPEG and decodes it into a Texture on the main thread when
// the request is delivered. Bytes that do not decode make the request a DataProcessingError.
//
// - GetContent returns the texture (nullptr, with an error line, if the request is not done or did not
//   succeed). The first call hands the texture to Assets: from then on it is the caller's to keep or
//   Object::Destroy, and it outlives the request. A texture never asked for is freed with the handler.
// - Main thread only (textures are).
#include <memory>

#include "platform/engine/Ref.h"
#include "platform/net/DownloadHandler.h"

namespace engine {

class Texture;
class WebRequest;

class DownloadHandlerTexture final : public DownloadHandler {
public:
    DownloadHandlerTexture();
    ~DownloadHandlerTexture() override;

    static Texture* GetContent(const WebRequest& request);
    static Texture* GetContent(const std::shared_ptr<WebRequest>& request) {
        return request ? GetContent(*request) : nullptr;
    }

    // The decoded texture (same ownership rule as GetContent).
    Texture* texture();

protected:
    Status OnSuccess() override;

private:
    std::unique_ptr<Texture> decoded_;
    Ref<Texture> handedOut_;
};

}  // namespace engine
