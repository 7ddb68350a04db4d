/*
 * Turns a press into a state flip, a sprite swap and one mixer write. Start and OnClick both end
 * in UpdateVoiceoverVolume, the one place here that touches the mixer, so the sound follows
 * voiceoverEnabled from the first frame.
 */
#include "story/VoiceoverToggleButton.h"

#include "framework/AudioManager.h"
#include "platform/audio/AudioMixer.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"

void VoiceoverToggleButton::Start() {
    // GetChild(0) needs a child to exist; when buttonImage stays empty, OnClick skips the sprite
    // swap but still flips the state and the volume.
    if (transform()->childCount() > 0)
        buttonImage = engine::Ref<engine::Image>(transform()->GetChild(0)->gameObject()->GetComponent<engine::Image>());
    UpdateVoiceoverVolume();
}

void VoiceoverToggleButton::OnClick() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayClip(buttonSfx.Get());
    voiceoverEnabled = !voiceoverEnabled;
    if (engine::Image* image = buttonImage.Get())
        image->SetSprite(voiceoverEnabled ? voiceoverOnSprite.Get() : voiceoverOffSprite.Get());
    UpdateVoiceoverVolume();
}

void VoiceoverToggleButton::UpdateVoiceoverVolume() {
    engine::AudioMixer& mixer = masterMixer ? *masterMixer : engine::AudioMixer::Default();
    mixer.SetFloat(kCaptionVolumeParameter, voiceoverEnabled ? kOnDecibels : kOffDecibels);
}

void VoiceoverToggleButton::Fields(engine::FieldVisitor& visitor) {
    engine::SpriteRefAccess::Visit(visitor, "voiceoverOnSprite", voiceoverOnSprite);
    engine::SpriteRefAccess::Visit(visitor, "voiceoverOffSprite", voiceoverOffSprite);
    visitor.Field("buttonSfx", buttonSfx);
}
