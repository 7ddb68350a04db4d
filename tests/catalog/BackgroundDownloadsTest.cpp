// The background file downloader against a loopback server: a complete file already there, a partial file
// continued with a byte range (206) or rewritten when the range is ignored (200), an HTTP error, and the
// speed, size and remaining-time texts.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "catalog/DownloadClient.h"
#include "catalog/DownloadManagerForBackground.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/net/MainThreadDispatcher.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TempFolder.h"

using namespace tolvy::Utils;

namespace {

const std::string kBody = [] {
    std::string body;
    for (int i = 0; i < 10000; ++i) body.push_back(static_cast<char>('a' + i % 26));
    return body;
}();

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class BackgroundDownloadsTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::MainThreadDispatcher::Install();
        ASSERT_FALSE(folder_.path().empty());
        server_.server().Get("/file.bin", [this](const httplib::Request& request, httplib::Response& response) {
            {
                std::lock_guard lock(mutex_);
                ranges_.push_back(request.get_header_value("Range"));
            }
            if (!honourRanges_ && request.has_header("Range")) {
                // The whole body with a success that is not 206 (the server library turns a 200 into a
                // ranged 206 by itself).
                response.status = 203;
                response.set_content(kBody, "application/octet-stream");
                return;
            }
            // The server library answers a Range header with 206 and the asked-for bytes.
            response.set_content(kBody, "application/octet-stream");
        });
        // Announces the whole body and closes the connection half-way.
        server_.server().Get("/cut.bin", [](const httplib::Request&, httplib::Response& response) {
            response.set_content_provider(kBody.size(), "application/octet-stream",
                                          [](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                              if (offset >= kBody.size() / 2) return false;
                                              return sink.write(kBody.data() + offset,
                                                                std::min(length, kBody.size() / 2 - offset));
                                          });
        });
        server_.server().Get("/missing.bin", [](const httplib::Request&, httplib::Response& response) {
            response.status = 404;
            response.set_content("not here", "text/plain");
        });
        ASSERT_TRUE(server_.Start());
    }

    std::filesystem::path Target() const { return folder_.path() / "file.bin"; }
    void WritePartial(std::size_t length) const { std::ofstream(Target(), std::ios::binary) << kBody.substr(0, length); }

    // Runs one transfer to its end on the calling thread and records its events.
    OnDownloadCompletedEvent Run(DownloadClient& client, std::vector<OnProgressChangedEvent>* progress = nullptr) {
        OnDownloadCompletedEvent completed;
        int completions = 0;
        client.ProgressChanged.Add([progress](const OnProgressChangedEvent& event) {
            if (progress) progress->push_back(event);
        });
        client.DownloadCompleted.Add([&](const OnDownloadCompletedEvent& event) {
            completed = event;
            ++completions;
        });
        client.RunTransfer();
        EXPECT_EQ(completions, 1);
        return completed;
    }

    std::vector<std::string> Ranges() {
        std::lock_guard lock(mutex_);
        return ranges_;
    }

    testsupport::TempFolder folder_{"background-downloads"};
    std::mutex mutex_;
    std::vector<std::string> ranges_;
    bool honourRanges_ = true;
    testsupport::LoopbackServer server_;  // last: stopped before what its routes use
};

TEST_F(BackgroundDownloadsTest, ResumableWithACompleteFileCompletesAtOnceWithoutTransfer) {
    WritePartial(kBody.size());
    DownloadClient client(server_.url("/file.bin"), Target().string(), DownloadMode::Resumable, true);
    std::vector<OnProgressChangedEvent> progress;
    const OnDownloadCompletedEvent done = Run(client, &progress);
    EXPECT_FALSE(done.error);
    EXPECT_FALSE(done.Cancelled);
    EXPECT_TRUE(progress.empty());
    EXPECT_EQ(Ranges(), std::vector<std::string>{""});  // the size request only
    EXPECT_EQ(ReadFile(Target()), kBody);
}

TEST_F(BackgroundDownloadsTest, PartialFileIsContinuedWithARangeAndTheFirstReportCountsWhatWasThere) {
    WritePartial(4000);
    DownloadClient client(server_.url("/file.bin"), Target().string(), DownloadMode::Resumable, true);
    std::vector<OnProgressChangedEvent> progress;
    const OnDownloadCompletedEvent done = Run(client, &progress);
    EXPECT_FALSE(done.error) << done.error.value_or("");
    EXPECT_EQ(ReadFile(Target()), kBody);
    ASSERT_FALSE(progress.empty());
    EXPECT_GT(progress.front().BytesReceived, 4000);
    EXPECT_LE(progress.front().BytesReceived, 4000 + 4096);
    EXPECT_EQ(progress.back().BytesReceived, static_cast<std::int64_t>(kBody.size()));
    EXPECT_EQ(progress.back().TotalBytesThisSession, static_cast<std::int64_t>(kBody.size() - 4000));
    EXPECT_EQ(progress.back().Progress, 100);
    EXPECT_EQ(Ranges().back(), "bytes=4000-");
}

TEST_F(BackgroundDownloadsTest, ServerThatIgnoresTheRangeRewritesTheFileAfterAWarning) {
    honourRanges_ = false;
    std::ofstream(Target(), std::ios::binary) << std::string(4000, 'X');  // not a prefix of the body
    DownloadClient client(server_.url("/file.bin"), Target().string(), DownloadMode::Resumable, true);
    engine::Debug::ScopedCapture log;
    const OnDownloadCompletedEvent done = Run(client);
    // Rewritten from empty: nothing of the old partial file is left in front of the answer.
    const std::string written = ReadFile(Target());
    EXPECT_FALSE(written.empty());
    EXPECT_EQ(written.find('X'), std::string::npos);
    EXPECT_NE(kBody.find(written), std::string::npos);
    // This server still cuts the body to the asked range: the file falls short of the announced size, so
    // the end is an error, never a completion of a file that is not whole.
    if (written.size() < kBody.size()) {
        ASSERT_TRUE(done.error);
        EXPECT_NE(done.error->find("of the announced"), std::string::npos) << *done.error;
    } else {
        EXPECT_FALSE(done.error) << done.error.value_or("");
    }
    EXPECT_EQ(log.CountContaining("Server does not support resumable download"), 1u) << log.Text();
}

