#pragma once
// CaptionManager: the content scene's store of caption texts and narration clips, and its one narration
// player (a SingletonScene: callers reach it through Instance()).
//
// - captions is the captions document's JSON text: {"captions":[{"key","text"}, ...]}, read by member name;
//   other members are ignored, keys compare exactly and the first record of a key wins. It is parsed once,
//   when the component comes alive; a malformed document logs one content warning and holds no captions.
//   GetCaption of an unknown key (or with no document) is the empty text.
// - voiceover is the audio source on the component's own object (added when missing).
// - PlayVoiceover(key) stops the source, then plays the first clip of captionVoiceoverClips named `key` and
//   returns it; with no such clip it returns null and the source stays stopped.
// - PlaySoundWithCallback(key, callback): PlayVoiceover, then, when a clip played, one task tagged
//   "DelayedCallbackNarration" calls `callback` once after the clip's length. Completion is timed, not
//   watched: killing the tag cancels it; a newer narration does not.
// - Main thread only.
#include <functional>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Ref.h"
#include "platform/tasks/TaskHandle.h"
#include "story/SingletonScene.h"

struct CaptionData {
    std::string key;
    std::string text;
};

struct CaptionCollectionData {
    std::vector<CaptionData> captions;

    // The records of a captions document; an error text when it is not one.
    static CaptionCollectionData Parse(const std::string& document, std::string* error = nullptr);
};

class CaptionManager : public PLVRFramework::SingletonScene<CaptionManager> {
public:
    static constexpr const char* kNarrationTag = "DelayedCallbackNarration";

    using AudioCallback = std::function<void()>;

    CaptionManager() { OptOutOfFrameCalls(); }

    std::string BookName;
    std::string captions;  // the captions document's text
    std::vector<engine::Ref<engine::AudioClip>> captionVoiceoverClips;
    CaptionCollectionData captionCollectionData;
    engine::Ref<engine::AudioSource> voiceover;

    std::string GetCaption(const std::string& key) const;
    engine::AudioClip* PlayVoiceover(const std::string& key);
    void StopVoiceover();
    engine::AudioClip* PlaySoundWithCallback(const std::string& key, AudioCallback callback);

    // The narration clip key of a story step: "<BookName>_scene_<scene>_caption_<caption>", without the
    // prefix (and its underscore) when BookName is empty. Caption text keys never carry the prefix.
    std::string NarrationKey(int scene, int captionNo) const;
    static std::string CaptionKey(int scene, int captionNo);

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Awake() override;

private:
    engine::AudioSource* Source();
};
