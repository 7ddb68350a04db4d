/*
 * Plays an episode list through the streamed player and turns the player's events into
 * QXBackgroundAudio calls. Play and ResumeAudioEpisode start an episode and set the reported
 * duration to -1; the ready event later publishes the real length and carries out a waiting seek,
 * and the completion event leads to OnEpisodeEnded. Two members link commands with later events:
 * pendingSeekMs_ holds a seek made too early, and episodesCompleted_ tells Resume that the list
 * has run out. Starting through either method clears both.
 */
#include "media/BackgroundAudioService.h"

#include <nlohmann/json.hpp>

#include <utility>

#include "media/QXBackgroundAudio.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"

BackgroundAudioService::BackgroundAudioService() {
    player_.ready.Add([this](int index) {
        (void)index;
        const std::int64_t duration = player_.durationMs();
        // A length that is zero or negative is reported as -1, the same value used while an
        // episode is opening.
        QXBackgroundAudio::SetReportedDuration(duration > 0 ? static_cast<std::int32_t>(duration) : -1);
        // The waiting seek is done before onPlayerReady, so that callback runs with the seek
        // already requested.
        if (pendingSeekMs_) {
            player_.SeekMs(*pendingSeekMs_);
            pendingSeekMs_.reset();
            QXBackgroundAudio::onSeekComplete();
        }
        QXBackgroundAudio::onPlayerReady();
        if (player_.isPlaying()) QXBackgroundAudio::updatePlayState(false);
    });
    player_.completion.Add([this](int index) { OnEpisodeEnded(index); });
    player_.buffering.Add([](bool stalled) { QXBackgroundAudio::onBufferingUpdate(stalled ? 0 : 100); });
    player_.error.Add([](int index, const std::string&) { QXBackgroundAudio::onErrorThrown(1, index); });
}

BackgroundAudioService::~BackgroundAudioService() { player_.Stop(); }

void BackgroundAudioService::Play(std::vector<engine::StreamedTrack> tracks, int current) {
    episodesCompleted_ = false;
    // A seek still waiting belongs to the earlier playback and would otherwise be applied to the
    // new episode.
    pendingSeekMs_.reset();
    QXBackgroundAudio::SetReportedDuration(-1);
    player_.SetPlaylist(std::move(tracks));
    player_.Play(current);
}

void BackgroundAudioService::ResumeAudioEpisode(int current, std::vector<std::string> sources) {
    // A copy, because SetPlaylist below replaces the player's list while the old titles are still
    // needed.
    std::vector<engine::StreamedTrack> tracks = player_.playlist();
    bool same = tracks.size() == sources.size();
    // URLs are compared in order and titles are ignored; when all match, the player keeps its list
    // and just changes episode.
    for (std::size_t i = 0; same && i < sources.size(); ++i) same = tracks[i].url == sources[i];
    if (!same) {
        // Keep the titles the list was started with where there are any.
        std::vector<engine::StreamedTrack> replaced;
        for (std::size_t i = 0; i < sources.size(); ++i)
            replaced.push_back({sources[i], i < tracks.size() ? tracks[i].title : std::string()});
        player_.SetPlaylist(std::move(replaced));
    }
    episodesCompleted_ = false;
    pendingSeekMs_.reset();
    QXBackgroundAudio::SetReportedDuration(-1);
    player_.Play(current);
}

void BackgroundAudioService::Pause() {
    player_.Pause();
    QXBackgroundAudio::updatePlayState(true);
}

// The replay needs both signs: the list has run out, and the player has no episode open. It
// reports no play state here, since the ready handler does so once the episode plays.
void BackgroundAudioService::Resume() {
    // After the end of the list a resume plays the last episode again from its start.
    if (episodesCompleted_ && !player_.isPrepared() && player_.currentIndex() >= 0) {
        episodesCompleted_ = false;
        player_.Play(player_.currentIndex());
        return;
    }
    player_.Resume();
    QXBackgroundAudio::updatePlayState(false);
}

void BackgroundAudioService::Stop() { player_.Stop(); }

void BackgroundAudioService::SeekTo(std::int64_t milliseconds) {
    if (!player_.isPrepared()) {
        // Still opening (or between episodes): the seek waits for the episode to be ready.
        pendingSeekMs_ = milliseconds;
        return;
    }
    player_.SeekMs(milliseconds);
    QXBackgroundAudio::onSeekComplete();
}

std::int64_t BackgroundAudioService::positionMs() const { return player_.positionMs(); }

void BackgroundAudioService::OnEpisodeEnded(int index) {
    const int next = index + 1;
    // With 3 episodes, index 2 gives next = 3 and the list is complete. Set before the callbacks,
    // so one that asks episodesCompleted() gets the new answer.
    episodesCompleted_ = next >= count();
    // One callback per end: the foreground path, or the index report the background path relies on.
    if (engine::Application::IsFocused())
        QXBackgroundAudio::onComplete();
    else
        QXBackgroundAudio::GetCurrentIndexAction(next);
    QXBackgroundAudio::updateAudioIndex(next);
    QXBackgroundAudio::updateEpisodesCompleted(episodesCompleted_);
}

// All or nothing: a single entry that is not text rejects the whole list. An empty array is valid
// and gives an empty list, which differs from none.
std::optional<std::vector<std::string>> BackgroundAudioService::ParseList(const std::string& json) {
    nlohmann::json parsed = nlohmann::json::parse(json, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_array()) {
        engine::Debug::LogWarning("BackgroundAudioService: the episode list is not a JSON array; playing none");
        return std::nullopt;
    }
    std::vector<std::string> entries;
    for (const auto& entry : parsed) {
        if (!entry.is_string()) {
            engine::Debug::LogWarning("BackgroundAudioService: an episode list entry is not a text; playing none");
            return std::nullopt;
        }
        entries.push_back(entry.get<std::string>());
    }
    return entries;
}
