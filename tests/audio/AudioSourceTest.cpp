// AudioSource on the null back end: clips end after their length (at their pitch) and say so once,
// loops don't end, pause holds time, one-shots overlap, and the life cycle starts and stops sound.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/engine/Debug.h"
#include "tests/audio/AudioFixture.h"

namespace audiotest {
namespace {

// Plays clips of known length on a virtual clock and checks position, voice count and the finished
// event at chosen moments. A test makes a source, usually attaches a counter to finished, starts
// playback and steps time in frames of this length. Ends are noticed as frames run, so checks stay
// a few frames clear of the exact moment, such as two frames past it. The device holds the voices
// of all sources, which is why its voice count and its time until the next end are checked beside
// the source's own state.
constexpr double kFrame = 1.0 / 60.0;

class AudioSourceTest : public AudioFixture {
protected:
    // The handler keeps a reference to count, so the counter must live for as long as the event
    // can still be raised.
    static void CountFinished(AudioSource* source, int& count) {
        source->finished.Add([&count](AudioSource*) { ++count; });
    }
};

// The timings in the other tests rest on this: here the virtual clock moves playback, not a real
// device.
TEST_F(AudioSourceTest, NullBackendIsChosen) { EXPECT_TRUE(AudioDevice::Instance().IsNullBackend()); }

// One clip length and pitch with the time it should last, which is length / pitch: half a second
// at pitch 0.5 lasts 0.5 / 0.5 = 1 second.
struct EndCase {
    const char* name;
    double length;
    float pitch;
    double endsAfter;  // seconds of frames
};

class ClipEndTest : public AudioSourceTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(ClipEndTest, EndIsReportedOnceAfterLengthOverPitch) {
    const EndCase c = GetParam();
    AudioSource* source = Source(Clip(c.length));
    source->SetPitch(c.pitch);
    int finished = 0;
    CountFinished(source, finished);
    source->Play();
    EXPECT_TRUE(source->isPlaying());

    // Stops three frames short of the end. time() is the position in the clip, not the time
    // passed, so it runs at the pitch: for DoubleSpeed 0.45 seconds pass and the position is 0.9.
    Seconds(c.endsAfter - 3 * kFrame);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(finished, 0);
    EXPECT_NEAR(source->time(), (c.endsAfter - 3 * kFrame) * c.pitch, 1e-4);

    // Three frames reach the end and the fourth goes past it. The source then rewinds to 0.
    Seconds(4 * kFrame);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(source->time(), 0.0f);

