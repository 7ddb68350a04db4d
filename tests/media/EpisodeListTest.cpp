// The episode list of an audio book and its rows, against a loopback content server whose episode files
// stop half-way until the test lets them go on: the rows built from the bundle and their pivot rule,
// progress and completion ("book_download"), "download all", connectivity for the rows' downloads and for
// the player, a tap on a row (unreachable, or switching the running playback), and a list that mixes
// downloaded and missing episodes.
#include "tests/media/AudioBookFixture.h"

#include <chrono>
#include <filesystem>
#include <map>

#include "backend/DatabaseManager.h"
#include "catalog/VideoDownloadAndSave.h"
#include "framework/InternetChecker.h"
#include "media/RegisterMediaComponents.h"
#include "platform/ui/RegisterUiComponents.h"
#include "platform/ui/RegisterUiControls.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/Gate.h"

namespace mediatest {
namespace {

using namespace engine;

// Each test picks a book first, then builds the player or the panel from it, because both take
// their data from the bundle at that point. Downloads are held half-way by the gates, which lets a
// test act on a transfer that is certain to be unfinished. Manager, connectivity and player events
// are raised by invoking their static callbacks directly.
class EpisodeListTest : public AudioBookFixture {
protected:
    void AddRoutes(httplib::Server& server) override {
        // The gates are made before the route is added, so the handlers, which run on the server's
        // threads, only look them up and never change the map.
        for (const char* name : {"ep0", "ep1", "ep2", "ep3", "ep4"})
            gates_[name] = std::make_unique<testsupport::Gate>(std::chrono::seconds(20));
        // Each /ep/<name> sends half its body, then waits for its gate before the rest.
        server.Get(R"(/ep/(\w+))", [this](const httplib::Request& request, httplib::Response& response) {
            const std::string name = request.matches[1];
            // The body is filled with the last character of the name, so "ep2" is 128 KB of '2'.
            // It is shared with the content provider, which still runs after this handler has
            // returned.
            auto body = std::make_shared<std::string>(128 * 1024, static_cast<char>(name.back()));
            // A name outside ep0 to ep4 has no gate and is sent through without a stop.
            testsupport::Gate* gate = gates_.count(name) ? gates_.at(name).get() : nullptr;
            response.set_content_provider(
                body->size(), "application/octet-stream",
                [body, gate](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                    const std::size_t half = body->size() / 2;
                    // The stop depends on a chunk beginning exactly at half, 65536. A range
                    // request that starts beyond it never meets the gate.
                    if (offset == half && gate) {
                        gate->Wait();
                        // The client may have gone away during the wait; returning false ends the
                        // transfer instead of writing to a closed connection.
                        if (!sink.is_writable()) return false;
                    }
                    std::size_t n = std::min<std::size_t>(length, 16 * 1024);
                    // Cuts the chunk so that it ends at half and cannot jump over the gate: from
                    // offset 60000 it sends 5536 bytes, not 16384, and the next call starts at
                    // 65536.
                    if (offset < half) n = std::min(n, half - offset);
                    return sink.write(body->data() + offset, n);
                });
        });
    }
    void SetUp() override {
        AudioBookFixture::SetUp();
        RegisterUiComponents();
        RegisterUiControls();
        RegisterMediaComponents();
        services_.AddNoInternetPopup();
    }
    void TearDown() override {
        // Opened before the base class tears down, so that no handler is left blocked in Wait. The
        // handlers hold raw pointers into gates_, which is destroyed before the members of the
        // base class.
        for (auto& [name, gate] : gates_) gate->Open();
        AudioBookFixture::TearDown();
    }

