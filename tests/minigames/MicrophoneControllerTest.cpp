/*
 * Checks how the microphone controller starts, measures loudness, reports the end of speech and
 * stops, using scripted sound and stepped time. Hear() sets the sound as pairs of seconds and
 * level, and Start() begins the capture and waits out the starting phase. Listen() takes the time
 * that Start() returned and logs each raise of the event in raises_. The tests script the sound
 * before starting, so the times in raises_ can be compared with the script.
 */
#include <gtest/gtest.h>

#include <vector>

#include "minigames/MicrophoneController.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Microphone.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Time.h"
#include "tests/minigames/MinigamesFixture.h"

namespace minigamestest {
namespace {

constexpr float kLoud = 0.5f;

class MicrophoneControllerTest : public MinigamesFixture {
protected:
    void SetUp() override {
        MinigamesFixture::SetUp();
        engine::GameObject* object = engine::GameObject::Create("Microphone");
        source_ = object->AddComponent<engine::AudioSource>();
        mic_ = object->AddComponent<MicrophoneController>();
    }

    // Starts and steps until the microphone works (or gives up); the time of the start.
    double Start() {
        mic_->StartMicrophone();
        // Read before any frame is stepped, so the time spent starting is part of what callers
        // measure from here.
        const double started = engine::Time::time();
        // IsStarting() also turns false when the controller gives up, so tests that depend on a
        // running microphone check IsWorking() themselves.
        EXPECT_TRUE(StepUntil([this] { return !mic_->IsStarting(); }));
        return started;
    }

    // Every OnStoppedSpeaking: the time since the start, the frame and the stored capture position.
    struct Raise {
        double seconds;
        int frame;
        int index;
        int position;
    };
    // Listeners are added after the start and never removed here, so each test calls this once; a
    // second handler would log into the same list.
    void Listen(double started) {
        raises_.clear();
        mic_->OnStoppedSpeaking.Add([this, started] {
            raises_.push_back({engine::Time::time() - started, engine::Time::frameCount(),
                               mic_->BeforeStoppingMicIndex(), MicrophoneController::CurrentMicIndex()});
        });
    }

