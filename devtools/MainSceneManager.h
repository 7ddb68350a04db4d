#pragma once
// BackgroundAudio::MainSceneManager: the playlist tester of the story-media background-audio bridge
// (BackgroundAudioManager::Instance). A tester types addresses into _urlsToPlayText, one a line; a line
// "stras://NAME" names the file NAME of the shipped streaming assets, copied into the app data folder
// before it plays.
//
// - First frame: follows the bridge's four events, clears its flags, copies the streaming-assets files
//   (the controls stay disabled until every copy has ended), clears the texts, empties the progress bar
//   and labels the pause button "Pause".
// - The copy: every "stras://" line's NAME must be a plain file name (no folders, no ".."); another is
//   refused with one log line and nothing is written. Each file is read with a file:// web request and
//   written atomically as <app data folder>/NAME. A file that cannot be read logs
//   "Error while reading file: NAME; <error>". Every copy counts down when it ends, done or not, so the
//   controls always come back once the last one has ended; with no "stras://" line they are enabled at
//   once.
// - Play: the copy, then the bridge's audio stops and the play list is built from the lines in order
//   ("stras://" becomes the app data folder + "/"; refused names are left out), each logged as
//   "added url: ..." and handed to the bridge. The track count is the list's length.
// - Previous is interactable only above index 0, next only below count - 1; the index stays within
//   0 ... count - 1 (0 for an empty list). Play, stop, pause and the bar follow _canInteract.
// - While the bridge plays, the times ("m:ss") and the bar follow it each frame without raising the
//   bar's own handler; moving the bar by hand seeks to duration x value.
// - Bridge messages are appended to _infoText after a line break and logged.
// - Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/ScriptBehaviour.h"

namespace engine {
class Button;
class InputField;
class Slider;
class Text;
class WebRequest;
}  // namespace engine

namespace BackgroundAudio {

class MainSceneManager : public engine::ScriptBehaviour {
public:
    static constexpr const char* kStreamingAssetsProtocol = "stras://";

    engine::Ref<engine::InputField> _urlsToPlayText;
    engine::Ref<engine::Text> _pauseAudioButtonText;
    engine::Ref<engine::Text> _infoText;
    engine::Ref<engine::Text> _currentTimeText;
    engine::Ref<engine::Text> _totalTimeText;
    engine::Ref<engine::Button> _playButton;
    engine::Ref<engine::Button> _stopButton;
    engine::Ref<engine::Button> _pauseButton;
    engine::Ref<engine::Button> _prevAudioButton;
    engine::Ref<engine::Button> _nextAudioButton;
    engine::Ref<engine::Button> _seekButton;
    engine::Ref<engine::Slider> _progressSlider;
    std::string _streamingAssetsProtocol = kStreamingAssetsProtocol;

    bool _audioPaused = false;
    bool _canInteract = false;
    bool _ignoreProgressBarValueChangedCallback = false;
    bool _isPlaying = false;
    int _currentAudioIndex = 0;
    int _audiosCount = 0;

    // The address text split into lines (CR LF, CR or LF), empty lines dropped.
    static std::vector<std::string> SplitLines(const std::string& text);

    void CopyStreamingAssets(std::function<void()> completion);
    void Play();
    void Stop();
    void Pause();
    void Previous();
    void Next();
    void Seek();
    void UpdateButtons();
    void OnProgressBarChanged(float value);

    // Copies still running.
    int PendingCopies() const { return pendingCopies_; }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    void Show(const std::string& message);
    void CopyEnded();
    void RefreshPauseLabel();
    void BuildPlayList();

    int pendingCopies_ = 0;
    std::function<void()> copyCompletion_;
    std::vector<std::shared_ptr<engine::WebRequest>> copies_;
    std::vector<std::pair<engine::Ref<engine::Button>, std::uint64_t>> listeners_;
    std::uint64_t sliderToken_ = 0;
    bool subscribed_ = false;
};

}  // namespace BackgroundAudio