    QueuedDownloadManager* MakeManager(const std::string& limit) {
        // The limit is pasted into JSON text as a string, so "3" becomes "downloadLimit":"3". The
        // title data is in place before the manager exists, so the manager cannot miss it.
        titleData_->ReadTitleData({{"ShiftDownloadModule", R"({"status":"true","downloadLimit":")" + limit + R"("})"},
                                   {"DownloadChunkValues", R"({"videoChunkSize":"4"})"}});
        manager_ = GameObject::Create("QueuedDownloadManager")->AddComponent<QueuedDownloadManager>();
        return manager_;
    }
    // Episodes downloaded from the loopback server instead of the tones.
    void ServeFromServer(const std::shared_ptr<QX::CatalogBundle>& book) {
        // Both addresses are set to the same route, so the music setting makes no difference to
        // what is fetched. Call this before MakeList, as the rows are built from these items.
        for (const auto& item : book->items)
            item->customData.musicEnabledUrl = item->customData.musicDisabledUrl = server_.url("/ep/" + item->itemId);
    }

    // The panel with its container and a row template (name label, download button, ring, pause mark,
    // no-internet notice); rows are built at the next frame.
    AudioList* MakeList() {
        GameObject* panel = GameObject::Create("AudioPanel");
        auto* panelRect = panel->AddComponent<RectTransform>();
        GameObject* container = GameObject::Create("Rows");
        auto* containerRect = container->AddComponent<RectTransform>();
        container->transform()->SetParent(panel->transform(), false);

        GameObject* row = GameObject::CreateTemplate("EpisodeRow");
        row->AddComponent<RectTransform>();
        auto* rowComponent = row->AddComponent<audioListPrefab>();
        // Makes one part of the row as a template too and hangs it under the row, so that it
        // belongs to what the list copies.
        auto part = [row](const char* name) {
            GameObject* object = GameObject::CreateTemplate(name);
            object->AddComponent<RectTransform>();
            object->transform()->SetParent(row->transform(), false);
            return object;
        };
        part("Name")->AddComponent<Text>();
        GameObject* button = part("Download");
        button->AddComponent<Image>();
        rowComponent->downloadImage = Ref<Button>(button->AddComponent<Button>());
        rowComponent->loadingImage = Ref<Image>(part("Ring")->AddComponent<Image>());
        GameObject* mark = part("PauseMark");
        // The mark and the notice start hidden; a test that later finds the notice active knows
        // that the row itself showed it.
        mark->SetActive(false);
        rowComponent->pauseDownload = Ref<GameObject>(mark);
        GameObject* notice = part("NoInternet");
        notice->SetActive(false);
        rowComponent->noInternetPopUp = Ref<GameObject>(notice);

        // The references can be set after the component is added because the rows are not built
        // until a frame runs, in Frames(2) below.
        list_ = panel->AddComponent<AudioList>();
        list_->listPrefab = Ref<GameObject>(row);
        list_->listPanel = Ref<RectTransform>(containerRect);
        list_->audioPanel = Ref<RectTransform>(panelRect);
        // Starts from a pivot that differs from the one a short list gets, so the pivot test can
        // tell a changed value from an untouched one.
        containerRect->SetPivot(Vector2(0.5f, 0.5f));
        Frames(2);
        return list_;
    }
    // Uses at(), so asking for a row that was not built throws instead of reading past the end.
    audioListPrefab* Row(int index) { return list_->AudioListPrefabs.at(static_cast<std::size_t>(index)).Get(); }
    static bool NoticeShown(audioListPrefab* row) { return row->noInternetPopUp->activeSelf(); }

    // Puts down both halves of a finished download, the file under Audio and the database record,
    // since one without the other does not count. The tone in the data folder must already exist,
    // or the copy throws. The sound is wave data under an .mp3 name.
    void RecordDownloaded(const std::string& id) {
        const auto file = DataFolder() / "Audio" / (id + ".mp3");
        std::filesystem::create_directories(file.parent_path());
        std::filesystem::copy_file(DataFolder() / "tone.wav", file, std::filesystem::copy_options::overwrite_existing);
        ASSERT_TRUE(DatabaseManager::SetManageDownloadData(kEmail, 0, id).ok());
    }

