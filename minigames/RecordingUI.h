#pragma once
// QX::WordFun::RecordingUI: the recording panel of a word page. It starts the microphone, shows the
// level on a disc, finds where the spoken word starts and ends in the capture and saves that stretch as
// the word's recording (RecordingsStore).
//
// - Limits: with the title-data manager present the reference level is its MicMult M and the threshold
//   base volumeMult / M, so the start fires above an AverageVolume of 1 and the end below 0.1 whatever M
//   is (M only scales the disc: full from an AverageVolume of M); without it they are 3 and 0.3.
// - Start: the capture position of the first frame above the start limit. End: the first frame below the
//   end limit at least kMinimumSamples after the start (counted round the looping capture); when the
//   microphone reports the end of speech first, its BeforeStoppingMicIndex.
// - The end of speech (OnStoppedSpeaking) saves. Saving cuts [start, end) out of the capture (joined
//   when the capture wrapped) and writes it through RecordingsStore; on success hasValidRecording is
//   set and OnRecordedClip raised with the word. A failed cut or write leaves no file and no valid
//   recording. A microphone that gives up starting ends the recording without one.
// - Sprites: while recording the ring (thresholdImage) and icon (iconImage) show highVolumeData when the
//   disc is full and lowVolumeData otherwise.
// - ShowNoMicUI(callback): shows the panel with the noMicData sprites and noMicMessage and checks once a
//   second whether any microphone device is listed (IsMicAvailable); when one is, the callback runs once
//   and noMicMessage hides.
// - Hiding the panel ends any recording without saving and calls the completion callback once with
//   whether a recording was saved; it also stops the microphone check and drops its callback.
// Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ResetRegistry.h"
#include "platform/engine/Routine.h"
#include "platform/engine/ScriptBehaviour.h"

namespace engine {
class Coroutine;
class GameObject;
class Image;
class Sprite;
class Transform;
}  // namespace engine

class MicrophoneController;

namespace QX::WordFun {

class RecordingUI : public engine::ScriptBehaviour {
public:
    static constexpr int kMinimumSamples = 1000;
    static constexpr float kMicPollSeconds = 1.0f;

    // The ring and icon sprites of one state of the panel.
    struct RecordingUIData {
        engine::Ref<engine::Sprite> icon;
        engine::Ref<engine::Sprite> ring;
        void Fields(engine::FieldVisitor& visitor);
    };

    RecordingUI();

    static inline engine::Event<std::string> OnRecordedClip;

    engine::Ref<engine::Transform> fillImage;
    engine::Ref<engine::Image> thresholdImage;
    engine::Ref<engine::Image> iconImage;
    RecordingUIData noMicData;
    RecordingUIData lowVolumeData;
    RecordingUIData highVolumeData;
    engine::Ref<engine::GameObject> lowVolumeMessage;
    engine::Ref<engine::GameObject> noMicMessage;
    float volumeMult = 2.0f;
    float targetValue = 0.0f;

    void StartRecording(std::string word, std::function<void(bool)> onComplete);
    void StopRecording(bool save);
    void StopRecordingForced();
    void Hide();
    void ShowNoMicUI(std::function<void()> callback);
    // Whether the platform lists any microphone device.
    static bool IsMicAvailable();
    bool IsWaitingForMic() const { return micAvailableRoutine_ != nullptr; }

    bool IsObserving() const { return micObserveRoutine_ != nullptr; }
    bool HasValidRecording() const { return hasValidRecording_; }
    int ClipStartIndex() const { return clipStartIndex_; }
    int ClipEndIndex() const { return clipEndIndex_; }
    bool HasRecordedStartIndex() const { return hasRecordedStartIndex_; }
    bool HasRecordedEndIndex() const { return hasRecordedEndIndex_; }
    // The disc's value, in [0.2, 1].
    float ShownValue() const { return shownValue_; }

    void Fields(engine::FieldVisitor& visitor) override;

    static void ResetForTests() { OnRecordedClip.Clear(); }

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine ObserveMic();
    void OnStoppedSpeaking();
    void Complete();
    void ShowSprites(const RecordingUIData& data);
    engine::Routine WaitForMic();

    std::shared_ptr<engine::Coroutine> micObserveRoutine_;
    engine::Ref<MicrophoneController> subscribedMic_;
    engine::Event<>::Token stoppedToken_{};
    std::function<void(bool)> onRecordingComplete_;
    std::shared_ptr<engine::Coroutine> micAvailableRoutine_;
    std::function<void()> onMicFound_;
    std::string actualWord_;
    bool hasRecordedStartIndex_ = false;
    bool hasRecordedEndIndex_ = false;
    bool hasValidRecording_ = false;
    int clipStartIndex_ = 0;
    int clipEndIndex_ = 0;
    float shownValue_ = 0.2f;
};

inline const engine::ResetRegistration registerRecordingUIReset{engine::ResetStage::AppManagers, "RecordingUI",
                                                                &RecordingUI::ResetForTests};

}  // namespace QX::WordFun
