// The background file downloader against a loopback server: a complete file already there, a partial file
// continued with a byte range (206) or rewritten when the range is ignored (200), a resume after the file
// changed on the server, an HTTP error, completion only once the file is checked, and the speed, size and
// remaining-time texts.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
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
#include "tests/net/ChunkedDownloaderFixture.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TempFolder.h"

using namespace tolvy::Utils;

namespace {

// Only against a hang: the waits below end on their condition.
constexpr double kHangGuardSeconds = 60.0;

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
    void WritePartial(std::size_t length) const {
        std::ofstream(Target(), std::ios::binary) << kBody.substr(0, length);
    }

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

// A file shorter than the server's is never a finished download, whatever DownloadAnyway says.
TEST_F(BackgroundDownloadsTest, WithoutDownloadAnywayAPartialFileIsContinuedNotReportedAsDone) {
    WritePartial(4000);
    DownloadClient client(server_.url("/file.bin"), Target().string(), DownloadMode::Resumable, false);
    const OnDownloadCompletedEvent done = Run(client);
    EXPECT_FALSE(done.error) << done.error.value_or("");
    EXPECT_EQ(ReadFile(Target()), kBody);
    EXPECT_EQ(Ranges().back(), "bytes=4000-");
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
    int completeBeforeItsCallback = 0;
    // The transfer thread's reports reach the component through the main thread's frames.
    ASSERT_TRUE(StepUntil(
        [&] {
            if (manager->GetDownloadCompletionsStatus() && completions == 0) ++completeBeforeItsCallback;
            return completions > 0 || manager->GetDownloadFailureStatus();
        },
        kHangGuardSeconds));
    EXPECT_EQ(completeBeforeItsCallback, 0);
    ASSERT_EQ(completions.load(), 1);
    EXPECT_TRUE(manager->GetDownloadCompletionsStatus());
    EXPECT_EQ(manager->GetLogMessages(), "Download Complete");
    EXPECT_EQ(ReadFile(Target()), kBody);
    EXPECT_EQ(manager->GetCurrentProgress(), 100.0f);
}

// 100% of the bytes is not a finished file: the transfer still closes it and checks its length, and only
// its completion reports the download complete, also when that check then fails.
TEST_F(BackgroundDownloadsTest, AReportOfAllTheBytesIsNotYetACompletion) {
    engine::GameObject* object = engine::GameObject::Create("Background");
    auto* manager = object->AddComponent<DownloadManagerForBackground>();
    int completions = 0;
    manager->CallOnDownloadComplete.Add([&] { ++completions; });
    OnProgressChangedEvent all;
    all.BytesReceived = all.TotalBytesToReceive = all.TotalBytesThisSession = 10000;
    all.Progress = 100;
    manager->OnProgressChanged(all);
    EXPECT_EQ(manager->GetCurrentProgress(), 100.0f);
    EXPECT_FALSE(manager->GetDownloadCompletionsStatus());

    engine::Debug::ScopedCapture log;
    OnDownloadCompletedEvent failed;
    failed.error = "DownloadClient: the file holds 9000 of the announced 10000 bytes";
    manager->OnDownloadCompleted(failed);
    EXPECT_FALSE(manager->GetDownloadCompletionsStatus());
    EXPECT_TRUE(manager->GetDownloadFailureStatus());
    EXPECT_EQ(completions, 0);

    manager->OnDownloadCompleted({});
    EXPECT_TRUE(manager->GetDownloadCompletionsStatus());
    EXPECT_EQ(completions, 1);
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
    ASSERT_TRUE(StepUntil([&] { return manager->GetDownloadFailureStatus() || completions > 0; }, kHangGuardSeconds));
    EXPECT_TRUE(manager->GetDownloadFailureStatus());
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(manager->GetDownloadCompletionsStatus());
}

// Resuming a partial file after the file may have changed on the server (which names its versions with
// ETag and Last-Modified and honours If-Range, as stock servers do): the result is always the server's
// current file, continued only when it is still the version the partial bytes came from.
TEST_F(BackgroundDownloadsTest, AResumeNeverMixesTwoVersionsOfTheFile) {
    using chunkedtest::FileServer;
    using chunkedtest::Validators;
    constexpr std::size_t kSize = 200 * 1024;
    constexpr std::int64_t kStopAt = 80 * 1024;
    const std::string source = chunkedtest::RandomBytes(kSize, 31);
    const std::string sameSizeOther = chunkedtest::RandomBytes(kSize, 32);
    const std::string shorter = chunkedtest::RandomBytes(kSize - 90 * 1024, 33);
    struct Case {
        const char* name;
        Validators validators;
        std::function<void(FileServer&)> change;  // between the interruption and the resume
        const std::string* expected;
        bool resumed;  // continued with a range (else begun again from zero)
    };
    const Case cases[] = {
        {"unchanged: resumes", Validators::ETagAndDate, [](FileServer&) {}, &source, true},
        {"unchanged, dates only: resumes", Validators::DateOnly, [](FileServer&) {}, &source, true},
        {"same size, other bytes", Validators::ETagAndDate, [&](FileServer& s) { s.SetContent(sameSizeOther); },
         &sameSizeOther, false},
        {"same size, other bytes, dates only", Validators::DateOnly,
         [&](FileServer& s) { s.SetContent(sameSizeOther); }, &sameSizeOther, false},
        {"a shorter file", Validators::ETagAndDate, [&](FileServer& s) { s.SetContent(shorter); }, &shorter, false},
        {"same bytes, new version", Validators::ETagAndDate, [&](FileServer& s) { s.SetContent(source); }, &source,
         false},
        {"changed after the size request", Validators::ETagAndDate,
         [&](FileServer& s) { s.ReplaceAfterNextRequest(sameSizeOther); }, &sameSizeOther, false},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FileServer files;
        files.SetContent(source);
        files.SetValidators(c.validators);
        files.Start();
        const std::filesystem::path target = folder_.path() / ("version" + std::to_string(index++) + ".bin");
        {
            // The first attempt ends part-way (as an app that quits would leave it).
            DownloadClient first(files.Url(), target.string(), DownloadMode::Resumable, true);
            first.ProgressChanged.Add([&first](const OnProgressChangedEvent& event) {
                if (event.BytesReceived >= kStopAt) first.CancelAsync();
            });
            EXPECT_TRUE(Run(first).Cancelled);
        }
        ASSERT_LT(ReadFile(target).size(), kSize);
        EXPECT_TRUE(std::filesystem::exists(target.string() + ".validator")) << "the version is kept beside the file";
        const std::int64_t partial = static_cast<std::int64_t>(ReadFile(target).size());
        c.change(files);
        const std::size_t requestsBefore = files.RequestCount();

        DownloadClient second(files.Url(), target.string(), DownloadMode::Resumable, true);
        std::vector<OnProgressChangedEvent> progress;
        const OnDownloadCompletedEvent done = Run(second, &progress);
        EXPECT_FALSE(done.error) << done.error.value_or("");
        EXPECT_TRUE(ReadFile(target) == *c.expected) << "the file is not the server's current one";
        EXPECT_FALSE(std::filesystem::exists(target.string() + ".validator")) << "a whole file keeps no version";
        ASSERT_FALSE(progress.empty());
        const std::int64_t expectedSize = static_cast<std::int64_t>(c.expected->size());
        EXPECT_EQ(progress.back().TotalBytesThisSession, c.resumed ? expectedSize - partial : expectedSize);
        // Every ranged request named the version its bytes were to continue.
        const auto ranges = files.Ranges();
        const auto ifRanges = files.IfRanges();
        for (std::size_t i = requestsBefore; i < ranges.size(); ++i) {
            if (!ranges[i].empty()) {
                EXPECT_FALSE(ifRanges[i].empty()) << ranges[i];
            }
        }
        if (c.resumed) {
            EXPECT_EQ(ranges.back(), "bytes=" + std::to_string(partial) + "-");
        }
    }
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
