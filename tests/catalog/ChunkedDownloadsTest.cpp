// The file download manager over the chunked client, against a loopback server that serves byte ranges:
// chunk counts, the resume from the package saved in the local database after a restart, a failed
// download that must not count as complete, a completion while offline, and the state rules of the
// client (a file already there, Init twice, pause and resume only where they apply).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/DatabaseManager.h"
#include "backend/PlayerAccountInfo.h"
#include "backend/PlayerDataManager.h"
#include "backend/TitleDataManager.h"
#include "catalog/QXDownloadClient.h"
#include "catalog/QXDownloadManager.h"
#include "catalog/QueuedDownloadManager.h"
#include "catalog/StorageConverter.h"
#include "framework/InternetChecker.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/services/SqliteConnectionComponent.h"
#include "tests/catalog/DownloadServices.h"
#include "tests/framework/FrameworkFixture.h"
#include "tests/net/ChunkedDownloaderFixture.h"
#include "tests/support/LoopbackServer.h"

namespace {

// Only against a hang: every wait below ends on its condition.
constexpr double kHangGuardSeconds = 60.0;

using namespace engine;
using DownloadStatus = QXDownloadManager::DownloadStatus;
using Strings = std::vector<std::string>;
using chunkedtest::FileServer;
using chunkedtest::Misbehaviour;

constexpr std::size_t kFileSize = 1024 * 1024;
constexpr const char* kEmail = "mum@example.com";

// Range starts of the chunk requests the server saw (probes and plain requests left out).
std::vector<std::int64_t> ChunkStarts(const std::vector<std::string>& ranges) {
    std::vector<std::int64_t> starts;
    for (const std::string& range : ranges)
        if (!range.empty() && range != "bytes=0-0") starts.push_back(std::stoll(range.substr(6)));
    return starts;
}

class ChunkedDownloadsTest : public frameworktest::FrameworkFixture {
protected:
    // Waits end on their condition; the wall-clock limit is only against a hang, generous enough for a
    // loaded machine.
    static bool StepUntil(const std::function<bool()>& done, double wallSeconds = kHangGuardSeconds) {
        return frameworktest::FrameworkFixture::StepUntil(done, wallSeconds);
    }
    void SetUp() override {
        FrameworkFixture::SetUp();
        ping_.server().Get("/ping",
                           [](const httplib::Request&, httplib::Response& r) { r.set_content("ok", "text/plain"); });
        ASSERT_TRUE(ping_.Start());
        content_ = chunkedtest::RandomBytes(kFileSize, 7);
        files_.SetContent(content_);
    }
    void TearDown() override {
        files_.Stop();
        ping_.Stop();
        FrameworkFixture::TearDown();
    }

    // One run of the app: the loading scene's services, then the download manager once the remote
    // configuration is in.
    void Boot(const std::string& limit = "2", const std::string& chunks = "4") {
        TitleDataManager* titleData = catalogtest::DownloadServices().Add("downloads.db", ping_.url("/ping"), kEmail);
        titleData->ReadTitleData({{"ShiftDownloadModule", R"({"status":"false","downloadLimit":")" + limit + R"("})"},
                                  {"DownloadChunkValues", R"({"videoChunkSize":")" + chunks + R"("})"}});
        chunkCount_ = titleData->DownloadChunkValues()->ParseVideoChunkSize().value_or(1);
        Frames(1);
        manager_ = GameObject::Create("QueuedDownloadManager")->AddComponent<QueuedDownloadManager>();
        QueuedDownloadManager::ProgressCallback += [this](std::string id, float percent, bool flag) {
            if (flag) reports_[id].push_back(percent);
        };
        QueuedDownloadManager::OnCompleteCallBack += [this](std::string id) { completed_.push_back(id); };
    }
    // The app ends (every object goes; files and the database stay) and starts again.
    void Restart(const std::string& limit = "2") {
        Runtime::Get().Reset();
        QueuedDownloadManager::ResetForTests();
        reports_.clear();
        completed_.clear();
        Frames(1);
        Boot(limit);
    }

    std::filesystem::path Target(const std::string& id) const { return DataFolder() / (id + ".mp4"); }
    void Register(const std::string& id) {
        manager_->Initialize(id, files_.Url(), Target(id).string(), id + ".mp4", chunkCount_);
    }
    static QXDownloadManager& Chunked() { return *QXDownloadManager::sharedInstance.Get(); }
    std::vector<std::string> Downloaded() const {
        auto rows = DatabaseManager::GetDownloadedCatalogBundle(kEmail, PlayerDataManager::CurrentPlayerProfileIndex);
        return rows ? *rows : std::vector<std::string>{};
    }
    static std::optional<std::string> SavedPackage(const std::string& id) {
        auto saved = DatabaseManager::GetDownloadChunksData(id);
        return saved ? *saved : std::nullopt;
    }
    // Until every chunk has brought half its range and the server holds the rest.
    bool UntilHeldHalf(const std::string& id) {
        return StepUntil([&] { return manager_->GetCurrentProgress(id) >= 49.0f; });
    }

