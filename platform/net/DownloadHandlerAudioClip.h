#pragma once
// DownloadHandlerAudioClip: downloads a sound file and decodes it into an AudioClip on the main thread
// when the request is delivered. Bytes that do not decode make the request a DataProcessingError.
//
// - The format is told by the bytes; the AudioType is a hint only. WAV files keep their own rate and
//   channels (WavFile); other formats go through SDL_mixer (see AudioClip.h).
// - GetContent returns the clip (nullptr, with an error line, if the request is not done or did not
//   succeed). The first call hands the clip to Assets: from then on it is the caller's, and it outlives
//   the request. A clip never asked for is freed with the handler.
// - Main thread only.
#include <memory>
#include <string>

#include "platform/engine/Ref.h"
#include "platform/net/DownloadHandler.h"

namespace engine {

class AudioClip;
class WebRequest;

enum class AudioType { Unknown, WAV, OGGVORBIS, MPEG };

class DownloadHandlerAudioClip final : public DownloadHandler {
public:
    explicit DownloadHandlerAudioClip(AudioType type = AudioType::Unknown, std::string clipName = "download");
    ~DownloadHandlerAudioClip() override;

    static AudioClip* GetContent(const WebRequest& request);
    static AudioClip* GetContent(const std::shared_ptr<WebRequest>& request) {
        return request ? GetContent(*request) : nullptr;
    }

    AudioType audioType() const { return type_; }
    // The decoded clip (same ownership rule as GetContent).
    AudioClip* audioClip();

protected:
    Status OnSuccess() override;

private:
    AudioType type_;
    std::string clipName_;
    std::unique_ptr<AudioClip> decoded_;
    Ref<AudioClip> handedOut_;
};

}  // namespace engine
