// The older stream players of a developer scene. AudioStreamUpdate against the local content server: an
// error answer is never cached, a whole answer is cached, played, and played again from the cache with
// the server gone; an item id that names no file fetches nothing; its slider moves the video player by
// frames. StreamVideo plays a sample clip into its raw image to the end.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "media/AudioStreamUpdate.h"
#include "media/StreamVideo.h"
#include "media/VideoAndAudioLoader.h"
#include "platform/audio/AudioSource.h"
#include "platform/devserver/DevServer.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/net/MainThreadDispatcher.h"
#include "platform/net/NetworkThread.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/video/VideoPlayer.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LocalBackend.h"
#include "tests/support/SourceTree.h"
#include "tests/support/TempFolder.h"

namespace mediatest {
namespace {

using namespace engine;
namespace fs = std::filesystem;

// Reads in binary mode so that line-end translation cannot alter the bytes compared. A file that
// cannot be opened gives an empty string.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs the players against a real local server and a data folder of their own. The item id and
// address are static fields of VideoAndAudioLoader, so each audio test sets them before MakePlayer
// and then steps frames until a flag or a log line shows the result.
class StreamPlayersTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_FALSE(folder_.path().empty());
        // The data path is set and its folder made before any player exists, because the cached
        // files go there.
        Application::SetPersistentDataPath(folder_.path() / "app");
        fs::create_directories(folder_.path() / "app");
        MainThreadDispatcher::Install();
        DevServerSettings settings;
        settings.dataDir = folder_.path() / "server";
        server_ = testsupport::StartLocalBackend(settings);
        ASSERT_TRUE(server_);
        ASSERT_TRUE(server_->LoadSampleContent(testsupport::SourceTree() / "content").ok());
        StartClock();
    }
    void TearDown() override {
        // SetUp can stop early at one of its assertions and TearDown still runs, so the server may
        // be null. Server and network thread are stopped before the base class takes the engine
        // down.
        if (server_) server_->Stop();
        NetworkThread::Get().Shutdown();
        EngineFixture::TearDown();
    }
    void ResetAll() override { EngineFixture::ResetAll(); }

    // Can be called again within a test: source_ and label_ then point to the newest player's
    // objects, and the earlier ones are no longer reachable through them.
    AudioStreamUpdate* MakePlayer() {
        GameObject* object = GameObject::Create("AudioStream");
        source_ = object->AddComponent<AudioSource>();
        auto* player = object->AddComponent<AudioStreamUpdate>();
        player->audio = Ref<AudioSource>(source_);
        label_ = GameObject::Create("Label")->AddComponent<Text>();
        player->audioText = Ref<Text>(label_);
        return player;
    }
    // Steps the engine until a captured line contains the text. The capture has to be made before
    // the action that logs, as it holds only what came after it.
    bool UntilLogged(const Debug::ScopedCapture& capture, const std::string& part) {
        return StepUntil([&] {
            for (const auto& line : capture.Lines())
                if (line.message.find(part) != std::string::npos) return true;
            return false;
        });
    }
    // The name ends in .mp3 whatever the address ends in, so moon-1.wav is cached as
    // item-moon-1.mp3 with its bytes unchanged.
    fs::path Cache(const std::string& id) const { return folder_.path() / "app" / (id + ".mp3"); }

    testsupport::TempFolder folder_{"stream-players"};
    std::unique_ptr<DevServer> server_;
    AudioSource* source_ = nullptr;
    Text* label_ = nullptr;
};

TEST_F(StreamPlayersTest, AnErrorAnswerIsNeverCached) {
    VideoAndAudioLoader::itemId = "story-x";
    VideoAndAudioLoader::videoWithoutMusicUrl = server_->baseUrl() + "/content/audio/missing.wav";
    Debug::ScopedCapture capture;
    AudioStreamUpdate* player = MakePlayer();
    // Waits for the failure to be reported before looking for the file; checking earlier would
    // pass merely because no answer had come yet.
    ASSERT_TRUE(UntilLogged(capture, "could not fetch"));
    EXPECT_FALSE(fs::exists(Cache("story-x")));
    EXPECT_FALSE(player->loaded);
    EXPECT_FALSE(source_->isPlaying());
}