    // Owns the gates for the whole test; the content providers keep only raw pointers to them.
    std::map<std::string, std::unique_ptr<testsupport::Gate>> gates_;
    QueuedDownloadManager* manager_ = nullptr;
    AudioList* list_ = nullptr;
};

// Four and five episodes are the two sides of the pivot rule: up to four rows hang from the top
// with y = 1, while five keep the centred 0.5 set in MakeList. Indexes and ids count from 0 but
// the labels from 1, so row 0 is "ep0" and reads "Episode 1".
TEST_F(EpisodeListTest, RowsAreBuiltInEpisodeOrderAndAShortListHangsFromTheTop) {
    for (const int count : {4, 5}) {
        SCOPED_TRACE(std::to_string(count) + " episodes");
        SelectBook(count, 1.0);
        MakeList();
        ASSERT_EQ(list_->AudioListPrefabs.size(), static_cast<std::size_t>(count));
        EXPECT_TRUE(AudioList::audioListFlag);
        for (int i = 0; i < count; ++i) {
            EXPECT_EQ(Row(i)->indexOfAudioEpisode, i);
            EXPECT_EQ(Row(i)->itemId, "ep" + std::to_string(i));
            EXPECT_EQ(Row(i)->gameObject()->GetComponentInChildren<Text>()->text(), "Episode " + std::to_string(i + 1));
        }
        const Vector2 pivot = list_->listPanel->pivot();
        EXPECT_EQ(pivot.y, count <= 4 ? 1.0f : 0.5f);
        // Removed at once rather than at the end of a frame, so the second pass does not start
        // with the first panel still alive.
        GameObject::DestroyImmediate(list_->gameObject());
    }
}

// The same id and value are sent with the flag false and then true, so the flag alone explains the
// change. Progress arrives in percent and is kept as a fraction: 40 becomes 0.4 in the row and in
// its ring, which is full until then.
TEST_F(EpisodeListTest, ProgressWithTheFlagFalseOrForAnotherIdChangesNothing) {
    MakeManager("3");
    SelectBook(2, 1.0);
    MakeList();
    QueuedDownloadManager::ProgressCallback.Invoke("ep0", 40.0f, false);
    QueuedDownloadManager::ProgressCallback.Invoke("other", 40.0f, true);
    EXPECT_EQ(Row(0)->episodeProgress, 0.0f);
    EXPECT_EQ(Row(0)->loadingImage->fillAmount(), 1.0f);
    QueuedDownloadManager::ProgressCallback.Invoke("ep0", 40.0f, true);
    EXPECT_FLOAT_EQ(Row(0)->episodeProgress, 0.4f);
    EXPECT_FLOAT_EQ(Row(0)->loadingImage->fillAmount(), 0.4f);
    EXPECT_EQ(Row(1)->episodeProgress, 0.0f);
}

// Row 1 is left out because its file exists, even though no record was written for it. The limit
// of three leaves room for the other two downloads to run side by side.
TEST_F(EpisodeListTest, DownloadAllStartsOnlyTheRowsWithoutAFile) {
    MakeManager("3");
    auto book = SelectBook(3, 1.0);
    ServeFromServer(book);
    WriteText(DataFolder() / "Audio" / "ep1.mp3", "already here");  // a file, but no record
    MakeList();
    std::map<std::string, int> completions;
    QueuedDownloadManager::OnCompleteCallBack.Add([&](const std::string& id) { ++completions[id]; });
    list_->DownloadAllAudioEpisodes();
    EXPECT_TRUE(manager_->IsPlaying("ep0"));
    EXPECT_FALSE(manager_->HasStartedDownload("ep1"));
    EXPECT_TRUE(manager_->IsPlaying("ep2"));
    EXPECT_TRUE(list_->AnyAudioEpisodeActive());

    // Connectivity: lost pauses every row's download, back resumes it.
    ASSERT_TRUE(StepUntil([&] { return Row(0)->episodeProgress > 0.1f && Row(2)->episodeProgress > 0.1f; }));
    // Both transfers have passed a tenth but cannot have finished, because the server holds each
    // at half. The pause therefore hits running downloads.
    InternetChecker::OnInternetStatusUpdated.Invoke(false);
    EXPECT_FALSE(manager_->IsPlaying("ep0"));
    EXPECT_FALSE(manager_->IsPlaying("ep2"));
    InternetChecker::OnInternetStatusUpdated.Invoke(true);
    EXPECT_TRUE(manager_->IsPlaying("ep0"));
    EXPECT_TRUE(manager_->IsPlaying("ep2"));

    // (A resumed transfer asks for the rest of the file, which the server sends at once.)
    gates_["ep0"]->Open();
    gates_["ep2"]->Open();
    ASSERT_TRUE(StepUntil([&] { return Row(0)->isCompleted && Row(2)->isCompleted; }));
    // Goes on for a while after completion, so that a second callback or a second event for the
    // same episode would show in the counts below.
    Frames(30);
    EXPECT_EQ(completions, (std::map<std::string, int>{{"ep0", 1}, {"ep2", 1}}));
    const auto sent = Sent("book_download");
    ASSERT_EQ(sent.size(), 2u) << "one per completed row";
    for (const json& e : sent) {
        // Both events carry the name of the book's current episode, still index 0, and not that of
        // the row that finished; the event of ep2 says "Episode 1" as well.
        EXPECT_EQ(e["-book name"], "Episode 1") << "the current episode's name";
        EXPECT_EQ(e["-book type"], "Audio");
        EXPECT_EQ(e["recommendation"], false);
        EXPECT_EQ(e["sub_content_name"], "");
    }
    EXPECT_FALSE(Row(0)->downloadImage->interactable());
    EXPECT_EQ(Row(0)->loadingImage->fillAmount(), 0.0f);
}

// Nothing is expected to listen on port 1 of the loopback address, so the connection fails without
// leaving the machine. The two frames after the notice give a wrongly started playback time to
// appear, and the current episode must stay at 0.
TEST_F(EpisodeListTest, ATapOnARowWhoseUrlCannotBeReachedShowsItsNoticeAndPlaysNothing) {
    auto book = SelectBook(2, 1.0);
    book->items[1]->customData.musicEnabledUrl = book->items[1]->customData.musicDisabledUrl = "http://127.0.0.1:1/ep1";
    MakePlayer();
    MakeList();
    Row(1)->playAudioEpisodes();
    ASSERT_TRUE(StepUntil([&] { return NoticeShown(Row(1)); }));
    Frames(2);
    EXPECT_FALSE(QXBackgroundAudio::IsPlaying());
    EXPECT_EQ(book->customData.AudioEpisodeIndex, 0);
}

TEST_F(EpisodeListTest, ATapWhilePlayingSwitchesTheEpisodeWithoutANewStart) {
    auto book = SelectBook(3, 5.0);
    MakePlayer();
    MakeList();
    int starts = 0;
    // Counts how often a track list is made ready. It stays at 1 after the tap, which shows that
    // the running playback changed its index and was not loaded anew.
    player_->OnAudioTrackReady.Add([&](const std::string&) { ++starts; });
    ASSERT_TRUE(PressPlayAndWait());
    Frames(2);
    ASSERT_TRUE(player_->isPlaying) << "the service reported that it plays";
    Row(2)->playAudioEpisodes();
    ASSERT_TRUE(
        StepUntil([] { return QXBackgroundAudio::CurrentEpisodeIndex() == 2 && QXBackgroundAudio::IsPlaying(); }));
    EXPECT_EQ(starts, 1);
    // The tap has to move every place that holds the current episode: the bundle's index, the
    // scene's catalog item and the player's name. Index 2 goes with "Episode 3".
    EXPECT_EQ(book->customData.AudioEpisodeIndex, 2);
    EXPECT_EQ(DataControllerSynopsisScene::catalogitem, book->items[2]);
    EXPECT_EQ(player_->name, "Episode 3");
    EXPECT_FALSE(AudioList::audioListFlag) << "the panel closes";
}

TEST_F(EpisodeListTest, AListWithSomeEpisodesDownloadedPlaysThemAll) {
    auto book = SelectBook(5, 1.2);
    RecordDownloaded("ep1");
    RecordDownloaded("ep3");
    MakePlayer();
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const bool local = i == 1 || i == 3;
        EXPECT_EQ(player_->pathList[static_cast<std::size_t>(i)].rfind("file://", 0) == 0, !local);
    }
    ASSERT_TRUE(PressPlayAndWait());
    // Five episodes of 1.2 seconds take 6.0 seconds; the wait is 7.5, which leaves 1.5 for the
    // changes between them.
    Seconds(1.3 * 5 + 1.0);
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(Holds(State().IsCompleted, "ep" + std::to_string(i))) << i;
    // Five finished episodes raise the audio count by one, as it counts the book.
    EXPECT_EQ(Profile().playerAchievementsList->Audio, 1);
}

// Three episodes take the three cases: ep0 has record and file and plays from disk, ep1 has only a
// record and streams, and the third has an id that would leave the Audio folder. That id is
// changed before the player and the list are made, so both see it.
TEST_F(EpisodeListTest, AnEpisodeCountsAsDownloadedOnlyWithItsRecordAndItsFile) {
    MakeManager("2");
    auto book = SelectBook(3, 1.0);
    RecordDownloaded("ep0");
    ASSERT_TRUE(DatabaseManager::SetManageDownloadData(kEmail, 0, "ep1").ok());  // a record, no file
    book->items[2]->itemId = "../ep2";                                           // not a file name
    MakePlayer();
    MakeList();
    EXPECT_EQ(player_->pathList[0], (DataFolder() / "Audio" / "ep0.mp3").string());
    EXPECT_EQ(player_->pathList[1], book->items[1]->customData.musicEnabledUrl) << "streams without its file";
    EXPECT_EQ(player_->pathList[2], book->items[2]->customData.musicEnabledUrl) << "the unsafe id is never a path";
    EXPECT_TRUE(Row(2)->itemId.empty());
    EXPECT_TRUE(Row(2)->filePath.empty());
    EXPECT_FALSE(manager_->IsDownloadClientExists("../ep2"));
    // This is where Audio/../ep2.mp3 would have ended up.
    EXPECT_FALSE(std::filesystem::exists(DataFolder() / "ep2.mp3"));
}

TEST_F(EpisodeListTest, OfflinePausesThePlayerWithThePopupAndOnlinePlaysOnWhereItStopped) {
    MakeManager("1");
    SelectBook(1, 10.0);
    MakePlayer();
    ASSERT_TRUE(PressPlayAndWait());
    Seconds(3.0);
    InternetChecker::OnInternetStatusUpdated.Invoke(false);
    EXPECT_FALSE(QXBackgroundAudio::IsPlaying());
    EXPECT_TRUE(GameObject::FindWithTag(QueuedDownloadManager::kNoInternetPopUpTag));
    // Three of the ten seconds have been played, so the position kept is near 3000 ms.
    EXPECT_NEAR(player_->CurrentAudioPosition, 3000, 100);
    // This second passes offline and must not count. Had playback run on, the position after the
    // return would be near 4000, well outside the 150 ms allowed below.
    Seconds(1.0);
    InternetChecker::OnInternetStatusUpdated.Invoke(true);
    ASSERT_TRUE(StepUntil([] { return QXBackgroundAudio::IsPlaying(); }));
    Frames(1);
    EXPECT_NEAR(QXBackgroundAudio::GetCurrentPosition(), 3000, 150);
    EXPECT_FALSE(GameObject::FindWithTag(QueuedDownloadManager::kNoInternetPopUpTag));
}

}  // namespace
}  // namespace mediatest
