// Resuming a chunked download after the file may have changed on the server: the record keeps the
// version the bytes came from, every ranged request asks for the rest of that version only (If-Range), and
// a file that changed in any way starts again from zero, so old and new bytes never meet in one file.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/engine/Debug.h"
#include "tests/net/ChunkedDownloaderFixture.h"

namespace chunkedtest {
namespace {

using State = ChunkedDownloader::State;
using R = ChunkedDownloader::Restart;

constexpr std::size_t kSize = 512 * 1024;

bool AllHeld(const ChunkedDownloader& downloader) {
    std::int64_t held = 0;
    for (const DownloadChunk& chunk : downloader.package().chunks) held += chunk.Length() / 2;
    return !downloader.package().chunks.empty() && downloader.progress().receivedBytes == held;
}

class ChunkedDownloaderVersionTest : public ChunkedDownloaderFixture {
protected:
    // The record of a download paused once every chunk holds half its range; then the server lets
    // everything through and the first downloader's transfers have ended.
    std::string PausedHalfWay(FileServer& server, const std::filesystem::path& target) {
        server.SetMisbehaviour(Misbehaviour::HoldHalf);
        std::string record;
        {
            ChunkedDownloader first(FastSettings(4));
            EXPECT_TRUE(first.Start(server.Url(), target).ok());
            EXPECT_TRUE(StepUntil([&] { return AllHeld(first); }));
            first.Pause();
            record = first.PackageJson();
        }
        server.gate().Open();
        server.SetMisbehaviour(Misbehaviour::None);
        EXPECT_TRUE(StepUntilQuiet());
        return record;
    }
};

TEST_F(ChunkedDownloaderVersionTest, AResumeNeverMixesTwoVersionsOfTheFile) {
    const std::string source = RandomBytes(kSize, 21);
    const std::string sameSizeOther = RandomBytes(kSize, 22);
    const std::string shorter = RandomBytes(kSize - 5000, 23);

    struct Case {
        const char* name;
        Validators validators;
        // What happens on the server between the pause and the resume.
        std::function<void(FileServer&)> change;
        const std::string* expected;
        R restart;
        // Chunk requests of the resume that went on mid-chunk: 4 when the chunks were resumed, 0 when the
        // probe found the change first. -1: asked for and refused, 1 to 4 of them (the first refusal stops
        // the chunks whose requests are still on their way).
        int midChunk;
        bool oldRecord = false;  // the record is one written before validators were kept
    };
    const Case cases[] = {
        {"unchanged: resumes", Validators::ETagAndDate, [](FileServer&) {}, &source, R::None, 4},
        {"unchanged, dates only: resumes", Validators::DateOnly, [](FileServer&) {}, &source, R::None, 4},
        {"same size, other bytes", Validators::ETagAndDate, [&](FileServer& s) { s.SetContent(sameSizeOther); },
         &sameSizeOther, R::ValidatorChanged, 0},
        {"same size, other bytes, dates only", Validators::DateOnly,
         [&](FileServer& s) { s.SetContent(sameSizeOther); }, &sameSizeOther, R::ValidatorChanged, 0},
        {"other size", Validators::ETagAndDate, [&](FileServer& s) { s.SetContent(shorter); }, &shorter, R::SizeChanged,
         0},
        {"same bytes, new version", Validators::ETagAndDate, [&](FileServer& s) { s.SetContent(source); }, &source,
         R::ValidatorChanged, 0},
        {"changed after the resume's probe", Validators::ETagAndDate,
         [&](FileServer& s) { s.ReplaceAfterNextRequest(sameSizeOther); }, &sameSizeOther, R::ValidatorChanged, -1},
        {"an old record, unchanged: resumes", Validators::ETagAndDate, [](FileServer&) {}, &source, R::None, 4, true},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FileServer server;
        server.SetContent(source);
        server.SetValidators(c.validators);
        server.Start();
        const auto target = Temp() / ("version" + std::to_string(index++) + ".bin");
        std::string record = PausedHalfWay(server, target);
        auto json = nlohmann::ordered_json::parse(record);
        EXPECT_FALSE(json.value("Validator", std::string()).empty()) << "the record keeps the version";
        if (c.oldRecord) {
            json.erase("Validator");
            record = json.dump();
        }
        c.change(server);
        const std::size_t requestsBefore = server.RequestCount();

        ChunkedDownloader second(FastSettings(4));
        EventLog log;
        log.Attach(second);
        Debug::ScopedCapture capture;
        ASSERT_TRUE(second.FromPackageJson(record).ok());
        ASSERT_TRUE(second.Resume().ok());
        ASSERT_TRUE(StepUntil([&] { return log.Finished(); }));
        ASSERT_EQ(log.outcomes.size(), 1u);
        EXPECT_EQ(log.outcomes[0].state, State::Completed) << log.outcomes[0].error;
        EXPECT_EQ(log.outcomes[0].restart, c.restart);
        EXPECT_TRUE(ReadFile(target) == *c.expected) << "the file is not the server's current one";
        EXPECT_EQ(capture.ErrorCount(), 0u) << capture.Text();
        EXPECT_EQ(capture.CountContaining(LogType::Warning, "starting again from zero"), c.restart == R::None ? 0u : 1u)
            << capture.Text();

        // Every ranged request of the resume named the version its bytes belong to.
        const auto ranges = server.Ranges();
        const auto ifRanges = server.IfRanges();
        std::size_t ranged = 0;
        std::size_t midChunk = 0;
        std::set<std::int64_t> chunkStarts;
        for (const auto& chunk : json["Chunks"]) chunkStarts.insert(chunk["Start"].get<std::int64_t>());
        for (const DownloadChunk& chunk : second.package().chunks) chunkStarts.insert(chunk.start);
        for (std::size_t i = requestsBefore; i < ranges.size(); ++i) {
            if (ranges[i].empty() || ranges[i] == "bytes=0-0") continue;
            ++ranged;
            EXPECT_FALSE(ifRanges[i].empty()) << ranges[i];
            const std::int64_t start = std::stoll(ranges[i].substr(6));
            if (!chunkStarts.count(start)) ++midChunk;
        }
        EXPECT_GE(ranged, c.midChunk < 0 ? 5u : 4u);
        if (c.midChunk >= 0) {
            EXPECT_EQ(midChunk, static_cast<std::size_t>(c.midChunk));
        } else {
            EXPECT_GE(midChunk, 1u);
            EXPECT_LE(midChunk, 4u);
        }
        EXPECT_FALSE(second.package().validator.empty());
        EXPECT_EQ(log.offMainThread, 0);
    }
}

}  // namespace
}  // namespace chunkedtest
