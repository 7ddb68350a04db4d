#pragma once
// GeneralAudioData: the interface clips every screen shares (resources/Sounds/GeneralAudioData.asset), read
// through SoundsManager::generalAudioData once the global player has run its first frame.
// - Fields, in this order: error, item_drop, SFX_for_success, SFX_GenericButton, SFX_PopUp, SlidingDrawSFX,
//   Tap, ToggleSwitchClick; each an "@path" to a clip. A clip that failed to load reads absent, and playing
//   an absent clip plays nothing.
// - Register() makes the type known to Resources (SoundsManager::CheckForExistence calls it).
#include "framework/ConfigAsset.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Ref.h"

class GeneralAudioData : public ConfigAsset {
public:
    GeneralAudioData() : ConfigAsset("GeneralAudioData") {}

    engine::Ref<engine::AudioClip> error;
    engine::Ref<engine::AudioClip> item_drop;
    engine::Ref<engine::AudioClip> SFX_for_success;
    engine::Ref<engine::AudioClip> SFX_GenericButton;
    engine::Ref<engine::AudioClip> SFX_PopUp;
    engine::Ref<engine::AudioClip> SlidingDrawSFX;
    engine::Ref<engine::AudioClip> Tap;
    engine::Ref<engine::AudioClip> ToggleSwitchClick;

    static void Register();
    void Fields(engine::FieldVisitor& v) override {
        v.Field("error", error);
        v.Field("item_drop", item_drop);
        v.Field("SFX_for_success", SFX_for_success);
        v.Field("SFX_GenericButton", SFX_GenericButton);
        v.Field("SFX_PopUp", SFX_PopUp);
        v.Field("SlidingDrawSFX", SlidingDrawSFX);
        v.Field("Tap", Tap);
        v.Field("ToggleSwitchClick", ToggleSwitchClick);
    }
};
