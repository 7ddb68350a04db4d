/*
 * Plays short playlists through StreamedAudioPlayer and checks its events, positions and recovery
 * from a bad file. Each test has ffmpeg write real sound files into a temporary folder, hands them
 * to a player and steps the virtual clock, so a second of sound needs no second of waiting. Where
 * event order matters, listeners attached before Play write each event as a line into a shared
 * log, which is compared whole. The ffmpeg command must be available to the shell.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "platform/audio/StreamedAudioPlayer.h"
#include "platform/engine/Debug.h"
#include "tests/support/EngineFixture.h"

namespace audiotest {
namespace {

using namespace engine;

// Players run on the fixture's virtual clock (the stepped mode); tracks are tones ffmpeg makes per test.
class StreamedAudioPlayerTest : public testsupport::EngineFixture {
protected:
    // The base fixture is set up before the clock starts. A failed ASSERT here keeps the test body
    // from running without a folder.
    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_FALSE(temp_.path().empty()) << "no temporary folder";
        StartClock();
    }

    // Runs ffmpeg and waits for it, so the file is complete on return. The name's extension picks
    // the format: .wav, .ogg and .mp3 take the player through different decoders. On failure the
    // path is still returned, with the test already marked as failed.
    std::string Tone(const std::string& name, double seconds, int frequency = 440) const {
        const std::string file = (temp_.path() / name).string();
        const std::string command = fmt::format(
            "ffmpeg -nostdin -hide_banner -loglevel error -y -f lavfi -i sine=frequency={}:duration={} -ac 1 -ar 22050 "
            "'{}'",
            frequency, seconds, file);
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return file;
    }

    // Every event of the player as a line, in the order raised.
    void Record(StreamedAudioPlayer& player) {
        // The listeners hold this fixture, so the player must not outlive it; a player local to
        // the test body is gone first. The error text is dropped, leaving the index to compare.
        player.ready.Add([this](int i) { log_.push_back(fmt::format("ready {}", i)); });
        player.completion.Add([this](int i) { log_.push_back(fmt::format("completion {}", i)); });
        player.indexChanged.Add([this](int i) { log_.push_back(fmt::format("index {}", i)); });
        player.error.Add([this](int i, const std::string&) { log_.push_back(fmt::format("error {}", i)); });
    }

    std::vector<std::string> log_;
    testsupport::TempFolder temp_{"streamed-audio-test"};
};

TEST_F(StreamedAudioPlayerTest, PlaylistRaisesReadyCompletionAndIndexChangesInOrder) {
    StreamedAudioPlayer player;
    player.SetPlaylist({{Tone("one.wav", 1.0), "One"}, {Tone("two.ogg", 1.5, 660), "Two"}});
    Record(player);
    player.Play(0);
    EXPECT_EQ(player.currentIndex(), 0);
    Frames(1);
    ASSERT_TRUE(player.isPrepared());
    EXPECT_NEAR(static_cast<double>(player.durationMs()), 1000.0, 30.0);

    // The frame already stepped adds at most 17 ms, which the 20 ms allowance below covers.
    Seconds(0.9);
    EXPECT_EQ(log_, (std::vector<std::string>{"index 0", "ready 0"})) << "not finished before its length";
    EXPECT_NEAR(static_cast<double>(player.positionMs()), 900.0, 20.0);
    Seconds(0.2);
    EXPECT_EQ(log_, (std::vector<std::string>{"index 0", "ready 0", "completion 0", "index 1", "ready 1"}));
    EXPECT_EQ(player.currentIndex(), 1);
    EXPECT_NEAR(static_cast<double>(player.durationMs()), 1500.0, 30.0);
    // Longer than the first track's 1.0 s, so a player still using that length would have
    // completed by now.
    Seconds(1.4);
    EXPECT_EQ(log_.size(), 5u) << "the second track is longer";
    Seconds(0.2);
    EXPECT_EQ(log_,
              (std::vector<std::string>{"index 0", "ready 0", "completion 0", "index 1", "ready 1", "completion 1"}));
    EXPECT_FALSE(player.isPlaying()) << "stops after the last track";
    // The decoder thread winds down on its own time; once it has, nothing is due any more.
    EXPECT_TRUE(StepUntil([] { return Idle(); }));
}

TEST_F(StreamedAudioPlayerTest, SeekLandsWithin50MsAndPauseHoldsThePosition) {
    StreamedAudioPlayer player;
    player.SetPlaylist({{Tone("long.mp3", 3.0), "Long"}});
    player.Play(0);
    Frames(1);
    ASSERT_TRUE(player.isPrepared());
    // Forward, back, then forward again, with no frame in between: the position must answer for
    // the seek at once.
    for (std::int64_t target : {2200, 700, 1500}) {
        player.SeekMs(target);
        EXPECT_NEAR(static_cast<double>(player.positionMs()), static_cast<double>(target), 50.0) << target;
    }
    Seconds(0.5);
    // 1500 + 500 ms. The allowance is the seek's 50 ms plus 20 for the clock.
    EXPECT_NEAR(static_cast<double>(player.positionMs()), 2000.0, 70.0);
    player.Pause();
    const auto held = player.positionMs();
    Seconds(0.5);
    EXPECT_EQ(player.positionMs(), held);
    player.Resume();
    Seconds(0.25);
    // Counted from the held position, so the half second spent paused must not be added.
    EXPECT_NEAR(static_cast<double>(player.positionMs()), held + 250.0, 20.0);
}

TEST_F(StreamedAudioPlayerTest, BrokenTrackRaisesOneErrorAndThePlayerStillWorks) {
    const std::string broken = (temp_.path() / "broken.ogg").string();
    FILE* out = std::fopen(broken.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    // Plain text under an .ogg name: the file opens, but there is no sound to decode.
    std::fputs("not a sound at all", out);
    std::fclose(out);

    StreamedAudioPlayer player;
    player.SetPlaylist({{broken, "Broken"}, {Tone("fine.wav", 0.5), "Fine"}});
    Record(player);
    Debug::ScopedCapture capture;
    player.Play(0);
    Frames(2);
    // No ready for the broken track and no move to the next one: the player stops and waits for
    // another Play.
    EXPECT_EQ(log_, (std::vector<std::string>{"index 0", "error 0"}));
    EXPECT_EQ(capture.ErrorCount(), 1u) << capture.Text();
    EXPECT_FALSE(player.isPlaying());

    player.Play(1);
    Seconds(0.7);
    EXPECT_EQ(log_, (std::vector<std::string>{"index 0", "error 0", "index 1", "ready 1", "completion 1"}));
}

}  // namespace
}  // namespace audiotest
