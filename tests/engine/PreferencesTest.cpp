/*
 * Checks the Preferences store through its public calls and through the prefs.json it leaves in a
 * per-test temporary folder. State is static, so the fixture runs the reset registry, sets the
 * data path and reloads the store, in that order, before a test begins. A typical test sets
 * values, saves, reloads as a new run would, and compares what comes back. The rest cover input
 * from outside the store: hand-written JSON, damaged bytes, a folder in the file's place, a
 * changed data path and a process killed during a save. Log captures check that good loads are
 * silent and failures are reported once.
 */
#include "platform/engine/Preferences.h"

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
#include "platform/engine/ResetRegistry.h"
#include "platform/store/AtomicFile.h"
#include "tests/support/KilledSaves.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Each test gets its own folder and a freshly loaded store, so tests can run in any order without
// seeing each other's keys.
class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The trailing X characters are a template that mkdtemp overwrites in the string's own
        // buffer, which is why the string is not const.
        std::string pattern = (fs::temp_directory_path() / "zorla-prefs-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        // The reset runs before the data path is set, so that it cannot undo the path this test
        // depends on.
        engine::ResetRegistry::RunAll();
        Application::SetPersistentDataPath(dir_);
        Preferences::ReloadForTests();
    }
    void TearDown() override {
        // Changes a test never saved are dropped here, before the reset and before the folder is
        // removed.
        Preferences::ReloadForTests();
        engine::ResetRegistry::RunAll();
        // With an error_code, a folder that cannot be removed does not throw and leaves the test's
        // result alone.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // What the preferences look like to the next run of the app.
    static void Restart() { Preferences::ReloadForTests(); }

    // A file that cannot be read gives "<missing>", so a comparison fails with a clear text and
    // does not need its own existence check.
    std::string FileText() const { return ReadWholeFile(dir_ / "prefs.json").value_or("<missing>"); }

    fs::path dir_;
};

TEST_F(PreferencesTest, SavedValuesSurviveARestartAndUnsavedOnesDoNot) {
    Preferences::SetInt("launches", 3);
    Preferences::SetFloat("musicVolume", 0.25f);
    Preferences::SetString("userName", "Zorla");
    ASSERT_TRUE(Preferences::Save().ok());
    EXPECT_EQ(Preferences::FilePath(), dir_ / "prefs.json");
    EXPECT_TRUE(FileExists(dir_ / "prefs.json"));

    // After the reload the answer must be 3 again, because only Save carries a change into the
    // file.
    Preferences::SetInt("launches", 4);  // never saved
    Restart();
    EXPECT_EQ(Preferences::GetInt("launches"), 3);
    EXPECT_EQ(Preferences::GetFloat("musicVolume"), 0.25f);
    EXPECT_EQ(Preferences::GetString("userName"), "Zorla");
    EXPECT_FALSE(Preferences::HasKey("missing"));
    EXPECT_EQ(Preferences::GetInt("missing", 9), 9);
    EXPECT_EQ(Preferences::GetString("missing", "none"), "none");
}

// The type is part of the stored value. A read with the wrong type behaves like a read of an
// absent key and returns the caller's default, with no conversion between int and float.
TEST_F(PreferencesTest, ReadingAKeyAsAnotherTypeGivesTheDefault) {
    Preferences::SetString("asString", "5");
    Preferences::SetInt("asInt", 5);
    Preferences::SetFloat("asFloat", 5.0f);

    EXPECT_EQ(Preferences::GetInt("asString", -1), -1);
    EXPECT_EQ(Preferences::GetFloat("asString", -1.0f), -1.0f);
    EXPECT_EQ(Preferences::GetString("asInt", "d"), "d");
    EXPECT_EQ(Preferences::GetFloat("asInt", -1.0f), -1.0f);
    EXPECT_EQ(Preferences::GetInt("asFloat", -1), -1);
    // The key still counts as present although the typed reads above did not return its value.
    EXPECT_TRUE(Preferences::HasKey("asString"));

    // A Set of another type replaces the value and its type, also across a restart.
    Preferences::SetInt("asString", 6);
    ASSERT_TRUE(Preferences::Save().ok());
    Restart();
    EXPECT_EQ(Preferences::GetInt("asString"), 6);
    // The old text "5" must be gone after the overwrite, so the string read gives the default even
    // though the key exists.
    EXPECT_EQ(Preferences::GetString("asString", "d"), "d");
    EXPECT_EQ(Preferences::GetFloat("asFloat"), 5.0f);
}

