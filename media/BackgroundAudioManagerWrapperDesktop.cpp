/*
 * Plays the chapter list through the streamed player and turns its ready, completion and error
 * events into the wrapper callbacks. Setup hooks Step into the manager's update event, and Step
 * carries out the skip that an error leaves in skipTo_. PlayAudio, StopAudio and SetAudioIndex
 * clear that skip, so a failure from before the command cannot change what plays after it.
 */
#include "media/BackgroundAudioManagerWrapperDesktop.h"

#include <fmt/format.h>

#include "media/BackgroundAudioManager.h"
#include "platform/engine/Debug.h"

namespace BackgroundAudio {

BackgroundAudioManagerWrapperDesktop::BackgroundAudioManagerWrapperDesktop(BackgroundAudioManager& manager)
    : manager_(&manager) {
    player_.ready.Add([this](int index) {
        if (callbacks_.started) callbacks_.started(UrlAt(index), index);
    });
    player_.completion.Add([this](int index) {
        if (callbacks_.finished) callbacks_.finished(UrlAt(index), index);
        // With 3 chapters, index 2 gives 3 >= 3, so allFinished follows finished for the last
        // chapter.
        if (index + 1 >= static_cast<int>(player_.playlist().size()) && callbacks_.allFinished)
            callbacks_.allFinished();
    });
    player_.error.Add([this](int index, const std::string& message) {
        // Played on from the next frame, outside the player's own event.
        skipTo_ = index + 1;
        // Called after skipTo_ is set, so a StopAudio or SetAudioIndex made from inside this
        // callback cancels the skip.
        if (callbacks_.error) callbacks_.error(UrlAt(index), index, message);
    });
}

BackgroundAudioManagerWrapperDesktop::~BackgroundAudioManagerWrapperDesktop() {
    // Step is registered with this object's pointer, so it must be removed before the object goes.
    // The manager may already be gone, in which case there is nothing to remove.
    if (BackgroundAudioManager* manager = manager_.Get()) manager->UpdateCallback.Remove(updateToken_);
    player_.Stop();
}

void BackgroundAudioManagerWrapperDesktop::Setup() {
    if (BackgroundAudioManager* manager = manager_.Get())
        updateToken_ = manager->UpdateCallback.Add([this] { Step(); });
}

void BackgroundAudioManagerWrapperDesktop::SetData(engine::Ref<engine::AudioSource>, WrapperCallbacks callbacks) {
    callbacks_ = std::move(callbacks);
}

// An index outside the playlist gives empty text, so the event handlers and GetPlayingUrl can pass
// on an index without checking it.
std::string BackgroundAudioManagerWrapperDesktop::UrlAt(int index) const {
    const auto& tracks = player_.playlist();
    return index >= 0 && index < static_cast<int>(tracks.size()) ? tracks[static_cast<std::size_t>(index)].url
                                                                 : std::string();
}

void BackgroundAudioManagerWrapperDesktop::Step() {
    if (!skipTo_) return;
    const int next = *skipTo_;
    // Cleared before Play, so that an error raised during that call can leave a new skip without
    // it being wiped here. If chapter 1 of 3 fails, 2 is played; if 2 fails as well, next is 3 and
    // the list is over.
    skipTo_.reset();
    if (next < static_cast<int>(player_.playlist().size())) {
        player_.Play(next);
    } else if (callbacks_.allFinished) {
        callbacks_.allFinished();
    }
}

void BackgroundAudioManagerWrapperDesktop::PlayAudio(const std::vector<std::string>& urls,
                                                     const std::vector<std::string>& titles) {
    std::vector<engine::StreamedTrack> tracks;
    // Titles pair with URLs by position; a shorter title list leaves the remaining tracks with an
    // empty title.
    for (std::size_t i = 0; i < urls.size(); ++i) tracks.push_back({urls[i], i < titles.size() ? titles[i] : ""});
    skipTo_.reset();
    player_.SetPlaylist(std::move(tracks));
    engine::Debug::Log(fmt::format("BackgroundAudioManager: playing {} chapters", urls.size()));
    if (!urls.empty()) player_.Play(0);
}

void BackgroundAudioManagerWrapperDesktop::StopAudio() {
    skipTo_.reset();
    player_.Stop();
}

void BackgroundAudioManagerWrapperDesktop::PauseAudio(bool pause) {
    if (pause) {
        player_.Pause();
    } else {
        player_.Resume();
    }
}

std::string BackgroundAudioManagerWrapperDesktop::GetPlayingUrl() { return UrlAt(player_.currentIndex()); }

void BackgroundAudioManagerWrapperDesktop::SetAudioIndex(int index) {
    skipTo_.reset();
    player_.Play(index);
}

void BackgroundAudioManagerWrapperDesktop::SeekAudio(int ms) { player_.SeekMs(ms); }

int BackgroundAudioManagerWrapperDesktop::GetCurrentTimeMs() { return static_cast<int>(player_.positionMs()); }

int BackgroundAudioManagerWrapperDesktop::GetDurationTimeMs() { return static_cast<int>(player_.durationMs()); }

bool BackgroundAudioManagerWrapperDesktop::IsPlaying() { return player_.isPlaying(); }

}  // namespace BackgroundAudio
