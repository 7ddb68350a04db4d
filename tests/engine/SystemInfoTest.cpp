// Device values: what the desktop reports, that every value can be overridden and put back, and the
// stable device id across restarts and damaged files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/DeviceId.h"
#include "platform/engine/Handheld.h"
#include "platform/engine/ResetRegistry.h"
#include "platform/engine/SystemInfo.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Compares the values SystemInfo reports with desktop defaults, with overrides and with the id
// file that DeviceId keeps in the persistent data folder. The fixture points that folder into
// temp_ and drops the cached id before each test, so an id read goes through the file, not through
// what an earlier test left in memory. Overrides, the renderer report, the cached id and the data
// path are process-wide state, hence the resets on both sides of a test. A restart is played by
// dropping the cache while the folder stays. Vibration counting and UUID generation are tested at
// the end without the fixture.
class SystemInfoTest : public ::testing::Test {
protected:
    void SetUp() override {
        // With an empty temp path, "data" would become relative to the working directory and the
        // id file would land there. A fatal failure in SetUp also keeps the test body from
        // running.
        ASSERT_FALSE(temp_.path().empty());
        engine::ResetRegistry::RunAll();
        // Set after the resets, so whatever they restore, the test still runs on its own folder.
        Application::SetPersistentDataPath(temp_.path() / "data");
        DeviceId::ForgetCachedForTests();
    }
    void TearDown() override {
        engine::ResetRegistry::RunAll();
        DeviceId::ForgetCachedForTests();
    }