    FileServer files_;
    testsupport::LoopbackServer ping_;
    std::string content_;
    int chunkCount_ = 1;
    QueuedDownloadManager* manager_ = nullptr;
    std::map<std::string, std::vector<float>> reports_;
    std::vector<std::string> completed_;
};

TEST_F(ChunkedDownloadsTest, TheChunkCountSetsHowManyRangesAreFetched) {
    for (const char* chunks : {"1", "4"}) {
        SCOPED_TRACE(std::string("chunks ") + chunks);
        FileServer server;
        server.SetContent(content_);
        server.Start();
        Boot("2", chunks);
        const std::string id = std::string("video") + chunks;
        manager_->Initialize(id, server.Url(), Target(id).string(), id + ".mp4", chunkCount_);
        EXPECT_EQ(manager_->GetStatus(id), DownloadStatus::kIdle);
        manager_->ButtonClickForDonwloading(id, "", "");
        EXPECT_EQ(manager_->GetStatus(id), DownloadStatus::kDownloading);
        ASSERT_TRUE(StepUntil([&] { return !completed_.empty(); }));

        EXPECT_EQ(completed_, (Strings{id}));
        EXPECT_TRUE(ReadText(Target(id)) == content_) << "the file differs from the served one";
        EXPECT_EQ(ChunkStarts(server.Ranges()).size(), static_cast<std::size_t>(chunkCount_));
        const std::vector<float>& reports = reports_[id];
        ASSERT_FALSE(reports.empty());
        for (std::size_t i = 1; i < reports.size(); ++i) EXPECT_LE(reports[i - 1], reports[i]);
        EXPECT_FLOAT_EQ(reports.back(), 100.0f);
        const Strings downloaded = Downloaded();
        EXPECT_EQ(std::count(downloaded.begin(), downloaded.end(), id), 1);
        EXPECT_TRUE(manager_->ActiveList.empty());
        EXPECT_EQ(manager_->GetStatus(id), DownloadStatus::kNotInitialized) << "a recorded item's client is dropped";
        EXPECT_FALSE(SavedPackage(id)) << "a finished download leaves no package";
        server.Stop();
        Runtime::Get().Reset();
        QueuedDownloadManager::ResetForTests();
        completed_.clear();
        Frames(1);
    }
}

// Pause, leave (the screen, or the app), restart: the same id shows the saved percent at registration and
// continues from the saved chunks.
class ChunkedResumeTest : public ChunkedDownloadsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ChunkedResumeTest, AfterARestartTheDownloadContinuesFromTheSavedPackage) {
    const bool quit = GetParam();
    files_.SetMisbehaviour(Misbehaviour::HoldHalf);
    files_.Start();
    Boot();
    Register("video");
    manager_->StartDownloadingContent("video");
    ASSERT_TRUE(UntilHeldHalf("video"));
    manager_->StopDownloading("video");
    EXPECT_EQ(manager_->GetStatus("video"), DownloadStatus::kDownloadingPaused);
    EXPECT_TRUE(manager_->ActiveList.empty());
    EXPECT_FALSE(manager_->IsPlaying("video"));
    // What the pause saved is dropped, so only the leaving step can have saved what follows.
    ASSERT_TRUE(DatabaseManager::DeleteManageDownloadChunksData("video"));

    if (quit) {
        Runtime::Get().SendApplicationQuit();
    } else {
        SceneSource other;
        other.name = "HomeScene";
        other.buildIndex = 3;
        other.build = [](Scene) -> Status { return {}; };
        SceneManager::RegisterScene(other);
        SceneManager::LoadScene("HomeScene");
        Frames(2);
    }
    const std::optional<std::string> saved = SavedPackage("video");
    ASSERT_TRUE(saved) << "no package saved on leaving";
    const auto package = nlohmann::json::parse(*saved);
    const float savedPercent = package.at("SaveProgress").get<float>();
    EXPECT_NEAR(savedPercent, 50.0f, 1.0f);
    EXPECT_FALSE(package.at("IsSaveComplete").get<bool>());
    EXPECT_TRUE(StorageConverter::CanReadPackage(*saved));

    Restart();
    const std::size_t requestsBefore = files_.Ranges().size();
    Register("video");
    EXPECT_EQ(manager_->GetStatus("video"), DownloadStatus::kIdle);
    EXPECT_FLOAT_EQ(manager_->GetCurrentProgress("video"), savedPercent) << "the saved percent shows at once";

