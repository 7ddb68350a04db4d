// The resume record never counts bytes that are not on disk: the part file is flushed after the positions
// are read (bytes written during the flush are not counted), once per file however many chunks share it,
// and a flush that fails leaves the record at what the last good flush vouched for. The flush is replaced
// by a test hook, so the tests see which file was flushed and when, and can make it fail.
#include <gtest/gtest.h>

#include <cerrno>
#include <climits>

#include "platform/engine/Debug.h"
#include "tests/net/ChunkedDownloaderFixture.h"

namespace chunkedtest {
namespace {

using State = ChunkedDownloader::State;

constexpr std::size_t kThreeMegabytes = 3 * 1024 * 1024;

class ChunkedDownloaderSyncTest : public ChunkedDownloaderFixture {
protected:
    void TearDown() override {
        ChunkedDownloader::SetPartSyncForTesting({});
        ChunkedDownloaderFixture::TearDown();
    }

    // The file behind a descriptor the flush was given.
    static std::string PathOf(int fd) {
        char target[PATH_MAX] = {};
        const ssize_t n = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), target, sizeof(target) - 1);
        return n > 0 ? std::string(target, static_cast<std::size_t>(n)) : std::string();
    }

    // A flush that lets more bytes reach the part file while it runs, as a slow disk would: the gate opens
    // and it returns once the transfers have written past `bytes`.
    std::function<int(int)> FlushWhileBytesArrive(const ChunkedDownloader& downloader, std::int64_t bytes) {
        return [this, &downloader, bytes](int fd) {
            flushed_.push_back(PathOf(fd));
            server().gate().Open();
            const auto start = std::chrono::steady_clock::now();
            while (downloader.progress().receivedBytes <= bytes &&
                   std::chrono::steady_clock::now() - start < std::chrono::seconds(20))
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            EXPECT_GT(downloader.progress().receivedBytes, bytes) << "no byte came in during the flush";
            return 0;
        };
    }
    std::function<int(int)> FailingFlush() {
        return [this](int fd) {
            flushed_.push_back(PathOf(fd));
            errno = EIO;
            return -1;
        };
    }

    static DownloadPackage Parse(const std::string& record) {
        auto package = DownloadPackage::FromJson(record);
        EXPECT_TRUE(package.ok()) << package.error();
        return package.ok() ? std::move(package).value() : DownloadPackage{};
    }
    static std::vector<std::int64_t> Positions(const DownloadPackage& package) {
        std::vector<std::int64_t> positions;
        for (const DownloadChunk& chunk : package.chunks) positions.push_back(chunk.position);
        return positions;
    }
    static std::vector<std::int64_t> Halves(const DownloadPackage& package) {
        std::vector<std::int64_t> halves;
        for (const DownloadChunk& chunk : package.chunks) halves.push_back(chunk.Length() / 2);
        return halves;
    }

    // Starts a 4-chunk download whose answers each stop half-way until the gate opens; returns once every
    // chunk holds its first half.
    std::int64_t StartHeldDownload(ChunkedDownloader& downloader, const std::string& source) {
        server().SetContent(source);
        server().SetMisbehaviour(Misbehaviour::HoldHalf);
        server().Start();
        EXPECT_TRUE(downloader.Start(server().Url(), Temp() / "story.mp4").ok());
        std::int64_t held = -1;
        EXPECT_TRUE(StepUntil([&] {
            const DownloadPackage& package = downloader.package();
            if (package.chunks.empty()) return false;
            std::int64_t halves = 0;
            for (const DownloadChunk& chunk : package.chunks) halves += chunk.Length() / 2;
            held = halves;
            return downloader.progress().receivedBytes == halves;
        }));
        return held;
    }

    std::vector<std::string> flushed_;
};

