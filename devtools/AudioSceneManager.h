#pragma once
// Assets::AudioSceneManager: the scene "AudioScene" of the download-and-play test pair: it plays the track
// chosen in "MenuScene" (MenuSceneManager::SelectedAudioInfo) through the story-media background-audio
// bridge, from the saved file when there is one, else online.
//
// - First frame: follows the bridge's AudioStarted and AudioFinished, shows the track's Id, clears the
//   times and the bar, disables the controls, hides the connection error and hands the chosen address to
//   the bridge (online mode when it is the Url).
// - Audio started: the controls come on (while connected), the play button reads "Pause" ("Play" while
//   paused) and pauses or resumes the bridge; moving the bar seeks to duration x value.
// - Online mode, each frame: losing the network disables the controls, shows the error label and pauses;
//   regaining it enables them, hides the label and resumes. While playing, times ("m:ss") and the bar
//   follow the bridge.
// - Back, and the end of the track, stop the bridge's audio and load "MenuScene".
// - Main thread only.
#include <optional>
#include <string>
#include <vector>

#include "devtools/AudioInfo.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ScriptBehaviour.h"

namespace engine {
class Button;
class GameObject;
class Slider;
class Text;
}  // namespace engine

namespace Assets {

class AudioSceneManager : public engine::ScriptBehaviour {
public:
    static constexpr const char* kMenuScene = "MenuScene";

    engine::Ref<engine::Button> _playButton;
    engine::Ref<engine::Button> _backButton;
    engine::Ref<engine::Text> _playButtonText;
    engine::Ref<engine::Text> _trackNameText;
    engine::Ref<engine::Text> _currentTimeText;
    engine::Ref<engine::Text> _totalTimeText;
    engine::Ref<engine::Slider> _progressSlider;
    engine::Ref<engine::GameObject> _connectionErrorLabel;

    bool _isPaused = false;
    bool _audioStarted = false;
    bool _isOnline = false;
    bool _isConnectedToInternet = true;
    bool _ignoreProgressBarValueChangedCallback = false;
    std::optional<AudioInfo> _audioInfo;
    // The address handed to the bridge: the saved file's path or the Url.
    std::string chosenAddress;

    void PlayPressed();
    void BackPressed();
    void OnProgressBarChanged(float value);

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SetControls(bool enabled);
    void RefreshPlayLabel();
    void Leave();
    bool subscribed_ = false;
    std::vector<std::pair<engine::Ref<engine::Button>, std::uint64_t>> listeners_;
    std::uint64_t sliderToken_ = 0;
};

}  // namespace Assets
