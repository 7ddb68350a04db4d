#pragma once
// The fixture every audio test starts from: the null back end, a clean runtime on a virtual clock, an
// empty resource cache with the audio loader, and a fresh temporary folder. Clips are made at run time
// at 1000 Hz so their lengths are exact.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/RegisterAudioComponents.h"
#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/serial/Resources.h"

namespace audiotest {

using namespace engine;

class AudioFixture : public ::testing::Test {
protected:
    static constexpr int kRate = 1000;

    void SetUp() override {
        AudioDevice::UseNullBackend(true);
        SetActiveClock(&clock_);
        ResetAll();
        RegisterAudioComponents();
        std::string pattern = (std::filesystem::temp_directory_path() / "audio-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        temp_ = pattern;
        // The first frame after Time::Reset has no delta; run it so every later frame moves the clock.
        Runtime::Get().StepFrames(1);
    }
    void TearDown() override {
        ResetAll();
        SetActiveClock(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(temp_, ec);
    }
    static void ResetAll() {
        Runtime::Get().Reset();
        Time::Reset();
        Resources::ClearCache();
        Resources::ClearLoaders();
        Application::ResetForTests();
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

    static void Run(double seconds) { Runtime::Get().StepFor(seconds); }
    const std::filesystem::path& Temp() const { return temp_; }

private:
    VirtualClock clock_;
    std::filesystem::path temp_;
};

}  // namespace audiotest
