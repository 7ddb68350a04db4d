// Microphone on the file-fed device and the virtual clock: samples arrive as frames pass, the write
// head wraps a looping clip and stops a full one, End and a destroyed clip stop recording, levels follow
// the sound, and with SDL's dummy driver there is no real device.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <vector>

#include "platform/engine/Debug.h"
#include "tests/audio/MicrophoneFixture.h"

namespace audiotest {
namespace {

class MicrophoneTest : public MicrophoneFixture {
protected:
    // A ramp at 1000 Hz, sample i = i / 2048 (exact in 16 bits), 2 s long.
    static constexpr int kRampSamples = 2000;
    static float RampValue(std::int64_t inputIndex, FakeInputEnd atEnd) {
        if (inputIndex >= kRampSamples && atEnd == FakeInputEnd::Silence) return 0.0f;
        return static_cast<float>(inputIndex % kRampSamples) / 2048.0f;
    }
    std::filesystem::path RampFile() {
        std::vector<float> ramp(kRampSamples);
        for (int i = 0; i < kRampSamples; ++i) ramp[i] = static_cast<float>(i) / 2048.0f;
        return WriteWav("ramp", kRate, ramp);
    }

    // Every clip sample holds the newest input sample that landed on it, given `delivered` in all.
    static void ExpectHoldsNewest(const AudioClip& clip, std::int64_t delivered, FakeInputEnd atEnd) {
        const std::int64_t length = clip.samples();
        for (std::int64_t k = 0; k < length; ++k) {
            if (k >= delivered) {
                ASSERT_EQ(clip.data()[k], 0.0f) << "sample " << k << " not recorded yet";
                continue;
            }
            const std::int64_t input = delivered - 1 - ((delivered - 1 - k) % length);
            ASSERT_EQ(clip.data()[k], RampValue(input, atEnd)) << "sample " << k << " after " << delivered;
        }
    }
};

TEST_F(MicrophoneTest, LoopingRecordingWrapsAndKeepsTheNewestSamples) {
    Microphone::UseFakeDevice(RampFile(), FakeInputEnd::Loop);
    AudioClip* clip = Microphone::Start("", true, 1, kRate);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->samples(), kRate);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->frequency(), kRate);
    EXPECT_EQ(Microphone::GetPosition(""), 0);

    struct Point {
        int framesSoFar;  // 1/60 s each since Start
        int position;
    };
    // Past 1 s the head wraps; past 2 s the file starts over.
    const std::vector<Point> points = {{30, 500}, {60, 0}, {75, 250}, {150, 500}};
    int frames = 0;
    for (const Point& p : points) {
        Frames(p.framesSoFar - frames);
        frames = p.framesSoFar;
        SCOPED_TRACE(testing::Message() << "after " << frames << " frames");
        EXPECT_TRUE(Microphone::IsRecording(""));
        EXPECT_EQ(Microphone::GetPosition(""), p.position);
        ExpectHoldsNewest(*clip, frames * kRate / 60, FakeInputEnd::Loop);
    }
    // The same device under its own name.
    EXPECT_TRUE(Microphone::IsRecording(FileCaptureDevice::kDeviceName));
    EXPECT_EQ(Microphone::GetPosition(FileCaptureDevice::kDeviceName), 500);
}

TEST_F(MicrophoneTest, NonLoopingRecordingStopsWhenTheClipIsFull) {
    Microphone::UseFakeDevice(RampFile());
    AudioClip* clip = Microphone::Start("", false, 1, kRate);
    ASSERT_NE(clip, nullptr);
    Frames(45);
    EXPECT_TRUE(Microphone::IsRecording(""));
    EXPECT_EQ(Microphone::GetPosition(""), 750);

    Frames(30);
    EXPECT_FALSE(Microphone::IsRecording(""));
    EXPECT_EQ(Microphone::GetPosition(""), 0);
    ExpectHoldsNewest(*clip, kRate, FakeInputEnd::Silence);  // exactly the first second, nothing wrapped
    EXPECT_TRUE(Idle());
}

TEST_F(MicrophoneTest, EndStopsRecordingAndLeavesTheClip) {
    Microphone::UseFakeDevice(RampFile());
    AudioClip* clip = Microphone::Start("", true, 1, kRate);
    ASSERT_NE(clip, nullptr);
    Frames(30);
    EXPECT_FALSE(Idle()) << "a recording needs frames";

    Microphone::End("");
    EXPECT_FALSE(Microphone::IsRecording(""));
    EXPECT_EQ(Microphone::GetPosition(""), 0);
    EXPECT_TRUE(Idle()) << "nothing records, so nothing is due";
    const auto version = clip->dataVersion();
    Frames(30);
    EXPECT_EQ(clip->dataVersion(), version) << "samples kept arriving after End";
    ExpectHoldsNewest(*clip, 500, FakeInputEnd::Silence);
}

TEST_F(MicrophoneTest, AFakeDeviceWithoutAFileOpensButGivesNothing) {
    Microphone::UseFakeDevice({});
    AudioClip* clip = Microphone::Start("", true, 1, kRate);
    ASSERT_NE(clip, nullptr);
    Frames(30);
    EXPECT_TRUE(Microphone::IsRecording(""));
    EXPECT_EQ(Microphone::GetPosition(""), 0);
    Microphone::End("");
}

