// The video player scene's controller (VideoDownloader) over a real media player on generated clips (SDL's
// dummy audio driver, the virtual clock): the local file or the stream by settings, the connection lost
// and back, a start offline, the progress marks at their edges, the analytics, the end and a replay.
#include "tests/media/AudioBookFixture.h"

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "backend/AnalyticsEvent.h"
#include "catalog/VideoDownloadAndSave.h"
#include "framework/DataManager.h"
#include "framework/PopUpManagerScript.h"
#include "framework/ZorlaAppManager.h"
#include "media/VideoAndAudioLoader.h"
#include "media/VideoDownloader.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/RawImage.h"
#include "platform/video/VideoPlayer.h"

namespace mediatest {
namespace {

using engine::GameObject;
using engine::Ref;
namespace fs = std::filesystem;

// The downloaded file and the profile lookups use this same id, so PlaceDownloadedFile and
// SavedPosition only fit a video selected with the default id.
constexpr const char* kVideoId = "kite";

// Each test selects a video before MakeScene builds the controller. MakeScene also fills the raw
// pointers below, so WaitPlaying and Leave can be used only after it.
class VideoPlayerSceneTest : public AudioBookFixture {
protected:
    // The template carries the tag that PopupShown searches for, so a popup made from it is found
    // by that tag. The template itself must not be found, or the checks that no popup is shown
    // would fail from the start.
    void SetUp() override {
        AudioBookFixture::SetUp();
        GameObject* host = GameObject::Create("PopUpManager");
        factory_ = host->AddComponent<PopUpManagerScript>();
        GameObject* noInternet = GameObject::CreateTemplate("NoInternetPopUp");
        noInternet->SetTag(VideoDownloader::kNoInternetPopUpTag);
        factory_->NoInternetPopUp = Ref<GameObject>(noInternet);
        Frames(1);
    }
    // Both values are process-wide and would outlive a test. One that ends offline, or with
    // ContinueVideo still true as the offline start does, would otherwise change how the next one
    // begins.
    void ResetAll() override {
        AudioBookFixture::ResetAll();
        DataManager::ContinueVideo = false;
        engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    }
    // Clips are read from disk on each request, so a test can make one after the server has
    // started. A name with no file gets a 404, which the test of an unplayable stream depends on.
    void AddRoutes(httplib::Server& server) override {
        server.Get(R"(/video/(.+))", [this](const httplib::Request& request, httplib::Response& response) {
            const fs::path file = clips_ / request.matches[1].str();
            std::ifstream in(file, std::ios::binary);
            if (!in) {
                response.status = 404;
                return;
            }
            std::string body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            response.set_content(body, "video/mp4");
        });
    }

    // A clip of `seconds` at 30 frames a second with a tone.
    fs::path MakeClip(const std::string& name, double seconds) {
        fs::create_directories(clips_);
        const fs::path file = clips_ / name;
        // At 30 frames a second, -g 15 puts a keyframe at least every half second, so a seek has a
        // near point to decode from. faststart moves the index to the front of the file, which
        // lets a stream start before all of it has arrived.
        const std::string command = fmt::format(
            "ffmpeg -nostdin -hide_banner -loglevel error -y -f lavfi -i testsrc=size=160x90:rate=30:duration={0} "
            "-f lavfi -i sine=frequency=440:duration={0} -c:v libx264 -preset ultrafast -pix_fmt yuv420p -g 15 "
            "-c:a aac -b:a 32k -shortest -movflags +faststart '{1}'",
            seconds, file.string());
        // EXPECT is used because ASSERT needs a function that returns void; the path is returned
        // even when the command fails.
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return file;
    }
    std::string ClipUrl(const std::string& name) const { return server_.url("/video/" + name); }

