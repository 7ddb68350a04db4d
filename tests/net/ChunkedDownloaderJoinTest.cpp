// Joining finished parts into the target: the bytes in order, and every way the parts can be wrong
// leaving the old target as it was and no temporary behind.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/net/ChunkedDownloadJoin.h"

namespace engine {
namespace {

// Runs ChunkedDownloadJoin::Join on real files in a fresh temporary folder for each test. FilePart
// and MemoryPart build the two kinds of part, and Join gets them with a target path, an announced
// total and an abort flag. File parts live under "parts" and the target under "out", so listing
// "out" shows just what Join left there. The tests then compare the target's bytes, that listing
// and the error text.
class ChunkedDownloaderJoinTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "chunked-join-XXXXXX").string();
        // mkdtemp overwrites the X characters in place, so it needs the string's own writable
        // buffer, and temp_ is taken from the string afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        temp_ = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        // The error_code overload reports failure instead of throwing out of TearDown.
        std::filesystem::remove_all(temp_, ec);
    }

    ChunkedDownloadJoin::Part FilePart(const std::string& name, const std::string& bytes, std::int64_t length) {
        const auto path = temp_ / "parts" / name;
        std::filesystem::create_directories(path.parent_path());
        // The unnamed stream is closed at the end of this statement, so the bytes are in the file
        // before Join opens it.
        std::ofstream(path, std::ios::binary) << bytes;
        ChunkedDownloadJoin::Part part;
        part.fileName = path;
        // The length is passed separately from the bytes so that a case can claim more than the
        // file holds.
        part.length = length;
        return part;
    }
    static ChunkedDownloadJoin::Part MemoryPart(const std::string& bytes) {
        ChunkedDownloadJoin::Part part;
        part.inMemory = true;
        part.data = bytes;
        part.length = static_cast<std::int64_t>(bytes.size());
        return part;
    }
    static std::string Read(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Names in the target's folder, so a leftover temporary shows.
    std::vector<std::string> TargetFolder() const {
        std::vector<std::string> names;
        // directory_iterator throws when the folder is absent, so a test that calls this needs
        // "out" to exist, even after an aborted join.
        for (const auto& entry : std::filesystem::directory_iterator(temp_ / "out"))
            names.push_back(entry.path().filename().string());
        return names;
    }
    std::filesystem::path Target() const { return temp_ / "out" / "story.mp4"; }

    std::filesystem::path temp_;
    std::atomic<bool> notAborted_{false};
};

TEST_F(ChunkedDownloaderJoinTest, PartsFromFilesAndMemoryAreJoinedInOrder) {
    // The lengths 6 + 7 + 5 add up to the announced 18.
    std::vector<ChunkedDownloadJoin::Part> parts = {FilePart("0.part", "first-", 6), MemoryPart("second-"),
                                                    FilePart("2.part", "third", 5)};
    ASSERT_TRUE(ChunkedDownloadJoin::Join(parts, Target(), 18, notAborted_).ok());
    EXPECT_EQ(Read(Target()), "first-second-third");
    EXPECT_EQ(TargetFolder(), std::vector<std::string>{"story.mp4"});
    EXPECT_TRUE(std::filesystem::exists(parts[0].fileName)) << "the parts are the caller's to remove";
}

TEST_F(ChunkedDownloaderJoinTest, ALoneFilePartIsMovedIntoPlace) {
    std::vector<ChunkedDownloadJoin::Part> parts = {FilePart("0.part", "whole file", 10)};
    ASSERT_TRUE(ChunkedDownloadJoin::Join(parts, Target(), 10, notAborted_).ok());
    EXPECT_EQ(Read(Target()), "whole file");
    // A single file part is consumed by the join, unlike the parts of the mixed join above, which
    // stay on disk.
    EXPECT_FALSE(std::filesystem::exists(parts[0].fileName));
}

TEST_F(ChunkedDownloaderJoinTest, WrongPartsLeaveTheOldTargetAndNoTemporary) {
    struct Case {
        const char* name;
        std::vector<ChunkedDownloadJoin::Part> parts;
        std::int64_t expectedTotal;
        const char* reason;
    };
    std::filesystem::create_directories(Target().parent_path());
    // Each case breaks one thing. In the first, the claimed lengths 4 + 2 match the total of 6, so
    // the join can fail only on the 3 bytes really in the file.
    const Case cases[] = {
        {"a part shorter than its range", {FilePart("a.part", "abc", 4), MemoryPart("de")}, 6, "holds 3 bytes, not 4"},
        {"a part missing",
         {FilePart("b.part", "abc", 3), ChunkedDownloadJoin::Part{temp_ / "nowhere", {}, false, 2}},
         5,
         "cannot read the part"},
        {"more bytes than announced",
         {MemoryPart("abc"), MemoryPart("def")},
         5,
         "hold 6 bytes but the server announced 5"},
        {"fewer bytes than announced", {FilePart("c.part", "abc", 3)}, 4, "hold 3 bytes but the server announced 4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(Target(), std::ios::binary) << "old";
        Status joined = ChunkedDownloadJoin::Join(c.parts, Target(), c.expectedTotal, notAborted_);
        ASSERT_FALSE(joined.ok());
        EXPECT_NE(joined.error().find(c.reason), std::string::npos) << joined.error();
        EXPECT_EQ(Read(Target()), "old");
        EXPECT_EQ(TargetFolder(), std::vector<std::string>{"story.mp4"});
    }
}

TEST_F(ChunkedDownloaderJoinTest, AnAbortedJoinWritesNothing) {
    std::atomic<bool> aborted{true};
    // The lengths 3 + 3 match the total of 6, which leaves the raised flag as the sole reason to
    // fail.
    std::vector<ChunkedDownloadJoin::Part> parts = {MemoryPart("abc"), MemoryPart("def")};
    Status joined = ChunkedDownloadJoin::Join(parts, Target(), 6, aborted);
    EXPECT_FALSE(joined.ok());
    EXPECT_FALSE(std::filesystem::exists(Target()));
    EXPECT_TRUE(TargetFolder().empty());
}

}  // namespace
}  // namespace engine
