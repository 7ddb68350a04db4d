#include <gtest/gtest.h>

#include "platform/engine/Debug.h"
#include "platform/render/OverlayPass.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Texture.h"
#include "platform/video/FullScreenMovie.h"
#include "tests/video/VideoFixture.h"

namespace videotest {
namespace {

class FullScreenMovieTest : public VideoFixture {
protected:
    void TearDown() override {
        RenderSystem::Shutdown();
        VideoFixture::TearDown();
    }
};

TEST_F(FullScreenMovieTest, FitsThePictureOnBlackAndCallsBackWhenTheMovieEnds) {
    ASSERT_TRUE(RenderSystem::Initialize(RenderMode::Headless, 200, 200).ok());
    int calls = 0;
    bool played = false;
    FullScreenMovie::Play(MakeClip("intro.mp4", 1.0).string(), [&](bool ok) {
        ++calls;
        played = ok;
    });
    Frames(1);
    ASSERT_EQ(OverlayPass::count(), 1);

    const auto shot = Temp() / "shot.png";
    ASSERT_TRUE(RenderSystem::SaveScreenshot(shot).ok());
    auto picture = Texture::FromFile(shot);
    ASSERT_TRUE(picture.ok()) << picture.error();
    // 160x90 fitted into 200x200: full width, 112.5 pixels high, centred; bars above and below.
    const Rect fit = FullScreenMovie::FitRect(160, 90, 200, 200);
    EXPECT_FLOAT_EQ(fit.width, 200.0f);
    EXPECT_NEAR(fit.y, 43.75f, 0.01f);
    EXPECT_EQ(picture.value()->GetPixel32(100, 10).r, 0);
    EXPECT_EQ(picture.value()->GetPixel32(100, 190).g, 0);
    int lit = 0;
    for (int x = 5; x < 200; x += 10) {
        const Color32 p = picture.value()->GetPixel32(x, 100);
        lit += (p.r + p.g + p.b) > 60 ? 1 : 0;
    }
    EXPECT_GT(lit, 5) << "the movie's picture is drawn in the middle";

    Seconds(0.8);
    EXPECT_EQ(calls, 0);
    Seconds(0.4);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(played);
    Frames(1);
    EXPECT_EQ(OverlayPass::count(), 0);
    EXPECT_EQ(FindObjectOfType<FullScreenMovie>(), nullptr);
}

TEST_F(FullScreenMovieTest, BrokenMovieEndsAtOnceWithOneErrorLine) {
    Debug::ScopedCapture log;
    int calls = 0;
    bool played = true;
    FullScreenMovie::Play(MakeBrokenFile("intro.mp4").string(), [&](bool ok) {
        ++calls;
        played = ok;
    });
    Frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(played);
    EXPECT_EQ(log.ErrorCount(), 1u) << log.Text();
    Frames(1);
    EXPECT_EQ(OverlayPass::count(), 0);
}

}  // namespace
}  // namespace videotest