    // A video title whose four URLs name four clips on the loopback server, chosen as a tile leaves it.
    std::shared_ptr<QX::CatalogBundle> SelectVideo(double seconds = 2.0, const std::string& id = kVideoId) {
        auto bundle = std::make_shared<QX::CatalogBundle>();
        bundle->itemId = id;
        bundle->displayName = "The Kite";
        bundle->className = "Video";
        bundle->customData.categoryName = "Videos";
        auto item = std::make_shared<QX::CatalogItem>();
        item->itemId = id + "-file";
        item->className = "Video";
        // A clip that already exists is kept, so the length asked for counts only when the file is
        // first made. This spares the settings test from encoding again for each of its five rows.
        for (const char* name : {"without.mp4", "with.mp4", "hd-without.mp4", "hd-with.mp4"})
            if (!fs::exists(clips_ / name)) MakeClip(name, seconds);
        item->customData.musicDisabledUrl = ClipUrl("without.mp4");
        item->customData.musicEnabledUrl = ClipUrl("with.mp4");
        item->customData.musicHDDisabledUrl = ClipUrl("hd-without.mp4");
        item->customData.musicHDEnabledUrl = ClipUrl("hd-with.mp4");
        bundle->items.push_back(item);
        DataControllerSynopsisScene::catalogBundle = bundle;
        // Runs once the four urls are filled in. A test that changes a url afterwards has to call
        // it again.
        VideoAndAudioLoader::VideoWithoutMusic(bundle);
        return bundle;
    }

    // The downloaded file of the selected video, as the synopsis download leaves it.
    fs::path PlaceDownloadedFile(double seconds) {
        const fs::path clip = MakeClip("local.mp4", seconds);
        const fs::path target = VideoDownloadAndSave::GetFilePath(std::string(kVideoId) + ".mp4", BundleType::Video);
        fs::copy_file(clip, target, fs::copy_options::overwrite_existing);
        return target;
    }

    // The scene: the media player drawing into a raw image, the position slider, the controller.
    VideoDownloader* MakeScene() {
        GameObject* root = GameObject::Create("VideoLoader");
        // The player's object gets no parent here, unlike the screen and the slider, so the
        // settings test destroys it separately if it outlives the root.
        GameObject* playerObject = GameObject::Create("MediaPlayer");
        media_ = playerObject->AddComponent<engine::VideoPlayer>();
        media_->SetPlayOnAwake(false);
        GameObject* screenObject = GameObject::Create("Screen");
        screenObject->transform()->SetParent(root->transform());
        auto* screen = screenObject->AddComponent<engine::RawImage>();
        GameObject* sliderObject = GameObject::Create("Tracking");
        sliderObject->transform()->SetParent(root->transform());
        sliderObject->AddComponent<engine::Image>();
        tracking_ = sliderObject->AddComponent<engine::Slider>();
        controller_ = root->AddComponent<VideoDownloader>();
        // No frame runs between adding the controller and setting its references, so its first
        // frame already finds all three.
        controller_->mediaPlayer = Ref<engine::VideoPlayer>(media_);
        controller_->tracking = Ref<engine::Slider>(tracking_);
        controller_->screen = Ref<engine::RawImage>(screen);
        root_ = root;
        return controller_;
    }