    files_.gate().Open();
    manager_->StartDownloadingContent("video");
    ASSERT_TRUE(StepUntil([&] { return !completed_.empty(); }));
    EXPECT_TRUE(ReadText(Target("video")) == content_) << "the resumed file differs from the served one";
    // The finished halves were not fetched again: every chunk request after the restart starts mid-chunk.
    const Strings all = files_.Ranges();
    const std::vector<std::int64_t> after =
        ChunkStarts(Strings(all.begin() + static_cast<long>(requestsBefore), all.end()));
    ASSERT_EQ(after.size(), 4u);
    const std::int64_t chunk = static_cast<std::int64_t>(kFileSize) / 4;
    for (std::int64_t start : after) EXPECT_NE(start % chunk, 0) << "a chunk was fetched from its first byte again";
    EXPECT_EQ(Downloaded(), (Strings{"video"}));
}

INSTANTIATE_TEST_SUITE_P(LeavingBy, ChunkedResumeTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "AppQuit" : "SceneChange";
                         });

TEST_F(ChunkedDownloadsTest, AFailedDownloadIsNotReportedAsComplete) {
    files_.SetMisbehaviour(Misbehaviour::NotFound);
    files_.Start();
    Boot();
    Register("video");
    QXDownloadManager& chunked = Chunked();
    int failures = 0;
    chunked.OnDownloadFailed += [&](std::string) { ++failures; };
    Debug::ScopedCapture capture;
    manager_->StartDownloadingContent("video");
    ASSERT_TRUE(StepUntil([&] { return failures > 0; }));
    Frames(3);
    EXPECT_EQ(manager_->GetStatus("video"), DownloadStatus::kError);
    EXPECT_TRUE(completed_.empty());
    EXPECT_TRUE(Downloaded().empty());
    EXPECT_FALSE(std::filesystem::exists(Target("video")));
    EXPECT_TRUE(manager_->ActiveList.empty()) << "a failed item gives its slot back";
    EXPECT_GE(capture.CountContaining(LogType::Warning, "the download of video failed"), 1u) << capture.Text();

    // The server is back: a tap tries again and finishes the file.
    files_.SetMisbehaviour(Misbehaviour::None);
    manager_->ButtonClickForDonwloading("video", "", "");
    ASSERT_TRUE(StepUntil([&] { return !completed_.empty(); }));
    EXPECT_TRUE(ReadText(Target("video")) == content_);
}

// Each way a server can let a chunked download down, through the manager: the item ends with the whole
// file or a clear error (no file, no record, its slot given back), and the item waiting behind it, on a
// sound server, starts and finishes.
TEST_F(ChunkedDownloadsTest, EachBadServerEndsInTheFileOrAnErrorAndTheQueueMovesOn) {
    struct Case {
        const char* name;
        Misbehaviour mode;
        bool completes;
    };
    const Case cases[] = {
        {"no Range support", Misbehaviour::IgnoreRange, true},
        {"truncated body", Misbehaviour::ShortFirstTry, true},
        {"connection dropped", Misbehaviour::DropFirstTry, true},
        {"HTTP 500", Misbehaviour::Fail500AfterProbe, false},
    };
    FileServer good;
    const std::string nextContent = chunkedtest::RandomBytes(kFileSize / 2, 8);
    good.SetContent(nextContent);
    good.Start();
    files_.Start();
    Boot("1");
    std::map<std::string, int> failures;
    Chunked().OnDownloadFailed += [&failures](std::string failed) { ++failures[failed]; };
    int run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        files_.SetMisbehaviour(c.mode);
        const std::string id = "video" + std::to_string(run), next = "next" + std::to_string(run);
        ++run;
        completed_.clear();
        Register(id);
        manager_->Initialize(next, good.Url(), Target(next).string(), next + ".mp4", chunkCount_);
        manager_->StartDownloadingContent(id);
        manager_->StartDownloadingContent(next);
        ASSERT_EQ(manager_->ActiveList, (Strings{id}));

        ASSERT_TRUE(StepUntil([&] { return std::count(completed_.begin(), completed_.end(), next) == 1; }));
        Frames(3);
        if (c.completes) {
            EXPECT_EQ(completed_, (Strings{id, next}));
            EXPECT_TRUE(ReadText(Target(id)) == content_);
            const auto rows = Downloaded();
            EXPECT_EQ(std::count(rows.begin(), rows.end(), id), 1);
        } else {
            EXPECT_EQ(failures[id], 1);
            EXPECT_EQ(completed_, (Strings{next}));
            EXPECT_EQ(manager_->GetStatus(id), DownloadStatus::kError);
            EXPECT_FALSE(std::filesystem::exists(Target(id)));
            const auto rows = Downloaded();
            EXPECT_EQ(std::count(rows.begin(), rows.end(), id), 0);
            for (float percent : reports_[id]) EXPECT_LT(percent, 100.0f);
        }
        EXPECT_TRUE(ReadText(Target(next)) == nextContent);
        EXPECT_TRUE(manager_->ActiveList.empty());
        EXPECT_TRUE(manager_->DownloadingQueue.empty());
    }
}