TEST_F(BackgroundDownloadsTest, WithoutDownloadAnywayAPartialFileCountsAsDone) {
    WritePartial(4000);
    DownloadClient client(server_.url("/file.bin"), Target().string(), DownloadMode::Resumable, false);
    const OnDownloadCompletedEvent done = Run(client);
    EXPECT_FALSE(done.error);
    EXPECT_EQ(ReadFile(Target()).size(), 4000u);
}

TEST_F(BackgroundDownloadsTest, HttpErrorEndsWithAnErrorAndWritesNoBody) {
    DownloadClient client(server_.url("/missing.bin"), Target().string(), DownloadMode::NonResumable, true);
    const OnDownloadCompletedEvent done = Run(client);
    EXPECT_TRUE(done.error);
    EXPECT_FALSE(done.Cancelled);
    EXPECT_FALSE(std::filesystem::exists(Target()));
    EXPECT_FALSE(client.IsBusy());
}

TEST_F(BackgroundDownloadsTest, ManagerRunsTheTransferOnItsThreadAndReportsCompletion) {
    engine::GameObject* object = engine::GameObject::Create("Background");
    auto* manager = object->AddComponent<DownloadManagerForBackground>();
    manager->SetItemID("episode-7");
    std::atomic<int> completions{0};
    manager->CallOnDownloadComplete.Add([&] { ++completions; });
    manager->DownloadFileAsync(server_.url("/file.bin?x=1"), folder_.path().string(), DownloadMode::Resumable, "",
                               true);
    EXPECT_EQ(manager->GetDownloadFileName(), "file.bin");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (completions == 0 && std::chrono::steady_clock::now() < deadline) {
        // The transfer thread's reports reach the component through the main thread's frames.
        EXPECT_FALSE(manager->GetDownloadCompletionsStatus() && completions == 0);
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_EQ(completions.load(), 1);
    EXPECT_TRUE(manager->GetDownloadCompletionsStatus());
    EXPECT_EQ(manager->GetLogMessages(), "Download Complete");
    EXPECT_EQ(ReadFile(Target()), kBody);
    EXPECT_EQ(manager->GetCurrentProgress(), 100.0f);
}

// A body that stops short of its Content-Length is a failure, never a completion.
TEST_F(BackgroundDownloadsTest, ABodyCutShortIsReportedAsAFailure) {
    engine::GameObject* object = engine::GameObject::Create("Background");
    auto* manager = object->AddComponent<DownloadManagerForBackground>();
    manager->SetItemID("episode-8");
    int completions = 0;
    manager->CallOnDownloadComplete.Add([&] { ++completions; });
    engine::Debug::ScopedCapture log;
    manager->DownloadFileAsync(server_.url("/cut.bin"), folder_.path().string(), DownloadMode::NonResumable, "", false);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!manager->GetDownloadFailureStatus() && std::chrono::steady_clock::now() < deadline) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(manager->GetDownloadFailureStatus());
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(manager->GetDownloadCompletionsStatus());
}

struct TimeCase {
    float seconds;
    DownloadManagerForBackground::RemainingTimeFormat format;
    const char* text;
};

TEST_F(BackgroundDownloadsTest, RemainingTimeSpeedAndSizeTexts) {
    using F = DownloadManagerForBackground::RemainingTimeFormat;
    engine::GameObject* object = engine::GameObject::Create("Texts");
    auto* manager = object->AddComponent<DownloadManagerForBackground>();
    const TimeCase cases[] = {
        {7300, F::Format1, "2Hours 1Minutes 40Seconds Left"},
        {7300, F::Format2, "2:01 hours Left"},
        {7300, F::Format3, "2Hours Left"},
        {90000, F::Format1, "1 Days 1Hours 0Minutes 0Seconds Left"},
        {90000, F::Format2, "1:01 Days Left"},
        {125, F::Format2, "2:05 minutes Left"},
        {60, F::Format3, "0Seconds Left"},
        {45, F::Format1, "45Seconds Left"},
    };
    for (const TimeCase& c : cases) {
        manager->SetFigures(0, 0, 0, c.seconds);
        EXPECT_EQ(manager->GetRemainingTimeFormatedString(c.format), c.text) << c.seconds;
    }
    EXPECT_EQ(manager->GetRemainingTimeFormatedString(static_cast<F>(7)), "");

    manager->SetFigures(2048, 524288, 3145728, 0);
    EXPECT_EQ(manager->GetDownloadSpeedStringFormated(), "2.0KB/s");
    EXPECT_EQ(manager->GetFormatedDownloadProgress(), "512KB/3MB");
    manager->SetFigures(1024, 1000, 1024, 0);
    EXPECT_EQ(manager->GetDownloadSpeedStringFormated(), "1024.0B/s");
    EXPECT_EQ(manager->GetFormatedDownloadProgress(), "1000B/1024B");
    manager->SetFigures(3 * 1048576.0f, 0, 0, 0);
    EXPECT_EQ(manager->GetDownloadSpeedStringFormated(), "3.0MB/s");
}

}  // namespace
