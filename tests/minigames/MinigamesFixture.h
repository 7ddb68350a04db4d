/*
 * Runs word-fun tests on the engine's virtual clock, with app data in a temporary folder and a
 * microphone fed from generated sound. Hear is the main path: Sound turns stretches into samples,
 * Clip wraps them as an engine asset, WriteWav puts them in a file and the fake microphone plays
 * that file. The profile list and the microphone choice are set through static members, so they
 * are not tied to one fixture object. A derived fixture that overrides SetUp calls this one first,
 * before it creates objects.
 */
#pragma once
// The fixture of the word-fun tests: the engine on the virtual clock, app data in a temporary folder,
// a profile list the tests name, and helpers that write WAV fixtures for the file-fed microphone.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "backend/PlayerDataManager.h"
#include "backend/PlayerProfile.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/Microphone.h"
#include "platform/audio/WavFile.h"
#include "platform/engine/Application.h"
#include "platform/engine/Assets.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"

namespace minigamestest {

class MinigamesFixture : public testsupport::EngineFixture {
protected:
    // WriteWav passes no rate on, so its files are labelled with this one; samples made at another
    // rate would play at the wrong speed and pitch.
    static constexpr int kRate = 44100;

    // The folder is checked and created before the engine is pointed at it, and the clock starts
    // last.
    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_FALSE(folder_.path().empty()) << "no temporary folder";
        std::filesystem::create_directories(DataFolder());
        engine::Application::SetPersistentDataPath(DataFolder());
        StartClock();
    }
    void TearDown() override {
        engine::Microphone::UseRealDevices();
        EngineFixture::TearDown();
    }

    std::filesystem::path DataFolder() const { return folder_.path() / "data"; }
    std::filesystem::path FixtureFolder() const { return folder_.path() / "fixtures"; }

    // Replaces the whole list rather than adding to it. The index is stored unchecked, so it
    // should lie within names.
    static void Profiles(const std::vector<std::string>& names, int current) {
        PlayerProfiles list;
        for (const std::string& name : names) list.push_back(std::make_shared<PlayerProfile>(name, 5, 0));
        PlayerDataManager::PlayerProfileList = std::move(list);
        PlayerDataManager::CurrentPlayerProfileIndex = current;
    }

    // A stretch of sound: a 440 Hz tone of this amplitude (0 is silence) lasting seconds.
    struct Stretch {
        double seconds;
        float amplitude;
    };
    // Time is taken from the samples written so far, not from the start of the stretch, so the
    // tone keeps its phase across a boundary. At 44100, {0.5, a} then {3.0, 0} gives 22050 +
    // 132300 = 154350 samples.
    static std::vector<float> Sound(const std::vector<Stretch>& stretches, int rate = kRate) {
        std::vector<float> samples;
        for (const Stretch& stretch : stretches) {
            // Rounding keeps a product that lands just under a whole number from losing a sample.
            const auto count = static_cast<std::size_t>(std::lround(stretch.seconds * rate));
            for (std::size_t i = 0; i < count; ++i) {
                const double t = static_cast<double>(samples.size()) / rate;
                samples.push_back(stretch.amplitude * static_cast<float>(std::sin(2.0 * 3.14159265358979 * 440.0 * t)));
            }
        }
        return samples;
    }
    // Makes a mono clip and hands it to Assets, so the caller gets a plain pointer it must not
    // delete, or null after a recorded failure.
    static engine::AudioClip* Clip(std::vector<float> samples, int rate = kRate) {
        auto clip = engine::AudioClip::FromSamples("fixture", std::move(samples), 1, rate);
        EXPECT_TRUE(clip.ok()) << clip.error();
        if (!clip.ok()) return nullptr;
        return static_cast<engine::AudioClip*>(engine::Assets::Adopt(std::move(clip).value()));
    }
    // Returns the path even when the clip or the write failed; the failure is recorded, but the
    // file may not be there.
    std::filesystem::path WriteWav(const std::string& name, std::vector<float> samples) {
        std::filesystem::create_directories(FixtureFolder());
        const std::filesystem::path file = FixtureFolder() / (name + ".wav");
        engine::AudioClip* clip = Clip(std::move(samples));
        if (clip) {
            const engine::Status written = engine::WavFile::Write(file, *clip);
            EXPECT_TRUE(written.ok()) << written.error();
        }
        return file;
    }
    // The microphone hears this sound, then silence.
    void Hear(const std::vector<Stretch>& stretches) {
        // Each call uses the same file name, so a later sound takes the place of the earlier one.
        // Call it before the recording starts.
        engine::Microphone::UseFakeDevice(WriteWav("heard", Sound(stretches)), engine::FakeInputEnd::Silence);
    }

private:
    // Built with the fixture object, so both folder paths can be formed before SetUp runs.
    testsupport::TempFolder folder_{"minigames-test"};
};

}  // namespace minigamestest
