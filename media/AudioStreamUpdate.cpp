/*
 * Brings one sound file to disk and plays it from there, and separately ties a slider to a video
 * player. Start launches Load, which tries the cached file and otherwise downloads to the same
 * path and tries again; both ways go through PlayFile, which reports success through a flag owned
 * by Load. The audio controls and the video controls work independently of each other. The slide
 * flag is shared by the pointer handlers and Update, so the slider is not moved while it is held.
 */
#include "media/AudioStreamUpdate.h"

#include <filesystem>
#include <memory>
#include <system_error>

#include "catalog/DownloadItemId.h"
#include "media/VideoAndAudioLoader.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/Routine.h"
#include "platform/net/DownloadHandlerAudioClip.h"
#include "platform/net/DownloadHandlerFile.h"
#include "platform/net/WebRequest.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/video/VideoPlayer.h"

AudioStreamUpdate::AudioStreamUpdate() {
    using A = AudioStreamUpdate;
    // A function-local static runs its initialiser once, so the names are registered at the first
    // construction and not again for further instances.
    static const bool registered = engine::MethodRegistry::Register<A>("PlayAudio", &A::PlayAudio) &&
                                   engine::MethodRegistry::Register<A>("PauseAudio", &A::PauseAudio) &&
                                   engine::MethodRegistry::Register<A>("StopAudio", &A::StopAudio) &&
                                   engine::MethodRegistry::Register<A>("StepForward", &A::StepForward) &&
                                   engine::MethodRegistry::Register<A>("ChangeVolume", &A::ChangeVolume) &&
                                   engine::MethodRegistry::Register<A>("OnPointerDown", &A::OnPointerDown) &&
                                   engine::MethodRegistry::Register<A>("OnPointerUp", &A::OnPointerUp) &&
                                   engine::MethodRegistry::Register<A>("PlayVideo", &A::PlayVideo);
    (void)registered;
}

std::string AudioStreamUpdate::CachePath() {
    // The id becomes part of a path, so it is checked before the path is built. The empty result
    // is what makes Load stop without a request.
    if (!DownloadItemId::CheckSafe(VideoAndAudioLoader::itemId, "AudioStreamUpdate")) return {};
    return (std::filesystem::path(engine::Application::PersistentDataPath()) / (VideoAndAudioLoader::itemId + ".mp3"))
        .string();
}

void AudioStreamUpdate::Start() {
    StartCoroutine(Load());
    engine::Debug::Log("The Video is Starting to stream ....");
}

engine::Routine AudioStreamUpdate::Load() {
    const std::string cache = CachePath();
    if (cache.empty()) co_return;
    std::error_code ec;
    // With the error_code overload a failed file query answers false instead of throwing, and Load
    // simply goes on to the download.
    if (std::filesystem::is_regular_file(cache, ec)) {
        bool played = false;
        co_await PlayFile(cache, &played);
        // The flag stays false on each early exit of PlayFile, so a cached file that cannot be
        // played falls through to the download, which targets the same path.
        if (played) {
            fromCache = true;
            engine::Debug::Log("Audio is playing from cache...");
            co_return;
        }
    }
    const std::string& url = VideoAndAudioLoader::videoWithoutMusicUrl;
    auto request = engine::WebRequest::Get(url);
    // Written to a temporary file and renamed only for a whole answer with a success status.
    request->SetDownloadHandler(std::make_shared<engine::DownloadHandlerFile>(cache));
    co_await request->SendWebRequest(this);
    if (request->result() != engine::WebRequest::Result::Success) {
        engine::Debug::LogWarning("AudioStreamUpdate: could not fetch " + url + " (" + request->error() +
                                  "); nothing cached");
        co_return;
    }
    // The fresh download is also read from the cache path, yet fromCache stays false, because it
    // tells whether the file was already there before this run.
    bool played = false;
    co_await PlayFile(cache, &played);
    if (played) engine::Debug::Log("Audio is streaming from internet...");
}

// The path is taken by value so that the coroutine owns it across its suspension. The flag is only
// pointed to and must outlive the routine; Load ensures that by awaiting it with the flag in its
// own frame.
engine::Routine AudioStreamUpdate::PlayFile(std::string path, bool* played) {
    auto request = engine::WebRequest::GetAudioClip("file://" + path);
    co_await request->SendWebRequest(this);
    if (request->result() != engine::WebRequest::Result::Success) {
        engine::Debug::LogWarning("AudioStreamUpdate: cannot read " + path + ": " + request->error());
        co_return;
    }
    engine::AudioClip* clip = engine::DownloadHandlerAudioClip::GetContent(request);
    engine::AudioSource* source = audio.Get();
    if (!clip || !source) co_return;
    ShowItemId();
    source->SetClip(clip);
    source->Play();
    // Both success marks are set last, so they become true only once the source has its clip and
    // has been told to play.
    loaded = true;
    *played = true;
}

void AudioStreamUpdate::ShowItemId() {
    if (engine::Text* label = audioText.Get()) label->SetText(VideoAndAudioLoader::itemId);
}

// ---- controls ----

void AudioStreamUpdate::PlayAudio() {
    if (engine::AudioSource* source = audio.Get()) source->Play();
}

void AudioStreamUpdate::PauseAudio() {
    if (engine::AudioSource* source = audio.Get()) source->Pause();
}

void AudioStreamUpdate::StopAudio() {
    if (engine::AudioSource* source = audio.Get()) source->Stop();
}

void AudioStreamUpdate::StepForward() {
    if (engine::VideoPlayer* player = videoPlayer.Get()) player->StepForward();
}

void AudioStreamUpdate::ChangeVolume() {
    if (engine::AudioSource* source = audio.Get(); source && audioSlider) source->SetVolume(audioSlider->value());
}

void AudioStreamUpdate::OnPointerUp() {
    // The hold ends before the early return, so the slider can follow the video again even when no
    // seek is possible.
    slide = false;
    engine::VideoPlayer* player = videoPlayer.Get();
    if (!player || !tracking || player->frameRate() <= 0.0) return;
    // With the slider at 0.5 and 301 frames, 150.5 is cut to frame 150; at 25 frames per second
    // that is a seek to 6 s.
    const auto frame = static_cast<std::int64_t>(tracking->value() * static_cast<float>(player->frameCount()));
    player->SetTime(static_cast<double>(frame) / player->frameRate());
}

void AudioStreamUpdate::PlayVideo() {
    engine::VideoPlayer* player = videoPlayer.Get();
    if (!player) return;
    player->SetUrl(VideoAndAudioLoader::videoWithoutMusicUrl);
    ShowItemId();
    // This only prepares the video; no playback is started here, and Update leaves the slider
    // alone until the player reports that it is playing.
    player->Prepare();
}

void AudioStreamUpdate::Update() {
    engine::VideoPlayer* player = videoPlayer.Get();
    if (slide || !player || !player->isPlaying() || !tracking) return;
    const std::int64_t count = player->frameCount();
    // Frame 75 of 300 puts the slider at 0.25. It is set without notifying, so listeners do not
    // take playback progress for a move by the user. A count of zero is skipped to avoid dividing
    // by it.
    if (count > 0) tracking->SetValueWithoutNotify(static_cast<float>(player->frame()) / static_cast<float>(count));
}

void AudioStreamUpdate::Fields(engine::FieldVisitor& visitor) {
    ScriptBehaviour::Fields(visitor);
    visitor.Field("videoPlayer", videoPlayer);
    visitor.Field("tracking", tracking);
    visitor.Field("audioSlider", audioSlider);
    visitor.Field("audio", audio);
    visitor.Field("audioText", audioText);
}
