/*
 * Holds a book's caption texts and plays the matching voiceover clips. Awake makes sure there is
 * an audio source and parses the captions document into records, which GetCaption searches.
 * Voiceovers are found separately, by clip name. NarrationKey and CaptionKey build the key
 * strings, and PlaySoundWithCallback adds a timed callback to PlayVoiceover.
 */
#include "story/CaptionManager.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/tasks/Tasks.h"

// ---------------------------------------------------------------- captions document

CaptionCollectionData CaptionCollectionData::Parse(const std::string& document, std::string* error) {
    CaptionCollectionData collection;
    // The false argument turns exceptions off: bad JSON comes back as a discarded value, which the
    // next check catches.
    const nlohmann::json root = nlohmann::json::parse(document, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        if (error) *error = "not a JSON object";
        return collection;
    }
    const auto list = root.find("captions");
    if (list == root.end() || !list->is_array()) {
        if (error) *error = "no \"captions\" array";
        return collection;
    }
    for (const auto& record : *list) {
        // Entries that are not objects are dropped, but an object with a missing or non-string key
        // or text is kept with that field empty.
        if (!record.is_object()) continue;
        CaptionData data;
        if (const auto key = record.find("key"); key != record.end() && key->is_string()) data.key = *key;
        if (const auto text = record.find("text"); text != record.end() && text->is_string()) data.text = *text;
        collection.captions.push_back(std::move(data));
    }
    return collection;
}

// ---------------------------------------------------------------- life cycle

void CaptionManager::Awake() {
    // Called before the early return so that the audio source exists even for a book without
    // captions.
    Source();
    if (captions.empty()) return;
    std::string error;
    captionCollectionData = CaptionCollectionData::Parse(captions, &error);
    if (!error.empty())
        engine::Debug::LogWarning(
            fmt::format("CaptionManager on {}: the captions document is unusable ({}); no captions shown",
                        gameObject()->name(), error));
}

// Returns the wired source, else one already on the object, else a new one; the result is stored,
// so later calls reuse it.
engine::AudioSource* CaptionManager::Source() {
    if (!voiceover) {
        engine::AudioSource* source = GetComponent<engine::AudioSource>();
        if (!source) source = gameObject()->AddComponent<engine::AudioSource>();
        voiceover = engine::Ref<engine::AudioSource>(source);
    }
    return voiceover.Get();
}

// ---------------------------------------------------------------- texts and clips

std::string CaptionManager::GetCaption(const std::string& key) const {
    // The first record wins when a key occurs twice, and an unknown key gives an empty string.
    for (const auto& record : captionCollectionData.captions)
        if (record.key == key) return record.text;
    return {};
}

engine::AudioClip* CaptionManager::PlayVoiceover(const std::string& key) {
    engine::AudioSource* source = Source();
    // Stopping comes before the search, so a key with no clip still silences the previous
    // voiceover.
    if (source) source->Stop();
    for (const auto& ref : captionVoiceoverClips) {
        engine::AudioClip* clip = ref.Get();
        if (!clip || clip->name() != key) continue;
        if (source) {
            source->SetClip(clip);
            source->Play();
        }
        // The clip is returned even if there was no source to play it, so a non-null result means
        // found, not audible.
        return clip;
    }
    return nullptr;
}

void CaptionManager::StopVoiceover() {
    // Reads voiceover directly rather than through Source(), since stopping should not create a
    // source.
    if (engine::AudioSource* source = voiceover.Get()) source->Stop();
}

engine::AudioClip* CaptionManager::PlaySoundWithCallback(const std::string& key, AudioCallback callback) {
    engine::AudioClip* clip = PlayVoiceover(key);
    if (!clip) return nullptr;
    // The wait is the clip's length, not the state of the source. An unknown key has returned
    // above, so its callback never runs.
    engine::Tasks::Delay(clip->length(), std::move(callback), kNarrationTag);
    return clip;
}

// For scene 2, caption 3 and BookName "Fox" this gives "Fox_scene_2_caption_3"; with an empty
// BookName the prefix and its underscore are left out.
std::string CaptionManager::NarrationKey(int scene, int captionNo) const {
    const std::string key = CaptionKey(scene, captionNo);
    return BookName.empty() ? key : BookName + "_" + key;
}

std::string CaptionManager::CaptionKey(int scene, int captionNo) {
    return fmt::format("scene_{}_caption_{}", scene, captionNo);
}

void CaptionManager::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("BookName", BookName);
    visitor.Field("captions", captions);
    visitor.Field("captionVoiceoverClips", captionVoiceoverClips);
    visitor.Field("voiceover", voiceover);
}
