// The synopsis screen's download control for videos and audio books, over the file download manager and
// its simple client, against a loopback server whose answers stop half-way until the test lets them go
// on: the button's states (ring, waiting animation, pause mark, tick), the "book_download" event, pause
// and the saved percent, connectivity, the audio main button's average, the media URL choice, and the
// refusal of an item id that cannot name a file.
#include <gtest/gtest.h>

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "account_ui/NoInternetPopUpScript.h"
#include "backend/DatabaseManager.h"
#include "backend/PlayerAccountInfo.h"
#include "backend/PlayerDataManager.h"
#include "backend/TitleDataManager.h"
#include "catalog/DataControllerSynopsisScene.h"
#include "catalog/QXDownloadManager.h"
#include "catalog/QueuedDownloadManager.h"
#include "catalog/VideoDownloadAndSave.h"
#include "framework/InternetChecker.h"
#include "framework/ZorlaAppManager.h"
#include "media/AudioList.h"
#include "media/VideoAndAudioLoader.h"
#include "media/audioListPrefab.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Transform.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/engine/SceneManager.h"
#include "platform/serial/ComponentRegistry.h"
#include "platform/serial/Resources.h"
#include "platform/serial/SceneDocument.h"
#include "platform/services/AnalyticsClient.h"
#include "platform/services/LocalAnalytics.h"
#include "platform/services/SqliteConnectionComponent.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RegisterUiComponents.h"
#include "platform/ui/RegisterUiControls.h"
#include "tests/catalog/DownloadServices.h"
#include "tests/framework/FrameworkFixture.h"
#include "tests/support/Gate.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/SourceTree.h"

