#pragma once
// AudioPlayer: the story media player for narrated chapters: it hands the whole chapter list to the
// background-audio manager (BackgroundAudio::BackgroundAudioManager::Instance), follows its track events,
// keeps the time bar and labels in step and shows the end-of-content panel after the last chapter.
//
// What a caller must know:
// - The controls (the canvas group of the player's object) stay locked until a chapter starts and from each
//   chapter's end; while one plays they are interactable exactly while the bar is below 0.985.
// - 0.5 s after its first frame it loads the chapters (StoryManager::storyMedia, from selectedTrackIndex on).
//   A chapter's saved resume point is used only for the first chapter loaded, not one reached by moving on.
// - A chapter's end resets its resume point; after the last one it pauses and shows the end panel
//   (OtherContentsManager): replay plays the last chapter again, close leaves the story scene, and the story
//   is reported complete.
// - Seeks stay at least 0.1 s inside both ends of the chapter.
// - Regaining focus plays or pauses as the manager reports. Destroying it stops the audio (when the manager
//   is still there) and removes its handlers. The events below are for any subscriber.
// - Main thread only.
#include <string>
#include <vector>

#include "media/MediaPlayer.h"
#include "platform/engine/Event.h"

namespace engine {
class CanvasGroup;
class Image;
class Routine;
class Text;
}  // namespace engine

namespace BackgroundAudio {
class BackgroundAudioManager;
}

class AudioPlayer : public Zorla::MediaPlayer {
public:
    AudioPlayer() = default;

    engine::Ref<engine::Image> storyIcon;
    engine::Ref<engine::Text> chapterNameText;
    std::vector<std::string> audioFilePaths;
    std::vector<std::string> chapterNames;
    engine::Ref<engine::CanvasGroup> canvasGroup;

    engine::Event<const std::string&> OnAudioTrackReady;
    engine::Event<> OnAudioTrackFinished;
    engine::Event<> OnAudioTrackPause;
    engine::Event<> OnAudioTrackPlay;
    engine::Event<int> OnAudioUpdate;

    // Seconds after the first frame before the chapters load.
    static constexpr float kLoadDelaySeconds = 0.5f;
    static constexpr float kLockedFrom = 0.985f;

    void Play() override;
    void Pause() override;
    void SetSourceClip(int clipIndex) override;
    void SetSourceTime(float time) override;
    float GetSourceTime() override;
    void OnMediaEnd() override;

    void LoadAudio();

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationFocus(bool focused) override;
    void OnDestroy() override;

private:
    engine::Routine LoadLater();
    void OnTrackStarted();
    void OnTrackFinished();
    void SetInteractable(bool interactable);
    void ShowChapterName();

    engine::Ref<BackgroundAudio::BackgroundAudioManager> bridge_;
    engine::Event<const std::string&, int>::Token startedToken_ = 0;
    engine::Event<const std::string&, int>::Token finishedToken_ = 0;
    bool chapterLive_ = false;  // a chapter has started and not ended
};
