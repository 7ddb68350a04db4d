/*
 * Runs one recording session from a word to a saved file and a result for the caller.
 * StartRecording starts the microphone and the ObserveMic coroutine, which marks the word's start
 * and end in the capture while it animates the level. StopRecording ends the session, whether
 * speech ended, the microphone failed or the panel was hidden, and does the cutting and saving.
 * Complete then delivers the result; it can be reached twice in one session, so the callback is
 * taken out of its field before it is called. A separate coroutine waits for a device when none is
 * listed.
 */
#include "minigames/RecordingUI.h"

#include <algorithm>
#include <utility>

#include "backend/TitleDataManager.h"
#include "minigames/MicrophoneController.h"
#include "minigames/RecordingsStore.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/Microphone.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RefField.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"

namespace QX::WordFun {

RecordingUI::RecordingUI() { OptOutOfFrameCalls(); }

void RecordingUI::RecordingUIData::Fields(engine::FieldVisitor& visitor) {
    engine::SpriteRefAccess::Visit(visitor, "icon", icon);
    engine::SpriteRefAccess::Visit(visitor, "ring", ring);
}

void RecordingUI::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("fillImage", fillImage);
    visitor.Field("thresholdImage", thresholdImage);
    visitor.Field("iconImage", iconImage);
    visitor.Field("noMicData", noMicData);
    visitor.Field("lowVolumeData", lowVolumeData);
    visitor.Field("highVolumeData", highVolumeData);
    visitor.Field("lowVolumeMessage", lowVolumeMessage);
    visitor.Field("noMicMessage", noMicMessage);
    visitor.Field("volumeMult", volumeMult);
}

void RecordingUI::StartRecording(std::string word, std::function<void(bool)> onComplete) {
    actualWord_ = std::move(word);
    onRecordingComplete_ = std::move(onComplete);
    // Cleared before the first possible exit, so a missing controller reports false and not the
    // result of the last word.
    hasRecordedStartIndex_ = hasRecordedEndIndex_ = hasValidRecording_ = false;
    gameObject()->SetActive(true);
    MicrophoneController* mic = MicrophoneController::Instance();
    if (!mic) {
        engine::Debug::LogWarning("WordFun: no microphone controller to record with");
        Hide();
        return;
    }
    mic->StartMicrophone();
    // The old handler has to go before its token is overwritten; after that nothing could remove
    // it, and one end of speech would call this panel twice.
    if (MicrophoneController* old = subscribedMic_.Get()) old->OnStoppedSpeaking.Remove(stoppedToken_);
    subscribedMic_ = engine::Ref<MicrophoneController>(mic);
    stoppedToken_ = mic->OnStoppedSpeaking.Add([self = engine::Ref<RecordingUI>(this)] {
        if (RecordingUI* alive = self.Get()) alive->OnStoppedSpeaking();
    });
    if (micObserveRoutine_) StopCoroutine(micObserveRoutine_);
    micObserveRoutine_ = StartCoroutine(ObserveMic());
}

void RecordingUI::OnStoppedSpeaking() {
    if (MicrophoneController* mic = subscribedMic_.Get()) mic->OnStoppedSpeaking.Remove(stoppedToken_);
    subscribedMic_ = {};
    engine::Debug::Log("stopped speaking");
    StopRecording(true);
}