namespace {

using namespace engine;
using json = nlohmann::json;
using Strings = std::vector<std::string>;

// Half of this is 131072 bytes, where the gated handler stops, so a held download stands at
// exactly 50 percent. The 0.49 ring thresholds and the saved percent of about 50 below both depend
// on that.
constexpr std::size_t kBodySize = 256 * 1024;
// Only against a hang: every wait below ends on its condition.
constexpr double kHangGuardSeconds = 60.0;
// The default for Downloaded() and the account given to services_.Add, so records written by the
// control and records looked up by the tests meet under one address.
constexpr const char* kEmail = "mum@example.com";

// Byte i is (i * 17 + first letter) modulo 256, so for "vid" the first bytes are 118, 135 and 152.
// Only the first letter counts: "e1", "e2" and "e3" have equal bodies, while "vid", "other" and
// "flaky" can be told apart.
std::string Body(const std::string& name) {
    std::string body(kBodySize, '\0');
    for (std::size_t i = 0; i < body.size(); ++i) body[i] = static_cast<char>((i * 17 + name[0]) & 0xFF);
    return body;
}

// Sets only the URL without music; the other URL fields stay as the item type leaves them.
std::shared_ptr<QX::CatalogItem> Item(const std::string& id, const std::string& url) {
    auto item = std::make_shared<QX::CatalogItem>();
    item->itemId = id;
    item->displayName = "Episode " + id;
    item->customData.musicDisabledUrl = url;
    return item;
}

// The tests build the screen in a fixed order: MakeManager, then SelectVideo or SelectAudio, then
// MakeControl. The control looks at the manager and at the static selection when it comes alive,
// so both have to be in place by then. Downloads with a gate stay half finished until the test
// opens it, which makes the states in between observable without timing.
class MediaDownloadsTest : public frameworktest::FrameworkFixture {
protected:
    // Waits end on their condition; the wall-clock limit is only against a hang, generous enough for a
    // loaded machine.
    static bool StepUntil(const std::function<bool()>& done, double wallSeconds = kHangGuardSeconds) {
        // The qualified name is needed: inside this function a plain StepUntil would find the
        // function itself and recurse without end.
        return frameworktest::FrameworkFixture::StepUntil(done, wallSeconds);
    }
    // The gates and handlers are complete before the server starts, because its threads read
    // gates_ from then on.
    void SetUp() override {
        FrameworkFixture::SetUp();
        // Only downloads with these names stop half-way. A test that uses another name under
        // /file/ gets the whole body without a wait.
        for (const char* name : {"vid", "other", "e1", "e2", "e3"})
            gates_[name] = std::make_unique<testsupport::Gate>(std::chrono::seconds(20));
        // Each /file/<name> sends half its body, then waits for its gate before the rest.
        server_.server().Get(R"(/file/(\w+))", [this](const httplib::Request& request, httplib::Response& response) {
            const std::string name = request.matches[1];
            // The content provider runs after this handler has returned, so it holds the body by
            // shared ownership. The gate is a plain pointer, which holds because gates_ outlives
            // the server.
            auto body = std::make_shared<std::string>(Body(name));
            // Uses count and at, because operator[] would insert an empty entry into the shared
            // map from a server thread. A null gate means the body is sent without a stop.
            testsupport::Gate* gate = gates_.count(name) ? gates_.at(name).get() : nullptr;
            // httplib calls the provider again and again with the next offset until the announced
            // size is out. For a range request the first offset is the start of the range, so a
            // client resuming at 131072 meets the gate again, and one resuming beyond it does not.
            response.set_content_provider(
                body->size(), "application/octet-stream",
                [body, gate](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                    const std::size_t half = body->size() / 2;
                    // An exact comparison is enough only because the write below is cut so that it
                    // ends on the half, whatever offset it began at.
                    if (offset == half && gate) {
                        gate->Wait();
                        // A paused or dropped download may have closed the connection during the
                        // wait; returning false then ends the response.
                        if (!sink.is_writable()) return false;
                    }
                    std::size_t n = std::min<std::size_t>(length, 16 * 1024);
                    // From offset 0, eight writes of 16384 bytes reach the half by themselves. A
                    // range starting at 100000 goes to 116384, and this then cuts the next write
                    // to 14688 bytes so that it also ends at 131072.
                    if (offset < half) n = std::min(n, half - offset);
                    return sink.write(body->data() + offset, n);
                });
        });
        server_.server().Get("/ping",
                             [](const httplib::Request&, httplib::Response& r) { r.set_content("ok", "text/plain"); });
        // Refuses its first request (404), then serves the whole file (ranges too).
        server_.server().Get("/flaky", [this](const httplib::Request&, httplib::Response& response) {
            // fetch_sub returns the value before the subtraction: with the counter at 1 the first
            // request sees 1 and is refused, the next sees 0 and is served. Later requests push it
            // below zero, which still serves.
            if (flakyRefusals_.fetch_sub(1) > 0) {
                response.status = 404;
                return;
            }
            response.set_content(Body("flaky"), "application/octet-stream");
        });
        // A fatal failure here skips the test body, but gtest still runs TearDown.
        ASSERT_TRUE(server_.Start());

        // The returned component is kept because MakeManager feeds the download limit and the
        // client choice through it.
        titleData_ = services_.Add("media.db", server_.url("/ping"), kEmail);
        Frames(1);
        services_.AddNoInternetPopup();
    }
    // The gates open before the server stops: a handler still waiting half-way would otherwise
    // hold up the stop. The engine side goes down last.
    void TearDown() override {
        for (auto& [name, gate] : gates_) gate->Open();
        server_.Stop();
        services_.Remove();
        FrameworkFixture::TearDown();
    }

    // status "true": the simple client; "false": the chunked one.
    QueuedDownloadManager* MakeManager(const std::string& limit, const std::string& status = "true") {
        // The title data is read before the manager is created. Both values travel as JSON
        // strings, so MakeManager("2") yields {"status":"true","downloadLimit":"2"}.
        titleData_->ReadTitleData(
            {{"ShiftDownloadModule", R"({"status":")" + status + R"(","downloadLimit":")" + limit + R"("})"},
             {"DownloadChunkValues", R"({"videoChunkSize":"4"})"}});
        manager_ = GameObject::Create("QueuedDownloadManager")->AddComponent<QueuedDownloadManager>();
        return manager_;
    }