TEST_F(MicrophoneTest, StartingAgainBeginsANewClipFromTheTop) {
    Microphone::UseFakeDevice(RampFile());
    Ref<AudioClip> first = Microphone::Start("", true, 1, kRate);
    ASSERT_TRUE(first);
    Frames(30);

    AudioClip* second = Microphone::Start(FileCaptureDevice::kDeviceName, true, 1, kRate);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first.Get());
    EXPECT_EQ(Microphone::GetPosition(""), 0);
    const auto firstVersion = first->dataVersion();
    Frames(15);
    EXPECT_EQ(Microphone::GetPosition(""), 250);
    ExpectHoldsNewest(*second, 250, FakeInputEnd::Silence);  // the file starts over for the new recording
    ASSERT_TRUE(first) << "the first recording's clip is kept";
    EXPECT_EQ(first->dataVersion(), firstVersion);
}

TEST_F(MicrophoneTest, DestroyingTheClipEndsItsRecording) {
    Microphone::UseFakeDevice(RampFile());
    AudioClip* clip = Microphone::Start("", true, 1, kRate);
    ASSERT_NE(clip, nullptr);
    Frames(10);
    Object::DestroyImmediate(clip);
    Frames(1);
    EXPECT_FALSE(Microphone::IsRecording(""));
    EXPECT_TRUE(Idle());
}

TEST_F(MicrophoneTest, LoudnessRisesOnATone) {
    // 0.5 s silence, 0.5 s of 440 Hz at half scale, 0.5 s silence; then the fake pads silence. Recorded
    // at 8000 Hz from files at that rate and at 44100 Hz (resampled).
    constexpr int kMicRate = 8000;
    constexpr int kWindow = kMicRate / 10;  // the last 0.1 s
    struct Point {
        int framesSoFar;
        float rms;
        float peak;
    };
    const std::vector<Point> points = {
        {24, 0.0f, 0.0f},                    // 0.3-0.4 s: silence
        {54, 0.5f / std::sqrt(2.0f), 0.5f},  // 0.8-0.9 s: the tone
        {84, 0.0f, 0.0f},                    // 1.3-1.4 s: silence again
        {120, 0.0f, 0.0f},                   // 1.9-2.0 s: past the file's end
    };
    for (int fileRate : {kMicRate, 44100}) {
        SCOPED_TRACE(testing::Message() << "file at " << fileRate << " Hz");
        Microphone::UseFakeDevice(
            WriteWav("tone", fileRate, Sound(fileRate, {{0.5, 0, 0}, {0.5, 440, 0.5f}, {0.5, 0, 0}})));
        ASSERT_NE(Microphone::Start("", true, 3, kMicRate), nullptr);
        int frames = 0;
        for (const Point& p : points) {
            Frames(p.framesSoFar - frames);
            frames = p.framesSoFar;
            EXPECT_NEAR(Microphone::GetRms("", kWindow), p.rms, 0.01f) << "after " << frames << " frames";
            EXPECT_NEAR(Microphone::GetPeak("", kWindow), p.peak, 0.01f) << "after " << frames << " frames";
        }
        EXPECT_TRUE(Microphone::IsRecording(""));
        Microphone::End("");
        EXPECT_EQ(Microphone::GetRms("", kWindow), 0.0f) << "not recording reads as silence";
    }
}

TEST_F(MicrophoneTest, DevicesAndRefusals) {
    Microphone::UseFakeDevice(RampFile());
    EXPECT_EQ(Microphone::devices(), std::vector<std::string>{FileCaptureDevice::kDeviceName});
    int minFreq = -1, maxFreq = -1;
    EXPECT_TRUE(Microphone::GetDeviceCaps("", minFreq, maxFreq));
    EXPECT_EQ(minFreq, 0);
    EXPECT_EQ(maxFreq, 0);

    const std::size_t assets = Assets::Count();
    {
        Debug::ScopedCapture capture;
        EXPECT_EQ(Microphone::Start("Headset", true, 1, kRate), nullptr);
        EXPECT_EQ(capture.Count(LogType::Warning), 1u) << capture.Text();
        EXPECT_TRUE(capture.Contains("Headset"));
    }
    {
        Debug::ScopedCapture capture;
        Microphone::UseFakeDevice(Temp() / "missing.wav");
        EXPECT_EQ(Microphone::Start("", true, 1, kRate), nullptr);
        EXPECT_EQ(capture.Count(LogType::Warning), 1u) << capture.Text();
        EXPECT_TRUE(capture.Contains("missing.wav")) << capture.Text();
    }
    EXPECT_EQ(Assets::Count(), assets) << "a failed Start left a clip behind";
    EXPECT_FALSE(Microphone::IsRecording(""));

    {
        // Out-of-range sizes are held, with a warning each.
        Microphone::UseFakeDevice(RampFile());
        Debug::ScopedCapture capture;
        AudioClip* clip = Microphone::Start("", true, 0, 10);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->frequency(), Microphone::kMinFrequency);
        EXPECT_EQ(clip->samples(), Microphone::kMinFrequency);
        EXPECT_EQ(capture.Count(LogType::Warning), 2u) << capture.Text();
    }
}

TEST_F(MicrophoneTest, NoRealDeviceOnTheDummyDriver) {
    // ctest sets SDL_AUDIODRIVER=dummy already; the override makes the test hold when run by hand too.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);

    EXPECT_TRUE(Microphone::devices().empty());
    int minFreq = 0, maxFreq = 0;
    EXPECT_FALSE(Microphone::GetDeviceCaps("", minFreq, maxFreq));
    {
        Debug::ScopedCapture capture;
        EXPECT_EQ(Microphone::Start("", true, 1, 16000), nullptr);
        EXPECT_EQ(capture.Count(LogType::Warning), 1u) << capture.Text();
    }
    EXPECT_FALSE(Microphone::IsRecording(""));
    EXPECT_EQ(Microphone::GetPosition(""), 0);

    SDL_ResetHint(SDL_HINT_AUDIODRIVER);  // back to the environment's value
}

}  // namespace
}  // namespace audiotest