TEST_F(PreferencesTest, DeleteKeyAndDeleteAllAreSavedToo) {
    Preferences::SetInt("a", 1);
    Preferences::SetInt("b", 2);
    Preferences::SetInt("c", 3);
    ASSERT_TRUE(Preferences::Save().ok());

    Preferences::DeleteKey("a");
    // Removing a key that was never set is allowed and must not spoil the deletion of "a" saved
    // with it.
    Preferences::DeleteKey("not there");
    ASSERT_TRUE(Preferences::Save().ok());
    Restart();
    EXPECT_FALSE(Preferences::HasKey("a"));
    EXPECT_EQ(Preferences::GetInt("b"), 2);

    Preferences::DeleteAll();
    // The deletion shows in memory before any Save; the checks after the restart show that it
    // reached the file too.
    EXPECT_FALSE(Preferences::HasKey("b"));
    ASSERT_TRUE(Preferences::Save().ok());
    Restart();
    EXPECT_FALSE(Preferences::HasKey("b"));
    EXPECT_FALSE(Preferences::HasKey("c"));
}

// Keys and values are treated as raw bytes, not as text. The entries cover characters that JSON
// must escape, embedded NULs, invalid UTF-8, text that merely looks like an escape, and empty
// strings.
TEST_F(PreferencesTest, AnyBytesInKeysAndValuesRoundTrip) {
    std::string everyByte;
    for (int i = 0; i < 256; ++i) everyByte.push_back(static_cast<char>(i));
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
    for (const auto& [key, value] : entries) Preferences::SetString(key, value);
    Preferences::SetInt("\"}, {", 1);  // looks like the file's own punctuation
    ASSERT_TRUE(Preferences::Save().ok());

    Restart();
    // Opened before the first getter, because that getter triggers the load and any parse error
    // would be logged there.
    Debug::ScopedCapture capture;
    for (const auto& [key, value] : entries) {
        // The trace gives the key's size and not the key, since several keys hold control bytes or
        // a NUL.
        SCOPED_TRACE(::testing::Message() << "key of " << key.size() << " bytes");
        // The default is a text that no entry uses, so a missing key is told apart from a stored
        // empty string.
        EXPECT_EQ(Preferences::GetString(key, "<default>"), value);
    }
    EXPECT_EQ(Preferences::GetInt("\"}, {"), 1);
    EXPECT_EQ(capture.Count(), 0u) << capture.Text();
}

TEST_F(PreferencesTest, NumbersRoundTripExactly) {
    // Both ends of the float range, subnormals and infinities are included. Values such as 0.1f
    // come back bit for bit only if enough digits are written, and infinity has no JSON number
    // literal.
    const std::vector<float> floats = {0.1f,
                                       -2.5f,
                                       1e-38f,
                                       std::numeric_limits<float>::denorm_min(),
                                       std::numeric_limits<float>::max(),
                                       std::numeric_limits<float>::lowest(),
                                       std::numeric_limits<float>::infinity(),
                                       -std::numeric_limits<float>::infinity(),
                                       16777216.0f};
    // The index goes into the key, f0 to f8, so each value has its own entry and the loop after
    // the restart can find it again.
    for (std::size_t i = 0; i < floats.size(); ++i) Preferences::SetFloat(fmt::format("f{}", i), floats[i]);
    Preferences::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    Preferences::SetInt("min", INT_MIN);
    Preferences::SetInt("max", INT_MAX);
    ASSERT_TRUE(Preferences::Save().ok());

    Restart();
    for (std::size_t i = 0; i < floats.size(); ++i)
        EXPECT_EQ(Preferences::GetFloat(fmt::format("f{}", i)), floats[i]) << i;
    // NaN never equals itself, so it is checked with isnan and not in the list above.
    EXPECT_TRUE(std::isnan(Preferences::GetFloat("nan")));
    // The lower limit is one further from zero than the upper one, so parsing has to cope with a
    // magnitude that does not fit a positive int.
    EXPECT_EQ(Preferences::GetInt("min"), INT_MIN);
    EXPECT_EQ(Preferences::GetInt("max"), INT_MAX);
}

