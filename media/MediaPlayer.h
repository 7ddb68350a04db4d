#pragma once
// Zorla::MediaPlayer: the base of the story media player of the single-scene story menu: a time bar with
// elapsed and remaining time, dragging it, play/pause, moving on to the next chapter and one resume point
// per chapter in the preference store.
//
// What a subclass and a caller must know:
// - Resume points: float "AudioBook::LastReached::<storyID>_Track::<index in the story>" (0 = none) and int
//   "AudioBook::LastTrack::<storyID>", storyID the story manager's active story. The index in the story is
//   currentTrackIndexFromStory: the list starts at the chapter the child picked, so it runs ahead of
//   currentClipIndex by the picked chapter's index.
// - SaveAudioState(false) runs when the player is disabled with a story manager present, but only once a
//   chapter has started (trackStarted): before that totalTime is 0 and a save would wipe the resume point.
// - Dragging (OnHandleDrag / OnHandleEndDrag, from MediaPlayer_Handle) pauses a playing chapter for the drag,
//   follows the bar with the labels and seeks; the end of the drag plays again when it was playing.
// - Time texts show minutes and seconds, two digits each ("02:05" for 3,725 s: hours are not shown), the
//   remaining time as "- mm:ss".
// - GetMediaFilePaths: each chapter's local file when it exists, else its URL; an empty source is logged
//   and still listed. Without a story manager it logs "Must load this scene from Zorla main menu".
// - Main thread only.
#include <string>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/ScriptBehaviour.h"

namespace engine {
class AudioClip;
class Button;
class Image;
class Slider;
class Sprite;
class Text;
}  // namespace engine

class StoryScene;

namespace Zorla {

class MediaPlayer : public engine::ScriptBehaviour {
public:
    engine::Ref<StoryScene> storyScene;
    engine::Ref<engine::Slider> timeBar;
    engine::Ref<engine::Text> currentTimeText;
    engine::Ref<engine::Text> totalTimeText;
    engine::Ref<engine::Button> playButton;
    engine::Ref<engine::Image> playImage;
    engine::Ref<engine::Sprite> playSprite;
    engine::Ref<engine::Sprite> pauseSprite;
    engine::Ref<engine::AudioClip> buttonSfx;
    bool isPlaying = false;
    float totalTime = 0;
    int currentClipIndex = 0;
    int clipsCount = 0;
    bool playNextClip = false;
    int currentTrackIndexFromStory = 0;
    float currentTime = 0;
    bool draggingHandle = false;
    bool wasPlayingBeforeDrag = false;
    float resumeClipTime = 0;

    static constexpr const char* timeText = "{:02}:{:02}";
    static constexpr const char* timeLeftText = "- {:02}:{:02}";

    void OnPlayButtonClick();
    void OnHandleDrag();
    void OnHandleEndDrag();

    static std::vector<std::string> GetMediaFilePaths();
    void SaveAudioState(bool isReset);
    bool IsMediaCanBeResume();
    void ResumeMedia();
    void PlayNextClip();
    static std::string SecsToTime(float secs, bool forTimeLeft);

    static std::string ResumePointKey(const std::string& storyID, int trackIndex);
    static std::string LastTrackKey(const std::string& storyID);

    virtual void Play();
    virtual void Pause();
    virtual void SetSourceClip(int clipIndex) { currentClipIndex = clipIndex; }
    virtual void SetSourceTime(float time) = 0;
    virtual float GetSourceTime() = 0;
    virtual void ClipFinishedHandler();
    virtual void OnMediaEnd() { Pause(); }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    MediaPlayer() = default;

    void OnDisable() override;

    // The elapsed and remaining labels for the bar's value, and the seek to it.
    void FollowTimeBar();
    float TimeBarValue() const;
    void SetTimeBarValue(float value);
    void ShowTime(engine::Text* label, float seconds, bool forTimeLeft);
    static std::string ActiveStoryID();

    bool trackStarted = false;
};

}  // namespace Zorla