    // Replaces the whole file. The parent folder is created first because a test may write the id
    // file before anything else has made the data folder. The stream is a temporary that closes at
    // the end of the statement, so the text is on disk before the next read.
    static void WriteText(const fs::path& file, const std::string& text) {
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    // A file that can't be opened reads as an empty string, so a missing id file shows up as a
    // failed comparison. Binary mode keeps the newline as stored.
    static std::string ReadText(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // A new process: nothing cached, the same data folder.
    static std::string IdAfterRestart() {
        DeviceId::ForgetCachedForTests();
        return SystemInfo::deviceUniqueIdentifier();
    }

    testsupport::TempFolder temp_{"system-info"};
};

TEST_F(SystemInfoTest, DesktopValuesArePlausible) {
    EXPECT_GT(SystemInfo::systemMemorySize(), 0);
    EXPECT_GE(SystemInfo::processorCount(), 1);
    EXPECT_FALSE(SystemInfo::deviceModel().empty());
    EXPECT_FALSE(SystemInfo::deviceName().empty());
    EXPECT_TRUE(SystemInfo::operatingSystem().starts_with("Linux")) << SystemInfo::operatingSystem();
    EXPECT_EQ(SystemInfo::deviceType(), DeviceType::Desktop);
    // No renderer has reported yet, so these three are the defaults; the renderer test below
    // expects the same ones back.
    EXPECT_EQ(SystemInfo::graphicsDeviceName(), "Software Renderer");
    EXPECT_EQ(SystemInfo::graphicsDeviceVersion(), "SDL software");
    EXPECT_EQ(SystemInfo::graphicsMemorySize(), 0);
}

TEST_F(SystemInfoTest, RendererReportReplacesTheDefaultUntilReset) {
    SystemInfo::SetGraphicsDevice("opengl", 512, "SDL 2.26.5 opengl");
    EXPECT_EQ(SystemInfo::graphicsDeviceName(), "opengl");
    EXPECT_EQ(SystemInfo::graphicsDeviceVersion(), "SDL 2.26.5 opengl");
    EXPECT_EQ(SystemInfo::graphicsMemorySize(), 512);
    // An empty name and a negative size count as no report: the name and version return to their
    // defaults, and the size reads 0, not -3. The version is left to its default argument.
    SystemInfo::SetGraphicsDevice("", -3);
    EXPECT_EQ(SystemInfo::graphicsDeviceName(), "Software Renderer");
    EXPECT_EQ(SystemInfo::graphicsDeviceVersion(), "SDL software");
    EXPECT_EQ(SystemInfo::graphicsMemorySize(), 0);
}

// Each value: an override wins, and ResetOverrides brings the system's value back.
TEST_F(SystemInfoTest, EveryValueCanBeOverriddenAndReset) {
    // Values are compared as text so that numbers, flags, enums and strings fit one table: a
    // supported format reads "1", a device type reads as its name. The overridden text is what the
    // getter must return, which can differ from what was passed in, as with processorCount.
    struct Case {
        const char* name;
        std::function<std::string()> read;
        std::function<void()> override;
        std::string overridden;
    };
    const Case cases[] = {
        {"systemMemorySize", [] { return std::to_string(SystemInfo::systemMemorySize()); },
         [] { SystemInfo::OverrideSystemMemorySize(1536); }, "1536"},
        {"deviceModel", [] { return SystemInfo::deviceModel(); }, [] { SystemInfo::OverrideDeviceModel("Pixel 3a"); },
         "Pixel 3a"},
        {"deviceName", [] { return SystemInfo::deviceName(); }, [] { SystemInfo::OverrideDeviceName("Kid's tablet"); },
         "Kid's tablet"},
        {"operatingSystem", [] { return SystemInfo::operatingSystem(); },
         [] { SystemInfo::OverrideOperatingSystem("Android OS 10 / API-29"); }, "Android OS 10 / API-29"},
        {"graphicsDeviceName", [] { return SystemInfo::graphicsDeviceName(); },
         [] { SystemInfo::OverrideGraphicsDeviceName("Adreno (TM) 615"); }, "Adreno (TM) 615"},
        {"graphicsDeviceVersion", [] { return SystemInfo::graphicsDeviceVersion(); },
         [] { SystemInfo::OverrideGraphicsDeviceVersion("OpenGL ES 3.2"); }, "OpenGL ES 3.2"},
        {"graphicsMemorySize", [] { return std::to_string(SystemInfo::graphicsMemorySize()); },
         [] { SystemInfo::OverrideGraphicsMemorySize(1024); }, "1024"},
        {"processorCount", [] { return std::to_string(SystemInfo::processorCount()); },
         [] { SystemInfo::OverrideProcessorCount(0); }, "1"},  // clamped to at least one
        {"deviceType", [] { return std::string(DeviceTypeName(SystemInfo::deviceType())); },
         [] { SystemInfo::OverrideDeviceType(DeviceType::Handheld); }, "Handheld"},
        {"deviceUniqueIdentifier", [] { return SystemInfo::deviceUniqueIdentifier(); },
         [] { SystemInfo::OverrideDeviceUniqueIdentifier("test-device"); }, "test-device"},
        {"SupportsTextureFormat(ASTC_6x6)",
         [] { return std::to_string(SystemInfo::SupportsTextureFormat(TextureFormat::ASTC_6x6)); },
         [] { SystemInfo::OverrideTextureFormatSupport(TextureFormat::ASTC_6x6, true); }, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Read before the override to have something to compare with after the reset. For the
        // device id this first read also settles the id, so the read after the reset must find the
        // same one.
        const std::string system = c.read();
        c.override();
        EXPECT_EQ(c.read(), c.overridden);
        // Ends each round without overrides, so the next case starts from the system's values.
        SystemInfo::ResetOverrides();
        EXPECT_EQ(c.read(), system);
    }
}

TEST_F(SystemInfoTest, OnlyUncompressedTextureFormatsAreSupported) {
    for (TextureFormat astc : {TextureFormat::ASTC_4x4, TextureFormat::ASTC_5x5, TextureFormat::ASTC_6x6,
                               TextureFormat::ASTC_8x8, TextureFormat::ASTC_10x10, TextureFormat::ASTC_12x12})
        EXPECT_FALSE(SystemInfo::SupportsTextureFormat(astc)) << TextureFormatName(astc);
    for (TextureFormat compressed : {TextureFormat::ETC_RGB4, TextureFormat::ETC2_RGB, TextureFormat::ETC2_RGBA8,
                                     TextureFormat::DXT5, TextureFormat::PVRTC_RGBA4})
        EXPECT_FALSE(SystemInfo::SupportsTextureFormat(compressed)) << TextureFormatName(compressed);
    for (TextureFormat plain :
         {TextureFormat::RGBA32, TextureFormat::RGB24, TextureFormat::ARGB32, TextureFormat::Alpha8})
        EXPECT_TRUE(SystemInfo::SupportsTextureFormat(plain)) << TextureFormatName(plain);

    // An override for one format leaves the others alone.
    SystemInfo::OverrideTextureFormatSupport(TextureFormat::RGBA32, false);
    // An override can take support away as well as grant it: RGBA32 was supported a moment ago,
    // while the override table above turns ASTC_6x6 on.
    EXPECT_FALSE(SystemInfo::SupportsTextureFormat(TextureFormat::RGBA32));
    EXPECT_TRUE(SystemInfo::SupportsTextureFormat(TextureFormat::RGB24));
}

TEST_F(SystemInfoTest, DeviceIdIsStoredAndSurvivesARestart) {
    const std::string id = SystemInfo::deviceUniqueIdentifier();
    EXPECT_TRUE(DeviceId::IsWellFormed(id)) << id;
    EXPECT_EQ(SystemInfo::deviceUniqueIdentifier(), id);
    // The stored form is the id plus one newline; reading trims it, so the newline never becomes
    // part of the id.
    EXPECT_EQ(ReadText(DeviceId::FilePath()), id + "\n");
    // The cache is gone here, so an equal id can only have come from the file.
    EXPECT_EQ(IdAfterRestart(), id);
    // The override does not replace what is stored.
    SystemInfo::OverrideDeviceUniqueIdentifier("other");
    // After the reset and a restart, "other" would still show up if the override had been written
    // to the file.
    SystemInfo::ResetOverrides();
    EXPECT_EQ(IdAfterRestart(), id);
}

TEST_F(SystemInfoTest, EachDataFolderHasItsOwnId) {
    const std::string first = SystemInfo::deviceUniqueIdentifier();
    // The cached id is deliberately not dropped here. Changing the folder alone must be enough, so
    // a cached id may not be served for a different data path.
    Application::SetPersistentDataPath(temp_.path() / "second");
    const std::string second = SystemInfo::deviceUniqueIdentifier();
    EXPECT_NE(first, second);
    Application::SetPersistentDataPath(temp_.path() / "data");
    EXPECT_EQ(SystemInfo::deviceUniqueIdentifier(), first);
}

TEST_F(SystemInfoTest, AnIdWrittenByHandIsReadBackTrimmed) {
    // The id itself is 32 lowercase hex digits; the two spaces in front and the space and newline
    // behind must be dropped before it is checked.
    WriteText(DeviceId::FilePath(), "  0123456789abcdef0123456789abcdef \n");
    EXPECT_EQ(SystemInfo::deviceUniqueIdentifier(), "0123456789abcdef0123456789abcdef");
}

TEST_F(SystemInfoTest, DamagedIdFileIsLoggedAndReplaced) {
    // In order: empty, only whitespace, wrong characters, uppercase digits, 31 digits, 33 digits,
    // and two halves of 16 split by a newline. The last one shows that trimming works on the ends
    // only and doesn't join lines.
    for (const char* damaged :
         {"", "\n", "not-an-id", "0123456789ABCDEF0123456789ABCDEF", "0123456789abcdef0123456789abcde",
          "0123456789abcdef0123456789abcdef0", "0123456789abcdef\n0123456789abcdef"}) {
        SCOPED_TRACE(std::string("file: '") + damaged + "'");
        WriteText(DeviceId::FilePath(), damaged);
        // A fresh capture in each round starts the counts at zero, so the single warning belongs
        // to this damaged file.
        Debug::ScopedCapture log;
        const std::string id = IdAfterRestart();
        EXPECT_TRUE(DeviceId::IsWellFormed(id)) << id;
        EXPECT_EQ(log.CountContaining(LogType::Warning, "holds no valid device id"), 1u) << log.Text();
        // Replaced on disk, so the next start keeps it.
        EXPECT_EQ(IdAfterRestart(), id);
        // Still one line after two starts: the second start found a valid file and had nothing to
        // report.
        EXPECT_EQ(log.Count(), 1u) << log.Text();
    }
}

// Remote log shipping tags lines with the device id: a line logged while the id is being made must not
// wait for the id.
TEST_F(SystemInfoTest, ALogHandlerMayAskForTheIdWhileItIsMade) {
    // The damaged file makes sure that a warning is logged while the id is being made, which is
    // what calls the handler below.
    WriteText(DeviceId::FilePath(), "garbage");
    DeviceId::ForgetCachedForTests();
    std::vector<std::string> idsSeen;
    // The handler asks for the id from inside the call that is making it. A lock held while
    // logging would hang here, and a nested call that logged again would call the handler again.
    auto token = Debug::AddLogHandler([&](const std::string&, const std::string&, LogType) {
        idsSeen.push_back(SystemInfo::deviceUniqueIdentifier());
    });
    Debug::ScopedCapture quiet;
    const std::string id = SystemInfo::deviceUniqueIdentifier();
    // The handler holds idsSeen by reference, so it has to go before the vector does.
    Debug::RemoveLogHandler(token);
    // Exactly one call: the nested request didn't produce a log line of its own. Its answer must
    // also be the id the outer call returns, not a second, different one.
    ASSERT_EQ(idsSeen.size(), 1u);
    EXPECT_EQ(idsSeen[0], id);
}

TEST_F(SystemInfoTest, GeneratedIdsAreDistinctHex) {
    std::set<std::string> ids;
    for (int i = 0; i < 64; ++i) {
        auto id = DeviceId::Generate();
        // Fatal, because the lines after it dereference the result, which holds an id only on
        // success.
        ASSERT_TRUE(id.ok()) << id.error();
        EXPECT_TRUE(DeviceId::IsWellFormed(*id)) << *id;
        ids.insert(*id);
    }
    // The set drops duplicates, so 64 entries after 64 rounds means no id came twice.
    EXPECT_EQ(ids.size(), 64u);
}

TEST(HandheldTest, VibrateIsCounted) {
    // The count is shared by the whole process, so it is cleared first and again at the end.
    Handheld::ResetForTests();
    Handheld::Vibrate();
    Handheld::Vibrate();
    EXPECT_EQ(Handheld::vibrationCount(), 2);
    Handheld::ResetForTests();
    EXPECT_EQ(Handheld::vibrationCount(), 0);
}

}  // namespace
}  // namespace engine

namespace {

TEST(DeviceIdUuidTest, UuidsAreRandomVersionFourWithTheStandardVariant) {
    // The third group starts with 4, the version. The fourth starts with 8, 9, a or b, the hex
    // digits whose top two bits are 10, which mark the standard variant. The other digits are free
    // but must be lowercase.
    const std::regex shape("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
    std::set<std::string> seen;
    for (int i = 0; i < 32; ++i) {
        auto uuid = engine::DeviceId::GenerateUuid();
        ASSERT_TRUE(uuid.ok()) << uuid.error();
        EXPECT_TRUE(std::regex_match(*uuid, shape)) << *uuid;
        seen.insert(*uuid);
    }
    EXPECT_EQ(seen.size(), 32u);
}

}  // namespace
