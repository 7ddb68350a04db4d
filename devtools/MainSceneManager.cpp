/*
 * Drives a hand-typed play list through the background-audio bridge and mirrors the bridge's state
 * in buttons, texts and a progress bar. Start hooks up the bridge events and the controls, then
 * runs a first copy of the shipped files. Play runs the copy again and passes BuildPlayList as its
 * completion, so the list reaches the bridge only after every copy has ended. The copies share one
 * countdown, pendingCopies_, and CopyEnded is the one place that gives the controls back. Track
 * changes go through UpdateButtons, which also keeps the index in range.
 */
#include "devtools/MainSceneManager.h"

#include <algorithm>

#include "catalog/DownloadItemId.h"
#include "devtools/AudioTestTime.h"
#include "media/BackgroundAudioManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/AsyncOperation.h"
#include "platform/engine/Debug.h"
#include "platform/engine/RefField.h"
#include "platform/net/DownloadHandler.h"
#include "platform/net/WebRequest.h"
#include "platform/store/AtomicFile.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace BackgroundAudio {

namespace {
// AddBound and RemoveBound must be given the same object and tag, or OnDestroy would not match the
// handlers that Start added.
constexpr std::uintptr_t kTesterTag = 1052;

// Strips spaces and tabs only. For " \tab " the first kept index is 2 and the last is 3, so
// substr(2, 2) gives "ab". Text made up of blanks alone has no first index and gives an empty
// string; once a first index exists, a last one must too, so it needs no check.
std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* label = text.Get()) label->SetText(value);
}

void SetInteractable(const engine::Ref<engine::Button>& button, bool value) {
    if (engine::Button* b = button.Get()) b->SetInteractable(value);
}

std::string FileUrl(const std::filesystem::path& path) { return "file://" + path.string(); }
}  // namespace

// Both CopyStreamingAssets and BuildPlayList read the address field through this, so they cut it
// the same way. "a\r\nb\n\nc" gives a, b, c. A line of blanks alone is kept here and becomes empty
// only when the callers trim it.
std::vector<std::string> MainSceneManager::SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            if (!line.empty()) lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    // The last line may have no break after it, so it is added here.
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// The handlers hold a Ref rather than a bare pointer and look the tester up on each call, so one
// that arrives after the tester is gone does nothing.
void MainSceneManager::Start() {
    if (BackgroundAudioManager* bridge = BackgroundAudioManager::Instance.Get()) {
        auto self = engine::Ref<MainSceneManager>(this);
        bridge->AudioStarted.AddBound(this, kTesterTag, [self](const std::string& url, int index) {
            MainSceneManager* tester = self.Get();
            if (!tester) return;
            tester->_currentAudioIndex = index;
            tester->_isPlaying = true;
            // UpdateButtons also clamps the index just taken from the bridge, while the message
            // below reports the index as the bridge sent it.
            tester->UpdateButtons();
            tester->Show("Audio started: " + url + "; " + std::to_string(index));
        });
        bridge->AudioFinished.AddBound(this, kTesterTag, [self](const std::string& url, int index) {
            if (MainSceneManager* tester = self.Get())
                tester->Show("Audio finished: " + url + "; " + std::to_string(index));
        });
        bridge->AllAudiosFinished.AddBound(this, kTesterTag, [self] {
            MainSceneManager* tester = self.Get();
            if (!tester) return;
            tester->Show("All audio finished");
            tester->_isPlaying = false;
            SetText(tester->_currentTimeText, AudioTestTime::Format(0));
            SetText(tester->_totalTimeText, AudioTestTime::Format(0));
            // Setting the bar with a notification would run OnProgressBarChanged and seek the
            // bridge to 0.
            if (engine::Slider* bar = tester->_progressSlider.Get()) bar->SetValueWithoutNotify(0);
        });
        bridge->AudioError.AddBound(
            this, kTesterTag, [self](const std::string& url, int index, const std::string& error) {
                if (MainSceneManager* tester = self.Get())
                    tester->Show("Audio error: " + url + "; " + std::to_string(index) + "; " + error);
            });
        subscribed_ = true;
    } else {
        engine::Debug::LogWarning("MainSceneManager: no background-audio bridge in the scene");
    }
    _audioPaused = _isPlaying = _ignoreProgressBarValueChangedCallback = false;
    _currentAudioIndex = _audiosCount = 0;

    // An unassigned button is skipped. Each token is kept beside its button because OnDestroy
    // needs the pair to take the listener off again.
    auto bind = [this](const engine::Ref<engine::Button>& button, void (MainSceneManager::*method)()) {
        engine::Button* b = button.Get();
        if (!b) return;
        auto self = engine::Ref<MainSceneManager>(this);
        listeners_.emplace_back(button, b->onClick.AddListener([self, method] {
            if (MainSceneManager* tester = self.Get()) (tester->*method)();
        }));
    };
    bind(_playButton, &MainSceneManager::Play);
    bind(_stopButton, &MainSceneManager::Stop);
    bind(_pauseButton, &MainSceneManager::Pause);
    bind(_prevAudioButton, &MainSceneManager::Previous);
    bind(_nextAudioButton, &MainSceneManager::Next);
    bind(_seekButton, &MainSceneManager::Seek);
    if (engine::Slider* bar = _progressSlider.Get()) {
        auto self = engine::Ref<MainSceneManager>(this);
        sliderToken_ = bar->onValueChanged.AddListener([self](float value) {
            if (MainSceneManager* tester = self.Get()) tester->OnProgressBarChanged(value);
        });
    }

    // An empty completion means copy only: CopyEnded tests it before calling, so nothing starts to
    // play here.
    CopyStreamingAssets({});
    SetText(_infoText, "");
    SetText(_currentTimeText, "");
    SetText(_totalTimeText, "");
    if (engine::Slider* bar = _progressSlider.Get()) bar->SetValueWithoutNotify(0);
    RefreshPauseLabel();
}

