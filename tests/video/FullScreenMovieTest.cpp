#include <gtest/gtest.h>

#include "platform/engine/Debug.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/engine/Routine.h"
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

// Plays a movie as a step of its own routine and counts how often it got past it.
class Watcher : public ScriptBehaviour {
public:
    int after = 0;
    void Watch(const std::string& path) { StartCoroutine(WatchThen(path)); }

private:
    Routine WatchThen(std::string path) {
        co_await FullScreenMovie::PlayAndWait(std::move(path));
        ++after;
    }
};

Watcher* StartWatcher(const std::string& path) {
    auto* watcher = GameObject::Create("Watcher")->AddComponent<Watcher>();
    watcher->Watch(path);
    return watcher;
}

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

TEST_F(FullScreenMovieTest, AwaitingRoutineGoesOnWhenTheMovieEndsOrItsObjectIsDestroyed) {
    Watcher* watcher = StartWatcher(MakeClip("intro.mp4", 0.5).string());
    Frames(1);
    ASSERT_NE(FindObjectOfType<FullScreenMovie>(), nullptr);
    EXPECT_EQ(watcher->after, 0);
    Seconds(0.7);
    EXPECT_EQ(watcher->after, 1);
    EXPECT_EQ(FindObjectOfType<FullScreenMovie>(), nullptr);

    // Destroyed by someone else, the movie never calls back; the routine must not wait on it for good.
    watcher = StartWatcher(MakeClip("long.mp4", 3.0).string());
    Frames(2);
    FullScreenMovie* movie = FindObjectOfType<FullScreenMovie>();
    ASSERT_NE(movie, nullptr);
    Object::Destroy(movie->gameObject());
    Frames(2);
    EXPECT_EQ(watcher->after, 1);
    EXPECT_EQ(OverlayPass::count(), 0);
}

// The quit path of the app: what waits for the movie goes first, then the movie object, which must not
// touch anything the routine owned. Run under valgrind or ASan to see the fault this guards against.
TEST_F(FullScreenMovieTest, StoppingTheAwaitingRoutineMidMovieThenDestroyingTheMovieIsClean) {
    const std::string clip = MakeClip("intro.mp4", 2.0).string();
    enum class Ending { DestroyWatcherThenReset, ResetOnly, DestroyWatcherThenMovie };
    for (Ending ending : {Ending::DestroyWatcherThenReset, Ending::ResetOnly, Ending::DestroyWatcherThenMovie}) {
        SCOPED_TRACE(static_cast<int>(ending));
        Watcher* watcher = StartWatcher(clip);
        Seconds(0.5);
        FullScreenMovie* movie = FindObjectOfType<FullScreenMovie>();
        ASSERT_NE(movie, nullptr);
        ASSERT_FALSE(movie->finished());
        if (ending != Ending::ResetOnly) Object::DestroyImmediate(watcher->gameObject());
        if (ending == Ending::DestroyWatcherThenMovie) {
            Seconds(2.0);  // it plays to its end alone and removes itself
            EXPECT_EQ(FindObjectOfType<FullScreenMovie>(), nullptr);
        }
        Runtime::Get().Reset();
        EXPECT_EQ(FindObjectOfType<FullScreenMovie>(), nullptr);
        EXPECT_EQ(OverlayPass::count(), 0);
        StartClock();
    }
}

}  // namespace
}  // namespace videotest