    // The tapped title, as a catalog tile leaves it for the synopsis screen.
    void SelectVideo(const std::string& id, const std::string& fileName = "vid") {
        // The bundle and its single item have different ids: "vid" holds the item "vid-file". The
        // manager, the file name and the download record all go by the bundle's id for a video.
        auto bundle = std::make_shared<QX::CatalogBundle>();
        bundle->itemId = id;
        bundle->displayName = "The Kite";
        bundle->className = "Video";
        bundle->items.push_back(Item(id + "-file", server_.url("/file/" + fileName)));
        DataControllerSynopsisScene::catalogBundle = bundle;
        // Works out videoOrAudioUrl from the bundle just selected. A test that wants another
        // address overwrites that static after this call and before MakeControl.
        VideoAndAudioLoader::VideoWithoutMusic(bundle);
    }
    // Every episode is an item of its own, and downloads and records go by the episode ids, not by
    // "book". An empty list gives a bundle without items.
    void SelectAudio(const std::vector<std::string>& episodes) {
        auto bundle = std::make_shared<QX::CatalogBundle>();
        bundle->itemId = "book";
        bundle->displayName = "Bedtime Tales";
        bundle->className = "Audio";
        for (const std::string& id : episodes) bundle->items.push_back(Item(id, server_.url("/file/" + id)));
        DataControllerSynopsisScene::catalogBundle = bundle;
        VideoAndAudioLoader::VideoWithoutMusic(bundle);
    }

    // The control's scene objects: ring, pause mark, button with its image, tick sprite; the control
    // comes alive at the next frame.
    VideoDownloadAndSave* MakeControl(AudioList* list = nullptr) {
        GameObject* root = GameObject::Create("SynopsisDownload");
        GameObject* ring = GameObject::Create("Ring");
        ring->transform()->SetParent(root->transform());
        ring_ = ring->AddComponent<Image>();
        GameObject* mark = GameObject::Create("PauseMark");
        mark->transform()->SetParent(root->transform());
        // Starts hidden, so a pause mark seen later was switched on by the control.
        mark->SetActive(false);
        pauseMark_ = mark;
        GameObject* button = GameObject::Create("Button");
        button->transform()->SetParent(root->transform());
        buttonImage_ = button->AddComponent<Image>();
        button_ = button->AddComponent<Button>();
        // The picture's content does not matter, since ShowsTick compares sprite pointers.
        Texture* texture = Texture::Create(4, 4);
        tick_ = Sprite::Create(texture, Rect(0, 0, 4, 4), {0.5f, 0.5f}, 100.0f, Vector4(0, 0, 0, 0));
        control_ = root->AddComponent<VideoDownloadAndSave>();
        // The references are all assigned before the frame at the end of this method, in which the
        // control comes alive and first uses them.
        control_->slider = Ref<Image>(ring_);
        control_->pauseDownload = Ref<GameObject>(mark);
        control_->download = Ref<Button>(button_);
        control_->tick = Ref<Sprite>(tick_);
        if (list) control_->_audioList = Ref<AudioList>(list);
        Frames(1);
        return control_;
    }
    // An episode list with one row per episode of the selected audio bundle.
    AudioList* MakeAudioList() {
        // Reads the static selection, so SelectAudio has to come first. The rows keep the order of
        // the bundle's items, which lets a test address episode e1 as row 0.
        GameObject* object = GameObject::Create("AudioList");
        auto* list = object->AddComponent<AudioList>();
        for (const auto& item : DataControllerSynopsisScene::catalogBundle->items) {
            GameObject* rowObject = GameObject::Create("Row " + item->itemId);
            rowObject->transform()->SetParent(object->transform());
            auto* row = rowObject->AddComponent<audioListPrefab>();
            row->Setup(item, item->customData.musicDisabledUrl,
                       VideoDownloadAndSave::GetFilePath(item->itemId + ".mp3", BundleType::Audio));
            list->AudioListPrefabs.push_back(Ref<audioListPrefab>(row));
        }
        return list;
    }

    std::filesystem::path VideoFile(const std::string& id) const { return DataFolder() / "Video" / (id + ".mp4"); }
    // A failed lookup gives the same empty list as no downloads. It reads the current profile, so
    // records stored for another profile index do not appear.
    std::vector<std::string> Downloaded(const std::string& email = kEmail) const {
        auto rows = DatabaseManager::GetDownloadedCatalogBundle(email, PlayerDataManager::CurrentPlayerProfileIndex);
        return rows ? *rows : std::vector<std::string>{};
    }
    static std::vector<json> Events(const std::string& name) {
        std::vector<json> found;
        auto* local = dynamic_cast<LocalAnalytics*>(&AnalyticsClient::Default());
        if (!local) {
            ADD_FAILURE() << "the default analytics client is not the local one";
            return found;
        }
        for (const json& record : local->Recorded())
            if (record.value("event", "") == name) found.push_back(record["properties"]);
        return found;
    }
    // The tick is recognised by identity: the button's image must hold the very sprite MakeControl
    // handed to the control.
    bool ShowsTick() const { return buttonImage_->sprite() == tick_; }
    // A clockwise turn reads as 360 minus the angle: 15 degrees clockwise gives 345.
    float RingTurn() const { return std::fabs(ring_->transform()->localEulerAngles().z); }
    // The fill runs from 0 to 1. With the gate closed it cannot pass one half, so callers wait for
    // 0.49.
    bool UntilRingAtLeast(float fill) {
        return StepUntil([&] { return ring_->fillAmount() >= fill; });
    }