// Both factors are read once, so a changed MicMult counts from the next recording. With a MicMult
// of 4 and a volumeMult of 2, base is 0.5: an average volume of 2 gives v = 0.5, above the start
// limit of 0.25.
engine::Routine RecordingUI::ObserveMic() {
    const TitleDataManager* titleData = TitleDataManager::SharedManager();
    const float reference = titleData ? titleData->MicMult() : 3.0f;
    const float base = titleData ? volumeMult / reference : volumeMult;
    engine::Debug::LogFormat("QX ObserveMic mult= {}", reference);
    for (;;) {
        MicrophoneController* mic = MicrophoneController::Instance();
        // A microphone that is still starting keeps the loop alive; no positions are marked until
        // it works.
        if (!mic || (!mic->IsWorking() && !mic->IsStarting())) {
            engine::Debug::LogWarning("WordFun: the microphone is not working; nothing was recorded");
            // This stops the very coroutine that is running, so nothing but the return may follow.
            StopRecording(false);
            co_return;
        }
        const float v = mic->AverageVolume() / reference;
        // The share of the gap closed in each frame: a fixed step of 0.02 s gives 0.1, so a level
        // of 1 moves the value from 0 to 0.1, then 0.19. The clamp to 1 prevents overshooting.
        const float k = std::clamp(5.0f * engine::Time::fixedDeltaTime(), 0.0f, 1.0f);
        targetValue += (v - targetValue) * k;
        // Only the shown value is clamped. targetValue may climb above 1, and the disc then stays
        // full until it has come down again.
        shownValue_ = std::clamp(targetValue, 0.2f, 1.0f);
        if (engine::Transform* fill = fillImage.Get()) fill->SetLocalScale({shownValue_, shownValue_, shownValue_});
        ShowSprites(shownValue_ >= 1.0f ? highVolumeData : lowVolumeData);
        if (engine::GameObject* hint = lowVolumeMessage.Get()) hint->SetActive(shownValue_ < 1.0f);

        if (mic->IsWorking()) {
            const int index = MicrophoneController::CurrentMicIndex();
            // Tests the raw level, not the smoothed one, so the marked position does not lag
            // behind the voice.
            if (!hasRecordedStartIndex_ && v > 0.5f * base) {
                hasRecordedStartIndex_ = true;
                clipStartIndex_ = index;
                engine::Debug::LogFormat("QX record start index {} volume= {}", index, v);
            } else if (hasRecordedStartIndex_ && !hasRecordedEndIndex_ && v < 0.05f * base) {
                // Counted round the looping capture, so a word spoken across its end is measured whole.
                const int total = MicrophoneController::kClipSeconds * MicrophoneController::kFrequency;
                // C++ keeps the sign of the dividend in %, hence the added total. With a total of
                // 100000, a start at 99500 and an index of 700, -98800 becomes 1200.
                const int spoken = ((index - clipStartIndex_) % total + total) % total;
                // A dip that comes too early is passed over and the test repeats on later frames.
                // Finding the end does not stop the loop; the save waits for OnStoppedSpeaking.
                if (spoken >= kMinimumSamples) {
                    hasRecordedEndIndex_ = true;
                    clipEndIndex_ = index;
                    engine::Debug::LogFormat("QX record end index {} volume= {}", index, v);
                }
            }
        }
        co_await engine::NextFrame{};
    }
}

// The running routine marks an open session, so a repeated call returns at once. That check also
// ends the recursion: Hide leads to OnDisable, which would otherwise stop the recording again.
void RecordingUI::StopRecording(bool save) {
    if (!micObserveRoutine_) return;
    MicrophoneController* mic = MicrophoneController::Instance();
    // Copied because the flags are cleared below, before the decision to save.
    const bool hadStart = hasRecordedStartIndex_;
    if (save && hadStart && !hasRecordedEndIndex_ && mic) {
        clipEndIndex_ = mic->BeforeStoppingMicIndex();
        engine::Debug::LogFormat("QX record end index 2 {}", clipEndIndex_);
    }
    if (micObserveRoutine_) {
        std::shared_ptr<engine::Coroutine> routine = std::exchange(micObserveRoutine_, nullptr);
        StopCoroutine(routine);
    }
    // Unsubscribed before the microphone stops, so an event raised by the stop finds no handler
    // here.
    if (MicrophoneController* subscribed = subscribedMic_.Get()) subscribed->OnStoppedSpeaking.Remove(stoppedToken_);
    subscribedMic_ = {};
    if (mic) mic->StopMicrophone();
    hasRecordedStartIndex_ = hasRecordedEndIndex_ = hasValidRecording_ = false;
    if (!save || !hadStart) {
        Hide();
        return;
    }
    engine::AudioClip* capture = mic ? mic->LastRecordedClip() : nullptr;
    if (!capture) {
        engine::Debug::LogWarning("WordFun: no capture to cut the word out of");
        Hide();
        return;
    }
    auto cut = RecordingsStore::CutSpokenWord(*capture, clipStartIndex_, clipEndIndex_);
    if (!cut.ok()) {
        engine::Debug::LogWarningFormat("WordFun: the recording of '{}' was not kept: {}", actualWord_, cut.error());
        Hide();
        return;
    }
    const engine::Status saved = RecordingsStore::Save(actualWord_, *cut.value());
    if (!saved.ok()) {
        engine::Debug::LogWarningFormat("WordFun: the recording of '{}' was not saved: {}", actualWord_, saved.error());
        Hide();
        return;
    }
    // Set before Hide, which passes it to the completion callback. Listeners of OnRecordedClip
    // therefore hear of the word before that callback runs.
    hasValidRecording_ = true;
    OnRecordedClip.Invoke(actualWord_);
    Hide();
}

