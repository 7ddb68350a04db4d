/*
 * Runs VideoPlayer against small clips made on the spot and checks what it reports against the
 * virtual clock. A test typically builds a player, hooks a VideoEvents counter to it before
 * playback can begin, so that no event is missed, then moves time on with Frames or Seconds and
 * compares events, position and picture. Expected positions come from the clip format: at 30 fps,
 * a time in seconds times 30 gives the frame. Tolerances are given in frames because the shown
 * picture can only change in such steps.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/Debug.h"
#include "platform/render/Texture.h"
#include "tests/video/FileHttpServer.h"
#include "tests/video/VideoFixture.h"

namespace videotest {
namespace {

class VideoPlayerTest : public VideoFixture {};

TEST_F(VideoPlayerTest, PlaysToItsEndAfterItsLengthOfVirtualTime) {
    VideoPlayer* player = Player(MakeClip("clip.mp4", 1.5).string());
    VideoEvents events(player);
    player->Play();
    Frames(1);
    ASSERT_TRUE(player->isPrepared()) << events.lastError;
    EXPECT_EQ(events.prepared, 1);
    EXPECT_EQ(events.started, 1);
    EXPECT_NEAR(player->length(), 1.5, kFrame);
    EXPECT_NEAR(player->frameRate(), kFps, 0.01);
    EXPECT_NEAR(static_cast<double>(player->frameCount()), 45.0, 1.0);
    ASSERT_NE(player->texture(), nullptr);
    EXPECT_EQ(player->texture()->width(), 160);
    EXPECT_EQ(player->texture()->height(), 90);
    EXPECT_FALSE(Idle()) << "a playing video needs frames";

    // One second in, the clip should show about frame 30 of 45, so the end event must not have
    // come yet.
    Seconds(1.0);
    EXPECT_EQ(events.ended, 0);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_NEAR(player->time(), 1.0, 2 * kFrame);
    EXPECT_NEAR(static_cast<double>(player->frame()), 30.0, 2.0) << "the picture follows the clock";

    // This brings the total to 1.6 s, 0.1 s past the end, which leaves three frames of slack for
    // the end event.
    Seconds(0.6);
    EXPECT_EQ(events.ended, 1);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(events.errors, 0);
    // The player's own thread may still hand over its last events: the app must come to sleep once
    // they are taken in.
    EXPECT_TRUE(StepUntil([] { return Idle(); })) << "a finished video must let the app sleep";
}

TEST_F(VideoPlayerTest, SeekLandsWithinAFrameAndStepAdvancesOneFrame) {
    VideoPlayer* player = Player(MakeClip("clip.mp4", 2.0).string());
    VideoEvents events(player);
    // Prepare alone opens the clip and makes it seekable without starting it, so the started count
    // stays at 0.
    player->Prepare();
    Frames(1);
    ASSERT_TRUE(player->isPrepared()) << events.lastError;
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(events.started, 0);

    // Keyframes are 0.5 s apart and these targets lie between them: stopping at the keyframe
    // before 1.3 would give 1.0, nine frames off. The order also covers a jump backwards. No frame
    // is stepped in between, so Seek must have finished when it returns.
    for (double target : {1.3, 0.4, 1.9}) {
        player->Seek(target);
        EXPECT_NEAR(player->time(), target, kFrame) << target;
        EXPECT_NEAR(player->frame() * kFrame, target, kFrame) << "shown frame after seeking to " << target;
    }

    player->Seek(0.5);
    const auto before = player->frame();
    // Read before the step, since only a higher number afterwards shows that the texture was
    // refilled.
    const std::uint64_t version = player->texture()->contentVersion();
    player->StepForward();
    EXPECT_EQ(player->frame(), before + 1);
    EXPECT_NEAR(player->time(), (before + 1) * kFrame, 0.5 * kFrame);
    EXPECT_GT(player->texture()->contentVersion(), version) << "a new frame reaches the texture";
}

TEST_F(VideoPlayerTest, PauseHoldsTimeWhileTheClockRuns) {
    VideoPlayer* player = Player(MakeClip("clip.mp4", 1.5).string());
    VideoEvents events(player);
    player->Play();
    Seconds(0.5);
    player->Pause();
    const double held = player->time();
    const auto frame = player->frame();
    Seconds(0.5);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_DOUBLE_EQ(player->time(), held);
    EXPECT_EQ(player->frame(), frame);
    EXPECT_EQ(events.ended, 0);

    // Playing on must start from the held position, about 0.5 + 0.3 = 0.8 s; counting the paused
    // half second would give about 1.3. Resuming raises started again, hence 2.
    player->Play();
    Seconds(0.3);
    EXPECT_NEAR(player->time(), held + 0.3, 2 * kFrame);
    EXPECT_EQ(events.started, 2);
}

TEST_F(VideoPlayerTest, LoopingRestartsFromTheStart) {
    VideoPlayer* player = Player(MakeClip("clip.mp4", 1.0).string());
    VideoEvents events(player);
    player->SetIsLooping(true);
    player->Play();
    // 1.3 s into a 1.0 s loop is 0.3 s into the second pass, about frame 9. The end event comes
    // once per pass.
    Seconds(1.3);
    EXPECT_EQ(events.ended, 1);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_NEAR(player->time(), 0.3, 3 * kFrame);
    EXPECT_LT(player->frame(), 12);
    Seconds(1.0);
    EXPECT_EQ(events.ended, 2);
}

TEST_F(VideoPlayerTest, BrokenFileRaisesOneErrorAndOtherPlayersGoOn) {
    Debug::ScopedCapture log;
    VideoPlayer* broken = Player(MakeBrokenFile("broken.mp4").string(), "Broken");
    VideoEvents brokenEvents(broken);
    VideoPlayer* good = Player(MakeClip("good.mp4", 1.0).string(), "Good");
    VideoEvents goodEvents(good);
    broken->Play();
    good->Play();
    Frames(1);
    EXPECT_EQ(brokenEvents.errors, 1);
    EXPECT_FALSE(brokenEvents.lastError.empty());
    EXPECT_FALSE(broken->isPrepared());
    EXPECT_FALSE(broken->isPlaying());
    // The capture covers both players, so a count of one also shows that the good one logged no
    // error.
    EXPECT_EQ(log.ErrorCount(), 1u) << log.Text();
    EXPECT_EQ(log.CountContaining(LogType::Error, "broken.mp4"), 1u) << log.Text();

    Seconds(1.2);
    EXPECT_EQ(goodEvents.ended, 1);
    EXPECT_EQ(goodEvents.errors, 0);
    EXPECT_EQ(brokenEvents.errors, 1) << "the error is raised once";
}

TEST_F(VideoPlayerTest, PlaysFromLoopbackUrlAndReportsMissingOne) {
    MakeClip("served.mp4", 1.0);
    // The server serves the temporary folder, so the clip's file name is also its name in the URL.
    FileHttpServer server(Temp());
    ASSERT_TRUE(server.Start());

    VideoPlayer* served = Player(server.url("served.mp4"), "Served");
    VideoEvents servedEvents(served);
    VideoPlayer* missing = Player(server.url("missing.mp4"), "Missing");
    VideoEvents missingEvents(missing);
    Debug::ScopedCapture log;
    served->Play();
    missing->Play();
    Frames(1);
    EXPECT_TRUE(served->isPrepared()) << servedEvents.lastError;
    EXPECT_EQ(missingEvents.errors, 1);
    EXPECT_EQ(log.ErrorCount(), 1u) << log.Text();
    Seconds(1.2);
    EXPECT_EQ(servedEvents.ended, 1);
}

TEST_F(VideoPlayerTest, PlayOnAwakeStartsWhenEnabledAndDisablingStops) {
    const std::string clip = MakeClip("clip.mp4", 1.0).string();
    GameObject* go = GameObject::Create("Auto");
    // The object is inactive while the URL and the counter are set, because activating it is what
    // starts playback here; Play is not called.
    go->SetActive(false);
    auto* player = go->AddComponent<VideoPlayer>();
    player->SetUrl(clip);
    VideoEvents events(player);
    go->SetActive(true);
    Frames(1);
    EXPECT_TRUE(player->isPlaying());
    // Unlike Pause, this also drops the prepared state, and at once, with no frame stepped before
    // the checks.
    go->SetActive(false);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_FALSE(player->isPrepared());
    EXPECT_TRUE(StepUntil([] { return Idle(); })) << "a stopped video must let the app sleep";
}

}  // namespace
}  // namespace videotest