TEST_F(ChunkedDownloadsTest, ACompletionWhileOfflineIsRecordedOnceAndTheQueueMovesOn) {
    files_.SetMisbehaviour(Misbehaviour::HoldHalf);
    files_.Start();
    Boot("1");
    Register("video");
    Register("next");
    manager_->StartDownloadingContent("video");
    manager_->StartDownloadingContent("next");
    ASSERT_EQ(manager_->ActiveList, (Strings{"video"}));
    ASSERT_TRUE(UntilHeldHalf("video"));
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    files_.gate().Open();
    ASSERT_TRUE(StepUntil([&] { return !completed_.empty(); }));
    Frames(3);
    EXPECT_EQ(completed_, (Strings{"video"}));
    EXPECT_EQ(Downloaded(), (Strings{"video"})) << "recorded under the account and profile current now";
    EXPECT_EQ(manager_->GetStatus("video"), DownloadStatus::kNotInitialized) << "its client is dropped";
    EXPECT_EQ(manager_->ActiveList, (Strings{"next"})) << "the slot went to the waiting item";
    EXPECT_TRUE(manager_->DownloadingQueue.empty());

    // A screen that reports the completion again (it read kComplete) adds no second row.
    manager_->OnDownloadCompleted("video");
    EXPECT_EQ(Downloaded(), (Strings{"video"}));
}

TEST_F(ChunkedDownloadsTest, ResumingAfterConnectivityReturnsTakesNoSlot) {
    files_.SetMisbehaviour(Misbehaviour::HoldHalf);
    files_.Start();
    Boot("1");
    Register("a");
    Register("b");
    manager_->StartDownloadingContent("a");
    ASSERT_TRUE(UntilHeldHalf("a"));
    manager_->StopDownloading("a");
    manager_->StartDownloadingContent("b");
    EXPECT_EQ(manager_->ActiveList, (Strings{"b"}));

    manager_->ResumeDownloadingContent("a", "", "");
    EXPECT_EQ(manager_->GetStatus("a"), DownloadStatus::kDownloading);
    EXPECT_EQ(manager_->ActiveList, (Strings{"b"}));
    EXPECT_TRUE(manager_->DownloadingQueue.empty());
}

TEST_F(ChunkedDownloadsTest, ClientStateRules) {
    files_.Start();
    Boot();
    // Never registered.
    EXPECT_EQ(manager_->GetStatus("ghost"), DownloadStatus::kNotInitialized);
    EXPECT_FLOAT_EQ(manager_->GetCurrentProgress("ghost"), -1.0f);
    EXPECT_TRUE(manager_->IsPlaying("ghost"));
    EXPECT_FALSE(manager_->HasStartedDownload("ghost"));

    // A file already there is complete at registration, and a start does nothing.
    WriteText(Target("done"), "here");
    Register("done");
    EXPECT_EQ(manager_->GetStatus("done"), DownloadStatus::kComplete);
    manager_->StartDownloadingContent("done");
    manager_->ButtonClickForDonwloading("done", "", "");
    Frames(5);
    EXPECT_EQ(files_.RequestCount(), 0u);

    // Pause and resume apply only where they mean something; Init again keeps the first URL.
    Register("new");
    Chunked().Pause("new");
    EXPECT_EQ(manager_->GetStatus("new"), DownloadStatus::kIdle) << "a download that never started does not pause";
    Chunked().Resume("new");
    EXPECT_EQ(manager_->GetStatus("new"), DownloadStatus::kIdle);
    manager_->Initialize("new", "http://127.0.0.1:1/elsewhere", Target("new").string(), "new.mp4", 4);
    EXPECT_EQ(Chunked().FindClient("new")->url, files_.Url());

    // A download that has not received a byte saves no package.
    Chunked().UpdateUserDownloadState();
    EXPECT_FALSE(SavedPackage("new"));
}

TEST_F(ChunkedDownloadsTest, AnUnreadableSavedPackageStartsTheDownloadAfresh) {
    files_.Start();
    Boot();
    ASSERT_TRUE(DatabaseManager::SetManageDownloadChunksData("video", R"({"Chunks":[{"Storage":{"Nothing":1}}]})"));
    Debug::ScopedCapture capture;
    Register("video");
    EXPECT_FLOAT_EQ(manager_->GetCurrentProgress("video"), 0.0f);
    manager_->StartDownloadingContent("video");
    ASSERT_TRUE(StepUntil([&] { return !completed_.empty(); }));
    EXPECT_TRUE(ReadText(Target("video")) == content_);
    EXPECT_GE(capture.CountContaining(LogType::Warning, "cannot be read"), 1u) << capture.Text();
}

}  // namespace