// Other tools read the file as JSON; for valid UTF-8 content it must be JSON exactly.
TEST_F(PreferencesTest, FileIsPlainJsonAndHandWrittenJsonReads) {
    Preferences::SetString("name", "Zorla \"the fox\"\n🦊");
    Preferences::SetInt("count", 7);
    Preferences::SetFloat("volume", 0.5f);
    ASSERT_TRUE(Preferences::Save().ok());
    // A separate JSON library reads the file here, so a format that only the store itself
    // understands would not pass.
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
    EXPECT_EQ(Preferences::GetString("k\xc3\xa9"), std::string("\xf0\x9f\xa6\x8a/\0x", 7));
    EXPECT_EQ(Preferences::GetInt("n"), -12);
    EXPECT_EQ(capture.Count(), 0u) << capture.Text();
}

// A damaged file: one clear error line, empty preferences, and the file left alone until a Save
// with changes, which first keeps a copy of it.
TEST_F(PreferencesTest, CorruptFileIsLoggedOnceReadAsEmptyAndKept) {
    // Half of these 76 characters still contain the whole of entry "a", so the truncated case
    // shows that a partly readable file is not partly loaded: the read gives 3, not 5.
    const std::string valid = R"({"a": {"t": "int", "v": 5}, "b": {"t": "string", "v": "long enough to cut"}})";
    // Some cases are broken JSON, such as the trailing comma or the raw newline in a key. Others
    // parse but break the format: an int of 99999999999 is out of range, 1.5 is not whole, "blob"
    // is no known type, and one entry has no value.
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
        // Each case must produce its own copy, so the one from the case before is removed first.
        fs::remove(dir_ / "prefs.json.corrupt");
        ASSERT_TRUE(WriteFileAtomically(dir_ / "prefs.json", corrupt[i]).ok());
        Restart();
        {
            Debug::ScopedCapture capture;
            // The default 3 appears in none of the damaged files, so it can only come from the
            // caller.
            EXPECT_EQ(Preferences::GetInt("a", 3), 3);
            EXPECT_FALSE(Preferences::HasKey("b"));
            // The HasKey call after the failed load adds no second line.
            EXPECT_EQ(capture.Count(), 1u) << capture.Text();
            EXPECT_EQ(capture.CountContaining(LogType::Error, "prefs.json"), 1u) << capture.Text();
        }
        EXPECT_TRUE(Preferences::Save().ok());
        EXPECT_EQ(FileText(), corrupt[i]) << "a Save without changes must not replace the file";

        // Setting a value makes the store differ from the file, so this Save writes and must first
        // preserve the damaged content.
        Preferences::SetInt("a", 4);
        ASSERT_TRUE(Preferences::Save().ok());
        EXPECT_EQ(ReadWholeFile(dir_ / "prefs.json.corrupt").value_or("<missing>"), corrupt[i]);
        Restart();
        Debug::ScopedCapture afterSave;
        EXPECT_EQ(Preferences::GetInt("a"), 4);
        EXPECT_EQ(afterSave.Count(), 0u) << afterSave.Text();
    }
}

