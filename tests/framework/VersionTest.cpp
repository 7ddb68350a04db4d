// Zorla::Version parsing and ordering, the shipped "AppVersions" asset and its look-ups, and the features
// asset's fallbacks for ids it does not hold.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/AppVersionsData.h"
#include "framework/FeaturesData.h"
#include "framework/Version.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/serial/ComponentRegistry.h"
#include "platform/serial/Resources.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/SourceTree.h"

namespace {

using engine::Application;
using engine::Debug;
using engine::LogType;
using engine::Resources;
using Zorla::Version;

// ---- Zorla::Version ----

struct ParseCase {
    const char* text;
    // Expected parts, where a part the text leaves out counts as 0, so "3" expects 3, 0, 0.
    int major, minor, build;
};

// Parse and the text constructor are two ways in to the same reading, so each row goes through
// both and must give the same Version.
TEST(VersionTest, ParsesUpToThreeDecimalParts) {
    // The rows fix the lenient side of the grammar. Blanks around a part are dropped, a sign is
    // accepted, and leading zeros stay decimal, so "0010" is 10 and not octal 8. Reading stops
    // after the third part, which is why "1.2.3.x" passes although "x" is no number. The extremes
    // are the limits of a 32-bit int.
    const ParseCase cases[] = {
        {"1.2.3", 1, 2, 3},     {"3", 3, 0, 0},
        {"1.2", 1, 2, 0},       {"1.2.3.4", 1, 2, 3},
        {"1.2.3.x", 1, 2, 3},   {" 1 .\t2 ", 1, 2, 0},
        {"+1.-2.03", 1, -2, 3}, {"2147483647.0.-2147483648", 2147483647, 0, -2147483648},
        {"0010.0.0", 10, 0, 0},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.text);
        auto parsed = Version::Parse(c.text);
        // Asserted, not expected, because the lines below dereference the result. A failure here
        // ends the whole test, not just this row.
        ASSERT_TRUE(parsed.ok()) << parsed.error();
        EXPECT_EQ(*parsed, Version(c.major, c.minor, c.build));
        EXPECT_EQ(Version(std::string_view(c.text)), *parsed);
    }
}

