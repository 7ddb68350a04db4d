#pragma once
// IntroAnimationAudioScriptableObject: the clips of the intro scene ("<name>.asset" through Resources, see
// ConfigAsset): the ambience, the door, the opening jingle and one idle clip per character that can stand
// behind the door. A clip that failed to load reads absent; playing an absent clip plays nothing.
// Register() makes the type known to Resources; the intro's components call it when they are made, so a
// scene document may reference the asset.
#include "framework/ConfigAsset.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Ref.h"

class IntroAnimationAudioScriptableObject : public ConfigAsset {
public:
    IntroAnimationAudioScriptableObject() : ConfigAsset("IntroAnimationAudioScriptableObject") {}

    engine::Ref<engine::AudioClip> ambientLoop;
    engine::Ref<engine::AudioClip> libraryDoorOpen;
    engine::Ref<engine::AudioClip> openingAnimation;
    engine::Ref<engine::AudioClip> ferrisaIdle;
    engine::Ref<engine::AudioClip> brontalIdle;
    engine::Ref<engine::AudioClip> busIdle;
    engine::Ref<engine::AudioClip> hedgyFamily;
    engine::Ref<engine::AudioClip> pemrodIdle;  // the kangaroo
    engine::Ref<engine::AudioClip> monkeyIdle;
    engine::Ref<engine::AudioClip> MrRatLadyRatIdle;
    engine::Ref<engine::AudioClip> quelmarIdle;

    static void Register();
    void Fields(engine::FieldVisitor& v) override {
        v.Field("ambientLoop", ambientLoop);
        v.Field("libraryDoorOpen", libraryDoorOpen);
        v.Field("openingAnimation", openingAnimation);
        v.Field("ferrisaIdle", ferrisaIdle);
        v.Field("brontalIdle", brontalIdle);
        v.Field("busIdle", busIdle);
        v.Field("hedgyFamily", hedgyFamily);
        v.Field("pemrodIdle", pemrodIdle);
        v.Field("monkeyIdle", monkeyIdle);
        v.Field("MrRatLadyRatIdle", MrRatLadyRatIdle);
        v.Field("quelmarIdle", quelmarIdle);
    }
};
