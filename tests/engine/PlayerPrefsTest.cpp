/*
 * Exercises the PlayerPrefs store against a real prefs.json in a temporary folder made for each
 * test. The store is static, so the fixture points the data path at that folder and reloads the
 * store around every test. Most tests set values, call Save, reload to imitate a new run of the
 * app, and then read back what the file holds. Others write the file by hand, damage it, block it
 * with a folder, or kill a child process while it saves. Captured log output is checked along with
 * the values, because a good load must stay silent and a bad one must report once.
 */
#include "platform/engine/PlayerPrefs.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/store/AtomicFile.h"
#include "tests/support/KilledSaves.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// PlayerPrefs and Application keep static state that outlives a test object, so both are reset
// before and after each test.
class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so it needs a mutable buffer, and
        // afterwards the string holds the folder's real name.
        std::string pattern = (fs::temp_directory_path() / "zorla-prefs-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        Application::ResetForTests();
        Application::SetPersistentDataPath(dir_);
        // The reload comes after the path is set, so no value left in memory by an earlier test
        // shows up in this one.
        PlayerPrefs::ReloadForTests();
    }
    void TearDown() override {
        PlayerPrefs::ReloadForTests();
        Application::ResetForTests();
        // The error_code overload reports a failed cleanup through ec instead of throwing out of
        // TearDown.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // What the preferences look like to the next run of the app.
    static void Restart() { PlayerPrefs::ReloadForTests(); }

    // The placeholder turns an absent file into an ordinary mismatch with readable text in the
    // failure output.
    std::string FileText() const { return ReadWholeFile(dir_ / "prefs.json").value_or("<missing>"); }

    fs::path dir_;
};

TEST_F(PlayerPrefsTest, SavedValuesSurviveARestartAndUnsavedOnesDoNot) {
    PlayerPrefs::SetInt("launches", 3);
    PlayerPrefs::SetFloat("musicVolume", 0.25f);
    PlayerPrefs::SetString("userName", "Zorla");
    ASSERT_TRUE(PlayerPrefs::Save().ok());
    EXPECT_EQ(PlayerPrefs::FilePath(), dir_ / "prefs.json");
    EXPECT_TRUE(FileExists(dir_ / "prefs.json"));

    // This changes memory only. The file still holds 3, so the reload has to go back from 4 to 3.
    PlayerPrefs::SetInt("launches", 4);  // never saved
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("launches"), 3);
    // 0.25 has an exact binary form, so plain equality is right here; harder values are covered by
    // NumbersRoundTripExactly.
    EXPECT_EQ(PlayerPrefs::GetFloat("musicVolume"), 0.25f);
    EXPECT_EQ(PlayerPrefs::GetString("userName"), "Zorla");
    EXPECT_FALSE(PlayerPrefs::HasKey("missing"));
    EXPECT_EQ(PlayerPrefs::GetInt("missing", 9), 9);
    EXPECT_EQ(PlayerPrefs::GetString("missing", "none"), "none");
}

// Getters never convert: the text "5" is not an int, and even an int is not readable as a float.
// Each default differs from the stored value, so a silent conversion would fail the check.
TEST_F(PlayerPrefsTest, ReadingAKeyAsAnotherTypeGivesTheDefault) {
    PlayerPrefs::SetString("asString", "5");
    PlayerPrefs::SetInt("asInt", 5);
    PlayerPrefs::SetFloat("asFloat", 5.0f);

    EXPECT_EQ(PlayerPrefs::GetInt("asString", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetFloat("asString", -1.0f), -1.0f);
    EXPECT_EQ(PlayerPrefs::GetString("asInt", "d"), "d");
    EXPECT_EQ(PlayerPrefs::GetFloat("asInt", -1.0f), -1.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("asFloat", -1), -1);
    // HasKey looks at the key alone, so it stays true for a key whose typed read gave the default.
    EXPECT_TRUE(PlayerPrefs::HasKey("asString"));

    // A Set of another type replaces the value and its type, also across a restart.
    PlayerPrefs::SetInt("asString", 6);
    ASSERT_TRUE(PlayerPrefs::Save().ok());
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("asString"), 6);
    EXPECT_EQ(PlayerPrefs::GetString("asString", "d"), "d");
    EXPECT_EQ(PlayerPrefs::GetFloat("asFloat"), 5.0f);
}

