/*
 * Finds a word's recording for a page and passes questions about existing recordings on to the
 * book's data. Loading goes straight to the file store and needs no book data; asking and deleting
 * both go through Data.
 */
#include "minigames/RecordingController.h"

#include "minigames/RecordingsStore.h"
#include "minigames/WordFunData.h"
#include "platform/engine/Debug.h"
#include "platform/engine/RefField.h"
#include "platform/engine/Runtime.h"

namespace QX::WordFun {

void RecordingController::Fields(engine::FieldVisitor& visitor) {
    ZQD::Singleton<RecordingController>::Fields(visitor);
    visitor.Field("dataObj", dataObj);
}

engine::AudioClip* RecordingController::LoadRecording(const std::string& word) {
    // A missing file is the usual case (no recording yet), not worth a line.
    if (!RecordingsStore::Exists(word)) return nullptr;
    auto loaded = RecordingsStore::Load(word);
    if (!loaded.ok()) {
        engine::Debug::LogWarningFormat("WordFun: the recording of '{}' cannot be played: {}", word, loaded.error());
        return nullptr;
    }
    return loaded.value();
}

void RecordingController::GetRecording(const std::string& word,
                                       const std::function<void(engine::AudioClip*)>& callback) const {
    engine::AudioClip* clip = LoadRecording(word);
    // The callback runs before GetRecording returns and has to accept a null clip.
    if (callback) callback(clip);
}

// The search result is not kept, so an unset dataObj means a new search on each call.
WordFunData* RecordingController::Data() const {
    if (WordFunData* data = dataObj.Get()) return data;
    return engine::FindObjectOfType<WordFunData>();
}

bool RecordingController::HasExistingRecordings() const {
    const WordFunData* data = Data();
    // Without book data the answer is false, the same as having no recordings.
    return data && data->HasVoiceRecordings();
}

void RecordingController::DeleteExistingRecordings() const {
    if (const WordFunData* data = Data()) data->DeleteVoiceRecordings();
}

}  // namespace QX::WordFun
