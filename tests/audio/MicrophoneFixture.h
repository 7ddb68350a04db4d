#pragma once
// The fixture for microphone tests: the audio fixture plus the file-fed microphone, and WAV files made
// here from pieces of silence and tone. The fake is put back to real devices after every test.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include "platform/audio/Microphone.h"
#include "platform/audio/WavFile.h"
#include "platform/engine/Assets.h"
#include "tests/audio/AudioFixture.h"

namespace audiotest {

class MicrophoneFixture : public AudioFixture {
protected:
    struct Piece {
        double seconds;
        double hertz;  // 0: silence
        float amplitude;
    };

    void TearDown() override {
        Microphone::UseRealDevices();
        AudioFixture::TearDown();
    }

    // Pieces of sine tone or silence, mono at rate.
    static std::vector<float> Sound(int rate, const std::vector<Piece>& pieces) {
        std::vector<float> out;
        for (const Piece& p : pieces) {
            const int count = static_cast<int>(std::lround(p.seconds * rate));
            for (int i = 0; i < count; ++i)
                out.push_back(p.hertz > 0 ? p.amplitude *
                                                static_cast<float>(std::sin(2 * std::numbers::pi * p.hertz * i / rate))
                                          : 0.0f);
        }
        return out;
    }

    // Writes samples as a mono WAV at rate in the test's folder; the path, or empty on failure.
    std::filesystem::path WriteWav(const std::string& name, int rate, const std::vector<float>& samples) {
        AudioClip* clip = AudioClip::Create(name, static_cast<int>(samples.size()), 1, rate);
        EXPECT_NE(clip, nullptr);
        if (!clip) return {};
        EXPECT_TRUE(clip->SetData(samples, 0));
        const std::filesystem::path file = Temp() / (name + ".wav");
        const Status written = WavFile::Write(file, *clip);
        EXPECT_TRUE(written.ok()) << written.error();
        Assets::Release(clip);
        return written.ok() ? file : std::filesystem::path();
    }

    // The samples as the file holds them (16-bit), for exact comparisons.
    static std::vector<float> ReadBack(const std::filesystem::path& file) {
        auto read = WavFile::Read(file);
        EXPECT_TRUE(read.ok()) << read.error();
        if (!read.ok()) return {};
        std::vector<float> samples((*read)->data().begin(), (*read)->data().end());
        Assets::Release(*read);
        return samples;
    }
};

}  // namespace audiotest
