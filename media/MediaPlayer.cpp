/*
 * Runs the controls of an audio story: time bar, play button, saved positions and the step to the
 * next chapter. The time bar holds the position as a fraction of totalTime, and the labels, the
 * sound position and the saved position are all worked out from it. To resume, IsMediaCanBeResume
 * must run first, because it loads the resumeClipTime that ResumeMedia uses. Play and Pause keep
 * isPlaying and the button image in step, and dragging the handle pauses for as long as it lasts.
 */
#include "media/MediaPlayer.h"

#include <fmt/format.h>

#include <cmath>
#include <filesystem>

#include "backend/AnalyticManager.h"
#include "catalog/StoryManager.h"
#include "framework/AudioManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/RefField.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "story/StoryScene.h"

namespace Zorla {

// Story abc, track 2 gives AudioBook::LastReached::abc_Track::2. Saving and loading both build the
// key here; a changed format would leave positions already saved unread.
std::string MediaPlayer::ResumePointKey(const std::string& storyID, int trackIndex) {
    return "AudioBook::LastReached::" + storyID + "_Track::" + std::to_string(trackIndex);
}

std::string MediaPlayer::LastTrackKey(const std::string& storyID) { return "AudioBook::LastTrack::" + storyID; }

std::string MediaPlayer::ActiveStoryID() {
    StoryManager* manager = StoryManager::Instance();
    return manager && manager->activeStory() ? manager->activeStory()->storyID : std::string();
}

std::string MediaPlayer::SecsToTime(float secs, bool forTimeLeft) {
    // Negative and non-finite times count as 0, which also keeps the cast defined. 125.9 becomes
    // 125 whole seconds, shown as 2 minutes and 5 seconds.
    const long whole = std::isfinite(secs) && secs > 0 ? static_cast<long>(secs) : 0;
    const long minutes = (whole / 60) % 60;
    const long seconds = whole % 60;
    return forTimeLeft ? fmt::format(timeLeftText, minutes, seconds) : fmt::format(timeText, minutes, seconds);
}

std::vector<std::string> MediaPlayer::GetMediaFilePaths() {
    std::vector<std::string> sources;
    StoryManager* manager = StoryManager::Instance();
    if (!manager) {
        engine::Debug::LogError("Must load this scene from Zorla main menu");
        return sources;
    }
    for (const auto& content : manager->storyMedia()) {
        if (!content) continue;
        std::error_code error;
        const std::string file = content->GetMediaFilepath();
        // A local file wins over the URL. With the error_code argument a failed check does not
        // throw but counts as not existing, so the URL is used.
        std::string source = !file.empty() && std::filesystem::exists(file, error) ? file : content->GetMediaUrl();
        if (source.empty()) engine::Debug::LogError("Story Content has no URL associated");
        // An empty source is added too, so the chapters after it keep their positions in the list.
        sources.push_back(std::move(source));
    }
    if (sources.empty()) engine::Debug::LogError("Story has no content!");
    return sources;
}

float MediaPlayer::TimeBarValue() const {
    const engine::Slider* bar = timeBar.Get();
    return bar ? bar->value() : 0.0f;
}

void MediaPlayer::SetTimeBarValue(float value) {
    // A non-finite value, such as the result of 0 / 0, is replaced by 0 so that it cannot spread
    // into the times computed from the bar.
    if (engine::Slider* bar = timeBar.Get()) bar->SetValueWithoutNotify(std::isfinite(value) ? value : 0.0f);
}

void MediaPlayer::ShowTime(engine::Text* label, float seconds, bool forTimeLeft) {
    if (label) label->SetText(SecsToTime(seconds, forTimeLeft));
}

void MediaPlayer::SaveAudioState(bool isReset) {
    // With totalTime 360 and the bar at 0.25 this saves 90 seconds; a reset saves 0, which
    // IsMediaCanBeResume reads as nothing to resume.
    const float t = isReset ? 0.0f : totalTime * TimeBarValue();
    const std::string storyID = ActiveStoryID();
    engine::Preferences::SetFloat(ResumePointKey(storyID, currentTrackIndexFromStory), t);
    engine::Preferences::SetInt(LastTrackKey(storyID), currentTrackIndexFromStory);
}

bool MediaPlayer::IsMediaCanBeResume() {
    // A track that was never saved also gives 0, so it is treated like one that was played to its
    // end.
    resumeClipTime = engine::Preferences::GetFloat(ResumePointKey(ActiveStoryID(), currentTrackIndexFromStory), 0.0f);
    return resumeClipTime != 0.0f;
}

void MediaPlayer::ResumeMedia() {
    // Without a known length the fraction cannot be computed, so the bar stays where it is.
    if (totalTime > 0) SetTimeBarValue(resumeClipTime / totalTime);
    FollowTimeBar();
}

// At 0.25 of 360 seconds the labels get 90 and 270, and the source moves to 90. Without a time bar
// the position is 0.
void MediaPlayer::FollowTimeBar() {
    const float at = totalTime * TimeBarValue();
    ShowTime(currentTimeText.Get(), at, false);
    ShowTime(totalTimeText.Get(), totalTime - at, true);
    SetSourceTime(at);
}

void MediaPlayer::OnPlayButtonClick() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayClip(buttonSfx.Get());
    if (isPlaying) {
        Pause();
    } else {
        Play();
    }
}