// Starts one request per matching line and returns without waiting; the completion runs from
// CopyEnded, or before this returns when there is nothing to copy. A call made while copies are
// running is refused, and its completion is dropped, not queued.
void MainSceneManager::CopyStreamingAssets(std::function<void()> completion) {
    if (pendingCopies_ > 0) {
        engine::Debug::LogWarning("MainSceneManager: the streaming-assets copy is still running");
        return;
    }
    _canInteract = false;
    UpdateButtons();
    const std::string text = _urlsToPlayText ? _urlsToPlayText->text() : std::string();
    std::vector<std::string> names;
    for (const std::string& raw : SplitLines(text)) {
        const std::string line = Trim(raw);
        if (line.rfind(_streamingAssetsProtocol, 0) == 0) names.push_back(line.substr(_streamingAssetsProtocol.size()));
    }
    copyCompletion_ = std::move(completion);
    if (names.empty()) {
        CopyEnded();
        return;
    }
    // The full count is set before the first request goes out. Counting up inside the loop could
    // let an early refusal or a quick finish reach zero, and run the completion, while names were
    // still waiting. A name typed twice counts twice and is copied twice.
    pendingCopies_ = static_cast<int>(names.size());
    for (const std::string& name : names) {
        // The typed name becomes a path in the data folder: one that could leave it is never read or written.
        if (!DownloadItemId::CheckSafe(name, "MainSceneManager")) {
            // A refused name was counted above, so it has to be counted down as well, or the
            // controls would stay disabled.
            CopyEnded();
            continue;
        }
        auto request = engine::WebRequest::Get(FileUrl(engine::Application::StreamingAssetsPath() / name));
        copies_.push_back(request);
        auto self = engine::Ref<MainSceneManager>(this);
        // The callback gets a weak pointer, since a shared one could keep the request alive
        // through its own callback. copies_ holds the owning pointer until the copy ends.
        std::weak_ptr<engine::WebRequest> weak = request;
        request->SendWebRequest(this)->completed.Add([self, weak, name](engine::AsyncOperation&) {
            MainSceneManager* tester = self.Get();
            auto done = weak.lock();
            if (!tester || !done) return;
            if (done->result() != engine::WebRequestResult::Success) {
                engine::Debug::LogError("Error while reading file: " + name + "; " + done->error());
            } else {
                const std::string bytes = done->downloadHandler() ? done->downloadHandler()->text() : std::string();
                const auto target = engine::Application::PersistentDataPath() / name;
                if (auto written = engine::WriteFileAtomically(target, bytes); !written)
                    engine::Debug::LogError("Error while reading file: " + name + "; " + written.error());
            }
            std::erase(tester->copies_, done);
            tester->CopyEnded();
        });
    }
}

