/*
 * Follows a playlist that the background-audio manager plays by itself: the whole chapter list is
 * handed over once, and the manager's events and clock then drive the labels, the time bar and the
 * lock on the controls. Start subscribes before the delayed LoadAudio runs, so the first started
 * event finds its handler. OnTrackStarted and OnTrackFinished bracket a chapter with chapterLive_,
 * which Update reads before it touches the lock. User actions travel the other way, through Play,
 * Pause and SetSourceTime, with seconds on this side and milliseconds on the manager's.
 */
#include "media/AudioPlayer.h"

#include <algorithm>
#include <cmath>

#include "backend/AnalyticManager.h"
#include "catalog/StoryManager.h"
#include "media/BackgroundAudioManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RefField.h"
#include "platform/engine/Routine.h"
#include "platform/render/Sprite.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "story/OtherContentsManager.h"
#include "story/StoryScene.h"

void AudioPlayer::Awake() {
    // A group wired through the fields wins; the lookup on the player's own object only fills an
    // empty reference.
    if (!canvasGroup) canvasGroup = engine::Ref<engine::CanvasGroup>(gameObject()->GetComponent<engine::CanvasGroup>());
    SetInteractable(false);
}

void AudioPlayer::Start() {
    bridge_ = BackgroundAudio::BackgroundAudioManager::Instance;
    if (BackgroundAudio::BackgroundAudioManager* bridge = bridge_.Get()) {
        // Both handlers capture a plain this, so the tokens must be kept: OnDestroy needs them to
        // unsubscribe if the manager outlives the player.
        startedToken_ = bridge->AudioStarted.Add([this](const std::string&, int) { OnTrackStarted(); });
        finishedToken_ = bridge->AudioFinished.Add([this](const std::string&, int) { OnTrackFinished(); });
    } else {
        engine::Debug::LogError("AudioPlayer: no background-audio manager in the scene; nothing will play");
    }
    StoryManager* manager = StoryManager::Instance();
    if (engine::Image* icon = storyIcon.Get(); icon && manager && manager->activeStory())
        icon->SetSprite(manager->activeStory()->storyThumbnail.Get());
    StartCoroutine(LoadLater());
}

engine::Routine AudioPlayer::LoadLater() {
    co_await engine::WaitForSeconds(kLoadDelaySeconds);
    LoadAudio();
}

void AudioPlayer::LoadAudio() {
    audioFilePaths = GetMediaFilePaths();
    chapterNames.clear();
    StoryManager* manager = StoryManager::Instance();
    if (manager) {
        for (const auto& content : manager->storyMedia())
            if (content) chapterNames.push_back(content->catalogItem().displayName);
    }
    totalTime = 0;
    currentTrackIndexFromStory = manager ? manager->selectedTrackIndex : 0;
    clipsCount = static_cast<int>(audioFilePaths.size());
    ShowChapterName();
    BackgroundAudio::BackgroundAudioManager* bridge = bridge_.Get();
    // An empty chapter list stops here, after the count and the name label are refreshed, and the
    // manager is not told to play anything.
    if (!bridge || audioFilePaths.empty()) return;
    bridge->PlayAudio(audioFilePaths, chapterNames);
    if (manager && manager->activeStory())
        bridge->TrackInfo(manager->activeStory()->catalogItem.itemImageUrl,
                          manager->activeStory()->catalogItem.displayName);
}

void AudioPlayer::ShowChapterName() {
    engine::Text* label = chapterNameText.Get();
    if (!label) return;
    // An index outside the list blanks the label: with three names, index 3 or -1 gives an empty
    // text.
    const bool inside = currentClipIndex >= 0 && currentClipIndex < static_cast<int>(chapterNames.size());
    label->SetText(inside ? chapterNames[static_cast<std::size_t>(currentClipIndex)] : std::string());
}

void AudioPlayer::SetInteractable(bool interactable) {
    if (engine::CanvasGroup* group = canvasGroup.Get()) group->SetInteractable(interactable);
}

void AudioPlayer::OnTrackStarted() {
    BackgroundAudio::BackgroundAudioManager* bridge = bridge_.Get();
    if (!bridge) return;
    trackStarted = true;
    chapterLive_ = true;
    ShowChapterName();
    SetInteractable(true);
    totalTime = static_cast<float>(bridge->GetDurationTimeMs()) * 0.001f;
    ShowTime(totalTimeText.Get(), totalTime, false);
    // Asked once, before OnAudioTrackReady is raised, so the analytics mark and the resume below
    // rest on the same answer whatever a subscriber does in between.
    const bool canResume = IsMediaCanBeResume();
    if (canResume) {
        if (AnalyticManager* analytics = AnalyticManager::Instance()) analytics->currentContentResume = "True";
    }
    OnAudioTrackReady.Invoke(chapterNameText ? chapterNameText->text() : std::string());
    engine::Debug::Log("audio started handler called");
    // The resume comes before Play, so a paused manager is released only after the saved point has
    // been dealt with.
    if (canResume && !playNextClip) ResumeMedia();
    Play();
}

void AudioPlayer::OnTrackFinished() {
    // Cleared before the end is handled; otherwise Update could unlock the controls again while
    // the bar still stands below the limit.
    chapterLive_ = false;
    SetInteractable(false);
    OnAudioTrackFinished.Invoke();
    ClipFinishedHandler();
}

