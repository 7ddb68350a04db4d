/*
 * Plays one test track chosen in the menu scene and shows its progress. Start subscribes to the
 * audio bridge and the widgets, picks a saved copy or the online address and asks the bridge to
 * play; the controls stay locked until the bridge reports the start. Update then polls the
 * connection and the position each frame. The flags for started, paused, online and connected are
 * shared by the callbacks and Update. The end of the track and the Back button both return to the
 * menu scene, and OnDestroy removes the subscriptions.
 */
#include "devtools/AudioSceneManager.h"

#include "devtools/AudioTestTime.h"
#include "devtools/MenuSceneManager.h"
#include "media/BackgroundAudioManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RefField.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace Assets {

namespace {
// Together with the owner it identifies this scene's bridge subscriptions, so AddBound and
// RemoveBound must be given the same value.
constexpr std::uintptr_t kSceneTag = 2052;
void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* label = text.Get()) label->SetText(value);
}
bool Online() { return engine::Application::InternetReachability() != engine::NetworkReachability::NotReachable; }
}  // namespace

void AudioSceneManager::Start() {
    auto self = engine::Ref<AudioSceneManager>(this);
    BackgroundAudio::BackgroundAudioManager* bridge = BackgroundAudio::BackgroundAudioManager::Instance.Get();
    if (bridge) {
        // Subscribed before PlayAudio is called at the end of Start, so that the start report
        // cannot be missed.
        bridge->AudioStarted.AddBound(this, kSceneTag, [self](const std::string& url, int index) {
            AudioSceneManager* scene = self.Get();
            if (!scene) return;
            engine::Debug::Log("Audio started: " + url + "; " + std::to_string(index));
            scene->_audioStarted = true;
            scene->_isPaused = false;
            // An online track that starts while the connection is down keeps its controls locked;
            // Update unlocks them when it returns. A saved copy needs no connection.
            if (scene->_isConnectedToInternet || !scene->_isOnline) scene->SetControls(true);
            scene->RefreshPlayLabel();
        });
        bridge->AudioFinished.AddBound(this, kSceneTag, [self](const std::string&, int) {
            if (AudioSceneManager* scene = self.Get()) scene->Leave();
        });
        subscribed_ = true;
    } else {
        engine::Debug::LogWarning("AudioSceneManager: no background-audio bridge in the scene");
    }
    // Connects a button to a method and remembers the button with its token, which OnDestroy needs
    // to remove the listener. A button not set in the scene is skipped.
    auto bind = [this, self](const engine::Ref<engine::Button>& button, void (AudioSceneManager::*method)()) {
        if (engine::Button* b = button.Get())
            listeners_.emplace_back(button, b->onClick.AddListener([self, method] {
                if (AudioSceneManager* scene = self.Get()) (scene->*method)();
            }));
    };
    bind(_playButton, &AudioSceneManager::PlayPressed);
    bind(_backButton, &AudioSceneManager::BackPressed);
    if (engine::Slider* bar = _progressSlider.Get())
        sliderToken_ = bar->onValueChanged.AddListener([self](float value) {
            if (AudioSceneManager* scene = self.Get()) scene->OnProgressBarChanged(value);
        });

    _audioInfo = MenuSceneManager::SelectedAudioInfo;
    SetText(_trackNameText, _audioInfo ? _audioInfo->Id : std::string());
    SetText(_currentTimeText, AudioTestTime::Format(0));
    SetText(_totalTimeText, AudioTestTime::Format(0));
    // Set without notifying, so resetting the bar is not taken for a seek by the tester.
    if (engine::Slider* bar = _progressSlider.Get()) bar->SetValueWithoutNotify(0);
    SetControls(false);
    if (engine::GameObject* label = _connectionErrorLabel.Get()) label->SetActive(false);
    _isConnectedToInternet = Online();
    // Without a track the scene stays open with play and slider locked; the Back button is already
    // connected.
    if (!_audioInfo) {
        engine::Debug::LogWarning("AudioSceneManager: no track was chosen");
        return;
    }
    // A saved address for this track wins over its Url and marks the track as not online, which
    // makes Update ignore connection changes.
    auto state = MenuSceneManager::AudioStateById.find(_audioInfo->Id);
    if (state != MenuSceneManager::AudioStateById.end() && state->second.LocalUrl) {
        chosenAddress = *state->second.LocalUrl;
        _isOnline = false;
    } else {
        chosenAddress = _audioInfo->Url;
        _isOnline = true;
    }
    if (bridge) bridge->PlayAudio({chosenAddress}, {_audioInfo->Id});
}