// Called once for each counted name, and once directly when there are no names; in that case the
// count is already 0 and the controls are enabled straight away.
void MainSceneManager::CopyEnded() {
    if (pendingCopies_ > 0) --pendingCopies_;
    if (pendingCopies_ > 0) return;
    _canInteract = true;
    UpdateButtons();
    // The completion is taken out of the field before it runs, so one that starts another copy can
    // store its own without having it wiped afterwards. The explicit null is needed because a
    // moved-from std::function may still hold something.
    if (auto completion = std::move(copyCompletion_)) {
        copyCompletion_ = nullptr;
        completion();
    }
}

void MainSceneManager::Play() {
    auto self = engine::Ref<MainSceneManager>(this);
    CopyStreamingAssets([self] {
        if (MainSceneManager* tester = self.Get()) tester->BuildPlayList();
    });
}

void MainSceneManager::BuildPlayList() {
    BackgroundAudioManager* bridge = BackgroundAudioManager::Instance.Get();
    if (bridge) bridge->StopAudio();
    std::vector<std::string> urls;
    std::vector<std::string> titles;
    const std::string text = _urlsToPlayText ? _urlsToPlayText->text() : std::string();
    const std::string folder = engine::Application::PersistentDataPath().string() + "/";
    for (const std::string& raw : SplitLines(text)) {
        std::string line = Trim(raw);
        if (line.empty()) continue;
        if (line.rfind(_streamingAssetsProtocol, 0) == 0) {
            const std::string name = line.substr(_streamingAssetsProtocol.size());
            if (!DownloadItemId::IsSafeFileName(name)) continue;  // refused (and logged) by the copy
            line = folder + name;
        }
        engine::Debug::Log("added url: " + line);
        urls.push_back(line);
        titles.push_back(std::filesystem::path(line).filename().string());
    }
    _audiosCount = static_cast<int>(urls.size());
    _currentAudioIndex = 0;
    if (bridge && !urls.empty()) bridge->PlayAudio(urls, titles);
    UpdateButtons();
}

// The flag is cleared before the label is refreshed, so the button reads "Pause" again even if the
// audio was paused when it stopped.
void MainSceneManager::Stop() {
    if (BackgroundAudioManager* bridge = BackgroundAudioManager::Instance.Get()) bridge->StopAudio();
    _audioPaused = false;
    _isPlaying = false;
    _currentAudioIndex = 0;
    _audiosCount = 0;
    RefreshPauseLabel();
    UpdateButtons();
}

// A toggle: the first press sends true and the label turns to "Continue", the second sends false
// and it turns back.
void MainSceneManager::Pause() {
    _audioPaused = !_audioPaused;
    if (BackgroundAudioManager* bridge = BackgroundAudioManager::Instance.Get()) bridge->PauseAudio(_audioPaused);
    RefreshPauseLabel();
}

void MainSceneManager::Previous() {
    // The index may step out of range for a moment; UpdateButtons pulls it back before the bridge
    // sees it, so the order of these steps matters.
    --_currentAudioIndex;
    UpdateButtons();
    if (BackgroundAudioManager* bridge = BackgroundAudioManager::Instance.Get())
        bridge->SetAudioIndex(_currentAudioIndex);
}

void MainSceneManager::Next() {
    ++_currentAudioIndex;
    // With 3 tracks at index 2 this gives 3, which UpdateButtons clamps to 2 before the bridge is
    // told.
    UpdateButtons();
    if (BackgroundAudioManager* bridge = BackgroundAudioManager::Instance.Get())
        bridge->SetAudioIndex(_currentAudioIndex);
}

void MainSceneManager::Seek() {
    // Jumps 20 seconds ahead: from 65000 ms to 85000 ms.
    if (BackgroundAudioManager* bridge = BackgroundAudioManager::Instance.Get())
        bridge->SeekAudio(bridge->GetCurrentTimeMs() + 20000);
}

void MainSceneManager::UpdateButtons() {
    // An empty list is handled apart because std::clamp with an upper bound of -1, below its lower
    // bound, is undefined. With 3 tracks, index 0 disables previous and index 2 disables next.
    _currentAudioIndex = _audiosCount > 0 ? std::clamp(_currentAudioIndex, 0, _audiosCount - 1) : 0;
    SetInteractable(_playButton, _canInteract);
    SetInteractable(_stopButton, _canInteract);
    SetInteractable(_pauseButton, _canInteract);
    if (engine::Slider* bar = _progressSlider.Get()) bar->SetInteractable(_canInteract);
    SetInteractable(_prevAudioButton, _canInteract && _currentAudioIndex > 0);
    SetInteractable(_nextAudioButton, _canInteract && _currentAudioIndex < _audiosCount - 1);
}

