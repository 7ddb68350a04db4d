/*
 * Decodes the received bytes into decoded_ on success, then moves that texture into Assets on the
 * first texture() call, which GetContent reaches only after checking the request's handler, state
 * and result.
 */
#include "platform/net/DownloadHandlerTexture.h"

#include <fmt/format.h>

#include "platform/engine/Assets.h"
#include "platform/engine/Debug.h"
#include "platform/render/Texture.h"
#include "platform/net/WebRequest.h"

namespace engine {

DownloadHandlerTexture::DownloadHandlerTexture() = default;
DownloadHandlerTexture::~DownloadHandlerTexture() = default;

Status DownloadHandlerTexture::OnSuccess() {
    auto decoded = Texture::Decode(bytes_);
    if (!decoded) return Error(fmt::format("DownloadHandlerTexture: cannot decode the image: {}", decoded.error()));
    decoded_ = std::move(decoded).value();
    return Ok();
}

Texture* DownloadHandlerTexture::texture() {
    // decoded_ gives up its texture here, so a second call skips Adopt and returns what the Ref
    // still refers to.
    if (decoded_) handedOut_ = Ref<Texture>(static_cast<Texture*>(Assets::Adopt(std::move(decoded_))));
    return handedOut_.Get();
}

Texture* DownloadHandlerTexture::GetContent(const WebRequest& request) {
    auto* handler = dynamic_cast<DownloadHandlerTexture*>(request.downloadHandler());
    if (!handler) {
        Debug::LogError("DownloadHandlerTexture: GetContent on a request without a texture handler");
        return nullptr;
    }
    // The result is tested as well as isDone, because a finished request may have failed and then
    // has no texture to give.
    if (!request.isDone() || request.result() != WebRequestResult::Success) {
        Debug::LogError(fmt::format("DownloadHandlerTexture: no texture, the request is {}",
                                    WebRequestResultName(request.result())));
        return nullptr;
    }
    return handler->texture();
}

}  // namespace engine