TEST_F(ChunkedDownloaderSyncTest, ARecordCountsOnlyBytesWrittenBeforeItsPartFileWasFlushed) {
    const std::string source = RandomBytes(kThreeMegabytes, 11);
    ChunkedDownloader downloader(FastSettings(4));
    const std::int64_t held = StartHeldDownload(downloader, source);
    ASSERT_EQ(downloader.package().chunks.size(), 4u);
    const std::string part = downloader.package().chunks.front().storage.fileName;

    // Taken while the chunks run; more bytes land in the file while it is being flushed.
    ChunkedDownloader::SetPartSyncForTesting(FlushWhileBytesArrive(downloader, held));
    const std::string text = downloader.PackageJson();
    const DownloadPackage record = Parse(text);

    EXPECT_EQ(flushed_, std::vector<std::string>{part}) << "one flush of the shared part file per record";
    EXPECT_EQ(Positions(record), Halves(record)) << "bytes written during the flush are not vouched for";
    EXPECT_GT(downloader.progress().receivedBytes, record.ReceivedBytes());

    // The record is good for a resume: a new downloader writes the rest over whatever lies past it.
    ChunkedDownloader::SetPartSyncForTesting({});
    downloader.Pause();
    ASSERT_TRUE(StepUntilQuiet());
    ChunkedDownloader second(FastSettings(4));
    EventLog log;
    log.Attach(second);
    ASSERT_TRUE(second.FromPackageJson(text).ok());
    ASSERT_TRUE(second.Resume().ok());
    ASSERT_TRUE(StepUntil([&] { return log.Finished(); }));
    EXPECT_EQ(log.outcomes[0].state, State::Completed) << log.outcomes[0].error;
    EXPECT_TRUE(ReadFile(Temp() / "story.mp4") == source);
}

TEST_F(ChunkedDownloaderSyncTest, AFailedFlushLeavesTheRecordAtWhatTheLastFlushVouchedFor) {
    const std::string source = RandomBytes(kThreeMegabytes, 12);
    ChunkedDownloader downloader(FastSettings(4));
    const std::int64_t held = StartHeldDownload(downloader, source);
    const std::string part = downloader.package().chunks.front().storage.fileName;

    {
        // Nothing was ever flushed: the record counts no byte in a file, so the app keeps the record
        // it stored before (it saves none without progress).
        SCOPED_TRACE("no flush has succeeded yet");
        Debug::ScopedCapture capture;
        ChunkedDownloader::SetPartSyncForTesting(FailingFlush());
        const DownloadPackage record = Parse(downloader.PackageJson());
        EXPECT_EQ(Positions(record), std::vector<std::int64_t>(4, 0));
        EXPECT_EQ(record.saveProgress, 0.0);
        int errors = 0;
        for (const auto& line : capture.Lines())
            if (line.type == LogType::Error && line.message.find("cannot flush the part") != std::string::npos)
                ++errors;
        EXPECT_EQ(errors, 1) << "one line per record, not per chunk";
    }

    // A good flush vouches for the halves; the rest of the file arrives after it, then the app pauses.
    ChunkedDownloader::SetPartSyncForTesting(FlushWhileBytesArrive(downloader, held));
    const DownloadPackage vouched = Parse(downloader.PackageJson());
    ASSERT_EQ(Positions(vouched), Halves(vouched));
    downloader.Pause();
    ASSERT_TRUE(StepUntilQuiet());
    ASSERT_GT(downloader.package().ReceivedBytes(), held);

    {
        SCOPED_TRACE("a flush failed after a good one");
        Debug::ScopedCapture capture;
        ChunkedDownloader::SetPartSyncForTesting(FailingFlush());
        const DownloadPackage record = Parse(downloader.PackageJson());
        EXPECT_EQ(Positions(record), Positions(vouched));
    }
    {
        SCOPED_TRACE("the disk is back");
        ChunkedDownloader::SetPartSyncForTesting([](int) { return 0; });
        EXPECT_EQ(Positions(Parse(downloader.PackageJson())), Positions(downloader.package()));
    }
    EXPECT_EQ(flushed_, std::vector<std::string>(3, part));
}

}  // namespace
}  // namespace chunkedtest