TEST_F(StreamPlayersTest, AWholeAnswerIsCachedPlayedAndPlayedAgainFromTheCacheOffline) {
    VideoAndAudioLoader::itemId = "item-moon-1";
    VideoAndAudioLoader::videoWithoutMusicUrl = server_->baseUrl() + "/content/audio/moon-1.wav";
    AudioStreamUpdate* player = MakePlayer();
    ASSERT_TRUE(StepUntil([&] { return player->loaded; }));
    // The first load must come from the network, otherwise the offline half of the test would
    // prove nothing about what was cached.
    EXPECT_FALSE(player->fromCache);
    EXPECT_TRUE(source_->isPlaying());
    EXPECT_EQ(label_->text(), "item-moon-1");
    EXPECT_EQ(ReadBytes(Cache("item-moon-1")),
              ReadBytes(testsupport::SourceTree() / "content" / "media" / "audio" / "moon-1.wav"));

    server_->Stop();
    // The first player is removed at once, so the sound checked below can only be that of the
    // second one, which has nothing but the cache to load from.
    Object::DestroyImmediate(player->gameObject());
    AudioStreamUpdate* again = MakePlayer();
    ASSERT_TRUE(StepUntil([&] { return again->loaded; }));
    EXPECT_TRUE(again->fromCache);
    EXPECT_TRUE(source_->isPlaying());
}

TEST_F(StreamPlayersTest, AnItemIdThatNamesNoFileFetchesNothing) {
    // Joined to the data folder, this id would give app/../escape.mp3, one level up; that is the
    // path checked below. The address itself is a working one, so only the id can stop the fetch.
    VideoAndAudioLoader::itemId = "../escape";
    VideoAndAudioLoader::videoWithoutMusicUrl = server_->baseUrl() + "/content/audio/moon-1.wav";
    Debug::ScopedCapture capture;
    AudioStreamUpdate* player = MakePlayer();
    Frames(3);
    EXPECT_FALSE(player->loaded);
    EXPECT_FALSE(fs::exists(folder_.path() / "escape.mp3"));
    EXPECT_GE(capture.Count(LogType::Error), 1u);
}

TEST_F(StreamPlayersTest, ThePositionSliderMovesTheVideoPlayerByWholeFrames) {
    VideoAndAudioLoader::itemId = "../escape";  // no sound to load: only the video controls
    VideoAndAudioLoader::videoWithoutMusicUrl =
        (testsupport::SourceTree() / "content" / "media" / "video" / "kind-hearts-1-sd.mp4").string();
    AudioStreamUpdate* player = MakePlayer();
    auto* video = GameObject::Create("Video")->AddComponent<VideoPlayer>();
    // Without this the video could start by itself; here only PlayVideo may set its address and
    // prepare it.
    video->SetPlayOnAwake(false);
    GameObject* sliderObject = GameObject::Create("Tracking");
    auto* slider = sliderObject->AddComponent<Slider>();
    player->videoPlayer = Ref<VideoPlayer>(video);
    player->tracking = Ref<Slider>(slider);
    player->PlayVideo();
    ASSERT_TRUE(StepUntil([&] { return video->isPrepared(); }));
    EXPECT_EQ(video->url(), VideoAndAudioLoader::videoWithoutMusicUrl);
    // With no frames the expected position would be 0 and the comparison would say nothing.
    ASSERT_GT(video->frameCount(), 0);
    // The new value is set between press and release, as in a real drag, and the video is moved
    // when the pointer is let go.
    player->OnPointerDown();
    slider->SetValueWithoutNotify(0.5f);
    player->OnPointerUp();
    // The bar's fraction times the frame count, cut to a whole frame: half of 101 frames is frame
    // 50. One frame either way is allowed for the decoder.
    const auto expected = static_cast<std::int64_t>(0.5f * static_cast<float>(video->frameCount()));
    EXPECT_NEAR(static_cast<double>(video->frame()), static_cast<double>(expected), 1.0);
    player->StepForward();
    EXPECT_NEAR(static_cast<double>(video->frame()), static_cast<double>(expected + 1), 1.0);
}

TEST_F(StreamPlayersTest, StreamVideoPlaysItsClipIntoTheImageToTheEnd) {
    GameObject* object = GameObject::Create("StreamVideo");
    auto* image = GameObject::Create("Screen")->AddComponent<RawImage>();
    auto* stream = object->AddComponent<StreamVideo>();
    stream->image = Ref<RawImage>(image);
    stream->videoToPlay = (testsupport::SourceTree() / "content" / "media" / "video" / "kind-hearts-2-sd.mp4").string();
    // Made after the component but before any frame is stepped, so the messages of its playback
    // are all caught.
    Debug::ScopedCapture capture;
    ASSERT_TRUE(UntilLogged(capture, "Playing Video"));
    // The test never assigns a video player or a sound source, so the component must have made
    // them itself.
    ASSERT_TRUE(stream->videoPlayer);
    EXPECT_TRUE(stream->audioSource);
    EXPECT_NE(image->texture(), nullptr);
    ASSERT_TRUE(UntilLogged(capture, "Done Playing Video"));
    // A logged time that begins with 3 shows that the clip really ran on and did not jump from
    // start to end. Preparation is reported exactly once for the whole playback.
    EXPECT_GE(capture.CountContaining(LogType::Warning, "Video Time: 3"), 1u);
    EXPECT_EQ(capture.CountContaining("Done Preparing Video"), 1u);
}

}  // namespace
}  // namespace mediatest