TEST(VersionTest, RefusesPartsThatAreNotIntegers) {
    // An empty part is refused wherever it stands: "1.2." has an empty third part, while "1.2"
    // simply has none. Blanks are dropped only around a part, so the inner one in "1.2.3 4" spoils
    // the third part.
    for (const char* text : {"", " ", "1.x", "x", "1..2", "1.2.", ".1", "1.2a", "+", "1.2.3 4", "1,2", "0x10"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(Version::Parse(text).ok());
        // The constructor has no result object to carry an error, so the texts that Parse refuses
        // come out of it as an exception.
        EXPECT_THROW(Version{std::string_view(text)}, std::invalid_argument);
    }
    // The message must quote the whole text given, not just the part that failed.
    EXPECT_NE(Version::Parse("1.x").error().find("'1.x'"), std::string::npos) << Version::Parse("1.x").error();
    // One above the largest 32-bit int, 2147483647, which the test above accepts.
    EXPECT_FALSE(Version::Parse("2147483648").ok());
    // A number that is too large throws a different type from malformed text. Neither exception
    // derives from the other, so a caller that catches only invalid_argument lets this one
    // through.
    EXPECT_THROW(Version{std::string_view("1.99999999999")}, std::out_of_range);
}

// The text is rebuilt from the three numbers and is not the text that was parsed: " 07 " comes
// back as "7.0.0", without its blanks and leading zero and with the absent parts filled in.
TEST(VersionTest, TextFormIsThreePartsInPlainDecimal) {
    EXPECT_EQ(Version(std::string_view("1.2")).VersionString(), "1.2.0");
    EXPECT_EQ(Version(std::string_view(" 07 ")).ToString(), "7.0.0");
    EXPECT_EQ(Version(1, -2, 30).VersionString(), "1.-2.30");
    EXPECT_EQ(Version().VersionString(), "0.0.0");
    const Version original(4, 5, 6);
    const Version copy(original);
    EXPECT_EQ(copy.VersionString(), "4.5.6");
}

struct CompareCase {
    Version first, second;
    // Exactly -1, 0 or 1, not just a sign, because the result is compared for equality and negated
    // for the swapped pair.
    int expected;
};

// The first part that differs decides. For 2.10.3 against 2.9.15 that is 10 against 9, so the
// result is 1 and the smaller last part no longer matters; as text, "10" would sort before "9".
TEST(VersionTest, ComparesNumericallyPartByPartAndEveryOperatorAgrees) {
    const CompareCase cases[] = {
        {Version(2, 10, 3), Version(2, 9, 15), 1},  // not text order
        {Version(1, 0, 0), Version(1, 0, 1), -1},
        {Version(2, 0, 0), Version(1, 99, 99), 1},
        {Version(1, 2, 0), Version(std::string_view("1.2")), 0},
        {Version(0, 0, 0), Version(), 0},
        {Version(1, 3, 0), Version(1, 10, 0), -1},
    };
    for (const CompareCase& c : cases) {
        SCOPED_TRACE(c.first.VersionString() + " vs " + c.second.VersionString());
        EXPECT_EQ(Version::Comparison(c.first, c.second), c.expected);
        // Swapping the arguments must flip the sign, which catches a comparison that is right in
        // one direction only.
        EXPECT_EQ(Version::Comparison(c.second, c.first), -c.expected);
        // The six operators are derived from the same expected number, so none can drift from
        // Comparison. With 0, for example, only <=, >= and == may hold.
        EXPECT_EQ(c.first < c.second, c.expected < 0);
        EXPECT_EQ(c.first > c.second, c.expected > 0);
        EXPECT_EQ(c.first <= c.second, c.expected <= 0);
        EXPECT_EQ(c.first >= c.second, c.expected >= 0);
        EXPECT_EQ(c.first == c.second, c.expected == 0);
        EXPECT_EQ(c.first != c.second, c.expected != 0);
    }
}

class EngineVersionTest : public testsupport::EngineFixture {};

// Each SetVersion must show in the very next call, so a value cached inside EngineCurrentVersion
// would fail here.
TEST_F(EngineVersionTest, EngineCurrentVersionReadsTheBuildVersionEachCall) {
    // This compares text, so it also needs the build version to be written with three plain parts:
    // "2.5" would come back as "2.5.0" and differ.
    EXPECT_EQ(Version::EngineCurrentVersion().VersionString(), Application::Version());
    Application::SetVersion("2.5");
    EXPECT_EQ(Version::EngineCurrentVersion(), Version(2, 5, 0));
    Application::SetVersion("3.1.4");
    EXPECT_EQ(Version::EngineCurrentVersion(), Version(3, 1, 4));

    // Text that does not parse must not throw out of this call. It gives 0.0.0 and logs one error.
    Application::SetVersion("dev-build");
    Debug::ScopedCapture capture;
    EXPECT_EQ(Version::EngineCurrentVersion(), Version());
    EXPECT_EQ(capture.ErrorCount(), 1u) << capture.Text();
}

// ---- configuration assets ----

class ConfigAssetTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The reference is static and outlives a single test, so it is cleared on both sides of
        // each one. Otherwise a test could find an asset that an earlier one loaded and never read
        // its own file.
        AppVersionsData::appVersionsData = nullptr;
        engine::RegisterEngineComponents();
        // A fatal failure in SetUp keeps the test body from running, so no test writes its files
        // under an empty path.
        ASSERT_FALSE(temp_.path().empty());
        Application::SetStreamingAssetsPath(temp_.path());
    }
    void TearDown() override {
        AppVersionsData::appVersionsData = nullptr;
        EngineFixture::TearDown();
    }

    // Puts a file where the resource loader looks, under "resources" in the streaming assets
    // folder. Call it before the first load of that name, since loads are cached, failed ones
    // included.
    void Write(const std::string& relative, const std::string& text) {
        const auto file = temp_.path() / "resources" / relative;
        std::filesystem::create_directories(file.parent_path());
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the text is on disk before a load follows.
        std::ofstream(file) << text;
    }

    testsupport::TempFolder temp_{"config-asset-test"};
};

