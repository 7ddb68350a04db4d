#pragma once
// The fixture every audio test starts from: the null back end, a clean runtime on a virtual clock, an
// empty resource cache with the audio loader, and a fresh temporary folder. Clips are made at run time
// at 1000 Hz so their lengths are exact.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/RegisterAudioComponents.h"
#include "platform/engine/GameObject.h"
#include "tests/support/EngineFixture.h"

namespace audiotest {

using namespace engine;

class AudioFixture : public testsupport::EngineFixture {
protected:
    static constexpr int kRate = 1000;

    void SetUp() override {
        AudioDevice::UseNullBackend(true);
        EngineFixture::SetUp();
        RegisterAudioComponents();
        ASSERT_FALSE(temp_.path().empty()) << "no temporary folder";
        StartClock();
    }

    // A mono clip of exactly `seconds` (at 1000 Hz), owned by Assets.
    static AudioClip* Clip(double seconds, const std::string& name = "clip") {
        return AudioClip::Create(name, static_cast<int>(seconds * kRate + 0.5), 1, kRate);
    }
    // A source with clip on a new active object; playOnAwake off so it waits to be told.
    static AudioSource* Source(AudioClip* clip, const std::string& objectName = "Speaker") {
        GameObject* go = GameObject::Create(objectName);
        auto* source = go->AddComponent<AudioSource>();
        source->SetPlayOnAwake(false);
        source->SetClip(clip);
        return source;
    }

    const std::filesystem::path& Temp() const { return temp_.path(); }

private:
    testsupport::TempFolder temp_{"audio-test"};
};

}  // namespace audiotest
