#pragma once
// SoundsData: the configuration asset of the global sound player's music (resources/Sounds/SoundsData.asset):
// {"type": "SoundsData", "backgroundMusicClip": "@Sounds/BackgroundMusic"}.
// - Register() makes the type known to Resources; SoundsManager::CheckForExistence calls it before the player's
//   template is read, so the template's "@Sounds/SoundsData" reference resolves.
// - A missing clip leaves backgroundMusicClip absent: the player then plays no music.
#include "framework/ConfigAsset.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Ref.h"

class SoundsData : public ConfigAsset {
public:
    SoundsData() : ConfigAsset("SoundsData") {}

    engine::Ref<engine::AudioClip> backgroundMusicClip;

    static void Register();
    void Fields(engine::FieldVisitor& v) override { v.Field("backgroundMusicClip", backgroundMusicClip); }
};