TEST_F(ConfigAssetTest, ShippedAppVersionsHoldsTheBuildVersionForEveryOs) {
    // Replaces the temporary folder from SetUp with the real assets of the source tree, so this
    // test checks the file that ships.
    Application::SetStreamingAssetsPath(testsupport::SourceTree() / "assets");
    Debug::ScopedCapture capture;
    AppVersionsData::CheckForReference();
    ASSERT_TRUE(AppVersionsData::appVersionsData) << capture.Text();
    for (OSType os : {OSType::iOS, OSType::Android, OSType::macOS, OSType::Windows}) {
        SCOPED_TRACE(static_cast<int>(os));
        const auto info = AppVersionsData::appVersionsData->GetVersionInfo(os);
        ASSERT_TRUE(info.has_value());
        // Raising the application version without editing the asset fails here, once for each
        // system in the loop.
        EXPECT_EQ(info->version, Application::Version()) << "update resources/AppVersions.asset with the version";
        EXPECT_EQ(info->bundleId, Application::Identifier());
        EXPECT_TRUE(Version::Parse(info->version).ok());
    }
    EXPECT_EQ(capture.ErrorCount(), 0u) << capture.Text();
}

TEST_F(ConfigAssetTest, LookupsTakeTheFirstRecordOfAnOs) {
    // Android appears twice to show which record wins, macOS has no version, and the last record
    // names its system by number. iOS has no record at all.
    Write("AppVersions.asset", R"({ "type": "AppVersionsData", "versionsData": [
        { "oSType": "Android", "version": "1.4.0", "build": 14, "bundleId": "first" },
        { "oSType": "macOS", "teamId": "TEAM1", "appleId": "123" },
        { "oSType": "Android", "version": "9.9.9", "bundleId": "second" },
        { "oSType": 3, "version": "2.0" } ] })");
    EXPECT_EQ(AppVersionsData::GetMacOSTeamId(), "TEAM1");  // loads on its own
    // Kept only to compare addresses below. ClearCache releases the asset, so this pointer must
    // not be followed after that call.
    const AppVersionsData* data = AppVersionsData::appVersionsData.Get();
    ASSERT_NE(data, nullptr);
    // Without an argument the look-up answers with Android's record here, and with the first of
    // the two.
    EXPECT_EQ(data->GetVersionInfo()->bundleId, "first");
    EXPECT_EQ(data->GetVersionInfo()->build, 14);
    EXPECT_EQ(data->GetVersionInfo(OSType::Windows)->version, "2.0");  // enums by number too
    EXPECT_FALSE(data->GetVersionInfo(OSType::iOS).has_value());

    AppVersionsData::CheckForReference();  // loaded: nothing happens
    EXPECT_EQ(AppVersionsData::appVersionsData.Get(), data);
    Resources::ClearCache();  // the cache let it go: the reference reads absent and loads again
    EXPECT_FALSE(AppVersionsData::appVersionsData);
    AppVersionsData::CheckForReference();
    EXPECT_TRUE(AppVersionsData::appVersionsData);
}

TEST_F(ConfigAssetTest, MacOsTeamIdIsEmptyWithoutARecord) {
    Write("AppVersions.asset",
          R"({ "type": "AppVersionsData", "versionsData": [ { "oSType": "iOS", "teamId": "X" } ] })");
    // The file does hold a team id, but under iOS. The look-up must not borrow it, and answers
    // with empty text instead of failing.
    EXPECT_EQ(AppVersionsData::GetMacOSTeamId(), "");
}

struct BadAssetCase {
    // Becomes the end of the test's name, so it must be unique and made of letters, digits and
    // underscores.
    const char* name;
    const char* file;  // under resources/, empty for none
    const char* text;
};

// ConfigAssetTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class BadAppVersionsTest : public ConfigAssetTest, public ::testing::WithParamInterface<BadAssetCase> {};

TEST_P(BadAppVersionsTest, LeavesTheAssetAbsentWithOneErrorLine) {
    FeaturesData::Register();
    // Looks at the first character of the name: for the "Missing" case it is the terminator, so
    // nothing is written.
    if (*GetParam().file) Write(GetParam().file, GetParam().text);
    Debug::ScopedCapture capture;
    EXPECT_EQ(AppVersionsData::GetMacOSTeamId(), "");
    EXPECT_FALSE(AppVersionsData::appVersionsData);
    AppVersionsData::CheckForReference();  // a remembered failure does not log again
    EXPECT_FALSE(AppVersionsData::appVersionsData);
    // The count spans both load attempts above, so a second try that logged again would make it 2.
    EXPECT_EQ(capture.ErrorCount(), 1u) << capture.Text();
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadAppVersionsTest,
    ::testing::Values(BadAssetCase{"Missing", "", ""},
                      BadAssetCase{"NotJson", "AppVersions.asset", "{ \"type\": \"AppVersionsData\", "},
                      BadAssetCase{"UnknownField", "AppVersions.asset",
                                   R"({ "type": "AppVersionsData", "versions": [] })"},
                      BadAssetCase{"UnknownOs", "AppVersions.asset",
                                   R"({ "type": "AppVersionsData", "versionsData": [ { "oSType": "Linux" } ] })"},
                      BadAssetCase{"UnknownType", "AppVersions.asset", R"({ "type": "Nonsense" })"},
                      BadAssetCase{"NotAnObject", "AppVersions.asset", R"([1, 2])"}),
    [](const auto& info) { return std::string(info.param.name); });