void RecordingUI::StopRecordingForced() {
    // On a visible panel this already stops the recording through OnDisable, and the call below
    // finds no routine.
    Hide();
    StopRecording(false);
}

void RecordingUI::Hide() {
    if (gameObject()->activeSelf()) {
        gameObject()->SetActive(false);  // OnDisable completes
    } else {
        // An inactive object gets no OnDisable, so the result is delivered here.
        Complete();
    }
}

void RecordingUI::OnDisable() {
    if (micObserveRoutine_) StopRecording(false);
    // StopRecording may have completed already through Hide; this call then finds the callback
    // empty.
    Complete();
}

void RecordingUI::ShowSprites(const RecordingUIData& data) {
    if (engine::Image* ring = thresholdImage.Get()) ring->SetSprite(data.ring.Get());
    if (engine::Image* icon = iconImage.Get()) icon->SetSprite(data.icon.Get());
}

bool RecordingUI::IsMicAvailable() { return !engine::Microphone::devices().empty(); }

void RecordingUI::ShowNoMicUI(std::function<void()> callback) {
    gameObject()->SetActive(true);
    ShowSprites(noMicData);
    if (engine::GameObject* message = noMicMessage.Get()) message->SetActive(true);
    onMicFound_ = std::move(callback);
    if (micAvailableRoutine_) StopCoroutine(micAvailableRoutine_);
    micAvailableRoutine_ = StartCoroutine(WaitForMic());
}

engine::Routine RecordingUI::WaitForMic() {
    for (;;) {
        // Waits before the first check, so even a device that is already listed is noticed only
        // after a second.
        co_await engine::WaitForSeconds(kMicPollSeconds);
        if (!IsMicAvailable()) continue;
        // Cleared before the callback runs: if that hides the panel, Complete must not try to stop
        // the coroutine it is being called from.
        micAvailableRoutine_.reset();
        if (engine::GameObject* message = noMicMessage.Get()) message->SetActive(false);
        if (std::function<void()> found = std::exchange(onMicFound_, nullptr)) found();
        co_return;
    }
}

void RecordingUI::Complete() {
    micObserveRoutine_.reset();
    if (micAvailableRoutine_) StopCoroutine(std::exchange(micAvailableRoutine_, nullptr));
    onMicFound_ = nullptr;
    // Moved out first, so the callback may start another recording without its new callback being
    // wiped.
    std::function<void(bool)> callback = std::exchange(onRecordingComplete_, nullptr);
    if (callback) callback(hasValidRecording_);
}

void RecordingUI::OnDestroy() {
    if (MicrophoneController* mic = subscribedMic_.Get()) mic->OnStoppedSpeaking.Remove(stoppedToken_);
    // The event is static, so this drops the listeners of every panel; they have to subscribe
    // again.
    OnRecordedClip.Clear();
}

}  // namespace QX::WordFun
