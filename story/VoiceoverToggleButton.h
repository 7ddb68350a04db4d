#pragma once
// VoiceoverToggleButton: switches the narration voice off and on through the exposed mixer parameter
// "captionVolume" (0 dB on, -80 dB off). Every content scene starts with narration on; the choice is not
// stored.
//
// - The mixer is masterMixer when set, else the app's default mixer.
// - buttonImage is the image of its first child, taken on the first frame; the first frame also applies
//   the current state to the mixer.
// - Main thread only.
#include "platform/audio/AudioClip.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"

namespace engine {
class AudioMixer;
class Image;
class Sprite;
}  // namespace engine

class VoiceoverToggleButton : public engine::ScriptBehaviour {
public:
    static constexpr const char* kCaptionVolumeParameter = "captionVolume";
    static constexpr float kOnDecibels = 0.0f;
    static constexpr float kOffDecibels = -80.0f;

    VoiceoverToggleButton() { OptOutOfFrameCalls(); }

    engine::AudioMixer* masterMixer = nullptr;
    engine::Ref<engine::Sprite> voiceoverOnSprite;
    engine::Ref<engine::Sprite> voiceoverOffSprite;
    engine::Ref<engine::AudioClip> buttonSfx;
    engine::Ref<engine::Image> buttonImage;
    bool voiceoverEnabled = true;

    void OnClick();
    void UpdateVoiceoverVolume();

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Start() override;
};