void AudioPlayer::Update() {
    BackgroundAudio::BackgroundAudioManager* bridge = bridge_.Get();
    if (!bridge) return;
    isPlaying = bridge->IsPlaying();
    if (isPlaying) {
        currentTime = GetSourceTime();
        // The check keeps an unknown length of zero out of the division. At 30 s of 120 s the bar
        // goes to 0.25 and the second label gets the remaining 90 s.
        if (totalTime > 0) SetTimeBarValue(currentTime / totalTime);
        ShowTime(currentTimeText.Get(), currentTime, false);
        ShowTime(totalTimeText.Get(), totalTime - currentTime, true);
        OnAudioUpdate.Invoke(bridge->GetCurrentTimeMs());
    }
    // Read every frame, paused or not, so a length that changes after the started event is picked
    // up. The lines above therefore work with the value from the previous frame.
    totalTime = static_cast<float>(bridge->GetDurationTimeMs()) * 0.001f;
    // Between a chapter's end and the next one's start the controls stay locked.
    if (chapterLive_) SetInteractable(TimeBarValue() < kLockedFrom);
}

float AudioPlayer::GetSourceTime() {
    BackgroundAudio::BackgroundAudioManager* bridge = bridge_.Get();
    return bridge ? static_cast<float>(bridge->GetCurrentTimeMs()) * 0.001f : 0.0f;
}

void AudioPlayer::SetSourceTime(float time) {
    BackgroundAudio::BackgroundAudioManager* bridge = bridge_.Get();
    if (!bridge) return;
    // In a 60 s chapter the upper limit is 59.9 s, so a request for 75 s seeks to about 59900 ms,
    // while one for 0.05 s seeks to 100 ms.
    const float max = static_cast<float>(bridge->GetDurationTimeMs()) * 0.001f - 0.1f;
    if (time < 0.1f) {
        bridge->SeekAudio(100);
    } else {
        bridge->SeekAudio(static_cast<int>(std::min(time, max) * 1000.0f));
    }
}

void AudioPlayer::Play() {
    MediaPlayer::Play();
    BackgroundAudio::BackgroundAudioManager* bridge = bridge_.Get();
    // Only a manager whose pause flag is set is released and announced, so a repeated Play raises
    // no second OnAudioTrackPlay. Pause has no such test and raises its event on each call.
    if (bridge && bridge->IsPaused()) {
        bridge->PauseAudio(false);
        OnAudioTrackPlay.Invoke();
    }
}

void AudioPlayer::Pause() {
    MediaPlayer::Pause();
    if (BackgroundAudio::BackgroundAudioManager* bridge = bridge_.Get()) bridge->PauseAudio(true);
    OnAudioTrackPause.Invoke();
}

void AudioPlayer::SetSourceClip(int clipIndex) {
    // The manager has moved on to this chapter by itself.
    MediaPlayer::SetSourceClip(clipIndex);
}

void AudioPlayer::OnMediaEnd() {
    Pause();
    OtherContentsManager* panel = OtherContentsManager::Instance();
    if (!panel) {
        engine::Debug::LogWarning("AudioPlayer: no end panel in the scene; the story ends without one");
        return;
    }
    // The panel calls these back later, when the player may be gone, so they hold a Ref and look
    // it up at that moment. Without a player, replay and close do nothing, but completion is still
    // reported, for the active story.
    engine::Ref<AudioPlayer> self(this);
    panel->Show(
        [self] {
            AudioPlayer* player = self.Get();
            BackgroundAudio::BackgroundAudioManager* bridge = player ? player->bridge_.Get() : nullptr;
            if (bridge) bridge->SetAudioIndex(player->currentClipIndex);
        },
        [self] {
            AudioPlayer* player = self.Get();
            if (StoryScene* scene = player ? player->storyScene.Get() : nullptr) scene->OnLeaveScene();
        },
        [self] {
            AudioPlayer* player = self.Get();
            StoryScene* scene = player ? player->storyScene.Get() : nullptr;
            if (StoryManager* manager = StoryManager::Instance())
                manager->OnStoryComplete(scene ? scene->story : manager->activeStory());
        });
}

void AudioPlayer::OnApplicationFocus(bool focused) {
    // Losing focus changes nothing, which lets the chapters go on in the background. On return,
    // the manager's own state decides which way the player is brought into line.
    if (!focused) return;
    BackgroundAudio::BackgroundAudioManager* bridge = bridge_.Get();
    if (bridge && bridge->IsPlaying()) {
        Play();
    } else {
        Pause();
    }
}

void AudioPlayer::OnDestroy() {
    if (BackgroundAudio::BackgroundAudioManager* bridge = bridge_.Get()) {
        // The handlers go before the stop, so an event raised by stopping cannot reach a player
        // that is being destroyed.
        bridge->AudioStarted.Remove(startedToken_);
        bridge->AudioFinished.Remove(finishedToken_);
        bridge->StopAudio();
    }
}

void AudioPlayer::Fields(engine::FieldVisitor& visitor) {
    MediaPlayer::Fields(visitor);
    visitor.Field("storyIcon", storyIcon);
    visitor.Field("chapterNameText", chapterNameText);
    visitor.Field("canvasGroup", canvasGroup);
}