void AudioSceneManager::SetControls(bool enabled) {
    if (engine::Button* play = _playButton.Get()) play->SetInteractable(enabled);
    if (engine::Slider* bar = _progressSlider.Get()) bar->SetInteractable(enabled);
}

void AudioSceneManager::RefreshPlayLabel() { SetText(_playButtonText, _isPaused ? "Play" : "Pause"); }

void AudioSceneManager::PlayPressed() {
    // Before the start report there is nothing to pause, and a press would put _isPaused out of
    // step with the playback.
    if (!_audioStarted) return;
    _isPaused = !_isPaused;
    if (auto* bridge = BackgroundAudio::BackgroundAudioManager::Instance.Get()) bridge->PauseAudio(_isPaused);
    RefreshPlayLabel();
}

void AudioSceneManager::BackPressed() { Leave(); }

void AudioSceneManager::Leave() {
    // Playback is stopped explicitly before the menu scene is loaded.
    if (auto* bridge = BackgroundAudio::BackgroundAudioManager::Instance.Get()) bridge->StopAudio();
    engine::SceneManager::LoadScene(kMenuScene);
}

void AudioSceneManager::OnProgressBarChanged(float value) {
    // Ignores changes made by Update itself and moves made before the track has started.
    if (_ignoreProgressBarValueChangedCallback || !_audioStarted) return;
    if (auto* bridge = BackgroundAudio::BackgroundAudioManager::Instance.Get())
        bridge->SeekAudio(static_cast<int>(static_cast<float>(bridge->GetDurationTimeMs()) * value));
}

void AudioSceneManager::Update() {
    auto* bridge = BackgroundAudio::BackgroundAudioManager::Instance.Get();
    const bool online = Online();
    // Acts once per change of the connection, not on each frame, and only for a track played from
    // the network.
    if (_isOnline && online != _isConnectedToInternet) {
        _isConnectedToInternet = online;
        if (engine::GameObject* label = _connectionErrorLabel.Get()) label->SetActive(!online);
        if (!online) {
            SetControls(false);
            // _isPaused is left alone, so it still holds the tester's own choice. When the
            // connection returns, that choice is sent again: a playing track resumes and a paused
            // one stays paused.
            if (bridge) bridge->PauseAudio(true);
        } else {
            // If the connection returns before the track has started, the controls stay locked
            // until the start report.
            SetControls(_audioStarted);
            if (bridge) bridge->PauseAudio(_isPaused);
        }
    }
    _isConnectedToInternet = online;
    // While nothing plays, the times and the slider keep their last values.
    if (!bridge || !bridge->IsPlaying()) return;
    const int current = bridge->GetCurrentTimeMs();
    const int duration = bridge->GetDurationTimeMs();
    SetText(_currentTimeText, AudioTestTime::Format(current));
    SetText(_totalTimeText, AudioTestTime::Format(duration));
    if (engine::Slider* bar = _progressSlider.Get()) {
        _ignoreProgressBarValueChangedCallback = true;
        // A duration of 0, not known yet, would divide by zero, so the bar stays at the start.
        // Otherwise 50000 of 200000 ms gives 0.25.
        bar->SetValueWithoutNotify(duration > 0 ? static_cast<float>(current) / static_cast<float>(duration) : 0.0f);
        _ignoreProgressBarValueChangedCallback = false;
    }
}

void AudioSceneManager::OnDestroy() {
    // The bridge is looked up again because it may have been destroyed before this scene object;
    // the same goes for the buttons and the slider below.
    if (subscribed_)
        if (auto* bridge = BackgroundAudio::BackgroundAudioManager::Instance.Get()) {
            bridge->AudioStarted.RemoveBound(this, kSceneTag);
            bridge->AudioFinished.RemoveBound(this, kSceneTag);
        }
    for (auto& [button, token] : listeners_)
        if (engine::Button* b = button.Get()) b->onClick.RemoveListener(token);
    listeners_.clear();
    if (engine::Slider* bar = _progressSlider.Get(); bar && sliderToken_)
        bar->onValueChanged.RemoveListener(sliderToken_);
}

void AudioSceneManager::Fields(engine::FieldVisitor& visitor) {
    // Only the widgets wired in the scene are visited; the track, address and flags are worked out
    // in Start and while playing.
    visitor.Field("_playButton", _playButton);
    visitor.Field("_backButton", _backButton);
    visitor.Field("_playButtonText", _playButtonText);
    visitor.Field("_trackNameText", _trackNameText);
    visitor.Field("_currentTimeText", _currentTimeText);
    visitor.Field("_totalTimeText", _totalTimeText);
    visitor.Field("_progressSlider", _progressSlider);
    visitor.Field("_connectionErrorLabel", _connectionErrorLabel);
}

}  // namespace Assets