    // Declared before server_ and therefore destroyed after it, because the handlers hold plain
    // pointers to these gates.
    std::map<std::string, std::unique_ptr<testsupport::Gate>> gates_;
    // Atomic because the server's threads count it down while the test thread sets it again.
    std::atomic<int> flakyRefusals_{1};
    testsupport::LoopbackServer server_;
    TitleDataManager* titleData_ = nullptr;
    // This pointer and those below refer to scene objects the fixture does not own. After a test
    // destroys one, the pointer dangles until MakeManager or MakeControl assigns a new one.
    QueuedDownloadManager* manager_ = nullptr;
    VideoDownloadAndSave* control_ = nullptr;
    Image* ring_ = nullptr;
    Image* buttonImage_ = nullptr;
    Button* button_ = nullptr;
    GameObject* pauseMark_ = nullptr;
    Sprite* tick_ = nullptr;
    catalogtest::DownloadServices services_;
};

TEST_F(MediaDownloadsTest, AVideoDownloadsWithRingAndPauseMarkThenShowsTheTickAndRecordsOnce) {
    MakeManager("2");
    SelectVideo("vid");
    MakeControl();
    ASSERT_TRUE(manager_->IsDownloadClientExists("vid")) << "registered when the control came alive";
    EXPECT_FALSE(pauseMark_->activeSelf());

    // Calls the button's action directly. The pause mark is expected at once, before another frame
    // runs.
    control_->playandsaveVideo();
    EXPECT_TRUE(pauseMark_->activeSelf());
    ASSERT_TRUE(UntilRingAtLeast(0.49f));
    EXPECT_LE(ring_->fillAmount(), 0.98f);
    EXPECT_FALSE(ShowsTick());

    gates_["vid"]->Open();
    // The tick is the sign waited for; the checks after it run without further frames, so the
    // control must have finished the file, the record and the ring by then.
    ASSERT_TRUE(StepUntil([&] { return ShowsTick(); }));
    EXPECT_FALSE(pauseMark_->activeSelf());
    EXPECT_FLOAT_EQ(ring_->fillAmount(), 0.0f);
    // Compared inside EXPECT_TRUE so that a mismatch does not print two bodies of 256 KiB.
    EXPECT_TRUE(ReadText(VideoFile("vid")) == Body("vid"));
    EXPECT_EQ(Downloaded(), (Strings{"vid"}));

    const auto events = Events("book_download");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].value("-book name", ""), "The Kite");
    EXPECT_EQ(events[0].value("-book type", ""), "Video");
    // The fallback is the opposite of the expected value, so a missing property fails the check;
    // the "?" in the next check does the same.
    EXPECT_EQ(events[0].value("recommendation", true), false);
    EXPECT_EQ(events[0].value("sub_content_name", "?"), "");

    // The screen opens again: downloaded for this child, so nothing is registered and the tick shows.
    Object::DestroyImmediate(control_->gameObject());
    Object::DestroyImmediate(manager_->gameObject());
    // Clears the manager's static state, which would otherwise outlast the destroyed object. The
    // selected bundle is static too and is kept on purpose, so the new control opens the same
    // title.
    QueuedDownloadManager::ResetForTests();
    MakeManager("2");
    MakeControl();
    EXPECT_FALSE(manager_->IsDownloadClientExists("vid"));
    EXPECT_TRUE(ShowsTick());
    EXPECT_FALSE(button_->interactable());
    EXPECT_TRUE(control_->cacheMemory);
}