    // Needs a position above zero as well as the playing flag, so a true result means the timeline
    // has moved and not only that play was requested.
    bool WaitPlaying() {
        return StepUntil([this] { return media_->isPlaying() && media_->time() > 0.0; });
    }
    // After the frame stepped here the tests read what leaving has saved and sent. The pointers
    // from MakeScene are not cleared, so values such as contentDuration have to be read before
    // this call.
    void Leave() {
        engine::Object::Destroy(root_);
        Frames(1);
    }
    bool PopupShown() const { return GameObject::FindWithTag(VideoDownloader::kNoInternetPopUpTag) != nullptr; }
    static void SetOffline(bool offline) {
        engine::Application::SetInternetReachability(offline
                                                         ? engine::NetworkReachability::NotReachable
                                                         : engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    }
    // Gives nullopt both when the profile has no position map and when the map lacks the video.
    // count and at leave the map unchanged, where operator[] would add an entry of 0 and spoil
    // later checks.
    std::optional<float> SavedPosition() {
        auto& video = State().Video;
        if (!video || video->count(kVideoId) == 0) return std::nullopt;
        return video->at(kVideoId);
    }

    fs::path clips_ = DataFolder().parent_path() / "clips";
    PopUpManagerScript* factory_ = nullptr;
    GameObject* root_ = nullptr;
    engine::VideoPlayer* media_ = nullptr;
    engine::Slider* tracking_ = nullptr;
    VideoDownloader* controller_ = nullptr;
};

// ---------------------------------------------------------------- the source

TEST_F(VideoPlayerSceneTest, ADownloadedFilePlaysLocallyForAProfileWithoutItsRecordAndKeepsPlayingOffline) {
    // The stream urls are valid here too, so isStreaming being false shows that the file on disk
    // wins. The test adds no download record to the profile; the file alone is enough.
    SelectVideo();
    const fs::path file = PlaceDownloadedFile(3.0);
    MakeScene();
    ASSERT_TRUE(WaitPlaying());
    EXPECT_FALSE(controller_->isStreaming);
    EXPECT_EQ(controller_->videoUrl, file.string());
    SetOffline(true);
    const double before = media_->time();
    Frames(30);
    EXPECT_TRUE(media_->isPlaying()) << "a file needs no network";
    EXPECT_GT(media_->time(), before);
    EXPECT_FALSE(PopupShown());
}

// Every setting streams a different clip; an absent high-quality file falls back to the one without music.
TEST_F(VideoPlayerSceneTest, WithoutAFileItStreamsTheUrlOfTheSettings) {
    struct Case {
        MusicStatus music;
        VideoQuality quality;
        bool dropHd;
        const char* clip;
    };
    for (const Case& c : {Case{MusicStatus::Off, VideoQuality::SD, false, "without.mp4"},
                          Case{MusicStatus::Off, VideoQuality::HD, false, "hd-without.mp4"},
                          Case{MusicStatus::ON, VideoQuality::SD, false, "with.mp4"},
                          Case{MusicStatus::ON, VideoQuality::HD, false, "hd-with.mp4"},
                          Case{MusicStatus::Off, VideoQuality::HD, true, "without.mp4"}}) {
        SCOPED_TRACE(c.clip);
        ZorlaAppManager::SetMusicStatus(c.music);
        ZorlaAppManager::SetVideoQuality(c.quality);
        auto bundle = SelectVideo();
        if (c.dropHd) {
            // hd-without.mp4 stays on the server, so only the empty url can lead to without.mp4.
            // SelectVideo has already passed the full bundle to the loader, hence the second call.
            bundle->items[0]->customData.musicHDDisabledUrl.clear();
            VideoAndAudioLoader::VideoWithoutMusic(bundle);
        }
        MakeScene();
        ASSERT_TRUE(WaitPlaying());
        EXPECT_TRUE(controller_->isStreaming);
        EXPECT_EQ(controller_->videoUrl, ClipUrl(c.clip));
        EXPECT_EQ(media_->url(), ClipUrl(c.clip));
        // Taken before leaving because a raw pointer cannot tell whether the player survived; the
        // reference gives null once it is gone.
        const Ref<engine::VideoPlayer> player(media_);
        // The controller has to go before the next row builds its own, since a second one destroys
        // itself while the first lives.
        Leave();
        // The player may sit under the scene's root, in which case it went with it.
        if (engine::VideoPlayer* alive = player.Get()) engine::Object::Destroy(alive->gameObject());
        Frames(1);
    }
}

TEST_F(VideoPlayerSceneTest, AnItemIdThatNamesNoFileOpensNothing) {
    // The id becomes part of the file name, and this one would lead out of the video folder as
    // ../escape.mp4. The controller must then open neither a file nor a stream, though the urls
    // are valid.
    SelectVideo(2.0, "../escape");
    MakeScene();
    Frames(5);
    EXPECT_TRUE(media_->url().empty());
    EXPECT_TRUE(controller_->videoUrl.empty());
    EXPECT_FALSE(fs::exists(DataFolder() / "escape.mp4"));
}

// ---------------------------------------------------------------- the network

TEST_F(VideoPlayerSceneTest, AStreamPausesOfflineWithThePopupAndTheYesButtonResumesWhereItStopped) {
    SelectVideo(4.0);
    MakeScene();
    ASSERT_TRUE(WaitPlaying());
    Frames(20);
    SetOffline(true);
    Frames(2);
    EXPECT_FALSE(media_->isPlaying());
    EXPECT_TRUE(PopupShown());
    // Being above 0.2, this position also tells a resume from a restart: with the tolerance of 0.1
    // below, playing again from 0 would fail. The tolerance itself covers the one frame played
    // after the resume.
    const double stoppedAt = media_->time();
    EXPECT_GT(stoppedAt, 0.2);

    NoInternetPopUpScript::OnInternetYesButtonClick.Invoke(true);
    Frames(2);
    EXPECT_FALSE(media_->isPlaying()) << "yes without a network does nothing";

    SetOffline(false);
    NoInternetPopUpScript::OnInternetYesButtonClick.Invoke(true);
    Frames(1);
    EXPECT_TRUE(media_->isPlaying());
    EXPECT_NEAR(media_->time(), stoppedAt, 0.1);
}

TEST_F(VideoPlayerSceneTest, AStartOfflineWithoutAFileOpensNothingAndKeepsTheSavedPosition) {
    SelectVideo();
    // Both marks are in place beforehand, so a save made from the untouched slider on leaving
    // would show as a change.
    State().Video->emplace(kVideoId, 0.5f);
    State().Halfway->emplace(kVideoId, true);
    SetOffline(true);
    MakeScene();
    Frames(5);
    EXPECT_TRUE(media_->url().empty());
    EXPECT_TRUE(PopupShown());
    // ResetAll left this false, so it was set during the failed start. A later start that succeeds
    // can then jump to the saved fraction, as the test of continuing shows.
    EXPECT_TRUE(DataManager::ContinueVideo);
    Leave();
    EXPECT_EQ(SavedPosition(), 0.5f) << "leaving before any timeline writes nothing over the stored position";
    EXPECT_TRUE(Holds(State().Halfway, kVideoId));
    EXPECT_FALSE(Holds(State().IsCompleted, kVideoId));
}

TEST_F(VideoPlayerSceneTest, AStreamThatCannotBePlayedLogsAndShowsTheNoInternetPopup) {
    auto bundle = SelectVideo();
    // No clip of this name is made, so the server answers 404. Music off with SD is the setting
    // that picks this url.
    bundle->items[0]->customData.musicDisabledUrl = ClipUrl("missing.mp4");
    ZorlaAppManager::SetMusicStatus(MusicStatus::Off);
    ZorlaAppManager::SetVideoQuality(VideoQuality::SD);
    VideoAndAudioLoader::VideoWithoutMusic(bundle);
    engine::Debug::ScopedCapture log;
    MakeScene();
    ASSERT_TRUE(StepUntil([this] { return controller_->errorsHandled > 0; }));
    EXPECT_EQ(controller_->errorsHandled, 1);
    EXPECT_TRUE(PopupShown());
    EXPECT_EQ(log.CountContaining("VideoDownloader: " + ClipUrl("missing.mp4") + " cannot be played"), 1u)
        << log.Text();
}

// ---------------------------------------------------------------- continuing

TEST_F(VideoPlayerSceneTest, ContinuingJumpsToTheSavedFractionAtTheStartOfPlayback) {
    SelectVideo(4.0);
    // Half of a clip of 4 seconds is 2, so the position must be at least about 1.9 once playback
    // is seen; a start from the beginning would be near 0.
    State().Video->emplace(kVideoId, 0.5f);
    DataManager::ContinueVideo = true;
    MakeScene();
    ASSERT_TRUE(WaitPlaying());
    EXPECT_FALSE(DataManager::ContinueVideo) << "cleared at the start of playback";
    EXPECT_GE(media_->time(), 0.5 * media_->length() - 0.1);
}

// ---------------------------------------------------------------- saving

TEST_F(VideoPlayerSceneTest, SavingMarksPositionHalfwayAndCompletionAtTheirEdges) {
    // t is the slider's fraction when saving, and the flags say which marks must exist afterwards.
    // A save at 0.8 already counts as completion and leaves neither of the other two. The halfway
    // mark does not need a full half: a later test gets it at 0.3.
    struct Case {
        float t;
        bool position;
        bool halfway;
        bool completed;
    };
    SelectVideo(4.0);
    MakeScene();
    ASSERT_TRUE(WaitPlaying());
    // The slider follows playback, so without the pause it could leave the value set below before
    // the save.
    media_->Pause();
    for (const Case& c :
         {Case{0.01f, true, false, false}, Case{0.5f, true, true, false}, Case{0.8f, false, false, true}}) {
        SCOPED_TRACE(c.t);
        // emplace puts fresh empty objects in place, so the marks and the count of one row cannot
        // carry into the next.
        Profile().UserState.emplace();
        Profile().BookMark.emplace();
        Profile().playerAchievementsList.emplace();
        tracking_->SetValueWithoutNotify(c.t);
        controller_->SaveVideoBook();
        EXPECT_EQ(SavedPosition().has_value(), c.position);
        if (c.position) {
            // Exact comparison works because the slider's fraction is stored as it is, with no
            // conversion to seconds.
            EXPECT_EQ(*SavedPosition(), c.t);
        }
        // The bookmark's IsCompleted holds the video while it is unfinished: present after saves
        // at 0.01 and 0.5, gone at 0.8. The finished state is the IsCompleted of State().
        EXPECT_EQ(Holds(Profile().BookMark->IsCompleted, kVideoId), !c.completed);
        EXPECT_EQ(Holds(State().Halfway, kVideoId), c.halfway);
        EXPECT_EQ(Holds(State().IsCompleted, kVideoId), c.completed);
        EXPECT_EQ(Profile().playerAchievementsList->Video, c.completed ? 1 : 0);
    }
}

TEST_F(VideoPlayerSceneTest, CompletingAnAlreadyCompletedVideoCountsNothingAndStillClearsItsMarks) {
    SelectVideo(4.0);
    MakeScene();
    ASSERT_TRUE(WaitPlaying());
    media_->Pause();
    // A finished video that is being watched again has all its marks at once. Saving at 0.9 must
    // clear the position, halfway and bookmark entries but keep the count at 3, not 4.
    State().IsCompleted->emplace(kVideoId, true);
    State().Video->emplace(kVideoId, 0.4f);
    State().Halfway->emplace(kVideoId, true);
    Marks().emplace(kVideoId, true);
    Profile().playerAchievementsList.emplace();
    Profile().playerAchievementsList->Video = 3;
    tracking_->SetValueWithoutNotify(0.9f);
    controller_->SaveVideoBook();
    EXPECT_EQ(Profile().playerAchievementsList->Video, 3);
    EXPECT_FALSE(SavedPosition());
    EXPECT_FALSE(Holds(State().Halfway, kVideoId));
    EXPECT_FALSE(Holds(Profile().BookMark->IsCompleted, kVideoId));
    EXPECT_EQ(Sent("Content Finish").size(), 1u);
}

TEST_F(VideoPlayerSceneTest, APositionRemovedElsewhereWithItsBookmarkKeptIsSavedNormally) {
    SelectVideo(4.0);
    MakeScene();
    ASSERT_TRUE(WaitPlaying());
    media_->Pause();
    // Only the bookmark is added, with no position beside it. The save must not take it as a
    // reason to skip and still writes 0.3.
    Marks().emplace(kVideoId, true);
    tracking_->SetValueWithoutNotify(0.3f);
    controller_->SaveVideoBook();
    EXPECT_EQ(SavedPosition(), 0.3f);
    EXPECT_TRUE(Holds(State().Halfway, kVideoId));
}

// ---------------------------------------------------------------- the end, a replay and the analytics

TEST_F(VideoPlayerSceneTest, TheEndRaisesThePopupAndAReplayHandlesEveryEventOnce) {
    SelectVideo(1.0);
    int ends = 0;
    VideoDownloader::MakeVideoPopUp.Add([&] { ++ends; });
    MakeScene();
    ASSERT_TRUE(StepUntil([&] { return ends == 1; }));
    EXPECT_EQ(controller_->startedHandled, 1);
    // The slider has to reach the end, since the completion checked after Leave is judged from its
    // value.
    EXPECT_FLOAT_EQ(tracking_->value(), 1.0f);

    RecommendationPanelScript::ReplayPressed.Invoke();
    ASSERT_TRUE(StepUntil([this] { return controller_->startedHandled == 2; }));
    EXPECT_LT(media_->time(), 0.5) << "a replay starts from the beginning";
    ASSERT_TRUE(StepUntil([&] { return ends == 2; }));
    // The extra frames give a repeated event time to arrive before the counts are checked.
    Frames(5);
    EXPECT_EQ(controller_->startedHandled, 2);
    EXPECT_EQ(controller_->finishedHandled, 2);
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(Sent("Content Play").size(), 2u);

    Leave();
    EXPECT_TRUE(Holds(State().IsCompleted, kVideoId)) << "the slider at the end completes on leaving";
    EXPECT_EQ(Profile().playerAchievementsList->Video, 1);
}

TEST_F(VideoPlayerSceneTest, ContentEventsCarryTheirParametersWithWholeSeconds) {
    SelectVideo(4.0);
    MakeScene();
    ASSERT_TRUE(WaitPlaying());
    Frames(90);
    media_->Pause();
    tracking_->SetValueWithoutNotify(0.6f);
    controller_->OnSliderDown();  // the child holds the slider: it stays where it is
    // Builds the event without sending it, which is why only one Content Play is found at the end.
    const auto play = controller_->ContentPlayEvent();
    ASSERT_TRUE(play);
    EXPECT_EQ(Keys(*play), (std::vector<std::string>{"Category Name", "Content Type", "Content Name", "Content Source",
                                                     "Content Start Type", "Resume"}));
    const float watched = controller_->contentDuration;
    EXPECT_GT(watched, 1.0f);
    const double length = controller_->TimelineLength();
    ASSERT_GT(length, 3.5);
    Leave();
    const auto stops = Sent("Content Stop");
    ASSERT_EQ(stops.size(), 1u);
    const json& stop = stops[0];
    EXPECT_EQ(stop["Content Type"], "Video");
    EXPECT_EQ(stop["Content Name"], "The Kite");
    EXPECT_EQ(stop["Content Source"], "Synopsis Scene");
    EXPECT_EQ(stop["Content Duration"], static_cast<int>(watched));
    // The fraction becomes seconds and the rest is cut off: with a length of 4.0, 4.0 * 0.6 is 2.4
    // and the event carries 2.
    EXPECT_EQ(stop["Video Progress"], static_cast<int>(length * 0.6f));
    EXPECT_EQ(stop["Recommendation"], false);
    const auto plays = Sent("Content Play");
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0]["Content Start Type"], "Streaming");
    EXPECT_EQ(plays[0]["Resume"], true);
}

TEST_F(VideoPlayerSceneTest, ASecondControllerDestroysItself) {
    SelectVideo();
    MakeScene();
    Frames(1);
    VideoDownloader* first = controller_;
    GameObject* second = GameObject::Create("Second");
    second->AddComponent<VideoDownloader>();
    Frames(1);
    EXPECT_EQ(VideoDownloader::instance.Get(), first);
    // One frame is enough for the second controller to be gone, while the first stays the
    // registered instance.
    EXPECT_EQ(engine::Runtime::Get().FindObjectsOfType<VideoDownloader>().size(), 1u);
}

}  // namespace
}  // namespace mediatest
