// Chunked downloads against a loopback server: whole files byte for byte, pause and resume, a restart
// from the saved record, misbehaving servers, cancel, and where the events arrive.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/engine/Debug.h"
#include "platform/engine/Application.h"
#include "tests/net/ChunkedDownloaderFixture.h"

namespace chunkedtest {
namespace {

using State = ChunkedDownloader::State;
using Storage = DownloadChunk::StorageKind;

// Runs whole downloads from a local HTTP server, stepping frames until an event or state shows up,
// then compares the target file with the served bytes. An EventLog attached before Start collects
// progress and outcomes. Where a test needs a download stopped at a known point, the HoldHalf
// server sends half of each chunk and waits for its gate, so the received count settles at
// HeldBytes. Pausing, saving, cancelling and refused calls are tried while answers are held. The
// range headers the server recorded then show which bytes were asked for again.
constexpr std::size_t kThreeMegabytes = 3 * 1024 * 1024;

// TEST_F takes the suite name from the class, so this empty class gives these tests a suite of
// their own on the shared fixture.
class ChunkedDownloaderTest : public ChunkedDownloaderFixture {};

// What a HoldHalf server has let through once every chunk's answer stopped half-way.
std::int64_t HeldBytes(const DownloadPackage& package) {
    std::int64_t sum = 0;
    // Each chunk is halved and rounded down on its own, which can differ from half the file: two
    // chunks of 5 bytes give 2 + 2 = 4, while half of 10 is 5.
    for (const DownloadChunk& chunk : package.chunks) sum += chunk.Length() / 2;
    return sum;
}

// True once every chunk's answer has brought its first half (and the server holds the rest).
bool AllHeld(const ChunkedDownloader& downloader) {
    // Before the chunks are laid out the sum is 0 and so is the received count, so without the
    // empty check this would be true at once.
    return !downloader.package().chunks.empty() &&
           downloader.progress().receivedBytes == HeldBytes(downloader.package());
}

// Range starts the server saw, probes left out.
std::vector<std::int64_t> RangeStarts(const std::vector<std::string>& ranges) {
    std::vector<std::int64_t> starts;
    for (const std::string& range : ranges) {
        // An empty entry stands for a request without a range. Chunk 0 still counts, because its
        // range, such as "bytes=0-99", ends past byte 0.
        if (range == "bytes=0-0" || range.empty()) continue;
        // The prefix "bytes=" is 6 characters and stoll stops at the dash, so "bytes=100-199"
        // gives 100.
        starts.push_back(std::stoll(range.substr(6)));
    }
    return starts;
}

TEST_F(ChunkedDownloaderTest, WholeFilesArriveByteForByte) {
    const std::string source = RandomBytes(kThreeMegabytes, 1);
    server().SetContent(source);
    server().Start();

    struct Case {
        const char* name;
        int chunks;
        ChunkedDownloader::Order order;
        Storage storage;
    };
    const Case cases[] = {
        {"four parallel chunks in files", 4, ChunkedDownloader::Order::Parallel, Storage::File},
        {"four chunks one after another", 4, ChunkedDownloader::Order::Sequential, Storage::File},
        {"three chunks in memory", 3, ChunkedDownloader::Order::Parallel, Storage::Memory},
        {"one chunk", 1, ChunkedDownloader::Order::Parallel, Storage::File},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case gets its own downloader and target but shares the server, which has no
        // per-case state to reset here.
        auto settings = FastSettings(c.chunks);
        settings.order = c.order;
        settings.storage = c.storage;
        ChunkedDownloader downloader(settings);
        EventLog log;
        // Attached before Start, so the log sees the download from its first event.
        log.Attach(downloader);
        const auto target = Temp() / ("file" + std::to_string(index++) + ".bin");
        ASSERT_TRUE(downloader.Start(server().Url(), target).ok());
        ASSERT_TRUE(StepUntil([&] { return log.Finished(); }));

        // Exactly one outcome is allowed, and this also guards the index 0 used below.
        ASSERT_EQ(log.outcomes.size(), 1u);
        EXPECT_EQ(log.outcomes[0].state, State::Completed) << log.outcomes[0].error;
        EXPECT_EQ(log.outcomes[0].bytes, static_cast<std::int64_t>(source.size()));
        EXPECT_EQ(downloader.state(), State::Completed);
        // Comparing inside EXPECT_TRUE keeps a mismatch from printing two strings of three
        // megabytes.
        EXPECT_TRUE(ReadFile(target) == source) << "the downloaded file differs from the source";

        const DownloadPackage& package = downloader.package();
        EXPECT_TRUE(package.isSupportDownloadInRange);
        EXPECT_TRUE(package.isSaveComplete);
        EXPECT_FALSE(package.isSaving);
        EXPECT_DOUBLE_EQ(package.saveProgress, 100.0);
        EXPECT_EQ(package.totalFileSize, static_cast<std::int64_t>(source.size()));
        // The chunk count in the record must match the setting, so a server that supports ranges
        // is not quietly read in one piece.
        EXPECT_EQ(package.chunks.size(), static_cast<std::size_t>(c.chunks));

        // The list must not be empty, as back() is called on it below.
        ASSERT_FALSE(log.progress.empty());
        for (std::size_t i = 1; i < log.progress.size(); ++i)
            EXPECT_LE(log.progress[i - 1].receivedBytes, log.progress[i].receivedBytes);
        // The event's fraction runs from 0 to 1, while saveProgress in the record runs from 0 to
        // 100.
        EXPECT_DOUBLE_EQ(log.progress.back().fraction, 1.0);
        EXPECT_EQ(log.offMainThread, 0);
    }
    // Only the targets are left: every parts folder went away with its download.
    EXPECT_EQ(TempFiles(), (std::vector<std::string>{"file0.bin", "file1.bin", "file2.bin", "file3.bin"}));
}

TEST_F(ChunkedDownloaderTest, SequentialOrderAsksForOneChunkAtATime) {
    const std::string source = RandomBytes(kThreeMegabytes, 2);
    struct Case {
        ChunkedDownloader::Order order;
        std::size_t requestsWhileHeld;  // chunk requests the server sees while it holds every answer
    };
    for (const Case& c : {Case{ChunkedDownloader::Order::Parallel, 4}, Case{ChunkedDownloader::Order::Sequential, 1}}) {
        SCOPED_TRACE(c.order == ChunkedDownloader::Order::Parallel ? "parallel" : "sequential");
        // A fresh server per case starts with an empty range list and a closed gate; a shared one
        // would carry over the first case's requests.
        FileServer server;
        server.SetContent(source);
        server.SetMisbehaviour(Misbehaviour::HoldHalf);
        server.Start();
        auto settings = FastSettings(4);
        settings.order = c.order;
        ChunkedDownloader downloader(settings);
        const auto target = Temp() / "held.bin";
        ASSERT_TRUE(downloader.Start(server.Url(), target).ok());
        // This wait ends once enough requests are in. The equality after the extra frames is what
        // catches one too many.
        ASSERT_TRUE(StepUntil([&] { return RangeStarts(server.Ranges()).size() >= c.requestsWhileHeld; }));
        // Give a wrong implementation every chance to ask for more.
        Runtime::Get().StepFrames(30);
        EXPECT_EQ(RangeStarts(server.Ranges()).size(), c.requestsWhileHeld);
        // The gate opens only after the count, because a finished chunk lets the sequential order
        // move on to the next.
        server.gate().Open();
        ASSERT_TRUE(StepUntil([&] { return !downloader.isBusy(); }));
        EXPECT_EQ(downloader.state(), State::Completed) << downloader.error();
        EXPECT_TRUE(ReadFile(target) == source);
        const auto starts = RangeStarts(server.Ranges());
        if (c.order == ChunkedDownloader::Order::Sequential) {
            // Checked for the sequential order alone, since parallel requests may reach the server
            // in any order.
            EXPECT_TRUE(std::is_sorted(starts.begin(), starts.end()));
        }
    }
}

TEST_F(ChunkedDownloaderTest, PauseFromAProgressHandlerKeepsTheBytesAndResumeContinuesFromThem) {
    const std::string source = RandomBytes(kThreeMegabytes, 3);
    server().SetContent(source);
    server().SetMisbehaviour(Misbehaviour::HoldHalf);
    server().Start();

    ChunkedDownloader downloader(FastSettings(4));
    EventLog log;
    log.Attach(downloader);
    bool paused = false;
    downloader.progressChanged += [&](const ChunkedDownloader::Progress& p) {
        // The flag limits this to one pause. After Resume an event may report the same count
        // again, and pausing on it would stop the download for good. The empty check keeps 0 == 0
        // from matching before the chunks exist.
        if (!paused && !downloader.package().chunks.empty() && p.receivedBytes == HeldBytes(downloader.package())) {
            paused = true;
            // Pause is called from inside the downloader's own event, so it has to work while
            // handlers are still being run.
            downloader.Pause();
        }
    };
    const auto target = Temp() / "paused.bin";
    ASSERT_TRUE(downloader.Start(server().Url(), target).ok());
    ASSERT_TRUE(StepUntil([&] { return paused; }));
    EXPECT_EQ(downloader.state(), State::Paused);
    EXPECT_FALSE(downloader.package().isSaving);

    // Once the transfers have ended the held answers meet closed connections; nothing more is asked for
    // while paused.
    ASSERT_TRUE(StepUntilQuiet());
    server().gate().Open();
    // The count is taken after the transfers have ended, so any later increase would be a request
    // made while paused.
    const std::size_t requestsAtPause = server().RequestCount();
    Runtime::Get().StepFrames(30);
    EXPECT_EQ(server().RequestCount(), requestsAtPause);
    const std::int64_t held = HeldBytes(downloader.package());
    // Pausing must neither lose bytes already received nor count ones that never came.
    EXPECT_EQ(downloader.progress().receivedBytes, held);
    // The target path stays empty until the download is complete.
    EXPECT_FALSE(std::filesystem::exists(target));
    for (const DownloadChunk& chunk : downloader.package().chunks) EXPECT_EQ(chunk.position, chunk.Length() / 2);

    ASSERT_TRUE(downloader.Resume().ok());
    ASSERT_TRUE(StepUntil([&] { return log.Finished(); }));
    EXPECT_EQ(log.outcomes[0].state, State::Completed) << log.outcomes[0].error;
    EXPECT_TRUE(ReadFile(target) == source);

    // The resumed requests continued each chunk from its position: none started again at a chunk start.
    const auto starts = RangeStarts(server().Ranges());
    // Four first requests and four resumed ones. The split below depends on exactly 8, so a
    // mismatch stops the test here.
    ASSERT_EQ(starts.size(), 8u) << ::testing::PrintToString(server().Ranges());
    std::vector<std::int64_t> resumed(starts.begin() + 4, starts.end());
    // The four resumed requests arrive in no fixed order, whereas the expected list follows the
    // chunks' order in the file.
    std::sort(resumed.begin(), resumed.end());
    std::vector<std::int64_t> expected;
    // A chunk at 100..199 that holds 50 bytes must be asked for again from 150.
    for (const DownloadChunk& chunk : downloader.package().chunks) expected.push_back(chunk.start + chunk.Length() / 2);
    EXPECT_EQ(resumed, expected);
    EXPECT_EQ(log.offMainThread, 0);
}

TEST_F(ChunkedDownloaderTest, ANewDownloaderFinishesFromTheSavedRecord) {
    const std::string source = RandomBytes(kThreeMegabytes, 4);
    struct Case {
        const char* name;
        Storage storage;
        bool pauseBeforeSaving;  // memory chunks keep only what their ended transfers brought
        // The record as earlier versions stored it: one part file per chunk, each from its offset 0.
        bool partFilePerChunk = false;
    };
    const Case cases[] = {
        {"parts on disk, record taken while running", Storage::File, false},
        {"parts in memory, record taken when paused", Storage::Memory, true},
        {"a part file per chunk, from an earlier version", Storage::File, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FileServer server;
        server.SetContent(source);
        server.SetMisbehaviour(Misbehaviour::HoldHalf);
        server.Start();
        auto settings = FastSettings(4);
        settings.storage = c.storage;
        // Each case writes to its own target, so a file finished by one case cannot satisfy the
        // check of the next.
        const auto target = Temp() / (std::string(c.partFilePerChunk           ? "legacy"
                                                  : c.storage == Storage::File ? "disk"
                                                                               : "memory") +
                                      ".bin");

        std::string record;
        std::int64_t held = 0;
        {
            // Held by pointer so that it can be destroyed at a chosen moment, in the first case
            // with its transfers still open.
            auto first = std::make_unique<ChunkedDownloader>(settings);
            ASSERT_TRUE(first->Start(server.Url(), target).ok());
            ASSERT_TRUE(StepUntil([&] { return AllHeld(*first); }));
            // Noted before the pause and the save, as the figure the stored record has to match.
            held = HeldBytes(first->package());
            if (c.pauseBeforeSaving) {
                first->Pause();
                // A memory chunk counts its bytes only after its transfer has ended, so a record
                // taken right after Pause could hold less.
                ASSERT_TRUE(StepUntilQuiet());
            }
            record = first->PackageJson();
            first.reset();  // the app quits
        }
        // Opened only after the record was taken; earlier, more than the first halves could have
        // been counted.
        server.gate().Open();
        // The record taken while running is resumed at once, while the first object's transfers may still
        // be ending on the same part files.
        if (c.pauseBeforeSaving) {
            ASSERT_TRUE(StepUntilQuiet());
        }
        if (c.partFilePerChunk) {
            // Split what the one shared file holds into a part per chunk, as the older layout kept them.
            auto package = DownloadPackage::FromJson(record);
            ASSERT_TRUE(package.ok()) << package.error();
            const std::string shared = package->chunks.front().storage.fileName;
            // In the shared file a chunk's bytes sit at its offset in the whole download, so the
            // whole file is read once and cut up below.
            const std::string bytes = ReadFile(shared);
            for (DownloadChunk& chunk : package->chunks) {
                // The copy below reads every chunk from the same buffer, which is right only if
                // they all name this file.
                ASSERT_EQ(chunk.storage.fileName, shared);
                chunk.storage.fileName = (std::filesystem::path(shared).parent_path() / (chunk.id + ".part")).string();
                // Only the received bytes are copied, and they land at offset 0 of the new part. A
                // chunk starting at 100 with position 50 takes bytes 100 to 149 of the shared
                // file.
                std::ofstream(chunk.storage.fileName, std::ios::binary)
                    .write(bytes.data() + chunk.start, static_cast<std::streamsize>(chunk.position));
            }
            // With the shared file gone, the resume can take its bytes only from the new parts.
            std::filesystem::remove(shared);
            record = package->ToJson();
        }
        // Marks where the second downloader's requests begin in the server's list.
        const std::size_t requestsBefore = server.RequestCount();

        const auto saved = DownloadPackage::FromJson(record);
        ASSERT_TRUE(saved.ok()) << saved.error();
        // The record must count exactly the held halves: more would leave holes in the file, less
        // would fetch bytes twice.
        EXPECT_EQ(saved->ReceivedBytes(), held);
        EXPECT_GT(saved->saveProgress, 0.0);
        EXPECT_FALSE(saved->isSaveComplete);

        ChunkedDownloader second(settings);
        EventLog log;
        log.Attach(second);
        // Loading the record starts nothing by itself; the transfers begin with Resume.
        ASSERT_TRUE(second.FromPackageJson(record).ok());
        ASSERT_TRUE(second.Resume().ok());
        ASSERT_TRUE(StepUntil([&] { return log.Finished(); }));
        EXPECT_EQ(log.outcomes[0].state, State::Completed) << log.outcomes[0].error;
        // A restart from zero would also give a correct file, so this tells a real resume apart
        // from a full download.
        EXPECT_EQ(log.outcomes[0].restart, ChunkedDownloader::Restart::None);
        EXPECT_TRUE(ReadFile(target) == source);

        // The new object probed once, then asked only for the second half of each chunk.
        const auto ranges = server.Ranges();
        // Guards the index below. The list is taken as one entry per request, so the earlier count
        // is the index of the first new one.
        ASSERT_GT(ranges.size(), requestsBefore);
        EXPECT_EQ(ranges[requestsBefore], "bytes=0-0");
        std::vector<std::int64_t> resumed =
            RangeStarts({ranges.begin() + static_cast<long>(requestsBefore), ranges.end()});
        std::sort(resumed.begin(), resumed.end());
        std::vector<std::int64_t> expected;
        // Computed from the stored record rather than from the new downloader, whose chunks have
        // moved on by now.
        for (const DownloadChunk& chunk : saved->chunks) expected.push_back(chunk.start + chunk.Length() / 2);
        EXPECT_EQ(resumed, expected);
    }
}

TEST_F(ChunkedDownloaderTest, MisbehavingServersGiveTheDocumentedOutcome) {
    // 1048593 and 716803 bytes are not multiples of 4, so four chunks cannot all be the same
    // length. The two sizes differ, which is how the change of file is noticed.
    const std::string source = RandomBytes(1024 * 1024 + 17, 5);
    const std::string replacement = RandomBytes(700 * 1024 + 3, 6);
    struct Case {
        const char* name;
        Misbehaviour mode;
        State state;
        ChunkedDownloader::Restart restart;
        bool ranges;            // package().isSupportDownloadInRange at the end
        const char* errorText;  // in error() when Failed
    };
    using R = ChunkedDownloader::Restart;
    // The first two rows differ in when the missing range support shows. If the probe already
    // reveals it, the download runs without ranges from the start and nothing is restarted. If
    // only the chunk answers reveal it, the work so far is dropped and the outcome says
    // RangesIgnored.
    const Case cases[] = {
        {"ignores every range", Misbehaviour::IgnoreRange, State::Completed, R::None, false, ""},
        {"honours the probe, ignores chunk ranges", Misbehaviour::IgnoreRangeAfterProbe, State::Completed,
         R::RangesIgnored, false, ""},
        {"drops each first answer half-way", Misbehaviour::DropFirstTry, State::Completed, R::None, true, ""},
        {"cuts each first answer short", Misbehaviour::ShortFirstTry, State::Completed, R::None, true, ""},
        {"changes the file after the probe", Misbehaviour::ChangeAfterFirst, State::Completed, R::SizeChanged, true,
         ""},
        {"fails every chunk with 503", Misbehaviour::Fail503AfterProbe, State::Failed, R::None, true, "503"},
        {"has no such file", Misbehaviour::NotFound, State::Failed, R::None, false, "404"},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs its own server, since several modes depend on which request comes first.
        FileServer server;
        server.SetContent(source);
        server.SetReplacement(replacement);
        server.SetMisbehaviour(c.mode);
        server.Start();
        ChunkedDownloader downloader(FastSettings(4));
        EventLog log;
        log.Attach(downloader);
        const auto target = Temp() / ("bad" + std::to_string(index++) + ".bin");
        Debug::ScopedCapture capture;
        ASSERT_TRUE(downloader.Start(server.Url(), target).ok());
        ASSERT_TRUE(StepUntil([&] { return log.Finished(); }));

        ASSERT_EQ(log.outcomes.size(), 1u);
        const ChunkedDownloader::Outcome& outcome = log.outcomes[0];
        // Outcome, restart and range support are compared for every case; the branches below add
        // what applies to success or failure only.
        EXPECT_EQ(outcome.state, c.state) << outcome.error;
        EXPECT_EQ(outcome.restart, c.restart);
        EXPECT_EQ(downloader.package().isSupportDownloadInRange, c.ranges);
        if (c.state == State::Completed) {
            // When the file changes after the probe, the finished target must be wholly the new
            // content, not a mixture.
            const std::string& expected = c.mode == Misbehaviour::ChangeAfterFirst ? replacement : source;
            EXPECT_TRUE(ReadFile(target) == expected) << "the downloaded file differs from what the server holds";
            EXPECT_TRUE(outcome.error.empty());
            // Recovered trouble may be logged, but not as an error.
            EXPECT_EQ(capture.ErrorCount(), 0u) << capture.Text();
        } else {
            // Never a file reported as done; the failure is named, once.
            EXPECT_FALSE(std::filesystem::exists(target));
            // For example "503" must appear in the text, so the caller learns the server's actual
            // answer.
            EXPECT_NE(outcome.error.find(c.errorText), std::string::npos) << outcome.error;
            EXPECT_EQ(downloader.error(), outcome.error);
            EXPECT_EQ(capture.ErrorCount(), 1u) << capture.Text();
        }
        if (c.restart != R::None) {
            // Throwing away received bytes has to be visible in the log, whatever the cause of the
            // restart.
            EXPECT_TRUE(capture.Contains("starting again from zero")) << capture.Text();
        }
        if (c.mode == Misbehaviour::DropFirstTry || c.mode == Misbehaviour::ShortFirstTry) {
            // Every chunk lost its first answer and succeeded on the second, so each must show
            // exactly one failover.
            for (const DownloadChunk& chunk : downloader.package().chunks)
                EXPECT_EQ(chunk.failoverCount, 1) << chunk.id;
        }
        if (c.mode == Misbehaviour::NotFound) {
            // The single request is the probe; no chunk was ever asked for.
            EXPECT_EQ(server.RequestCount(), 1u) << "a 404 is not worth a retry";
        }
        EXPECT_EQ(log.offMainThread, 0);
    }
}

TEST_F(ChunkedDownloaderTest, AnUnreachableServerFailsAfterItsRetries) {
    auto settings = FastSettings(4);
    // Two retries after the first try make the 3 attempts named in the error, with one warning for
    // each retry and so 2 in all.
    settings.maxTryAgainOnFailover = 2;
    ChunkedDownloader downloader(settings);
    EventLog log;
    log.Attach(downloader);
    Debug::ScopedCapture capture;
    const auto target = Temp() / "unreachable.bin";
    // Start itself succeeds, because an unreachable host is found out later and reported through
    // the outcome.
    ASSERT_TRUE(downloader.Start("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/file", target).ok());
    ASSERT_TRUE(StepUntil([&] { return log.Finished(); }));
    EXPECT_EQ(log.outcomes[0].state, State::Failed);
    EXPECT_NE(log.outcomes[0].error.find("could not be reached 3 times"), std::string::npos) << log.outcomes[0].error;
    EXPECT_EQ(capture.Count(LogType::Warning), 2u) << capture.Text();
    EXPECT_FALSE(std::filesystem::exists(target));
}

TEST_F(ChunkedDownloaderTest, AStalledChunkFailsAfterItsTimeout) {
    // The one test that waits in real time (about two seconds): libcurl counts a stall in whole seconds.
    server().SetContent(RandomBytes(256 * 1024, 14));
    server().SetMisbehaviour(Misbehaviour::StallChunks);
    server().Start();
    // A single chunk keeps the request count exact: one probe, then the tries of that chunk.
    auto settings = FastSettings(1);
    settings.timeoutMilliseconds = 1000;
    // One retry gives two tries of about a second each, and "2 times in a row" in the error.
    settings.maxTryAgainOnFailover = 1;
    ChunkedDownloader downloader(settings);
    EventLog log;
    log.Attach(downloader);
    Debug::ScopedCapture capture;
    const auto target = Temp() / "stalled.bin";
    ASSERT_TRUE(downloader.Start(server().Url(), target).ok());
    ASSERT_TRUE(StepUntil([&] { return log.Finished(); }));
    EXPECT_EQ(log.outcomes[0].state, State::Failed);
    EXPECT_NE(log.outcomes[0].error.find("failed 2 times in a row"), std::string::npos) << log.outcomes[0].error;
    // The reason of the last try must survive into the final error, beside the number of tries.
    EXPECT_NE(log.outcomes[0].error.find("too slow"), std::string::npos) << log.outcomes[0].error;
    EXPECT_EQ(server().RequestCount(), 3u) << "the probe and two tries";
    EXPECT_FALSE(std::filesystem::exists(target));
}

TEST_F(ChunkedDownloaderTest, AFailedDownloadResumesOnceTheServerRecovers) {
    const std::string source = RandomBytes(kThreeMegabytes, 7);
    server().SetContent(source);
    server().SetMisbehaviour(Misbehaviour::Fail503AfterProbe);
    server().Start();
    ChunkedDownloader downloader(FastSettings(4));
    EventLog log;
    log.Attach(downloader);
    const auto target = Temp() / "recovered.bin";
    {
        // The capture covers just the failing half; the block ends it before the resume.
        Debug::ScopedCapture quiet;
        ASSERT_TRUE(downloader.Start(server().Url(), target).ok());
        ASSERT_TRUE(StepUntil([&] { return log.Finished(); }));
    }
    ASSERT_EQ(downloader.state(), State::Failed);

    // The same server and address stay in use, so only its behaviour changes between the two runs.
    server().SetMisbehaviour(Misbehaviour::None);
    // Failed is not final: unlike a cancelled download, this one can be taken up again on the same
    // object.
    ASSERT_TRUE(downloader.Resume().ok());
    // The failure already left one outcome, so waiting for Finished() would return at once. The
    // second entry is the one to wait for.
    ASSERT_TRUE(StepUntil([&] { return log.outcomes.size() == 2; }));
    EXPECT_EQ(log.outcomes[1].state, State::Completed) << log.outcomes[1].error;
    EXPECT_TRUE(ReadFile(target) == source);
}

TEST_F(ChunkedDownloaderTest, AFileThatChangedSizeBetweenRunsStartsAgainFromZero) {
    const std::string before = RandomBytes(kThreeMegabytes, 8);
    // 4096 bytes shorter, so the new probe reports a different total from the one in the record.
    const std::string after = RandomBytes(kThreeMegabytes - 4096, 9);
    server().SetContent(before);
    server().SetMisbehaviour(Misbehaviour::HoldHalf);
    server().Start();
    const auto target = Temp() / "changed.bin";

    std::string record;
    {
        ChunkedDownloader first(FastSettings(4));
        ASSERT_TRUE(first.Start(server().Url(), target).ok());
        ASSERT_TRUE(StepUntil([&] { return AllHeld(first); }));
        first.Pause();
        // The record outlives the first downloader, which is destroyed at the end of this block.
        record = first.PackageJson();
    }
    server().gate().Open();
    ASSERT_TRUE(StepUntilQuiet());
    // The content is swapped only after the old transfers have ended, so none of them can receive
    // bytes of the new file.
    server().SetContent(after);

    ChunkedDownloader second(FastSettings(4));
    EventLog log;
    log.Attach(second);
    Debug::ScopedCapture capture;
    ASSERT_TRUE(second.FromPackageJson(record).ok());
    ASSERT_TRUE(second.Resume().ok());
    ASSERT_TRUE(StepUntil([&] { return log.Finished(); }));
    EXPECT_EQ(log.outcomes[0].state, State::Completed) << log.outcomes[0].error;
    EXPECT_EQ(log.outcomes[0].restart, ChunkedDownloader::Restart::SizeChanged);
    // The reason must be readable both from the event and from the object afterwards.
    EXPECT_EQ(second.restart(), ChunkedDownloader::Restart::SizeChanged);
    // One warning for the whole download, not one for each of the four chunks.
    EXPECT_EQ(capture.CountContaining(LogType::Warning, "starting again from zero"), 1u) << capture.Text();
    // The total is replaced by the new size; keeping the recorded one would make the finished file
    // 4096 bytes too long.
    EXPECT_EQ(second.package().totalFileSize, static_cast<std::int64_t>(after.size()));
    EXPECT_TRUE(ReadFile(target) == after);
}

TEST_F(ChunkedDownloaderTest, CancelFromAProgressHandlerRemovesThePartsAndNeverWritesTheTarget) {
    const std::string source = RandomBytes(kThreeMegabytes, 10);
    server().SetContent(source);
    server().SetMisbehaviour(Misbehaviour::HoldHalf);
    server().Start();
    ChunkedDownloader downloader(FastSettings(4));
    EventLog log;
    log.Attach(downloader);
    downloader.progressChanged += [&](const ChunkedDownloader::Progress& p) {
        // Cancelling at the held count means parts already exist, so there is something to remove.
        if (!downloader.package().chunks.empty() && p.receivedBytes == HeldBytes(downloader.package()))
            downloader.Cancel();
    };
    const auto target = Temp() / "cancelled.bin";
    ASSERT_TRUE(downloader.Start(server().Url(), target).ok());
    ASSERT_TRUE(StepUntil([&] { return log.Finished(); }));
    // The outcome is already in. Opening the gate and stepping on gives the ended transfers a
    // chance to write a file or raise a second event, which the checks below would catch.
    server().gate().Open();
    ASSERT_TRUE(StepUntilQuiet());
    Runtime::Get().StepFrames(10);

    ASSERT_EQ(log.outcomes.size(), 1u);
    EXPECT_EQ(log.outcomes[0].state, State::Cancelled);
    EXPECT_EQ(downloader.state(), State::Cancelled);
    // An empty folder covers both the parts and the target.
    EXPECT_TRUE(TempFiles().empty()) << "left behind: " << ::testing::PrintToString(TempFiles());
    Debug::ScopedCapture capture;
    // Cancelled differs from Paused and Failed here: its parts are gone, so there is nothing to
    // continue from.
    EXPECT_FALSE(downloader.Resume().ok()) << "a cancelled download is over";
    EXPECT_EQ(log.offMainThread, 0);
}

TEST_F(ChunkedDownloaderTest, AHandlerMayDestroyTheDownloader) {
    const std::string source = RandomBytes(kThreeMegabytes, 11);
    server().SetContent(source);
    server().Start();
    // The handler captures this pointer by reference so that it can destroy the object that is
    // calling it.
    auto downloader = std::make_unique<ChunkedDownloader>(FastSettings(4));
    int calls = 0;
    downloader->progressChanged += [&](const ChunkedDownloader::Progress&) {
        ++calls;
        // The downloader is gone when this returns, so the code raising the event must not touch
        // its members afterwards.
        downloader.reset();
    };
    // It shares the counter with the progress handler, so one check of 1 covers both a second
    // progress event and an unwanted finish.
    downloader->finished += [&](const ChunkedDownloader::Outcome&) { ++calls; };
    ASSERT_TRUE(downloader->Start(server().Url(), Temp() / "gone.bin").ok());
    ASSERT_TRUE(StepUntil([&] { return !downloader; }));
    // The transfers may outlive the object. Waiting for them to end and stepping ten more frames
    // gives a late callback time to show itself.
    ASSERT_TRUE(StepUntilQuiet());
    Runtime::Get().StepFrames(10);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(std::filesystem::exists(Temp() / "gone.bin"));
}

TEST_F(ChunkedDownloaderTest, SizesTheServerDoesNotAnnounce) {
    struct Case {
        const char* name;
        std::string bytes;
        // Picks the address only; both kinds run through the same steps and checks.
        bool stream;  // chunked encoding, no size, no ranges
    };
    const Case cases[] = {
        {"streamed without a size", RandomBytes(500 * 1024 + 5, 12), true},
        {"an empty file", std::string(), false},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FileServer server;
        server.SetContent(c.bytes);
        server.Start();
        ChunkedDownloader downloader(FastSettings(4));
        EventLog log;
        log.Attach(downloader);
        const auto target = Temp() / ("unsized" + std::to_string(index++) + ".bin");
        ASSERT_TRUE(downloader.Start(c.stream ? server.StreamUrl() : server.Url(), target).ok());
        ASSERT_TRUE(StepUntil([&] { return log.Finished(); }));
        EXPECT_EQ(log.outcomes[0].state, State::Completed) << log.outcomes[0].error;
        // An empty file and a missing one could read the same, so existence is checked before the
        // bytes are compared.
        ASSERT_TRUE(std::filesystem::exists(target));
        EXPECT_TRUE(ReadFile(target) == c.bytes);
        // For the stream the total can be known only once it ends, and must then read 512005. For
        // the empty file it is 0.
        EXPECT_EQ(downloader.package().totalFileSize, static_cast<std::int64_t>(c.bytes.size()));
        // An empty file has no byte 0, so the "bytes=0-0" probe cannot be answered with a range.
        EXPECT_FALSE(downloader.package().isSupportDownloadInRange);
    }
}

TEST_F(ChunkedDownloaderTest, CallsAtTheWrongMomentAreRefusedWithoutSideEffects) {
    const std::string source = RandomBytes(256 * 1024, 13);
    server().SetContent(source);
    // Holding the answers keeps the download unfinished while the calls below are made; otherwise
    // it could complete before they are refused.
    server().SetMisbehaviour(Misbehaviour::HoldHalf);
    server().Start();
    ChunkedDownloader downloader(FastSettings(2));
    Debug::ScopedCapture capture;
    EXPECT_FALSE(downloader.Resume().ok()) << "nothing to resume yet";
    // The scheme is rejected by Start itself, and the downloader stays usable for the proper start
    // that follows.
    EXPECT_FALSE(downloader.Start("ftp://127.0.0.1/file", Temp() / "x.bin").ok());
    const auto target = Temp() / "busy.bin";
    ASSERT_TRUE(downloader.Start(server().Url(), target).ok());
    EXPECT_FALSE(downloader.Start(server().Url(), Temp() / "other.bin").ok());
    // Refused because a download is running, even though the record comes from this same object.
    EXPECT_FALSE(downloader.FromPackageJson(downloader.PackageJson()).ok());
    // One error for each refused call: Resume before any start, the ftp address, the second Start
    // and the record loaded while busy.
    EXPECT_EQ(capture.ErrorCount(), 4u) << capture.Text();
    server().gate().Open();
    ASSERT_TRUE(StepUntil([&] { return !downloader.isBusy(); }));
    // The running download must come through the refused calls unharmed and finish at its own
    // target.
    EXPECT_EQ(downloader.state(), State::Completed) << downloader.error();
    EXPECT_TRUE(ReadFile(target) == source);
    EXPECT_FALSE(std::filesystem::exists(Temp() / "other.bin"));
}

}  // namespace
}  // namespace chunkedtest

namespace chunkedtest {
namespace {

TEST_F(ChunkedDownloaderTest, OfflineDownloadFailsWithoutReachingTheServer) {
    server().SetContent(RandomBytes(64 * 1024, 7));
    // The server is really listening, so the failure can come only from the reachability setting
    // and not from a closed port.
    server().Start();
    // Set before Start, so that already the first request is made offline.
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    ChunkedDownloader downloader(FastSettings(2));
    EventLog log;
    log.Attach(downloader);
    ASSERT_TRUE(downloader.Start(server().Url(), Temp() / "offline.bin").ok());
    ASSERT_TRUE(StepUntil([&] { return log.Finished(); }));
    // The setting is static and would carry over into other tests, so it goes back before the
    // outcome is checked.
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);

    ASSERT_EQ(log.outcomes.size(), 1u);
    EXPECT_EQ(log.outcomes[0].state, State::Failed);
    EXPECT_NE(log.outcomes[0].error.find("Cannot resolve destination host"), std::string::npos)
        << log.outcomes[0].error;
    // Zero requests means that not even the probe was sent.
    EXPECT_EQ(server().RequestCount(), 0u);
    EXPECT_FALSE(std::filesystem::exists(Temp() / "offline.bin"));
}

}  // namespace
}  // namespace chunkedtest