TEST_F(MediaDownloadsTest, TwoTapsPauseAndTheNextStartShowsTheSavedPercentAtOnce) {
    MakeManager("2");
    SelectVideo("vid");
    MakeControl();
    control_->playandsaveVideo();
    ASSERT_TRUE(UntilRingAtLeast(0.49f));
    // The same action pauses when the item is already running; the gate is still closed, so the
    // pause falls at the half.
    control_->playandsaveVideo();
    EXPECT_FALSE(pauseMark_->activeSelf());
    EXPECT_FALSE(manager_->IsPlaying("vid"));
    // The percent is kept in the preferences under the item's id on a scale of 0 to 100. The
    // fallback of -1 makes a missing entry fail the next check.
    const float saved = Preferences::GetFloat("vid", -1.0f);
    EXPECT_NEAR(saved, 50.0f, 1.0f);

    control_->playandsaveVideo();
    EXPECT_TRUE(pauseMark_->activeSelf());
    // Waits for the first report after the restart. The ring must then show 50 / 100 = 0.5 instead
    // of starting from zero.
    ASSERT_TRUE(StepUntil([&] { return manager_->GetCurrentProgress("vid") > 0.0f; }));
    EXPECT_NEAR(ring_->fillAmount(), saved / 100.0f, 0.02f) << "the first report continues from the saved percent";
}

TEST_F(MediaDownloadsTest, WithTheLimitReachedATapTurnsTheRingUntilTheFirstReport) {
    MakeManager("1");
    // Takes the only slot of the limit of 1. The gate for "other" stays closed, so it cannot
    // finish and free the slot by itself.
    manager_->Initialize("other", server_.url("/file/other"), (DataFolder() / "other.mp4").string(), "other.mp4", 1);
    manager_->StartDownloadingContent("other");
    SelectVideo("vid");
    MakeControl();

    control_->playandsaveVideo();
    ASSERT_TRUE(manager_->IFExistsInQueue("vid"));
    EXPECT_TRUE(control_->AnimationStarted);
    // Nine frames make three steps of 5 degrees, 15 in all, which reads as 345. The fill stays at
    // a fixed 0.4 while waiting, since there is no progress to show.
    Frames(9);
    EXPECT_FLOAT_EQ(ring_->fillAmount(), 0.4f);
    EXPECT_NEAR(RingTurn(), 360.0f - 3 * 5.0f, 0.5f) << "5 degrees clockwise every third frame";

    // The running item is paused: the waiting one starts and its first report stops the turning.
    manager_->StopDownloading("other");
    ASSERT_TRUE(StepUntil([&] { return !control_->AnimationStarted; }));
    EXPECT_NEAR(RingTurn(), 0.0f, 0.01f);
    EXPECT_TRUE(pauseMark_->activeSelf());
}

TEST_F(MediaDownloadsTest, LosingTheConnectionPausesWithOnePopUpAndRegainingItResumes) {
    MakeManager("2");
    SelectVideo("vid");
    MakeControl();
    control_->playandsaveVideo();
    ASSERT_TRUE(UntilRingAtLeast(0.49f));

    // The loss is reported twice because the second report must not open a second pop-up.
    InternetChecker::OnInternetStatusUpdated.Invoke(false);
    InternetChecker::OnInternetStatusUpdated.Invoke(false);
    EXPECT_FALSE(manager_->IsPlaying("vid"));
    EXPECT_EQ(GameObject::FindGameObjectsWithTag(QueuedDownloadManager::kNoInternetPopUpTag).size(), 1u);

    NoInternetPopUpScript::OnInternetYesButtonClick.Invoke(true);
    EXPECT_TRUE(manager_->IsPlaying("vid"));
    // The pop-up is still there right after the click; its removal takes effect by the next frame.
    Frames(1);
    EXPECT_EQ(GameObject::FindWithTag(QueuedDownloadManager::kNoInternetPopUpTag), nullptr);
    gates_["vid"]->Open();
    ASSERT_TRUE(StepUntil([&] { return ShowsTick(); }));
    // Comparing the whole file shows a gap, an overlap or a repeated part left by the
    // interruption.
    EXPECT_TRUE(ReadText(VideoFile("vid")) == Body("vid"));
}

TEST_F(MediaDownloadsTest, OnlineWithoutAnEmailTheDownloadIsKeptUnderThePlaceholderAddress) {
    // The email is removed before the control exists, since the control fills in the placeholder
    // when it comes alive.
    PlayerDataManager::PlayerAccountInfo->email.reset();
    MakeManager("2");
    SelectVideo("vid");
    gates_["vid"]->Open();
    MakeControl();
    EXPECT_EQ(PlayerDataManager::PlayerAccountInfo->email.value_or(""), VideoDownloadAndSave::kPlaceholderEmail);
    control_->playandsaveVideo();
    ASSERT_TRUE(StepUntil([&] { return ShowsTick(); }));
    EXPECT_EQ(Downloaded(VideoDownloadAndSave::kPlaceholderEmail), (Strings{"vid"}));
}