void MediaPlayer::OnHandleDrag() {
    FollowTimeBar();
    if (!draggingHandle) {
        if (isPlaying) {
            Pause();
            // Must follow Pause, which clears this flag. draggingHandle limits the block to the
            // first event of a drag, as later ones find playback already paused.
            wasPlayingBeforeDrag = true;
        }
        draggingHandle = true;
    }
}

void MediaPlayer::OnHandleEndDrag() {
    draggingHandle = false;
    // Play leaves the flag set; the next Pause clears it, so a chapter the user has paused does
    // not start after a drag.
    if (wasPlayingBeforeDrag) Play();
}

void MediaPlayer::Play() {
    if (engine::Image* image = playImage.Get()) image->SetSprite(pauseSprite.Get());
    isPlaying = true;
}

void MediaPlayer::Pause() {
    isPlaying = false;
    wasPlayingBeforeDrag = false;
    if (engine::Image* image = playImage.Get()) image->SetSprite(playSprite.Get());
}

void MediaPlayer::ClipFinishedHandler() {
    // Must come before PlayNextClip, which advances the track index; afterwards the reset would be
    // saved under the next chapter's key.
    SaveAudioState(true);
    // With 3 clips, indexes 0 and 1 go on to the next clip and index 2 ends the story.
    if (currentClipIndex < clipsCount - 1) {
        PlayNextClip();
    } else {
        OnMediaEnd();
    }
}

void MediaPlayer::PlayNextClip() {
    if (AnalyticManager* analytics = AnalyticManager::Instance()) {
        analytics->currentContentStartType = "Auto-Play";
        analytics->currentContentResume.clear();
    }
    playNextClip = true;
    // Both indexes advance together: this one selects the clip, the other names the saved
    // position. The range is not checked here, so a caller must make sure that a next clip exists.
    ++currentClipIndex;
    ++currentTrackIndexFromStory;
    SetSourceClip(currentClipIndex);
    Play();
}

// Without a StoryManager the story ID would be empty and the position would be saved under a key
// that belongs to no story.
void MediaPlayer::OnDisable() {
    // Before a chapter has started there is no position to keep, and the saved one must stay.
    if (StoryManager::Instance() && trackStarted) SaveAudioState(false);
}

void MediaPlayer::Fields(engine::FieldVisitor& visitor) {
    ScriptBehaviour::Fields(visitor);
    visitor.Field("storyScene", storyScene);
    visitor.Field("timeBar", timeBar);
    visitor.Field("currentTimeText", currentTimeText);
    visitor.Field("totalTimeText", totalTimeText);
    visitor.Field("playButton", playButton);
    visitor.Field("playImage", playImage);
    engine::SpriteRefAccess::Visit(visitor, "playSprite", playSprite);
    engine::SpriteRefAccess::Visit(visitor, "pauseSprite", pauseSprite);
    visitor.Field("buttonSfx", buttonSfx);
}

}  // namespace Zorla