TEST_F(PreferencesTest, FailedSaveReturnsTheErrorLogsItAndKeepsTheChanges) {
    // A non-empty folder where the file should be: nothing to read, and the rename must fail.
    fs::create_directories(dir_ / "prefs.json" / "blocker");
    Preferences::SetString("progress", "page 12");
    {
        Debug::ScopedCapture capture;
        Status status = Preferences::Save();
        ASSERT_FALSE(status.ok());
        // The returned error names the file, so a caller can show it without adding the path.
        EXPECT_NE(status.error().find("prefs.json"), std::string::npos) << status.error();
        EXPECT_EQ(capture.Count(), 1u) << capture.Text();
        EXPECT_EQ(capture.CountContaining(LogType::Error, "Preferences"), 1u) << capture.Text();
    }
    EXPECT_EQ(Preferences::GetString("progress"), "page 12");

    // Once the obstacle is gone, the same pending change is saved without setting it again.
    fs::remove_all(dir_ / "prefs.json");
    ASSERT_TRUE(Preferences::Save().ok());  // still dirty: the retry writes
    Restart();
    EXPECT_EQ(Preferences::GetString("progress"), "page 12");
}

TEST_F(PreferencesTest, FollowsTheDataFolder) {
    Preferences::SetInt("where", 1);
    ASSERT_TRUE(Preferences::Save().ok());

    fs::path other = dir_ / "other";
    // Only the path changes here, without a reload: the store has to notice by itself that its
    // values belong to another folder.
    Application::SetPersistentDataPath(other);
    EXPECT_FALSE(Preferences::HasKey("where"));
    Preferences::SetInt("where", 2);
    {
        Debug::ScopedCapture capture;
        Application::SetPersistentDataPath(dir_);
        // The first access after the switch reads the saved 1 back. The pending 2 is lost, and the
        // warning checked below is the only trace of it.
        EXPECT_EQ(Preferences::GetInt("where"), 1);
        EXPECT_EQ(capture.CountContaining(LogType::Warning, "unsaved"), 1u) << capture.Text();
    }
    EXPECT_FALSE(FileExists(other / "prefs.json"));
}

// A child saves two versions of a large preference over and over and is killed at assorted
// moments. The next "run" reads one whole version (both keys from the same Save) and logs nothing.
TEST_F(PreferencesTest, KillDuringSaveLeavesTheOldOrTheNewValues) {
    // Large values make a save long enough for a kill to land inside it. The different lengths,
    // 1048576 and 1060921 bytes, expose a leftover tail of the longer text.
    const std::string a(1 << 20, 'a');
    const std::string b((1 << 20) + 12345, 'b');
    const bool anySaveCompleted = testsupport::KillDuringSaves(
        24,
        [&](int round) {
            Debug::SetConsoleOutput(false);
            // Story and version change together: round 2 saves a with 0 and round 3 saves b with
            // 1.
            Preferences::SetString("story", round % 2 ? b : a);
            Preferences::SetInt("version", round % 2);
            return Preferences::Save().ok();
        },
        [&](int kill, bool anySaveCompleted) {
            // Drops the values read after the previous kill, so the getters below load the file as
            // it is now.
            Restart();
            Debug::ScopedCapture capture;
            // An absent story is a valid result if the child died before its first completed save,
            // and a failure after that.
            if (!Preferences::HasKey("story")) {
                ASSERT_FALSE(anySaveCompleted) << "kill " << kill << ": saved values vanished";
                return;
            }
            std::string story = Preferences::GetString("story");
            // A missing version reads as -1 and so cannot be mistaken for version 0.
            int version = Preferences::GetInt("version", -1);
            ASSERT_TRUE((story == a && version == 0) || (story == b && version == 1))
                << "kill " << kill << ": story of " << story.size() << " bytes with version " << version;
            ASSERT_EQ(capture.Count(), 0u) << capture.Text();
        });
    // Fatal assertions inside the lambda end only the lambda, so the outer test checks for them
    // before going on.
    if (HasFatalFailure()) return;
    // Guards against a run in which each kill came too early and nothing was ever verified.
    EXPECT_TRUE(anySaveCompleted);
}

}  // namespace
}  // namespace engine