TEST_F(MediaDownloadsTest, AnItemIdThatCannotNameAFileIsRefused) {
    MakeManager("2");
    // Joined to the video folder, this id would lead to Video/../x.mp4, that is x.mp4 directly in
    // the data folder, the path checked at the end.
    SelectVideo("../x");
    // Opened before MakeControl because the refusal is logged while the control comes alive.
    Debug::ScopedCapture log;
    MakeControl();
    EXPECT_EQ(log.CountContaining(LogType::Error, "refused the item id \"../x\""), 1u) << log.Text();
    EXPECT_TRUE(manager_->ids.empty());
    control_->playandsaveVideo();
    Frames(5);
    EXPECT_EQ(server_.RequestCount(), 0);
    EXPECT_FALSE(std::filesystem::exists(DataFolder() / "x.mp4"));
}

// A failed video download shows the download button again (its idle state), and a tap starts it anew.
TEST_F(MediaDownloadsTest, AFailedVideoDownloadShowsTheButtonAgainAndATapStartsItAnew) {
    for (const std::string backEnd : {"true", "false"}) {
        SCOPED_TRACE(backEnd == "true" ? "simple client" : "chunked client");
        // Each client gets its own id, so the record and file of the first pass cannot satisfy the
        // checks of the second.
        const std::string id = backEnd == "true" ? "vid-simple" : "vid-chunked";
        flakyRefusals_ = 1;
        // The server's count runs on over both passes, so only the increase since here says
        // anything about this one.
        const int requestsBefore = server_.RequestCount("/flaky");
        MakeManager("2", backEnd);
        SelectVideo(id);
        // Replaces the address SelectVideo has just chosen; it must stay between that call and
        // MakeControl.
        VideoAndAudioLoader::videoOrAudioUrl = server_.url("/flaky");
        MakeControl();
        control_->playandsaveVideo();
        // A reference to the live list, not a copy, so the wait below sees the slot being freed.
        // It must not be used once the manager is destroyed.
        const auto& active = manager_->ActiveList;
        ASSERT_EQ(std::count(active.begin(), active.end(), id), 1);
        // The manager hears of the failure and frees the item's slot; the control hears of it in that call.
        ASSERT_TRUE(StepUntil([&] { return std::count(active.begin(), active.end(), id) == 0; }, kHangGuardSeconds));
        EXPECT_GT(server_.RequestCount("/flaky"), requestsBefore);
        EXPECT_FALSE(pauseMark_->activeSelf()) << "the ring is not left frozen with the pause mark";
        EXPECT_FALSE(control_->AnimationStarted);
        EXPECT_TRUE(button_->interactable());
        EXPECT_FALSE(ShowsTick());
        EXPECT_FALSE(std::filesystem::exists(VideoFile(id)));
        const auto downloaded = Downloaded();
        EXPECT_EQ(std::count(downloaded.begin(), downloaded.end(), id), 0);

        control_->playandsaveVideo();
        ASSERT_TRUE(StepUntil([&] { return ShowsTick(); }, kHangGuardSeconds));
        EXPECT_TRUE(ReadText(VideoFile(id)) == Body("flaky"));
        const auto recorded = Downloaded();
        EXPECT_EQ(std::count(recorded.begin(), recorded.end(), id), 1);

        // The next back end starts from a fresh screen and manager.
        Object::DestroyImmediate(control_->gameObject());
        Object::DestroyImmediate(manager_->gameObject());
        QueuedDownloadManager::ResetForTests();
        // This static handle is cleared as well, so the next pass does not pick up the instance of
        // the previous one.
        QXDownloadManager::sharedInstance = {};
        Frames(1);
    }
}

