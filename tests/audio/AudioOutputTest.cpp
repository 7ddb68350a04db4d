// The sound device's output through SDL_mixer (on SDL's dummy driver, which makes no sound): paused while
// nothing sounds, running while a clip plays; and with the null back end never running at all.
#include <SDL.h>

#include "tests/audio/AudioFixture.h"

namespace audiotest {
namespace {

class AudioOutputTest : public AudioFixture {
protected:
    void SetUp() override {
        // ctest sets SDL_AUDIODRIVER=dummy already; the override makes the test hold when run by hand too.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        AudioFixture::SetUp();
        AudioDevice::UseMixerOnDummyDriver(true);
        AudioDevice::UseNullBackend(false);
        ASSERT_FALSE(AudioDevice::Instance().IsNullBackend()) << "the mixer did not open on the dummy driver";
    }
    void TearDown() override {
        AudioDevice::UseMixerOnDummyDriver(false);
        AudioDevice::UseNullBackend(true);
        AudioFixture::TearDown();
    }
    static bool Running() { return AudioDevice::Instance().OutputRunning(); }
};

TEST_F(AudioOutputTest, OutputRunsOnlyWhileAVoiceSounds) {
    EXPECT_FALSE(Running()) << "an open device with nothing to play is paused";

    AudioSource* source = Source(Clip(30.0));
    source->Play();
    EXPECT_TRUE(Running()) << "resumed as the clip starts";
    Frames(2);
    EXPECT_TRUE(Running());

    source->Pause();
    EXPECT_FALSE(Running()) << "a paused source sounds nothing";
    source->UnPause();
    EXPECT_TRUE(Running());

    AudioListener::SetPause(true);
    EXPECT_FALSE(Running()) << "nor does anything under the listener's pause";
    AudioListener::SetPause(false);
    EXPECT_TRUE(Running());

    source->Stop();
    EXPECT_FALSE(Running()) << "paused again once nothing plays";

    source->PlayDelayed(0.5f);
    EXPECT_FALSE(Running()) << "a delayed voice waits with the device paused";
    Seconds(0.6);
    EXPECT_TRUE(Running()) << "and resumes it when its delay is over";
    source->Stop();
    EXPECT_FALSE(Running());
}

TEST_F(AudioOutputTest, OutputPausesAgainWhenAClipEndsByItself) {
    AudioSource* source = Source(Clip(0.05));
    source->Play();
    EXPECT_TRUE(Running());
    // The mixer plays it out in real time on the dummy driver and then says so.
    ASSERT_TRUE(StepUntil([&] { return !source->isPlaying(); }));
    EXPECT_FALSE(Running());

    source->PlayOneShot(Clip(0.05, "blip"));
    EXPECT_TRUE(Running()) << "a one-shot resumes it as well";
    ASSERT_TRUE(StepUntil([&] { return !AudioDevice::Instance().HasOneShots(*source); }));
    EXPECT_FALSE(Running());
}

TEST_F(AudioOutputTest, NullBackendNeverRunsTheDecodingDevice) {
    AudioDevice::UseNullBackend(true);
    ASSERT_TRUE(AudioDevice::Instance().IsNullBackend());
    ASSERT_TRUE(AudioDevice::Instance().EnsureDecoder().ok());
    AudioSource* source = Source(Clip(1.0));
    source->Play();
    Frames(2);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FALSE(Running()) << "the null back end renders nothing, so the device stays paused";
}

}  // namespace
}  // namespace audiotest
