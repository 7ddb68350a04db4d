#pragma once
// AudioClipSwitcher: plays one of several named clips on its own source. SwitchAudioClip keeps the current
// name when no entry has the new one; PlayAudio with no matching clip logs one content warning and plays
// nothing.
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"

class AudioClipSwitcher : public engine::ScriptBehaviour {
public:
    struct AudioClipSwitchData {
        engine::Ref<engine::AudioClip> clip;
        std::string clipName;

        void Fields(engine::FieldVisitor& visitor) {
            visitor.Field("clip", clip);
            visitor.Field("clipName", clipName);
        }
    };

    AudioClipSwitcher() { OptOutOfFrameCalls(); }

    std::vector<AudioClipSwitchData> clips;
    engine::Ref<engine::AudioSource> audioSource;
    std::string currentClipName;

    engine::AudioClip* GetClip() const;
    void PlayAudio();
    void SwitchAudioClip(const std::string& clipName);
    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Awake() override;
};
