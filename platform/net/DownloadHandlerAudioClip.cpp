/*
 * Turns a downloaded sound into a clip in two stages. OnSuccess decodes the buffered bytes into
 * decoded_, which the handler owns; audioClip() later moves that clip to Assets and keeps a Ref to
 * it. Bytes with a WAV header go to WavFile first and fall through to AudioClip::Decode when it
 * refuses them. type_ plays no part in that choice.
 */
#include "platform/net/DownloadHandlerAudioClip.h"

#include <cstring>
#include <vector>

#include <fmt/format.h>

#include "platform/audio/AudioClip.h"
#include "platform/audio/WavFile.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Debug.h"
#include "platform/net/WebRequest.h"

namespace engine {

namespace {
bool LooksLikeWav(const std::vector<std::uint8_t>& bytes) {
    // The size test must come first, since the second compare reads bytes 8 to 11. Bytes 4 to 7,
    // between the two tags, are not looked at.
    return bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 &&
           std::memcmp(bytes.data() + 8, "WAVE", 4) == 0;
}
}  // namespace

DownloadHandlerAudioClip::DownloadHandlerAudioClip(AudioType type, std::string clipName)
    : type_(type), clipName_(std::move(clipName)) {}

DownloadHandlerAudioClip::~DownloadHandlerAudioClip() = default;

Status DownloadHandlerAudioClip::OnSuccess() {
    if (LooksLikeWav(bytes_)) {
        // WavFile keeps the file's own rate and channels; its clips belong to Assets, so copy the samples
        // into an unowned clip (handed to Assets only when asked for).
        auto wav = WavFile::Decode(bytes_, clipName_);
        if (wav) {
            AudioClip* owned = wav.value();
            auto copy =
                AudioClip::FromSamples(clipName_, std::vector<float>(owned->data().begin(), owned->data().end()),
                                       owned->channels(), owned->frequency());
            // The samples are copied by now. Releasing before copy is checked covers the error
            // return too.
            Assets::Release(owned);
            if (!copy) return Error(fmt::format("DownloadHandlerAudioClip: {}", copy.error()));
            decoded_ = std::move(copy).value();
            return Ok();
        }
        // Not a 16-bit PCM file: SDL_mixer may still read it.
    }
    auto decoded = AudioClip::Decode(bytes_, clipName_);
    if (!decoded) return Error(fmt::format("DownloadHandlerAudioClip: cannot decode the sound: {}", decoded.error()));
    decoded_ = std::move(decoded).value();
    return Ok();
}

AudioClip* DownloadHandlerAudioClip::audioClip() {
    // The move empties decoded_, so the hand-over happens once; later calls return what handedOut_
    // still refers to, or null if nothing was decoded.
    if (decoded_) handedOut_ = Ref<AudioClip>(static_cast<AudioClip*>(Assets::Adopt(std::move(decoded_))));
    return handedOut_.Get();
}

AudioClip* DownloadHandlerAudioClip::GetContent(const WebRequest& request) {
    auto* handler = dynamic_cast<DownloadHandlerAudioClip*>(request.downloadHandler());
    if (!handler) {
        Debug::LogError("DownloadHandlerAudioClip: GetContent on a request without an audio clip handler");
        return nullptr;
    }
    if (!request.isDone() || request.result() != WebRequestResult::Success) {
        Debug::LogError(fmt::format("DownloadHandlerAudioClip: no clip, the request is {}",
                                    WebRequestResultName(request.result())));
        return nullptr;
    }
    return handler->audioClip();
}

}  // namespace engine