TEST_F(MediaDownloadsTest, TheAudioRingShowsTheEpisodesAverage) {
    MakeManager("3");
    SelectAudio({"e1", "e2", "e3"});
    AudioList* list = MakeAudioList();
    // The progress values are set by hand without any download; their average is (1.0 + 0.5 + 0.0)
    // / 3 = 0.5.
    list->AudioListPrefabs[0]->episodeProgress = 1.0f;
    list->AudioListPrefabs[1]->episodeProgress = 0.5f;
    list->AudioListPrefabs[2]->episodeProgress = 0.0f;
    MakeControl(list);
    control_->OnInternetStatusUpdate(true);  // starts the progress routine, as when connectivity returns
    Frames(2);
    EXPECT_FLOAT_EQ(ring_->fillAmount(), 0.5f);
    EXPECT_FLOAT_EQ(control_->progress, 0.5f);
}

TEST_F(MediaDownloadsTest, OneTapDownloadsEveryMissingEpisodeAndTheTickFollowsTheLast) {
    MakeManager("3");
    SelectAudio({"e1", "e2", "e3"});
    WriteText(DataFolder() / "Audio" / "e1.mp3", "already here");
    AudioList* list = MakeAudioList();
    MakeControl(list);
    // The final check expects all three ids. e1 is never downloaded here, so its record has to
    // come from this line.
    ASSERT_TRUE(DatabaseManager::SetManageDownloadData(kEmail, 0, "e1").ok());

    control_->playandsaveVideo();
    EXPECT_TRUE(control_->isPlaying);
    EXPECT_TRUE(pauseMark_->activeSelf());
    EXPECT_FALSE(manager_->IsPlaying("e1")) << "a present episode is not pressed";
    // With a limit of 3 both missing episodes run at the same time, so neither waits in the queue.
    EXPECT_TRUE(manager_->IsPlaying("e2") && manager_->IsPlaying("e3"));
    EXPECT_TRUE(list->AnyAudioEpisodeActive());

    gates_["e2"]->Open();
    gates_["e3"]->Open();
    ASSERT_TRUE(StepUntil([&] { return ShowsTick(); }));
    EXPECT_FALSE(button_->interactable());
    EXPECT_FALSE(pauseMark_->activeSelf());
    Strings downloaded = Downloaded();
    // The two episodes may finish in either order, so the list is sorted before it is compared.
    std::sort(downloaded.begin(), downloaded.end());
    EXPECT_EQ(downloaded, (Strings{"e1", "e2", "e3"}));
}

TEST_F(MediaDownloadsTest, AnAudioBookWhoseEpisodesAreAllDownloadedShowsTheTickAtOnce) {
    MakeManager("2");
    SelectAudio({"e1", "e2"});
    // The records are stored before the control exists; they alone bring the tick, with no file on
    // disk.
    for (const char* id : {"e1", "e2"}) ASSERT_TRUE(DatabaseManager::SetManageDownloadData(kEmail, 0, id).ok());
    MakeControl(MakeAudioList());
    EXPECT_TRUE(ShowsTick());
    EXPECT_FALSE(button_->interactable());

    // A bundle without items never counts as downloaded.
    Object::DestroyImmediate(control_->gameObject());
    SelectAudio({});
    MakeControl(MakeAudioList());
    // A plain "are all episodes downloaded" test over an empty list would come out true, which is
    // the case guarded here.
    EXPECT_FALSE(ShowsTick());
}

TEST_F(MediaDownloadsTest, OtherContentTypesLeaveTheControlInert) {
    MakeManager("2");
    SelectVideo("pic");
    // The bundle is shared, so changing it after SelectVideo still reaches the control made on the
    // next line.
    DataControllerSynopsisScene::catalogBundle->className = "Picture";
    MakeControl();
    control_->playandsaveVideo();
    Frames(3);
    EXPECT_TRUE(manager_->ids.empty());
    EXPECT_EQ(server_.RequestCount(), 0);
    EXPECT_TRUE(control_->itemID.empty());
}

