/*
 * Runs one clip from start to finish in a single coroutine: Start launches PlayVideo, which
 * creates the players, prepares the clip, starts it and then checks on it each frame until it
 * stops.
 */
#include "media/StreamVideo.h"

#include <filesystem>

#include "platform/audio/AudioSource.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/ui/RawImage.h"
#include "platform/video/VideoPlayer.h"

std::string StreamVideo::ClipPath() const {
    const std::filesystem::path clip(videoToPlay);
    // An empty name is returned as it is, since joining it would yield the assets folder itself. A
    // relative "intro.mp4" becomes that folder plus "intro.mp4".
    if (clip.empty() || clip.is_absolute()) return videoToPlay;
    return (engine::Application::StreamingAssetsPath() / clip).string();
}

void StreamVideo::Start() { StartCoroutine(PlayVideo()); }

engine::Routine StreamVideo::PlayVideo() {
    engine::VideoPlayer* player = gameObject()->AddComponent<engine::VideoPlayer>();
    engine::AudioSource* source = gameObject()->AddComponent<engine::AudioSource>();
    player->SetPlayOnAwake(false);
    source->SetPlayOnAwake(false);
    source->Pause();
    videoPlayer = engine::Ref<engine::VideoPlayer>(player);
    audioSource = engine::Ref<engine::AudioSource>(source);

    player->SetUrl(ClipPath());
    player->Prepare();
    if (!player->isPrepared()) {
        engine::Debug::Log("Preparing Video");
        co_await engine::WaitForSeconds(kPrepareWaitSeconds);
    }
    engine::Debug::Log("Done Preparing Video");
    // The component may have been destroyed during the wait, so the pointer taken before it must
    // not be reused.
    player = videoPlayer.Get();
    if (!player) co_return;
    if (engine::RawImage* shown = image.Get()) shown->SetTexture(player->texture());
    player->Play();
    if (engine::AudioSource* audio = audioSource.Get()) audio->Play();
    engine::Debug::Log("Playing Video");
    // Fetched again on every pass for the same reason; a destroyed player ends the loop just as a
    // finished clip does.
    while ((player = videoPlayer.Get()) && player->isPlaying()) {
        engine::Debug::LogWarning("Video Time: " + std::to_string(static_cast<long long>(player->time())));
        // The player's texture can differ from the one assigned before playback, for example when
        // the clip was not ready then.
        if (engine::RawImage* shown = image.Get(); shown && shown->texture() != player->texture())
            shown->SetTexture(player->texture());
        // Yielding here lets the engine advance the video between checks.
        co_await engine::NextFrame{};
    }
    engine::Debug::Log("Done Playing Video");
}

void StreamVideo::Fields(engine::FieldVisitor& visitor) {
    ScriptBehaviour::Fields(visitor);
    visitor.Field("image", image);
    visitor.Field("videoToPlay", videoToPlay);
}
