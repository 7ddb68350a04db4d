#pragma once
// StreamVideo: an older, simple player placed only by a developer scene: it plays the clip videoToPlay (a
// file under the shipped assets folder, or an absolute path) into a raw image, with its own audio source.
//
// - At its first frame it adds a video player and an audio source to its object (neither starts by
//   itself), prepares the clip, waits once for up to 1 s when it is not prepared yet ("Preparing Video"),
//   then goes on either way: the image shows the video's picture, both play ("Playing Video").
// - While the video plays it logs the warning "Video Time: <whole seconds>" every frame; once it stops,
//   "Done Playing Video", and the routine ends.
// - On the desktop the video player plays its own sound and the loop keeps running in the background, so
//   routing the sound to the source and keeping the app awake need nothing more.
// - Main thread only.
#include <string>

#include "platform/engine/Ref.h"
#include "platform/engine/ScriptBehaviour.h"

namespace engine {
class AudioSource;
class RawImage;
class Routine;
class VideoPlayer;
}  // namespace engine

class StreamVideo : public engine::ScriptBehaviour {
public:
    StreamVideo() { OptOutOfFrameCalls(); }

    engine::Ref<engine::RawImage> image;
    std::string videoToPlay;
    engine::Ref<engine::VideoPlayer> videoPlayer;
    engine::Ref<engine::AudioSource> audioSource;

    // The clip's file: videoToPlay itself when absolute, else under the shipped assets folder.
    std::string ClipPath() const;

    void Fields(engine::FieldVisitor& visitor) override;

    static constexpr float kPrepareWaitSeconds = 1.0f;

protected:
    void Start() override;

private:
    engine::Routine PlayVideo();
};