void MainSceneManager::RefreshPauseLabel() { SetText(_pauseAudioButtonText, _audioPaused ? "Continue" : "Pause"); }

// The value is used as a fraction of the track, matching what Update writes to the bar: 0.25 of
// 200000 ms seeks to 50000 ms.
void MainSceneManager::OnProgressBarChanged(float value) {
    if (_ignoreProgressBarValueChangedCallback) return;
    engine::Debug::Log("slider value changed: " + std::to_string(value));
    if (BackgroundAudioManager* bridge = BackgroundAudioManager::Instance.Get())
        bridge->SeekAudio(static_cast<int>(static_cast<float>(bridge->GetDurationTimeMs()) * value));
}

void MainSceneManager::Update() {
    BackgroundAudioManager* bridge = BackgroundAudioManager::Instance.Get();
    // While nothing plays, the texts and the bar are left as they were last set.
    if (!bridge || !bridge->IsPlaying()) return;
    const int current = bridge->GetCurrentTimeMs();
    const int duration = bridge->GetDurationTimeMs();
    SetText(_currentTimeText, AudioTestTime::Format(current));
    SetText(_totalTimeText, AudioTestTime::Format(duration));
    if (engine::Slider* bar = _progressSlider.Get()) {
        // The flag makes OnProgressBarChanged return at once should it be called during this
        // write; otherwise following the playback would itself cause a seek each frame.
        _ignoreProgressBarValueChangedCallback = true;
        // At 30000 of 120000 ms the bar stands at 0.25. A duration of 0 would divide by zero, so
        // the bar is put at the start instead.
        bar->SetValueWithoutNotify(duration > 0 ? static_cast<float>(current) / static_cast<float>(duration) : 0.0f);
        _ignoreProgressBarValueChangedCallback = false;
    }
}

void MainSceneManager::OnApplicationPause(bool paused) {
    // Only the return to the foreground is reported, not the way out.
    if (paused) return;
    if (BackgroundAudioManager* bridge = BackgroundAudioManager::Instance.Get())
        Show("Current audio playing: " + bridge->GetPlayingUrl());
}

void MainSceneManager::Show(const std::string& message) {
    engine::Debug::Log(message);
    if (engine::Text* info = _infoText.Get()) info->SetText(info->text() + "\n" + message);
}

void MainSceneManager::OnDestroy() {
    // The bridge is looked up again because it may have gone before the tester; subscribed_ is set
    // only if Start found one.
    if (subscribed_)
        if (BackgroundAudioManager* bridge = BackgroundAudioManager::Instance.Get()) {
            bridge->AudioStarted.RemoveBound(this, kTesterTag);
            bridge->AudioFinished.RemoveBound(this, kTesterTag);
            bridge->AllAudiosFinished.RemoveBound(this, kTesterTag);
            bridge->AudioError.RemoveBound(this, kTesterTag);
        }
    for (auto& [button, token] : listeners_)
        if (engine::Button* b = button.Get()) b->onClick.RemoveListener(token);
    listeners_.clear();
    // A token of 0 means that Start added no listener to the bar.
    if (engine::Slider* bar = _progressSlider.Get(); bar && sliderToken_)
        bar->onValueChanged.RemoveListener(sliderToken_);
    // Drops the tester's hold on its requests. A copy callback that still arrives returns early if
    // the tester or its request is gone.
    copies_.clear();
}

// The flags and counters are not visited, because Start and the copy set them afresh.
void MainSceneManager::Fields(engine::FieldVisitor& visitor) {
    visitor.Field("_urlsToPlayText", _urlsToPlayText);
    visitor.Field("_pauseAudioButtonText", _pauseAudioButtonText);
    visitor.Field("_infoText", _infoText);
    visitor.Field("_currentTimeText", _currentTimeText);
    visitor.Field("_totalTimeText", _totalTimeText);
    visitor.Field("_playButton", _playButton);
    visitor.Field("_stopButton", _stopButton);
    visitor.Field("_pauseButton", _pauseButton);
    visitor.Field("_prevAudioButton", _prevAudioButton);
    visitor.Field("_nextAudioButton", _nextAudioButton);
    visitor.Field("_seekButton", _seekButton);
    visitor.Field("_progressSlider", _progressSlider);
    visitor.Field("_streamingAssetsProtocol", _streamingAssetsProtocol);
}

}  // namespace BackgroundAudio