TEST_F(PlayerPrefsTest, DeleteKeyAndDeleteAllAreSavedToo) {
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetInt("b", 2);
    PlayerPrefs::SetInt("c", 3);
    ASSERT_TRUE(PlayerPrefs::Save().ok());

    PlayerPrefs::DeleteKey("a");
    // Deleting an absent key must do no harm: the Save that follows still succeeds and "b" keeps
    // its value.
    PlayerPrefs::DeleteKey("not there");
    ASSERT_TRUE(PlayerPrefs::Save().ok());
    Restart();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_EQ(PlayerPrefs::GetInt("b"), 2);

    // DeleteAll takes effect in memory at once, but the file keeps "b" and "c" until the Save
    // below, which is why both are checked again after a restart.
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    ASSERT_TRUE(PlayerPrefs::Save().ok());
    Restart();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    EXPECT_FALSE(PlayerPrefs::HasKey("c"));
}

TEST_F(PlayerPrefsTest, AnyBytesInKeysAndValuesRoundTrip) {
    std::string everyByte;
    // Bytes 0 to 255 once each, which covers NUL, the quote, the backslash and sequences that are
    // not valid UTF-8.
    for (int i = 0; i < 256; ++i) everyByte.push_back(static_cast<char>(i));
    // Strings with an embedded NUL are built with explicit lengths, 7 and 3, because a bare
    // literal would be cut at the NUL.
    const std::vector<std::pair<std::string, std::string>> entries = {
        {"quote\"d", "say \"hi\""},
        {"back\\slash", "C:\\path\\"},
        {"new\nline", "line one\nline two\r\n"},
        {std::string("nul\0key", 7), std::string("a\0b", 3)},
        {"controls", "\x01\x02\x1f\x7f\t\b\f"},
        {"unicode", "زورلا 🦊 ñ"},
        {"invalid utf-8", "\xff\xfe\xc3"},
        {"escape lookalike", "\\u0041 \\n"},
        {"", ""},
        {"everyByte", everyByte},
        {everyByte, "key with every byte"},
    };
    for (const auto& [key, value] : entries) PlayerPrefs::SetString(key, value);
    PlayerPrefs::SetInt("\"}, {", 1);  // looks like the file's own punctuation
    ASSERT_TRUE(PlayerPrefs::Save().ok());

    Restart();
    // The file is read at the first access after a reload, so the capture has to be open before
    // the first getter to see a complaint from the load.
    Debug::ScopedCapture capture;
    for (const auto& [key, value] : entries) {
        SCOPED_TRACE(::testing::Message() << "key of " << key.size() << " bytes");
        // No entry has "<default>" as its value, so a lost key cannot pass, not even the one whose
        // value is empty.
        EXPECT_EQ(PlayerPrefs::GetString(key, "<default>"), value);
    }
    EXPECT_EQ(PlayerPrefs::GetInt("\"}, {"), 1);
    EXPECT_EQ(capture.Count(), 0u) << capture.Text();
}

TEST_F(PlayerPrefsTest, NumbersRoundTripExactly) {
    // The extremes show whether enough digits are written: 1e-38f and denorm_min are subnormal,
    // and 16777216 is 2^24, where float stops holding every integer. JSON has no number literal
    // for the infinities.
    const std::vector<float> floats = {0.1f,
                                       -2.5f,
                                       1e-38f,
                                       std::numeric_limits<float>::denorm_min(),
                                       std::numeric_limits<float>::max(),
                                       std::numeric_limits<float>::lowest(),
                                       std::numeric_limits<float>::infinity(),
                                       -std::numeric_limits<float>::infinity(),
                                       16777216.0f};
    for (std::size_t i = 0; i < floats.size(); ++i) PlayerPrefs::SetFloat(fmt::format("f{}", i), floats[i]);
    // NaN is kept out of the list because it compares unequal to itself, so the EXPECT_EQ loop
    // would fail even after a perfect round trip.
    PlayerPrefs::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    // The magnitude of INT_MIN is one more than INT_MAX, so reading the digits as a positive int
    // and negating afterwards would overflow.
    PlayerPrefs::SetInt("min", INT_MIN);
    PlayerPrefs::SetInt("max", INT_MAX);
    ASSERT_TRUE(PlayerPrefs::Save().ok());

    Restart();
    for (std::size_t i = 0; i < floats.size(); ++i) EXPECT_EQ(PlayerPrefs::GetFloat(fmt::format("f{}", i)), floats[i]) << i;
    EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("nan")));
    EXPECT_EQ(PlayerPrefs::GetInt("min"), INT_MIN);
    EXPECT_EQ(PlayerPrefs::GetInt("max"), INT_MAX);
}