// The control as a scene document lays it out (the synopsis screen itself comes with the menu screens):
// its references resolve, and a tap on the loaded control runs the download to the tick.
TEST_F(MediaDownloadsTest, TheSynopsisControlWorksAsLoadedFromItsSceneDocument) {
    // The scene document names its components by type, so every type it uses must be registered
    // before it is loaded.
    RegisterUiComponents();
    RegisterUiControls();
    ComponentRegistry::Register<VideoDownloadAndSave>("VideoDownloadAndSave");
    ComponentRegistry::Register<AudioList>("AudioList");
    MakeManager("2");
    SelectVideo("vid");
    gates_["vid"]->Open();
    const auto file = testsupport::SourceTree() / "tests/catalog/scenes/SynopsisDownloadScene.json";
    auto roots = SceneDocument::LoadIntoScene(file, SceneManager::GetActiveScene());
    ASSERT_TRUE(roots.ok()) << roots.error();
    Frames(1);
    auto controls = Runtime::Get().FindObjectsOfType<VideoDownloadAndSave>();
    ASSERT_EQ(controls.size(), 1u);
    VideoDownloadAndSave* control = controls[0];
    ASSERT_NE(control->slider.Get(), nullptr);
    ASSERT_NE(control->download.Get(), nullptr);
    ASSERT_NE(control->pauseDownload.Get(), nullptr);
    EXPECT_TRUE(manager_->IsDownloadClientExists("vid"));
    control->playandsaveVideo();
    EXPECT_TRUE(control->pauseDownload.Get()->activeSelf());
    // The control was not built by MakeControl, so buttonImage_ and tick_ are null and ShowsTick
    // cannot be used; the download record marks the end instead.
    ASSERT_TRUE(StepUntil([&] { return !Downloaded().empty(); }));
    EXPECT_FALSE(control->pauseDownload.Get()->activeSelf());
    EXPECT_FLOAT_EQ(control->slider.Get()->fillAmount(), 0.0f);
    EXPECT_TRUE(ReadText(VideoFile("vid")) == Body("vid"));
}

// The media URL a tile leaves for the synopsis screen, by music and video quality.
TEST_F(MediaDownloadsTest, TheMediaUrlFollowsMusicAndQuality) {
    auto bundle = std::make_shared<QX::CatalogBundle>();
    bundle->itemId = "v";
    bundle->className = "Video";
    auto item = std::make_shared<QX::CatalogItem>();
    // Four different texts, so each result below shows exactly which field was chosen.
    item->customData.musicDisabledUrl = "disabled";
    item->customData.musicHDDisabledUrl = "hd-disabled";
    item->customData.musicEnabledUrl = "enabled";
    item->customData.musicHDEnabledUrl = "hd-enabled";
    bundle->items.push_back(item);
    struct Case {
        MusicStatus music;
        VideoQuality quality;
        std::string url;
    };
    for (const Case& c :
         {Case{MusicStatus::Off, VideoQuality::SD, "disabled"}, Case{MusicStatus::Off, VideoQuality::HD, "hd-disabled"},
          Case{MusicStatus::ON, VideoQuality::SD, "enabled"}, Case{MusicStatus::ON, VideoQuality::HD, "hd-enabled"}}) {
        ZorlaAppManager::SetMusicStatus(c.music);
        ZorlaAppManager::SetVideoQuality(c.quality);
        VideoAndAudioLoader::VideoWithoutMusic(bundle);
        EXPECT_EQ(VideoAndAudioLoader::videoOrAudioUrl, c.url) << c.url;
        // The id comes from the bundle; the item in this test has none set.
        EXPECT_EQ(VideoAndAudioLoader::itemId, "v");
        // These four are the same for every setting. Despite their names, sdVideo holds the
        // high-quality file without music and hdVideo the one with music.
        EXPECT_EQ(VideoAndAudioLoader::videoWithoutMusicUrl, "disabled");
        EXPECT_EQ(VideoAndAudioLoader::videoWithMusicUrl, "enabled");
        EXPECT_EQ(VideoAndAudioLoader::sdVideo, "hd-disabled");
        EXPECT_EQ(VideoAndAudioLoader::hdVideo, "hd-enabled");
    }
    // An absent high-quality file falls back to the one without music, whatever the music setting.
    item->customData.musicHDDisabledUrl.clear();
    // The bundle shares this item, so the next call already sees both high-quality addresses
    // empty.
    item->customData.musicHDEnabledUrl.clear();
    for (MusicStatus music : {MusicStatus::Off, MusicStatus::ON}) {
        ZorlaAppManager::SetMusicStatus(music);
        ZorlaAppManager::SetVideoQuality(VideoQuality::HD);
        VideoAndAudioLoader::VideoWithoutMusic(bundle);
        // With music on, the result is still "disabled", although the standard file with music is
        // present.
        EXPECT_EQ(VideoAndAudioLoader::videoOrAudioUrl, "disabled") << "a missing choice falls back";
    }
}

}  // namespace