// A resource of another kind under the name loads fine as what it is; it just is not the versions asset.
TEST_F(ConfigAssetTest, AnotherKindOfResourceLeavesItAbsent) {
    // The type has to be registered before a file can name it in its "type" field.
    FeaturesData::Register();
    Write("AppVersions.asset", R"({ "type": "FeaturesData" })");
    Debug::ScopedCapture capture;
    AppVersionsData::CheckForReference();
    EXPECT_FALSE(AppVersionsData::appVersionsData);
    EXPECT_NE(Resources::Load<FeaturesData>("AppVersions"), nullptr);

    std::filesystem::remove(temp_.path() / "resources/AppVersions.asset");
    // Deleting the file is not enough, as the cached FeaturesData would still answer to this name.
    // The cache must be emptied before the next load.
    Resources::ClearCache();
    Write("AppVersions.json", R"({ "template": "AppVersions", "objects": [ { "name": "AppVersions" } ] })");
    AppVersionsData::CheckForReference();
    EXPECT_FALSE(AppVersionsData::appVersionsData);
    EXPECT_NE(Resources::Load<engine::GameObject>("AppVersions"), nullptr);
    // Covers both halves of the test: finding another kind of resource is not an error, unlike the
    // broken files above.
    EXPECT_EQ(capture.ErrorCount(), 0u) << capture.Text();
}

TEST_F(ConfigAssetTest, FeaturesAnswerTheirRecordOrTheFallbacks) {
    FeaturesData::Register();
    Write("Characters/Lion.json", R"({ "template": "Lion", "objects": [ { "name": "LionRoot" } ] })");
    // The "@" value refers to the template file written just above. "owl" has only an id, and the
    // second "lion" must never be used.
    Write("Features.asset", R"({ "type": "FeaturesData", "data": [
        { "id": "lion", "prefabToUse": "@Characters/Lion", "tapAnimName": "Roar", "defaultPos": [10, 20],
          "defaultScale": 1.5 },
        { "id": "owl" },
        { "id": "lion", "tapAnimName": "Second" } ] })");
    Debug::ScopedCapture capture;
    auto* features = Resources::Load<FeaturesData>("Features");
    ASSERT_NE(features, nullptr) << capture.Text();

    ASSERT_TRUE(features->GetPrefab("lion"));
    EXPECT_EQ(features->GetPrefab("lion")->name(), "LionRoot");
    EXPECT_TRUE(features->GetPrefab("lion")->IsTemplate());
    EXPECT_EQ(features->GetDefaultTapAnimName("lion"), "Roar");  // the first record wins
    EXPECT_EQ(features->GetTargetPos("lion"), engine::Vector2(10, 20));
    EXPECT_FLOAT_EQ(features->GetTargetScale("lion"), 1.5f);

    // A record that leaves fields out, an id that is not there, and one that differs only in case.
    for (const char* id : {"owl", "fox", "Lion", ""}) {
        SCOPED_TRACE(id);
        // "owl" gets here through fields left out and the other ids through a missing record, and
        // both must end at the same defaults. "Lion" shows that ids are matched by exact case.
        EXPECT_FLOAT_EQ(features->GetTargetScale(id), 0.5f);
        EXPECT_EQ(features->GetTargetPos(id), engine::Vector2(0, -150));
        EXPECT_EQ(features->GetDefaultTapAnimName(id), "Tap");
        EXPECT_FALSE(features->GetPrefab(id));
    }

    // Drops what was logged so far, so that the count below is for PrintIDs alone.
    capture.Clear();
    features->PrintIDs();
    ASSERT_EQ(capture.Count(), 1u);
    // The list follows the file's order and keeps the repeated id, although look-ups only reach
    // the first "lion".
    EXPECT_EQ(capture.Lines()[0].message, R"(["lion","owl","lion"])");
}

}  // namespace