    engine::AudioSource* source_ = nullptr;
    MicrophoneController* mic_ = nullptr;
    std::vector<Raise> raises_;
};

TEST_F(MicrophoneControllerTest, SpeechIsALevelAboveTheMinimumAndSilenceIsNotSpeech) {
    Hear({{3.0, kLoud}});
    Start();
    ASSERT_TRUE(mic_->IsWorking());
    // Long enough to pass the first tenth of a second, in which the average volume stays 0.
    Seconds(0.3);
    EXPECT_GT(mic_->AverageVolume(), 2.0f) << "the test tone must be loud";
    EXPECT_TRUE(mic_->IsSpeaking());
    mic_->StopMicrophone();

    // Silence measures exactly 0: a minimum of 0 is met, not exceeded, so it stays silence.
    Hear({{0.1, 0.0f}});
    mic_->minimumLevel = 0.0f;
    Start();
    Seconds(0.5);
    EXPECT_EQ(mic_->AverageVolume(), 0.0f);
    EXPECT_FALSE(mic_->HasStartedSpeaking()) << "a level equal to the minimum is silence";
    // The measured 0 now lies above the minimum, since 0 > -0.001, and one frame is enough to
    // count it as speech. With the check before it, this pins the comparison as strictly greater.
    mic_->minimumLevel = -0.001f;
    Frames(1);
    EXPECT_TRUE(mic_->HasStartedSpeaking());
}

TEST_F(MicrophoneControllerTest, NothingIsAnalysedInTheFirstTenthOfASecond) {
    Hear({{3.0, kLoud}});
    const double started = Start();
    ASSERT_TRUE(mic_->IsWorking());
    // Stops at 0.09 s, just short of the 0.1 s limit, so that a frame landing on the limit is not
    // judged. The 0.05 s after the loop then lead clearly past it, to about 0.14 s.
    while (engine::Time::time() - started < 0.09) {
        EXPECT_EQ(mic_->AverageVolume(), 0.0f) << engine::Time::time() - started;
        EXPECT_FALSE(mic_->HasStartedSpeaking());
        Frames(1);
    }
    Seconds(0.05);
    EXPECT_GT(mic_->AverageVolume(), 2.0f);
    EXPECT_TRUE(mic_->HasStartedSpeaking());
}

TEST_F(MicrophoneControllerTest, SilenceBeforeAnySpeechNeverRaisesTheEvent) {
    Hear({{0.1, 0.0f}});
    Listen(Start());
    Seconds(5.0);
    EXPECT_TRUE(mic_->IsWorking());
    EXPECT_TRUE(raises_.empty());
}

TEST_F(MicrophoneControllerTest, SilenceOfMoreThanASecondAfterSpeechIsRaisedOnEverySilentFrame) {
    // On the clock this is speech from 0 to 0.5 s, a pause to 1.0 s, speech to 1.5 s and silence
    // to 4.5 s. Only the last silence is longer than a second, so the first raise is due shortly
    // after 1.5 + 1 = 2.5 s.
    Hear({{0.5, kLoud}, {0.5, 0.0f}, {0.5, kLoud}, {3.0, 0.0f}});
    Listen(Start());
    // At 2.4 s the last silence has lasted 0.9 s, still too short; the next 0.4 s carry it past
    // the second.
    Seconds(2.4);
    EXPECT_TRUE(raises_.empty()) << "the half-second pause is not the end";
    Seconds(0.4);
    ASSERT_FALSE(raises_.empty());
    // The second silence begins 1.5 s in; the spectrum hears the tone some 50 ms longer.
    EXPECT_GT(raises_.front().seconds, 2.5);
    EXPECT_LT(raises_.front().seconds, 2.5 + 0.15);
    // Both values were read inside the same callback, so the controller must store the index
    // before it raises the event.
    EXPECT_EQ(raises_.front().index, raises_.front().position) << "the capture position of that frame";

    const std::size_t before = raises_.size();
    Frames(30);
    ASSERT_EQ(raises_.size(), before + 30) << "once on every further silent frame";
    // Starting at `before` is what makes i - 1 valid, as the list was not empty then. Frame
    // numbers that rise by one rule out two raises in one frame and a gap in the next.
    for (std::size_t i = before; i < raises_.size(); ++i) EXPECT_EQ(raises_[i].frame, raises_[i - 1].frame + 1);

    mic_->StopMicrophone();
    const std::size_t stopped = raises_.size();
    Frames(10);
    EXPECT_EQ(raises_.size(), stopped) << "stopping ends the raises";
}

TEST_F(MicrophoneControllerTest, StoppingKeepsTheCaptureAndStartingAgainClearsTheSpeech) {
    Hear({{1.0, kLoud}});
    Start();
    Seconds(0.5);
    ASSERT_TRUE(mic_->HasStartedSpeaking());
    // Kept from before the stop, so that LastRecordedClip() can be compared by identity and not
    // just by content.
    engine::AudioClip* capture = source_->clip();
    ASSERT_NE(capture, nullptr);
    EXPECT_TRUE(source_->isPlaying());
    EXPECT_TRUE(source_->loop());

    mic_->StopMicrophone();
    EXPECT_FALSE(mic_->IsWorking());
    EXPECT_EQ(mic_->AverageVolume(), 0.0f);
    EXPECT_EQ(mic_->LastRecordedClip(), capture);
    // The clip keeps its full length of kClipSeconds although only about half a second was
    // captured; stopping does not trim it.
    EXPECT_EQ(capture->samples(), MicrophoneController::kClipSeconds * MicrophoneController::kFrequency);
    EXPECT_EQ(capture->frequency(), MicrophoneController::kFrequency);
    EXPECT_FALSE(engine::Microphone::IsRecording(""));
    EXPECT_FALSE(source_->isPlaying());

    Start();
    EXPECT_FALSE(mic_->HasStartedSpeaking());
    // A second holds kFrequency samples, so a tenth of that means capture began again less than
    // 0.1 s ago.
    EXPECT_LT(MicrophoneController::CurrentMicIndex(), MicrophoneController::kFrequency / 10) << "near 0 again";
}

TEST_F(MicrophoneControllerTest, ADeviceThatGivesNothingIsGivenUpAfterTwoSecondsWhileFramesRun) {
    engine::Microphone::UseFakeDevice({});
    const int frame = engine::Time::frameCount();
    mic_->StartMicrophone();
    // 1.9 s and then 0.2 s more put one check on each side of the two-second limit.
    Seconds(1.9);
    EXPECT_TRUE(mic_->IsStarting());
    EXPECT_FALSE(mic_->IsWorking());
    // 110 frames in 1.9 s is about 58 a second, which a wait that blocked the loop could not
    // reach.
    EXPECT_GE(engine::Time::frameCount() - frame, 110) << "the wait lets the frames run";
    Seconds(0.2);
    EXPECT_FALSE(mic_->IsStarting());
    EXPECT_FALSE(mic_->IsWorking());
    EXPECT_FALSE(engine::Microphone::IsRecording("")) << "the capture is ended";

    engine::Microphone::UseFakeDevice(FixtureFolder() / "missing.wav");
    mic_->StartMicrophone();
    // No frame is stepped between the start and this check, so the failure has to be handled
    // inside StartMicrophone() itself.
    EXPECT_FALSE(mic_->IsStarting()) << "a device that cannot start is given up at once";
    EXPECT_FALSE(mic_->IsWorking());
}

TEST_F(MicrophoneControllerTest, DestroyingTheControllerDropsItsListeners) {
    Hear({{0.5, kLoud}});
    Listen(Start());
    engine::Object::Destroy(mic_);
    Frames(2);
    // Outlasts the 0.5 s of tone and the second of silence that raises the event in the test of
    // silence after speech.
    Seconds(2.0);
    EXPECT_TRUE(raises_.empty());
}

}  // namespace
}  // namespace minigamestest