    // A further second would expose a repeated report or a voice left behind.
    Seconds(1.0);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(AudioDevice::Instance().VoiceCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Pitches, ClipEndTest,
                         ::testing::Values(EndCase{"OneSecond", 1.0, 1.0f, 1.0}, EndCase{"DoubleSpeed", 1.0, 2.0f, 0.5},
                                           EndCase{"HalfSpeed", 0.5, 0.5f, 1.0},
                                           EndCase{"ThreeSeconds", 3.0, 1.0f, 3.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioSourceTest, TimeScaleDoesNotSlowSound) {
    AudioSource* source = Source(Clip(1.0));
    int finished = 0;
    CountFinished(source, finished);
    // With the scale at 0 the scaled game time stands still, so the clip can only end if sound
    // follows unscaled time.
    Time::SetTimeScale(0.0f);
    source->Play();
    Seconds(1.0 + 2 * kFrame);
    EXPECT_EQ(finished, 1);
}

TEST_F(AudioSourceTest, LoopWrapsAndNeverEnds) {
    AudioSource* source = Source(Clip(0.5));
    source->SetLoop(true);
    int finished = 0;
    CountFinished(source, finished);
    source->Play();
    // Two whole passes take 1 second, which leaves the position at 1.25 - 1.0 = 0.25.
    Seconds(1.25);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.25, 1e-4);
    Seconds(10.0);
    EXPECT_EQ(finished, 0);
    // A looping voice has no end to wait for, so the device reports infinity.
    EXPECT_EQ(AudioDevice::Instance().SecondsUntilDue(), std::numeric_limits<double>::infinity());

    // Turning loop off lets the current pass run out.
    source->SetLoop(false);
    // The ten seconds were twenty whole passes, so the position is 0.25 again and the last 0.25
    // fits well within this wait.
    Seconds(0.5 + 2 * kFrame);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsTimeAndStopRewinds) {
    AudioSource* source = Source(Clip(2.0));
    int finished = 0;
    CountFinished(source, finished);
    source->Play();
    Seconds(0.5);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    // Longer than the whole clip, so a pause that let time run would show up as an end.
    Seconds(5.0);
    EXPECT_NEAR(source->time(), 0.5, 1e-4);
    EXPECT_EQ(finished, 0);

    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    Seconds(0.5);
    EXPECT_NEAR(source->time(), 1.0, 1e-4);

    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
    Seconds(3.0);
    EXPECT_EQ(finished, 0);  // stopping is not finishing
}

TEST_F(AudioSourceTest, SetTimeSeeksAndTimeSamplesFollows) {
    AudioSource* source = Source(Clip(2.0));
    int finished = 0;
    CountFinished(source, finished);
    source->SetTime(1.5f);  // while stopped: where Play starts
    source->Play();
    EXPECT_NEAR(source->time(), 1.5, 1e-4);
    EXPECT_EQ(source->timeSamples(), 1500);
    Seconds(0.25);
    EXPECT_EQ(source->timeSamples(), 1750);
    // Seeking to sample 500 of 2000 leaves 1.5 seconds. The checks fall two frames before that end
    // and one frame after it.
    source->SetTimeSamples(500);
    EXPECT_NEAR(source->time(), 0.5, 1e-4);
    Seconds(1.5 - 2 * kFrame);
    EXPECT_EQ(finished, 0);
    Seconds(3 * kFrame);
    EXPECT_EQ(finished, 1);

    Debug::ScopedCapture log;
    source->Play();
    // Past the end of the 2-second clip: the seek warns and lands on the end. No frame runs before
    // the check, so the position can still be read there.
    source->SetTime(9.0f);
    EXPECT_EQ(log.Count(LogType::Warning), 1u);
    EXPECT_NEAR(source->time(), 2.0, 1e-4);
}

TEST_F(AudioSourceTest, PlayRestartsWithoutReportingAnEnd) {
    AudioSource* source = Source(Clip(1.0));
    int finished = 0;
    CountFinished(source, finished);
    source->Play();
    Seconds(0.75);
    source->Play();
    EXPECT_NEAR(source->time(), 0.0, 1e-4);
    // By now 1.5 seconds have passed since the first Play, whose voice would have ended at 1.0. A
    // count of 0 shows that the replaced voice went without a report.
    Seconds(0.75);
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(source->isPlaying());
    Seconds(0.25 + 2 * kFrame);
    EXPECT_EQ(finished, 1);
}

TEST_F(AudioSourceTest, FinishedHandlerMayPlayTheNextClip) {
    AudioClip* second = Clip(0.5, "second");
    AudioSource* source = Source(Clip(0.5, "first"));
    std::vector<std::string> ended;
    // Runs while the device is reporting an end, so Play must be able to start a voice from inside
    // the event. The clip is still the one that ended when the handler is called, and comparing it
    // with second stops the chain after two clips.
    source->finished.Add([&](AudioSource* s) {
        ended.push_back(s->clip()->name());
        if (s->clip() != second) {
            s->SetClip(second);
            s->Play();
        }
    });
    source->Play();
    Seconds(0.5 + 2 * kFrame);
    EXPECT_EQ(ended, std::vector<std::string>{"first"});
    EXPECT_TRUE(source->isPlaying());
    Seconds(0.5 + 2 * kFrame);
    EXPECT_EQ(ended, (std::vector<std::string>{"first", "second"}));
}

TEST_F(AudioSourceTest, PlayDelayedWaitsThenPlays) {
    AudioSource* source = Source(Clip(1.0));
    int finished = 0;
    CountFinished(source, finished);
    source->PlayDelayed(0.5f);
    EXPECT_TRUE(source->isPlaying());
    // The delay counts as playing, and the end is due after delay plus length: 0.5 + 1.0 = 1.5.
    EXPECT_NEAR(AudioDevice::Instance().SecondsUntilDue(), 1.5, 1e-6);
    Seconds(0.5);
    // The delay has just run out, so the position is still 0; it must not have moved during the
    // wait.
    EXPECT_NEAR(source->time(), 0.0, 1e-4);
    Seconds(0.5);
    EXPECT_NEAR(source->time(), 0.5, 1e-4);
    Seconds(0.5 + 2 * kFrame);
    EXPECT_EQ(finished, 1);
}

TEST_F(AudioSourceTest, OneShotsOverlapAndDoNotRaiseFinished) {
    AudioSource* source = Source(Clip(2.0, "music"));
    int finished = 0;
    CountFinished(source, finished);
    AudioClip* click = Clip(0.25, "click");
    source->Play();
    Seconds(0.5);
    source->PlayOneShot(click, 0.5f);
    source->PlayOneShot(click);
    // The main voice and two clicks, since a second one-shot does not replace the first.
    EXPECT_EQ(AudioDevice::Instance().VoiceCount(), 3u);
    Seconds(0.25 + 2 * kFrame);
    EXPECT_EQ(AudioDevice::Instance().VoiceCount(), 1u);
    EXPECT_EQ(finished, 0);
    EXPECT_NEAR(source->time(), 0.75 + 2 * kFrame, 1e-4);  // the main voice was not disturbed

    // A one-shot alone keeps the source playing; Stop ends it too.
    AudioSource* quiet = Source(nullptr, "Quiet");
    quiet->PlayOneShot(click);
    EXPECT_TRUE(quiet->isPlaying());
    quiet->Stop();
    EXPECT_FALSE(quiet->isPlaying());
    // The voice that remains is the music on the other source: Stop reaches only the voices of its
    // own source.
    EXPECT_EQ(AudioDevice::Instance().VoiceCount(), 1u);

    Debug::ScopedCapture log;
    quiet->PlayOneShot(nullptr);
    EXPECT_EQ(log.Count(LogType::Warning), 1u);
}

TEST_F(AudioSourceTest, PauseHoldsOneShotsToo) {
    AudioSource* source = Source(nullptr);
    AudioClip* click = Clip(0.25, "click");
    source->PlayOneShot(click);
    source->Pause();
    // Four times the click's length, yet its voice must still be there, with its full 0.25 seconds
    // left to play.
    Seconds(1.0);
    EXPECT_EQ(AudioDevice::Instance().VoiceCount(), 1u);
    source->UnPause();
    Seconds(0.25 + 2 * kFrame);
    EXPECT_EQ(AudioDevice::Instance().VoiceCount(), 0u);
}

TEST_F(AudioSourceTest, ListenerPauseHoldsEverything) {
    AudioSource* source = Source(Clip(1.0));
    int finished = 0;
    CountFinished(source, finished);
    source->Play();
    Seconds(0.5);
    AudioListener::SetPause(true);
    EXPECT_EQ(AudioDevice::Instance().SecondsUntilDue(), std::numeric_limits<double>::infinity());
    Seconds(5.0);
    EXPECT_NEAR(source->time(), 0.5, 1e-4);
    // Unlike the source's own Pause, the listener's pause leaves isPlaying true while the position
    // stands still.
    EXPECT_TRUE(source->isPlaying());
    AudioListener::SetPause(false);
    Seconds(0.5 + 2 * kFrame);
    EXPECT_EQ(finished, 1);
}

TEST_F(AudioSourceTest, DeactivatingOrDisablingStops) {
    AudioSource* source = Source(Clip(1.0));
    int finished = 0;
    CountFinished(source, finished);
    source->Play();
    source->gameObject()->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(AudioDevice::Instance().VoiceCount(), 0u);

    source->gameObject()->SetActive(true);
    // Reactivating does not bring the sound back, as Source turns playOnAwake off. A main voice
    // and a one-shot are started here so that disabling has to end both.
    source->Play();
    source->PlayOneShot(Clip(1.0, "extra"));
    source->SetEnabled(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(AudioDevice::Instance().VoiceCount(), 0u);
    Seconds(2.0);
    EXPECT_EQ(finished, 0);

    Debug::ScopedCapture log;
    // Play on a disabled source is refused with a warning.
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(log.Count(LogType::Warning), 1u);
}

TEST_F(AudioSourceTest, DestroyingTheObjectOrClipStops) {
    AudioSource* source = Source(Clip(1.0));
    source->Play();
    Object::Destroy(source->gameObject());
    // Runs a frame so that the destruction has taken effect before the voices are counted.
    Seconds(kFrame);
    EXPECT_EQ(AudioDevice::Instance().VoiceCount(), 0u);

    AudioClip* clip = Clip(1.0, "doomed");
    AudioSource* other = Source(clip, "Other");
    int finished = 0;
    CountFinished(other, finished);
    other->Play();
    // Losing the clip in mid-play ends the voice but does not count as finishing, so the handler
    // stays silent.
    Object::Destroy(clip);
    Seconds(2 * kFrame);
    EXPECT_FALSE(other->isPlaying());
    EXPECT_EQ(finished, 0);
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysWheneverEnabled) {
    GameObject* go = GameObject::Create("Music");
    // The object is made inactive before the component is added, so the source is not enabled
    // until it has its clip; activating it then starts the sound.
    go->SetActive(false);
    auto* source = go->AddComponent<AudioSource>();
    source->SetClip(Clip(1.0));
    EXPECT_TRUE(source->playOnAwake());  // on by default
    EXPECT_FALSE(source->isPlaying());

    go->SetActive(true);
    EXPECT_TRUE(source->isPlaying());
    Seconds(0.5);
    source->SetEnabled(false);
    source->SetEnabled(true);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.0, 1e-4);  // from the start again

    GameObject* silent = GameObject::Create("Silent");
    silent->SetActive(false);
    auto* off = silent->AddComponent<AudioSource>();
    off->SetPlayOnAwake(false);
    off->SetClip(Clip(1.0));
    silent->SetActive(true);
    EXPECT_FALSE(off->isPlaying());
}

TEST_F(AudioSourceTest, IdleDeviceSleepsUntilTheSoonestEnd) {
    AudioDevice& device = AudioDevice::Instance();
    EXPECT_EQ(device.SecondsUntilDue(), std::numeric_limits<double>::infinity());
    AudioSource* longTrack = Source(Clip(120.0, "track"), "Track");
    longTrack->Play();
    Seconds(0.5);
    // 120 - 0.5 = 119.5 seconds remain.
    EXPECT_NEAR(device.SecondsUntilDue(), 119.5, 1e-6);
    AudioSource* fast = Source(Clip(2.0, "fast"), "Fast");
    fast->SetPitch(2.0f);
    fast->Play();
    // The soonest end wins, with pitch counted in: 2.0 / 2.0 = 1 second. Once that source is
    // paused it no longer counts, and the track's 119.5 is reported again.
    EXPECT_NEAR(device.SecondsUntilDue(), 1.0, 1e-6);
    fast->Pause();
    EXPECT_NEAR(device.SecondsUntilDue(), 119.5, 1e-6);
    longTrack->Stop();
    fast->Stop();
    EXPECT_EQ(device.SecondsUntilDue(), std::numeric_limits<double>::infinity());
}

TEST_F(AudioSourceTest, PlayClipAtPointCleansUpAfterItself) {
    AudioSource::PlayClipAtPoint(Clip(0.5), Vector3(1, 2, 3));
    GameObject* go = GameObject::Find("One shot audio");
    ASSERT_NE(go, nullptr);
    // The object destroys itself after the clip, so the raw pointer must not be used after that;
    // the Ref can still be asked and turns false.
    Ref<GameObject> ref(go);
    EXPECT_TRUE(go->GetComponent<AudioSource>()->isPlaying());
    Seconds(0.5 + 2 * kFrame);
    EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace audiotest