// Other tools read the file as JSON; for valid UTF-8 content it must be JSON exactly.
TEST_F(PlayerPrefsTest, FileIsPlainJsonAndHandWrittenJsonReads) {
    PlayerPrefs::SetString("name", "Zorla \"the fox\"\n🦊");
    PlayerPrefs::SetInt("count", 7);
    PlayerPrefs::SetFloat("volume", 0.5f);
    ASSERT_TRUE(PlayerPrefs::Save().ok());
    // parse throws on malformed text, which fails the test. Each key maps to an object with the
    // type name in "t" and the value in "v".
    nlohmann::json parsed = nlohmann::json::parse(FileText());
    EXPECT_EQ(parsed["name"]["t"], "string");
    EXPECT_EQ(parsed["name"]["v"], "Zorla \"the fox\"\n🦊");
    EXPECT_EQ(parsed["count"]["v"], 7);
    EXPECT_EQ(parsed["volume"]["t"], "float");

    // Escapes a JSON writer may choose, members in either order, other spacing.
    ASSERT_TRUE(WriteFileAtomically(dir_ / "prefs.json",
                                    R"({"k\u00e9":{"v":"\ud83e\udd8a\/\u0000x","t":"string"},"n":{"t":"int","v":-12}})")
                    .ok());
    Restart();
    Debug::ScopedCapture capture;
    // The surrogate pair d83e dd8a decodes to U+1F98A, four UTF-8 bytes. With the slash, the NUL
    // and the x that makes 7 bytes, hence the explicit length.
    EXPECT_EQ(PlayerPrefs::GetString("k\xc3\xa9"), std::string("\xf0\x9f\xa6\x8a/\0x", 7));
    EXPECT_EQ(PlayerPrefs::GetInt("n"), -12);
    EXPECT_EQ(capture.Count(), 0u) << capture.Text();
}

// A damaged file: one clear error line, empty preferences, and the file left alone until a Save
// with changes, which first keeps a copy of it.
TEST_F(PlayerPrefsTest, CorruptFileIsLoggedOnceReadAsEmptyAndKept) {
    // The text has 76 characters, so the halved case below keeps 38 and ends just after the "t":
    // of entry "b". Entry "a" is complete by then, yet GetInt must give 3 and not 5: a file that
    // fails to parse contributes nothing.
    const std::string valid = R"({"a": {"t": "int", "v": 5}, "b": {"t": "string", "v": "long enough to cut"}})";
    const std::vector<std::string> corrupt = {
        "",
        "{",
        "not json at all",
        valid.substr(0, valid.size() / 2),
        valid + " trailing",
        R"({"a": 1})",
        R"({"a": {"t": "int", "v": "five"}})",
        R"({"a": {"t": "int", "v": 99999999999}})",
        R"({"a": {"t": "int", "v": 1.5}})",
        R"({"a": {"t": "blob", "v": 1}})",
        R"({"a": {"t": "int"}})",
        R"({"a": {"t": "int", "v": 1},})",
        "{\"a\n\": {\"t\": \"int\", \"v\": 1}}",
        std::string("\0\xff\x01garbage", 10),
    };
    for (std::size_t i = 0; i < corrupt.size(); ++i) {
        SCOPED_TRACE(::testing::Message() << "case " << i);
        // Without this, the copy kept for the previous case could satisfy the check on
        // prefs.json.corrupt further down.
        fs::remove(dir_ / "prefs.json.corrupt");
        ASSERT_TRUE(WriteFileAtomically(dir_ / "prefs.json", corrupt[i]).ok());
        Restart();
        {
            Debug::ScopedCapture capture;
            EXPECT_EQ(PlayerPrefs::GetInt("a", 3), 3);
            EXPECT_FALSE(PlayerPrefs::HasKey("b"));
            // Two reads but one log line: the failed load is remembered and not repeated at each
            // access.
            EXPECT_EQ(capture.Count(), 1u) << capture.Text();
            EXPECT_EQ(capture.CountContaining(LogType::Error, "prefs.json"), 1u) << capture.Text();
        }
        EXPECT_TRUE(PlayerPrefs::Save().ok());
        EXPECT_EQ(FileText(), corrupt[i]) << "a Save without changes must not replace the file";

        // The first real change makes the next Save write, and the damaged bytes must then turn up
        // unchanged in prefs.json.corrupt.
        PlayerPrefs::SetInt("a", 4);
        ASSERT_TRUE(PlayerPrefs::Save().ok());
        EXPECT_EQ(ReadWholeFile(dir_ / "prefs.json.corrupt").value_or("<missing>"), corrupt[i]);
        Restart();
        Debug::ScopedCapture afterSave;
        EXPECT_EQ(PlayerPrefs::GetInt("a"), 4);
        EXPECT_EQ(afterSave.Count(), 0u) << afterSave.Text();
    }
}

