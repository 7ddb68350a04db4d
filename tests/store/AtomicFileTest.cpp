#include "platform/store/AtomicFile.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <random>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/KilledSaves.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class AtomicFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "zorla-atomic-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir_, ec);
    }

    // Temporaries left in a folder by writes that did not finish.
    static std::vector<std::string> Temporaries(const fs::path& folder) {
        std::vector<std::string> names;
        std::error_code ec;
        for (auto& entry : fs::directory_iterator(folder, ec)) {
            std::string name = entry.path().filename().string();
            if (name.starts_with(".") && name.find(".tmp-") != std::string::npos) names.push_back(name);
        }
        return names;
    }

    static std::string Read(const fs::path& path) {
        auto content = ReadWholeFile(path);
        EXPECT_TRUE(content.ok()) << content.error();
        return content.value_or("");
    }

    // Runs body in a forked child and returns the text it produced; the child never returns into
    // the test framework.
    static std::string RunInChild(const std::function<std::string()>& body) {
        int fds[2];
        if (::pipe(fds) != 0) return "pipe failed";
        pid_t pid = ::fork();
        if (pid == 0) {
            ::close(fds[0]);
            std::string text = body();
            ssize_t ignored = ::write(fds[1], text.data(), text.size());
            (void)ignored;
            ::_exit(0);
        }
        ::close(fds[1]);
        std::string text;
        char buffer[512];
        ssize_t got;
        while ((got = ::read(fds[0], buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(got));
        ::close(fds[0]);
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        return text;
    }

    fs::path dir_;
};

TEST_F(AtomicFileTest, WritesCreatingFoldersThenReplacesWithoutLeavingTemporaries) {
    fs::path path = dir_ / "a" / "b" / "file.txt";
    ASSERT_TRUE(WriteFileAtomically(path, "first version, longer than the second").ok());
    EXPECT_EQ(Read(path), "first version, longer than the second");

    ASSERT_TRUE(WriteFileAtomically(path, "second").ok());
    EXPECT_EQ(Read(path), "second");
    EXPECT_TRUE(Temporaries(path.parent_path()).empty());
}

TEST_F(AtomicFileTest, RoundTripsEveryByteValueAndEmptyContent) {
    std::string bytes;
    for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<char>(i));
    bytes += std::string(200'000, '\0') + "tail";

    fs::path path = dir_ / "bytes.bin";
    ASSERT_TRUE(WriteFileAtomically(path, bytes).ok());
    EXPECT_EQ(Read(path), bytes);

    ASSERT_TRUE(WriteFileAtomically(path, "").ok());
    EXPECT_TRUE(FileExists(path));
    EXPECT_EQ(Read(path), "");
}

TEST_F(AtomicFileTest, KeepsThePermissionBitsOfTheFileItReplaces) {
    fs::path path = dir_ / "secret.json";
    ASSERT_TRUE(WriteFileAtomically(path, "old").ok());
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    ASSERT_TRUE(WriteFileAtomically(path, "new").ok());
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

// A private key's file: the bits asked for, not those of the file replaced, and not the umask's widening or
// narrowing of them; the temporary already has them before the first byte is written.
TEST_F(AtomicFileTest, AGivenModeHoldsFromCreationAndReplacesTheOldBits) {
    struct Case {
        mode_t old, wanted;
    };
    const mode_t savedUmask = ::umask(0077);
    for (const Case& c : {Case{0644, 0600}, Case{0600, 0644}, Case{0666, 0400}}) {
        SCOPED_TRACE(::testing::Message() << std::oct << c.old << " -> " << c.wanted);
        const fs::path path = dir_ / "key.pem";
        fs::remove(path);
        ASSERT_TRUE(WriteFileAtomically(path, "old").ok());
        ASSERT_EQ(::chmod(path.c_str(), c.old), 0);
        ASSERT_TRUE(WriteFileAtomically(path, "new", c.wanted).ok());
        struct stat info {};
        ASSERT_EQ(::stat(path.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, c.wanted);
        EXPECT_EQ(Read(path), "new");
    }
    ::umask(savedUmask);
    EXPECT_TRUE(Temporaries(dir_).empty());

    // Never wider than asked, even for an instant: the temporary is created with the bits, before any write.
    Result<TemporaryFile> temporary = TemporaryFile::CreateBeside(dir_ / "key.pem", 0600);
    ASSERT_TRUE(temporary.ok()) << temporary.error();
    struct stat info {};
    ASSERT_EQ(::fstat(temporary->Fd(), &info), 0);
    EXPECT_EQ(info.st_mode & 0077, 0u);
}

TEST_F(AtomicFileTest, ATemporaryIsRemovedUnlessReleased) {
    fs::path kept;
    {
        Result<TemporaryFile> dropped = TemporaryFile::CreateBeside(dir_ / "parts.bin");
        ASSERT_TRUE(dropped.ok()) << dropped.error();
        ASSERT_TRUE(dropped->WriteAll("abc", 3));
        Result<TemporaryFile> released = TemporaryFile::CreateBeside(dir_ / "parts.bin");
        ASSERT_TRUE(released.ok()) << released.error();
        EXPECT_NE(released->Path(), dropped->Path());  // a fresh name each time
        EXPECT_EQ(Temporaries(dir_).size(), 2u);
        kept = released->Path();
        released->Release();
    }
    EXPECT_EQ(Temporaries(dir_), std::vector<std::string>{kept.filename().string()});
    EXPECT_FALSE(TemporaryFile::CreateBeside(dir_ / "missing" / "parts.bin").ok());
}

TEST_F(AtomicFileTest, ReadAndExistsReportMissingAndNonRegularPaths) {
    auto missing = ReadWholeFile(dir_ / "nothing-here.txt");
    ASSERT_FALSE(missing.ok());
    EXPECT_NE(missing.error().find("nothing-here.txt"), std::string::npos) << missing.error();
    EXPECT_NE(missing.error().find("No such file"), std::string::npos) << missing.error();

    EXPECT_FALSE(ReadWholeFile(dir_).ok());  // a folder is not a readable file
    EXPECT_FALSE(FileExists(dir_ / "nothing-here.txt"));
    EXPECT_FALSE(FileExists(dir_));
    ASSERT_TRUE(WriteFileAtomically(dir_ / "here.txt", "x").ok());
    EXPECT_TRUE(FileExists(dir_ / "here.txt"));
}

// Each case sets up a failure, and the old content (if any) must survive it with no temporary left.
TEST_F(AtomicFileTest, FailuresAreReportedWithThePathAndLeaveNothingBehind) {
    // The parent "folder" is a regular file: the folder cannot be created.
    ASSERT_TRUE(WriteFileAtomically(dir_ / "plain", "I am a file").ok());
    Status underFile = WriteFileAtomically(dir_ / "plain" / "child.txt", "x");
    ASSERT_FALSE(underFile.ok());
    EXPECT_NE(underFile.error().find("child.txt"), std::string::npos) << underFile.error();
    EXPECT_EQ(Read(dir_ / "plain"), "I am a file");

    // The target is a non-empty folder: everything succeeds up to the rename, which must fail
    // and take the temporary with it.
    fs::create_directories(dir_ / "target" / "inside");
    Status overFolder = WriteFileAtomically(dir_ / "target", "x");
    ASSERT_FALSE(overFolder.ok());
    EXPECT_NE(overFolder.error().find("target"), std::string::npos) << overFolder.error();
    EXPECT_TRUE(fs::is_directory(dir_ / "target" / "inside"));
    EXPECT_TRUE(Temporaries(dir_).empty());

    EXPECT_FALSE(WriteFileAtomically("", "x").ok());
}

// A full disk, simulated with a file size limit in a child process (it works even as root, where
// folder permissions do not stop writes): the write fails midway and the old file stays.
TEST_F(AtomicFileTest, WriteFailingMidwayKeepsTheOldFile) {
    fs::path path = dir_ / "prefs.json";
    ASSERT_TRUE(WriteFileAtomically(path, "old content").ok());

    std::string error = RunInChild([&] {
        ::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit {};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 4096;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        Status status = WriteFileAtomically(path, std::string(1 << 20, 'n'));
        return status.ok() ? std::string("unexpected success") : status.error();
    });
    EXPECT_NE(error.find("prefs.json"), std::string::npos) << error;
    EXPECT_NE(error.find("too large"), std::string::npos) << error;
    EXPECT_EQ(Read(path), "old content");
    EXPECT_TRUE(Temporaries(dir_).empty());
}

TEST_F(AtomicFileTest, UnwritableFolderIsReportedAndKeepsTheOldFile) {
    fs::path path = dir_ / "locked" / "data.txt";
    ASSERT_TRUE(WriteFileAtomically(path, "old").ok());
    ASSERT_EQ(::chmod((dir_ / "locked").c_str(), 0555), 0);
    if (::access((dir_ / "locked").c_str(), W_OK) == 0) GTEST_SKIP() << "running with permission override (root)";

    Status status = WriteFileAtomically(path, "new");
    ASSERT_FALSE(status.ok());
    EXPECT_NE(status.error().find("data.txt"), std::string::npos) << status.error();
    EXPECT_NE(status.error().find("Permission denied"), std::string::npos) << status.error();
    EXPECT_EQ(Read(path), "old");
}

TEST_F(AtomicFileTest, ConcurrentWritersEndWithOneWritersCompleteContent) {
    fs::path path = dir_ / "shared.txt";
    std::vector<std::string> contents;
    for (int i = 0; i < 4; ++i) contents.push_back(std::string(100'000 + i * 1000, static_cast<char>('a' + i)));

    std::vector<std::thread> writers;
    for (const auto& content : contents)
        writers.emplace_back([&path, &content] {
            for (int round = 0; round < 10; ++round) EXPECT_TRUE(WriteFileAtomically(path, content).ok());
        });
    for (auto& writer : writers) writer.join();

    std::string final = Read(path);
    EXPECT_NE(std::find(contents.begin(), contents.end(), final), contents.end()) << "size " << final.size();
    EXPECT_TRUE(Temporaries(dir_).empty());
}

// A child saves A and B to one file over and over and is killed with SIGKILL at assorted moments.
// Whatever the moment, the file holds exactly A or exactly B; it may only be absent while no save
// has ever completed.
TEST_F(AtomicFileTest, KilledWriterLeavesTheOldOrTheNewFile) {
    const fs::path path = dir_ / "story-cache.json";
    std::string a(3 << 20, 'A');
    std::string b(2 << 20, 'B');
    for (std::size_t i = 0; i < a.size(); i += 4096) a[i] = static_cast<char>('0' + (i / 4096) % 10);
    b.back() = '!';

    const bool anySaveCompleted = testsupport::KillDuringSaves(
        30, [&](int round) { return WriteFileAtomically(path, round % 2 ? b : a).ok(); },
        [&](int kill, bool anySaveCompleted) {
            if (FileExists(path)) {
                std::string content = Read(path);
                ASSERT_TRUE(content == a || content == b)
                    << "kill " << kill << ": file holds " << content.size() << " bytes";
            } else {
                ASSERT_FALSE(anySaveCompleted) << "kill " << kill << ": file vanished after a completed save";
            }
        });
    if (HasFatalFailure()) return;
    EXPECT_TRUE(anySaveCompleted);

    // Temporaries left by the killed children do not get in the way of the next save, and the start-up
    // sweep clears them all away (their writers are gone) without touching the file.
    ASSERT_TRUE(WriteFileAtomically(path, "after the crashes").ok());
    EXPECT_EQ(Read(path), "after the crashes");
    const std::size_t left = Temporaries(dir_).size();
    EXPECT_EQ(RemoveStaleTemporaries(dir_).size(), left);
    EXPECT_TRUE(Temporaries(dir_).empty());
    EXPECT_EQ(Read(path), "after the crashes");
}

// Above any pid a Linux system can hand out (at most 2^22), so never a running process.
constexpr long kGonePid = 99'999'999;

// The sweep at start-up: only files named exactly as a temporary, only of writers that are gone, only in
// the folders asked for. A live write's temporary (this process's, another running process's) stays.
TEST_F(AtomicFileTest, TheSweepRemovesOnlyTemporariesOfWritersThatAreGone) {
    // A running process other than this one, until the test ends.
    int fds[2];
    ASSERT_EQ(::pipe2(fds, O_CLOEXEC), 0);
    const pid_t running = ::fork();
    ASSERT_GE(running, 0);
    if (running == 0) {
        ::close(fds[1]);
        char byte;
        ssize_t ignored = ::read(fds[0], &byte, 1);  // until the parent closes its end or goes
        (void)ignored;
        ::_exit(0);
    }
    ::close(fds[0]);
    struct Reaped {
        int writeEnd;
        pid_t pid;
        ~Reaped() {
            ::close(writeEnd);
            int status = 0;
            ::waitpid(pid, &status, 0);
        }
    } reaped{fds[1], running};

    const std::string gone = std::to_string(kGonePid);
    const std::vector<std::string> stale = {
        ".cache_title_data.json.tmp-" + gone + "-0",
        ".cache_title_data.json.tmp-" + gone + "-17",
        ".a.tmp-1-2.tmp-" + gone + "-3",  // the temporary of a file named "a.tmp-1-2"
        "Images/.owl.png.tmp-" + gone + "-4",
        "bundles/00ff/.source.json.tmp-" + gone + "-5",
    };
    const std::vector<std::string> kept = {
        "cache_title_data.json",
        ".cache_title_data.json.tmp-" + std::to_string(::getpid()) + "-0",  // this process: mid-write
        ".cache_title_data.json.tmp-" + std::to_string(running) + "-1",     // another running process
        "cache_title_data.json.tmp-" + gone + "-0",                         // no leading dot
        "..tmp-" + gone + "-0",                                             // no file name
        ".cache_title_data.json.tmp-" + gone,                               // no counter
        ".cache_title_data.json.tmp-" + gone + "-",
        ".cache_title_data.json.tmp-" + gone + "-x1",
        ".cache_title_data.json.tmp-" + gone + "-0.bak",
        ".cache_title_data.json.tmp--0",
        ".cache_title_data.json.tmp-0-0",
        ".cache_title_data.json.tmp-99999999999-0",  // not a pid
        ".prefs.json.swp",
        "bundles/00ff/deeper/.x.json.tmp-" + gone + "-6",  // below the folders asked for
    };
    for (const std::string& name : stale) ASSERT_TRUE(WriteFileAtomically(dir_ / name, "half a save").ok());
    for (const std::string& name : kept) ASSERT_TRUE(WriteFileAtomically(dir_ / name, "keep " + name).ok());
    // Not regular files: a folder and a link named like temporaries, the link's target elsewhere.
    fs::create_directories(dir_ / (".folder.tmp-" + gone + "-7"));
    ASSERT_TRUE(WriteFileAtomically(dir_ / "elsewhere" / "target.json", "{}").ok());
    fs::create_symlink(dir_ / "elsewhere" / "target.json", dir_ / (".link.json.tmp-" + gone + "-8"));

    std::vector<fs::path> removed = RemoveStaleTemporaries(dir_, 2);
    std::vector<std::string> removedNames;
    for (const fs::path& path : removed) removedNames.push_back(path.lexically_relative(dir_).string());
    std::sort(removedNames.begin(), removedNames.end());
    std::vector<std::string> expected = stale;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(removedNames, expected);
    for (const std::string& name : stale) EXPECT_FALSE(fs::exists(dir_ / name)) << name;
    for (const std::string& name : kept) EXPECT_EQ(Read(dir_ / name), "keep " + name) << name;
    EXPECT_TRUE(fs::is_directory(dir_ / (".folder.tmp-" + gone + "-7")));
    EXPECT_TRUE(fs::is_symlink(dir_ / (".link.json.tmp-" + gone + "-8")));
    EXPECT_EQ(Read(dir_ / "elsewhere" / "target.json"), "{}");

    // Without subfolder levels only the folder itself is swept.
    ASSERT_TRUE(WriteFileAtomically(dir_ / ("Images/.owl.png.tmp-" + gone + "-9"), "half").ok());
    EXPECT_TRUE(RemoveStaleTemporaries(dir_).empty());
    EXPECT_TRUE(RemoveStaleTemporaries(dir_ / "missing").empty());
}

}  // namespace
}  // namespace engine
