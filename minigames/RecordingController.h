#pragma once
// QX::WordFun::RecordingController: the book's keeper of the child's recordings (a ZQD::Singleton of the
// word-fun book scene).
//
// - GetRecording(word, callback): loads the word's recording (RecordingsStore) and calls back at once with
//   the clip, or with none when there is no file or it does not read (that one with a warning), so a page
//   never waits for it. LoadRecording is the same without a controller.
// - HasExistingRecordings / DeleteExistingRecordings: HasVoiceRecordings / DeleteVoiceRecordings of the
//   book's data (dataObj, else the WordFunData of the loaded scenes).
// - The recording kit plays nothing of the microphone itself (what is heard of the capture is the
//   microphone controller's source and its routing), so there is no live playback to switch off.
// Main thread only.
#include <functional>
#include <string>

#include "framework/ZqdSingleton.h"
#include "platform/engine/Ref.h"

namespace engine {
class AudioClip;
}  // namespace engine

namespace QX::WordFun {

class WordFunData;

class RecordingController : public ZQD::Singleton<RecordingController> {
public:
    RecordingController() { OptOutOfFrameCalls(); }

    engine::Ref<WordFunData> dataObj;

    void GetRecording(const std::string& word, const std::function<void(engine::AudioClip*)>& callback) const;
    bool HasExistingRecordings() const;
    void DeleteExistingRecordings() const;
    WordFunData* Data() const;

    static engine::AudioClip* LoadRecording(const std::string& word);

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void InternalInit() override {}
    void InternalOnDestroy() override {}
};

}  // namespace QX::WordFun