TEST_F(PlayerPrefsTest, FailedSaveReturnsTheErrorLogsItAndKeepsTheChanges) {
    // A non-empty folder where the file should be: nothing to read, and the rename must fail.
    fs::create_directories(dir_ / "prefs.json" / "blocker");
    PlayerPrefs::SetString("progress", "page 12");
    {
        Debug::ScopedCapture capture;
        Status status = PlayerPrefs::Save();
        ASSERT_FALSE(status.ok());
        EXPECT_NE(status.error().find("prefs.json"), std::string::npos) << status.error();
        // The failure is both returned and logged, and logged only once.
        EXPECT_EQ(capture.Count(), 1u) << capture.Text();
        EXPECT_EQ(capture.CountContaining(LogType::Error, "PlayerPrefs"), 1u) << capture.Text();
    }
    EXPECT_EQ(PlayerPrefs::GetString("progress"), "page 12");

    // remove_all is needed because the blocking folder is not empty. Nothing is set again before
    // the retry, so the value can only come from the changes kept in memory.
    fs::remove_all(dir_ / "prefs.json");
    ASSERT_TRUE(PlayerPrefs::Save().ok());  // still dirty: the retry writes
    Restart();
    EXPECT_EQ(PlayerPrefs::GetString("progress"), "page 12");
}

TEST_F(PlayerPrefsTest, FollowsTheDataFolder) {
    PlayerPrefs::SetInt("where", 1);
    ASSERT_TRUE(PlayerPrefs::Save().ok());

    fs::path other = dir_ / "other";
    Application::SetPersistentDataPath(other);
    // No reload is called here; the new data path alone makes the store leave the old folder's
    // values behind.
    EXPECT_FALSE(PlayerPrefs::HasKey("where"));
    PlayerPrefs::SetInt("where", 2);
    {
        Debug::ScopedCapture capture;
        Application::SetPersistentDataPath(dir_);
        // Switching back reads 1 from the first folder's file. The unsaved 2 is dropped with a
        // warning and is not written to either folder.
        EXPECT_EQ(PlayerPrefs::GetInt("where"), 1);
        EXPECT_EQ(capture.CountContaining(LogType::Warning, "unsaved"), 1u) << capture.Text();
    }
    EXPECT_FALSE(FileExists(other / "prefs.json"));
}

// A child saves two versions of a large preference over and over and is killed at assorted
// moments. The next "run" reads one whole version (both keys from the same Save) and logs nothing.
TEST_F(PlayerPrefsTest, KillDuringSaveLeavesTheOldOrTheNewValues) {
    // The two texts differ in letter and in length, 1048576 against 1060921 bytes, so a mixed or
    // cut version equals neither.
    const std::string a(1 << 20, 'a');
    const std::string b((1 << 20) + 12345, 'b');
    const bool anySaveCompleted = testsupport::KillDuringSaves(
        24,
        [&](int round) {
            Debug::SetConsoleOutput(false);
            // Even rounds pair a with version 0 and odd rounds pair b with version 1, so a story
            // and a version from different saves can be told apart.
            PlayerPrefs::SetString("story", round % 2 ? b : a);
            PlayerPrefs::SetInt("version", round % 2);
            return PlayerPrefs::Save().ok();
        },
        [&](int kill, bool anySaveCompleted) {
            // The checking process has to forget what it read last time, or it would not see the
            // file the child left behind.
            Restart();
            Debug::ScopedCapture capture;
            // Having no story at all is acceptable only while no save has completed yet.
            if (!PlayerPrefs::HasKey("story")) {
                ASSERT_FALSE(anySaveCompleted) << "kill " << kill << ": saved values vanished";
                return;
            }
            std::string story = PlayerPrefs::GetString("story");
            // The default -1 matches neither version, so a story without its version fails the
            // check below.
            int version = PlayerPrefs::GetInt("version", -1);
            ASSERT_TRUE((story == a && version == 0) || (story == b && version == 1))
                << "kill " << kill << ": story of " << story.size() << " bytes with version " << version;
            ASSERT_EQ(capture.Count(), 0u) << capture.Text();
        });
    // An ASSERT inside the callback returns from that callback only, so the test body has to look
    // for the failure itself.
    if (HasFatalFailure()) return;
    // If no save had ever completed, the checks above could have passed without seeing any saved
    // data.
    EXPECT_TRUE(anySaveCompleted);
}

}  // namespace
}  // namespace engine
