// Catalog records: the content type by class name, the two custom-data readers and their letter-case
// rules, defaults of absent keys, one log line and a fallback for malformed custom data, the dotted
// version order and the version-dependent scene choice, subcategories, the region rule, the stored form
// of the tree, and the sample catalog as the local backend serves it.
#include <gtest/gtest.h>

#include <httplib.h>

#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/DottedVersion.h"
#include "catalog/BundleCustomData.h"
#include "catalog/BundleType.h"
#include "catalog/CatalogBundle.h"
#include "catalog/CatalogContainer.h"
#include "catalog/CatalogData.h"
#include "catalog/CatalogItem.h"
#include "catalog/ContainerCustomData.h"
#include "catalog/ItemCustomData.h"
#include "catalog/SceneDataV2.h"
#include "platform/devserver/DevServer.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/store/JsonRecord.h"
#include "platform/store/JsonText.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/SourceTree.h"

namespace {

using engine::Debug;
using nlohmann::json;

// ---- content type ----

TEST(CatalogClassType, ClassNameMatchesTheTypeNamesExactlyElseAudio) {
    // The first five rows are the exact names; the rest are near misses in letter case, a trailing
    // space, a shortened word or no text, and each of them expects Audio. A comparison that
    // ignored case or trimmed blanks would fail on "interactive" or "Interactive ".
    struct Case {
        const char* className;
        BundleType expected;
    };
    const Case cases[] = {
        {"Audio", BundleType::Audio},
        {"Video", BundleType::Video},
        {"Picture", BundleType::Picture},
        {"Games", BundleType::Games},
        {"Interactive", BundleType::Interactive},
        {"interactive", BundleType::Audio},
        {"INTERACTIVE", BundleType::Audio},
        {"", BundleType::Audio},
        {"Interactive ", BundleType::Audio},
        {"Bundle", BundleType::Audio},
        {"Game", BundleType::Audio},
    };
    Debug::ScopedCapture log;
    for (const Case& c : cases) {
        // Bundle and item run through the same rows because both offer ClassType() over a
        // className of their own, and the two must agree.
        QX::CatalogBundle bundle;
        bundle.className = c.className;
        EXPECT_EQ(bundle.ClassType(), c.expected) << '"' << c.className << '"';
        QX::CatalogItem item;
        item.className = c.className;
        EXPECT_EQ(item.ClassType(), c.expected) << '"' << c.className << '"';
    }
    EXPECT_EQ(log.Count(), 0u) << "an unknown class name is not logged";
}

// ---- the field-based reader: bundles and items ----

TEST(CatalogBundleCustomData, AbsentKeysKeepTheirDefaults) {
    Debug::ScopedCapture log;
    // An object without keys is a successful read, so the values below are the record's own
    // defaults and not the fallback of a failed one. The second argument names the record for the
    // log line of a malformed text.
    auto read = QX::BundleCustomData::Read("{}", "bundle-empty");
    ASSERT_TRUE(read.ok()) << read.error();
    const QX::BundleCustomData& data = *read;
    EXPECT_FALSE(data.showOnAndroid) << "a bundle without showOnAndroid is hidden";
    // The defaults are not uniformly false or zero: iconVersion starts at 1, and showOnMac,
    // showOnWindows and AudioNotPlayingCheckBG start true. A zero-filled record would change which
    // titles are shown.
    EXPECT_EQ(data.iconVersion, 1);
    EXPECT_TRUE(data.showOnMac);
    EXPECT_TRUE(data.showOnWindows);
    EXPECT_TRUE(data.AudioNotPlayingCheckBG);
    EXPECT_FALSE(data.allowToContinue);
    EXPECT_EQ(data.minVersionRequired, 0);
    EXPECT_TRUE(data.sceneDataV2.empty());
    EXPECT_TRUE(data.countriesAllowedV2.empty());
    EXPECT_TRUE(data.countriesForbiddenV2.empty());
    EXPECT_EQ(log.Count(), 0u);
}

TEST(CatalogBundleCustomData, KeysMatchExactlyAndOtherCasesAreIgnored) {
    Debug::ScopedCapture log;
    // Wrong-case keys sit on both sides of the right ones: "SCENENAME" comes after "sceneName" and
    // "iconversion" before "iconVersion". Neither a first-wins nor a last-wins reader that ignored
    // case could give both MoonLantern and 4. The unknown nested "notAField" must be skipped
    // without an error or a log line.
    auto read = QX::BundleCustomData::Read(
        R"({"sceneName":"MoonLantern","ShowOnAndroid":true,"SCENENAME":"Wrong","iconversion":7,
            "showOnMac":false,"countriesAllowedV2":["AE","SA"],"countriesForbiddenV2":[],
            "storyAge":"3-6","iconVersion":4,"AudioEpisodeIndex":2,"notAField":{"deep":[1,2]}})",
        "bundle-case");
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_EQ(read->sceneName, "MoonLantern");
    EXPECT_FALSE(read->showOnAndroid) << "\"ShowOnAndroid\" is not \"showOnAndroid\"";
    EXPECT_EQ(read->iconVersion, 4) << "\"iconversion\" is not \"iconVersion\"";
    EXPECT_FALSE(read->showOnMac);
    EXPECT_EQ(read->countriesAllowedV2, (std::vector<std::string>{"AE", "SA"}));
    EXPECT_EQ(read->AudioEpisodeIndex, 2);
    // GoogleTest evaluates the streamed message only when the check fails, and then at least one
    // line was captured, so front() is not reached on an empty list.
    EXPECT_EQ(log.Count(), 0u) << log.Lines().front().message;
}

TEST(CatalogItemCustomData, KeysMatchExactlyAndAbsentOnesStayEmpty) {
    Debug::ScopedCapture log;
    // The null for selectedEpisode is accepted as a value that is not there: the read succeeds and
    // the field tests false, where a number in a text field would fail the whole read.
    auto read = QX::ItemCustomData::Read(
        R"({"musicEnabledUrl":"http://a/with.mp4","MusicDisabledUrl":"http://a/wrong.mp4",
            "musicHDEnabledUrl":"http://a/hd.mp4","selectedEpisode":null})",
        "item-case");
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_EQ(read->musicEnabledUrl, "http://a/with.mp4");
    EXPECT_EQ(read->musicDisabledUrl, "") << "\"MusicDisabledUrl\" is not \"musicDisabledUrl\"";
    EXPECT_EQ(read->musicHDEnabledUrl, "http://a/hd.mp4");
    EXPECT_EQ(read->musicHDDisabledUrl, "");
    EXPECT_FALSE(read->selectedEpisode);
    EXPECT_EQ(log.Count(), 0u);
}

// ---- the general reader: containers ----

TEST(CatalogContainerCustomData, KeysMatchInAnyCaseAndAnExactMatchWins) {
    Debug::ScopedCapture log;
    // Unlike the bundle and item readers, this one accepts "ORDERPRIORITY" for orderPriority.
    // SubcategoryDictionary is spelled exactly right here and must still be ignored, since
    // AssignSubcategories() fills it from resolved bundles.
    auto read = QX::ContainerCustomData::Read(
        R"({"ORDERPRIORITY":5,"showonhome":true,"ShowInSidebar":true,"sidebarpriority":"b",
            "IconVersion":2,"iconVersion":3,"JSONURL":"http://x/replace.json","expandedItemIndex":-1,
            "titleColor":null,"SubcategoryDictionary":{"ignored":["a"]}})",
        "container-case");
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_EQ(read->orderPriority, 5);
    EXPECT_TRUE(read->showOnHome);
    EXPECT_TRUE(read->showInSidebar);
    EXPECT_EQ(read->sidebarPriority, "b");
    EXPECT_EQ(read->iconVersion, 3) << "the exact key wins over one that differs in case";
    EXPECT_EQ(read->jsonURL, "http://x/replace.json");
    EXPECT_EQ(read->expandedItemIndex, -1);
    EXPECT_EQ(read->titleColor, "") << "null keeps the default";
    // Keys that the text does not mention keep their defaults even though many others were matched
    // loosely.
    EXPECT_FALSE(read->showOnCategorySelect);
    EXPECT_EQ(read->homeScreenItemsCount, 0);
    EXPECT_FALSE(read->Subcategorylist.has_value());
    EXPECT_FALSE(read->SubcategoryDictionary.has_value()) << "never read from JSON";
    EXPECT_EQ(log.Count(), 0u);
}

TEST(CatalogContainerCustomData, SubcategoryListKeepsTheDocumentOrderAndEmptyDiffersFromAbsent) {
    // The names are deliberately not alphabetical. A key-sorted object, such as the default one of
    // nlohmann::json, would give Apple, Mango, Zebra and lose the order of the text. Mango also
    // shows that a name with an empty list survives the read; it is dropped only when the bundles
    // are assigned.
    auto read = QX::ContainerCustomData::Read(R"({"subcategoryList":{"Zebra":["b2","b1"],"Apple":["b3"],"Mango":[]}})",
                                              "container-subs");
    ASSERT_TRUE(read.ok()) << read.error();
    ASSERT_TRUE(read->Subcategorylist.has_value());
    std::vector<std::string> names;
    for (const auto& [name, ids] : *read->Subcategorylist) names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"Zebra", "Apple", "Mango"}));
    EXPECT_EQ(read->Subcategorylist->at("Zebra"), (std::vector<std::string>{"b2", "b1"}));

    // A present but empty map must stay distinguishable from an absent one, because
    // AssignSubcategories() rebuilds the dictionary for the first and leaves an earlier dictionary
    // alone for the second.
    auto empty = QX::ContainerCustomData::Read(R"({"Subcategorylist":{}})", "container-empty-subs");
    ASSERT_TRUE(empty.ok()) << empty.error();
    ASSERT_TRUE(empty->Subcategorylist.has_value());
    EXPECT_TRUE(empty->Subcategorylist->empty());
}

// A downloaded text may name a great many subcategories: reading them costs one pass, not one walk over
// the lists so far per list; a repeated name keeps its first place and its last list.
TEST(CatalogContainerCustomData, ManySubcategoriesReadInOnePassAndInOrder) {
    // Walking the earlier lists for each new one would take about 400,000 * 400,000 / 2, or 80
    // billion, steps. No timer checks this; a quadratic reader shows up as a test that hardly
    // ends.
    constexpr int kLists = 400'000;
    std::string text = R"({"Subcategorylist":{)";
    // Each turn appends an entry such as "s0":["b0"] with a comma after it. The last comma is
    // completed by the repeated "s1" below, which also closes both objects.
    for (int i = 0; i < kLists; ++i) text += "\"s" + std::to_string(i) + "\":[\"b" + std::to_string(i) + "\"],";
    text += R"("s1":["again"]}})";
    auto read = QX::ContainerCustomData::Read(text, "container-many-subs");
    ASSERT_TRUE(read.ok()) << read.error();
    ASSERT_TRUE(read->Subcategorylist.has_value());
    // The text holds 400,001 entries but 400,000 distinct names, so the repeated "s1" must replace
    // a list and not add one.
    ASSERT_EQ(read->Subcategorylist->size(), static_cast<std::size_t>(kLists));
    auto second = std::next(read->Subcategorylist->begin());
    EXPECT_EQ(second->first, "s1");
    EXPECT_EQ(second->second, (std::vector<std::string>{"again"}));
    // Had the repeat moved "s1" to the place of its last mention, it would stand here at the end
    // instead of "s399999".
    EXPECT_EQ(std::prev(read->Subcategorylist->end())->first, "s399999");
}

// ---- malformed custom data: one log line naming the record, then a fallback ----

TEST(CatalogCustomDataMalformed, EachReaderLogsOneLineNamingTheOwnerAndGivesAnError) {
    struct Case {
        const char* text;
        const char* why;
    };
    // Only the first text is broken JSON; the others parse and fail on their shape or on the type
    // of a value. The value 4294967296 is 2^32: cut down to 32 bits it would become 0, which looks
    // just like the default, so it has to be refused and not narrowed.
    const Case containerCases[] = {
        {"{\"orderPriority\":", "cut short"},
        {"[1,2]", "not an object"},
        {"\"text\"", "a JSON string"},
        {R"({"orderPriority":"3"})", "a text for a number"},
        {R"({"orderPriority":2.5})", "a fraction for an integer"},
        {R"({"orderPriority":4294967296})", "out of 32 bits"},
        {R"({"showOnHome":"true"})", "a text for a flag"},
        {R"({"iconURL":5})", "a number for a text"},
        {R"({"Subcategorylist":["a"]})", "a list for the map"},
        {R"({"Subcategorylist":{"A":"b1"}})", "a text for an id list"},
        {R"({"Subcategorylist":{"A":[1]}})", "a number for an id"},
    };
    for (const Case& c : containerCases) {
        SCOPED_TRACE(c.why);
        // A capture for each text keeps the count at the lines of a single read; one capture
        // around the loop would add them up.
        Debug::ScopedCapture log;
        auto read = QX::ContainerCustomData::Read(c.text, "container-bad");
        EXPECT_FALSE(read.ok());
        // This is an assertion and not an expectation because the messages below use the first
        // captured line, which must exist when they are built.
        ASSERT_EQ(log.Count(), 1u);
        EXPECT_EQ(log.Count(engine::LogType::Warning), 1u);
        EXPECT_TRUE(log.Contains("container-bad")) << log.Lines().front().message;
        EXPECT_TRUE(log.Contains("QX::ContainerCustomData")) << log.Lines().front().message;
        // The fallback a catalog load takes: a fresh record.
        const QX::ContainerCustomData fallback = std::move(read).value_or(QX::ContainerCustomData{});
        EXPECT_FALSE(fallback.showOnHome);
        EXPECT_EQ(fallback.orderPriority, 0);
    }

    // The last row marks the difference between the carried and the parsed form: sceneDataV2 is a
    // text that itself contains JSON, so a real array in its place is a type error and fails the
    // whole record.
    const Case bundleCases[] = {
        {"not json", "not JSON"},
        {"[]", "not an object"},
        {R"({"showOnAndroid":"yes"})", "a text for a flag"},
        {R"({"iconVersion":"2"})", "a text for a number"},
        {R"({"countriesAllowedV2":"AE"})", "a text for a list"},
        {R"({"sceneDataV2":[{"sceneName":"A"}]})", "an array where the text is carried"},
    };
    for (const Case& c : bundleCases) {
        SCOPED_TRACE(c.why);
        Debug::ScopedCapture log;
        auto read = QX::BundleCustomData::Read(c.text, "bundle-bad");
        EXPECT_FALSE(read.ok());
        ASSERT_EQ(log.Count(), 1u);
        EXPECT_TRUE(log.Contains("bundle-bad")) << log.Lines().front().message;
        const QX::BundleCustomData fallback = std::move(read).value_or(QX::BundleCustomData{});
        // A bundle with unreadable custom data ends up hidden, since the default of showOnAndroid
        // is false. That holds even for the row whose text tried to set the flag with "yes".
        EXPECT_FALSE(fallback.showOnAndroid);
        EXPECT_EQ(fallback.iconVersion, 1);
    }

    // Three ways to fail: a text cut short, a number where an address belongs, and valid JSON that
    // is not an object.
    for (const char* text : {"{", R"({"musicEnabledUrl":3})", "true"}) {
        SCOPED_TRACE(text);
        Debug::ScopedCapture log;
        EXPECT_FALSE(QX::ItemCustomData::Read(text, "item-bad").ok());
        ASSERT_EQ(log.Count(), 1u);
        EXPECT_TRUE(log.Contains("item-bad"));
    }
}

TEST(CatalogCustomDataMalformed, AnEmptyTextIsNoCustomDataAndIsNotLogged) {
    Debug::ScopedCapture log;
    // Blank text is not valid JSON either, so each reader has to tell it apart from a malformed
    // text: it gives a successful record with its defaults, whereas "{" gives an error and a
    // warning.
    for (const char* text : {"", "  \n"}) {
        auto container = QX::ContainerCustomData::Read(text, "c");
        auto bundle = QX::BundleCustomData::Read(text, "b");
        auto item = QX::ItemCustomData::Read(text, "i");
        ASSERT_TRUE(container.ok() && bundle.ok() && item.ok());
        EXPECT_EQ(bundle->iconVersion, 1);
        EXPECT_TRUE(bundle->showOnMac);
    }
    // The one capture spans both texts and all three readers, so a line from any of the six reads
    // fails here.
    EXPECT_EQ(log.Count(), 0u);
}

// ---- versions ----

TEST(CatalogVersionOrder, PartsCompareFromTheLeftAndAMissingPartRanksBelowZero) {
    struct Case {
        const char* older;
        const char* newer;
    };
    // Parts compare as numbers, so 1.9 is below 1.10, where comparing text would reverse them. The
    // first differing part decides: 2.0 beats 1.99.99.99. When one version runs out of parts it is
    // the smaller, even against a zero, which gives 1.2 < 1.2.0 < 1.2.0.0.
    const Case cases[] = {
        {"1.2", "1.2.0"},      {"1.2.0", "1.2.0.0"}, {"1.2", "1.2.0.0"}, {"1.9", "1.10"},
        {"1.99.99.99", "2.0"}, {"0.9.0", "1.0"},     {"1.0.0", "1.0.1"}, {"2.5.0", "2.6.1"},
        {"1.2.3", "1.2.3.0"},  {"3.0", "3.0.0.1"},   {"1.2.9", "1.3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.older) + " < " + c.newer);
        // Both versions go through a scene entry, so the check covers GetMinVersion() reading
        // minVerAndroid as well as the comparison itself.
        QX::SceneDataV2 older;
        older.minVerAndroid = c.older;
        QX::SceneDataV2 newer;
        newer.minVerAndroid = c.newer;
        ASSERT_TRUE(older.GetMinVersion() && newer.GetMinVersion());
        EXPECT_LT(*older.GetMinVersion(), *newer.GetMinVersion());
        // The reversed question must fail too; otherwise 1.2 and 1.2.0 could count as equal for <=
        // while < still passed.
        EXPECT_FALSE(*newer.GetMinVersion() <= *older.GetMinVersion());
    }
    // Two, three and four parts are all accepted, and "0.0" is a real version, not a sign that
    // none was given.
    for (const char* same : {"1.2", "1.2.3", "1.2.3.4", "0.0"}) {
        QX::SceneDataV2 entry;
        entry.minVerAndroid = same;
        ASSERT_TRUE(entry.GetMinVersion()) << same;
        EXPECT_EQ(*entry.GetMinVersion(), *DottedVersion::Parse(same)) << same;
    }
}

TEST(CatalogVersionOrder, TextThatIsNoVersionGivesNothing) {
    // Each text breaks one part of the form: too few or too many parts, a letter, an empty part, a
    // sign or a trailing blank. The outcome is an empty optional and not version zero, which would
    // qualify for almost any app version.
    for (const char* text : {"", "1", "1.2.3.4.5", "v1.0", "1..2", "-1.0", "1.0 ", "1.x", "1.2."}) {
        QX::SceneDataV2 entry;
        entry.minVerAndroid = text;
        EXPECT_FALSE(entry.GetMinVersion().has_value()) << '"' << text << '"';
    }
    // Only the minimum version of this platform is read.
    QX::SceneDataV2 other;
    other.minVerIOS = other.minVerMac = other.minVerWin = "1.0.0";
    EXPECT_FALSE(other.GetMinVersion().has_value());
}

// sceneDataV2 text of entries (scene name, minVerAndroid); nullptr leaves the key out.
std::string SceneEntries(const std::vector<std::pair<std::string, const char*>>& entries) {
    json array = json::array();
    for (const auto& [scene, minimum] : entries) {
        // The iOS minimum is a low 0.1.0 in each entry, so a reader that took it for the Android
        // one would let entries qualify that must not, including those without an Android minimum.
        json entry = {{"sceneName", scene}, {"sceneBundleName", scene + "_bundle"}, {"minVerIOS", "0.1.0"}};
        // The test for null has to come first, since a JSON string cannot be made from a null
        // pointer. Leaving the key out is also a different input from storing an empty text, and
        // the tests below use both.
        if (minimum) entry["minVerAndroid"] = minimum;
        array.push_back(entry);
    }
    // The array is returned as text because the bundle field holds it in that form and parses it
    // when a scene is chosen.
    return array.dump();
}

TEST(CatalogSceneChoice, TheHighestQualifyingMinimumWinsAndTiesGoToTheLaterEntry) {
    QX::BundleCustomData data;
    // Deliberately out of order: the choice sorts by minimum version first.
    data.sceneDataV2 = SceneEntries({{"Three", "3.0.0"}, {"One", "1.0.0"}, {"TwoFive", "2.5.0"}});
    struct Case {
        const char* app;
        const char* expected;  // nullptr: nothing qualifies
    };
    // For 2.6.1 both 1.0.0 and 2.5.0 qualify and the higher one wins, giving TwoFive. The minimum
    // is inclusive, so 2.5.0 also gives TwoFive. A missing part counts against the app: 2.5 is
    // below 2.5.0 and falls back to One, and 1.0 is below 1.0.0 and gets nothing.
    const Case cases[] = {
        {"2.6.1", "TwoFive"}, {"0.9.0", nullptr}, {"3.0.0", "Three"},   {"9.9", "Three"},     {"1.0.0", "One"},
        {"1.0", nullptr},     {"2.5", "One"},     {"2.5.0", "TwoFive"}, {"2.4.99.99", "One"},
    };
    Debug::ScopedCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.app);
        // The app version is passed in, so these cases do not depend on the version set in the
        // engine. The result of Parse() is dereferenced unchecked, which requires every version in
        // the table to be valid.
        auto chosen = data.GetTargetSceneData(*DottedVersion::Parse(c.app));
        if (!c.expected) {
            EXPECT_FALSE(chosen.has_value());
        } else {
            ASSERT_TRUE(chosen.has_value());
            EXPECT_EQ(chosen->sceneName, c.expected);
            EXPECT_EQ(chosen->sceneBundleName, std::string(c.expected) + "_bundle");
        }
    }

    // For app 1.5.0 the entries at 2.0.0 and 5.0 drop out, which leaves First and Second tied at
    // 1.0.0. The later one must win, so entries with equal minimums have to keep their order when
    // sorted; an unstable sort could pick First.
    data.sceneDataV2 = SceneEntries({{"Early", "2.0.0"}, {"First", "1.0.0"}, {"Second", "1.0.0"}, {"Late", "5.0"}});
    auto tie = data.GetTargetSceneData(*DottedVersion::Parse("1.5.0"));
    ASSERT_TRUE(tie.has_value());
    EXPECT_EQ(tie->sceneName, "Second");
    EXPECT_EQ(log.Count(), 0u);
}

TEST(CatalogSceneChoice, EntriesWithoutAUsableMinimumAreNeverChosen) {
    QX::BundleCustomData data;
    // An entry with no minimum or an unreadable one is passed over by itself; it neither counts as
    // open to all versions nor spoils the valid entry beside it.
    data.sceneDataV2 = SceneEntries({{"Valid", "1.0.0"}, {"NoVersion", nullptr}, {"Broken", "latest"}});
    auto chosen = data.GetTargetSceneData(*DottedVersion::Parse("2.0.0"));
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->sceneName, "Valid");

    data.sceneDataV2 = SceneEntries({{"NoVersion", nullptr}, {"Empty", ""}});
    EXPECT_FALSE(data.GetTargetSceneData(*DottedVersion::Parse("2.0.0")).has_value());

    // Empty text and an empty array both mean that there is nothing to choose from, and both give
    // an empty optional.
    data.sceneDataV2 = "";
    EXPECT_FALSE(data.GetTargetSceneData(*DottedVersion::Parse("2.0.0")).has_value());
    data.sceneDataV2 = "[]";
    EXPECT_FALSE(data.GetTargetSceneData(*DottedVersion::Parse("2.0.0")).has_value());
}

TEST(CatalogSceneChoice, SceneDataKeysMatchInAnyCase) {
    QX::BundleCustomData data;
    // Entries inside sceneDataV2 follow the any-case rule of the container reader, although the
    // bundle's own keys around them must match exactly. The minimum equals the app version here,
    // so the entry qualifies with nothing to spare.
    data.sceneDataV2 = R"([{"SCENENAME":"Loud","scenebundlename":"loud_bundle","MinVerAndroid":"1.0"}])";
    auto chosen = data.GetTargetSceneData(*DottedVersion::Parse("1.0"));
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->sceneName, "Loud");
    EXPECT_EQ(chosen->sceneBundleName, "loud_bundle");
}

// The scene name getters take no version and choose by the one set in engine::Application, so
// these cases call SetVersion() before each group of reads.
class CatalogSceneNameTest : public testsupport::EngineFixture {};

TEST_F(CatalogSceneNameTest, TheInstalledVersionChoosesAndThePlainFieldsAreTheFallback) {
    QX::BundleCustomData data;
    data.sceneName = "Plain";
    data.sceneBundleName = "plain_bundle";
    data.sceneDataV2 = SceneEntries({{"One", "1.0.0"}, {"TwoFive", "2.5.0"}, {"Three", "3.0.0"}});

    // Version 2.6.1 reaches 2.5.0 but not 3.0.0. Both getters must answer from the same entry, or
    // a scene would be paired with the bundle of another.
    engine::Application::SetVersion("2.6.1");
    EXPECT_EQ(data.GetSceneName(), "TwoFive");
    EXPECT_EQ(data.GetSceneBundleName(), "TwoFive_bundle");

    // 0.9.0 lies below the lowest minimum, so no entry qualifies and both plain fields are used
    // together.
    engine::Application::SetVersion("0.9.0");
    EXPECT_EQ(data.GetSceneName(), "Plain");
    EXPECT_EQ(data.GetSceneBundleName(), "plain_bundle");

    // The version is raised to 9.0.0, which would have reached all three entries, so the plain
    // name here comes from the missing scene data and not from a low version.
    data.sceneDataV2.clear();
    engine::Application::SetVersion("9.0.0");
    EXPECT_EQ(data.GetSceneName(), "Plain");
}

TEST_F(CatalogSceneNameTest, UnreadableSceneDataLogsOneLinePerChoiceAndOpensThePlainScene) {
    engine::Application::SetVersion("2.0.0");
    // Four ways to be unreadable: broken JSON, an object instead of an array, and arrays holding
    // something that is not an object. In the third text the first element is a proper entry, yet
    // the 3 beside it makes the whole text count as unreadable.
    for (const char* text : {"{not json", R"({"sceneName":"A"})", R"([{"sceneName":"A"}, 3])", "[null]"}) {
        SCOPED_TRACE(text);
        QX::BundleCustomData data;
        data.sceneName = "Plain";
        data.sceneDataV2 = text;
        // One getter is called inside this capture, so the single warning belongs to one choice.
        Debug::ScopedCapture log;
        EXPECT_EQ(data.GetSceneName(), "Plain");
        EXPECT_EQ(log.Count(engine::LogType::Warning), 1u);
        EXPECT_TRUE(log.Contains("sceneDataV2"));
    }
}

// ---- story age, regions ----

TEST(CatalogStoryAge, TwoNumbersJoinedByAHyphenElseZeroAndOneLine) {
    QX::BundleCustomData data;
    data.storyAge = "3-6";
    EXPECT_EQ(data.MinStoryAge(), 3);
    EXPECT_EQ(data.MaxStoryAge(), 6);
    // Blanks around the hyphen are accepted, and numbers of more than one digit are read whole.
    data.storyAge = "10 - 12";
    EXPECT_EQ(data.MinStoryAge(), 10);
    EXPECT_EQ(data.MaxStoryAge(), 12);
    // Each text lacks two whole numbers around a single hyphen. Unlike blank custom data, an empty
    // age is reported as well, so a title without one costs a warning per read.
    for (const char* bad : {"", "3", "3-", "-6", "3-6-9", "three-six", "3--6", "3.5-6"}) {
        SCOPED_TRACE(bad);
        data.storyAge = bad;
        Debug::ScopedCapture log;
        // The two getters each parse the text themselves, which is why the pair leaves two
        // warnings. Both return 0 on failure, so the minimum does not exceed the maximum even
        // then.
        EXPECT_EQ(data.MinStoryAge(), 0);
        EXPECT_EQ(data.MaxStoryAge(), 0);
        EXPECT_EQ(log.Count(engine::LogType::Warning), 2u) << "one line per read";
    }
}

TEST(CatalogRegionRule, ForbiddenListDecidesFirstThenTheAllowedList) {
    struct Case {
        std::vector<std::string> allowed;
        std::vector<std::string> forbidden;
        const char* region;
        bool shown;
    };
    // A forbidden list that is not empty settles the matter alone: with A allowed and C forbidden,
    // B is shown. Only without one does the allowed list count, and then B is hidden. Codes
    // compare by exact case, so "a" is not A. An unknown region, given as "", matches no list, not
    // even one holding an empty entry: it is hidden by an allowed list and let through by a
    // forbidden one.
    const Case cases[] = {
        {{}, {}, "AE", true},    {{}, {}, "", true},     {{"A"}, {}, "B", false},   {{"A"}, {}, "A", true},
        {{"A"}, {}, "a", false}, {{"A"}, {}, "", false}, {{"A"}, {"C"}, "B", true}, {{"A"}, {"C"}, "C", false},
        {{}, {"C"}, "C", false}, {{}, {"C"}, "", true},  {{}, {"C", ""}, "", true}, {{""}, {}, "", false},
    };
    for (const Case& c : cases) {
        QX::BundleCustomData data;
        data.countriesAllowedV2 = c.allowed;
        data.countriesForbiddenV2 = c.forbidden;
        EXPECT_EQ(data.IsShownInRegion(c.region), c.shown) << "allowed " << c.allowed.size() << ", forbidden "
                                                           << c.forbidden.size() << ", region \"" << c.region << '"';
    }
}

// ---- subcategories ----

std::shared_ptr<QX::CatalogBundle> Bundle(const std::string& id) {
    // Records are shared pointers because a container's list and its subcategory dictionary refer
    // to the same bundle. Only the id is set, as that is what the lookup uses.
    auto bundle = std::make_shared<QX::CatalogBundle>();
    bundle->itemId = id;
    return bundle;
}

std::vector<std::string> Ids(const std::vector<std::shared_ptr<QX::CatalogBundle>>& bundles) {
    // Comparing ids in order shows misses, repeats and wrong order at once, and prints readably
    // when a check fails.
    std::vector<std::string> ids;
    for (const auto& bundle : bundles) ids.push_back(bundle->itemId);
    return ids;
}

TEST(CatalogSubcategories, ListsFollowTheIdOrderSkipMissesAndDropEmptySubcategories) {
    QX::CatalogContainer container;
    container.bundles = {Bundle("a"), Bundle("b"), Bundle("c")};
    // The list is optional and has to be given a value before the next line takes a reference into
    // it.
    container.customData.Subcategorylist = QX::ContainerCustomData::NamedLists<std::string>{};
    auto& lists = *container.customData.Subcategorylist;
    // The missing id is skipped and the repeated one kept, so this list becomes c, a, c. "Gone"
    // finds no bundle and "Nothing" names none; both would leave an empty subcategory and are
    // dropped.
    lists["Zeta"] = {"c", "missing", "a", "c"};
    lists["Gone"] = {"x", "y"};
    lists["Alpha"] = {"b"};
    lists["Nothing"] = {};
    // Ids are looked up in the container's own bundles, so both the bundles and the list have to
    // be in place before this call.
    container.AssignSubcategories();

    ASSERT_TRUE(container.customData.SubcategoryDictionary.has_value());
    const auto& dictionary = *container.customData.SubcategoryDictionary;
    std::vector<std::string> names;
    for (const auto& [name, bundles] : dictionary) names.push_back(name);
    // The names keep the order in which they were added; sorting would put Alpha first.
    EXPECT_EQ(names, (std::vector<std::string>{"Zeta", "Alpha"}));
    EXPECT_EQ(Ids(dictionary.at("Zeta")), (std::vector<std::string>{"c", "a", "c"}));
    // The dictionary holds the container's own records, so run-time changes show through both.
    EXPECT_EQ(dictionary.at("Alpha").front(), container.bundles[1]);
}

TEST(CatalogSubcategories, WithoutAListAnEarlierDictionaryStaysAndWithoutBundlesItIsEmpty) {
    QX::CatalogContainer container;
    container.bundles = {Bundle("a")};
    container.customData.Subcategorylist = QX::ContainerCustomData::NamedLists<std::string>{{"S", {"a"}}};
    container.AssignSubcategories();
    ASSERT_TRUE(container.customData.SubcategoryDictionary.has_value());

    // With no list the call must do nothing: the dictionary from the first call keeps its one
    // entry.
    container.customData.Subcategorylist.reset();
    container.AssignSubcategories();
    ASSERT_TRUE(container.customData.SubcategoryDictionary.has_value());
    EXPECT_EQ(container.customData.SubcategoryDictionary->size(), 1u);

    // Now the list is back but no bundle is left to match it. The call replaces the old dictionary
    // with an empty one, where keeping it would go on showing bundles the container no longer
    // holds.
    container.bundles.clear();
    container.customData.Subcategorylist = QX::ContainerCustomData::NamedLists<std::string>{{"S", {"a"}}};
    container.AssignSubcategories();
    ASSERT_TRUE(container.customData.SubcategoryDictionary.has_value());
    EXPECT_TRUE(container.customData.SubcategoryDictionary->empty());
}

// ---- the stored form (the catalog cache) ----

TEST(CatalogStoredForm, TheTreeRoundTripsWithoutMapsOrTexturesAndReadsBackUnshared) {
    auto item = std::make_shared<QX::CatalogItem>();
    item->itemId = "item-1";
    item->className = "Video";
    item->customData.musicHDEnabledUrl = "http://x/hd.mp4";
    auto bundle = Bundle("bundle-1");
    bundle->className = "Video";
    bundle->displayName = "Kind Hearts";
    // The id list names two items while only one record is attached, so the stored form must carry
    // ids and records separately and not derive one from the other.
    bundle->itemsIds = {"item-1", "item-missing"};
    bundle->items = {item};
    bundle->customData.showOnAndroid = true;
    bundle->customData.countriesForbiddenV2 = {"XX"};
    bundle->customData.sceneDataV2 = SceneEntries({{"One", "1.0.0"}});

    QX::CatalogContainer container;
    container.itemId = "container-1";
    container.bundlesIds = {"bundle-1", "bundle-1"};
    container.bundles = {bundle, bundle};  // one shared record listed twice
    container.customData.showOnHome = true;
    container.customData.sidebarPriority = "7";
    container.customData.Subcategorylist = QX::ContainerCustomData::NamedLists<std::string>{{"S", {"bundle-1"}}};
    // Filling both subcategory maps first makes their absence from the stored form a result of the
    // writer and not of an empty container.
    container.AssignSubcategories();

    const json stored = engine::JsonRecord::ToJson(container);
    // The stored value is const, and operator[] on a const json requires the key to exist, so the
    // presence of customData is asserted before it is indexed.
    ASSERT_TRUE(stored.contains("customData"));
    EXPECT_FALSE(stored["customData"].contains("Subcategorylist"));
    EXPECT_FALSE(stored["customData"].contains("SubcategoryDictionary"));
    ASSERT_EQ(stored["bundles"].size(), 2u) << "a shared bundle is written once inside each listing";
    // The texture is written as a null under its key; the pixels themselves do not go into the
    // cache.
    EXPECT_TRUE(stored["bundles"][0]["cachedTexture"].is_null());
    EXPECT_EQ(stored["bundles"][0]["customData"]["iconVersion"], 1);
    EXPECT_EQ(stored["bundles"][0]["items"][0]["customData"]["musicHDEnabledUrl"], "http://x/hd.mp4");
    EXPECT_EQ(stored["bundles"][0]["items"][0]["customData"]["musicEnabledUrl"], "") << "absent texts as empty";

    QX::CatalogContainer read;
    auto status = engine::JsonRecord::FromJson(stored, read);
    ASSERT_TRUE(status.ok()) << status.error();
    // The trees are compared in their stored form because the records hold pointers, which differ
    // after a read. The two subcategory maps are outside this comparison and are checked on their
    // own below.
    EXPECT_EQ(engine::JsonRecord::ToJson(read), stored);
    ASSERT_EQ(read.bundles.size(), 2u);
    // Before storing, both places pointed to one record; after a read a change to one copy no
    // longer shows in the other. Code that relies on shared bundles must link them again after
    // loading from the cache.
    EXPECT_NE(read.bundles[0], read.bundles[1]) << "bundles read from the cache are each container's own copies";
    EXPECT_NE(read.bundles[0], bundle);
    EXPECT_EQ(read.bundles[0]->ClassType(), BundleType::Video);
    EXPECT_EQ(read.bundles[0]->items.at(0)->itemId, "item-1");
    EXPECT_FALSE(read.customData.Subcategorylist.has_value());

    // A stored value of the wrong type fails the read and leaves the tree as it was.
    json broken = stored;
    // The bad value sits in the second bundle, so the first has good data by the time the read
    // fails. The target can stay unchanged only if the new values are built aside and put in place
    // after everything has succeeded.
    broken["bundles"][1]["customData"]["iconVersion"] = "two";
    // This copies the container but shares its bundle pointers, so the checks below can tell both
    // a replaced pointer and a write into the shared record.
    QX::CatalogContainer kept = container;
    EXPECT_FALSE(engine::JsonRecord::FromJson(broken, kept).ok());
    EXPECT_EQ(kept.bundles[0], bundle);
    EXPECT_EQ(bundle->customData.iconVersion, 1);
}

// ---- the sample catalog as the local backend serves it ----

class CatalogSampleContentTest : public ::testing::Test {
protected:
    // The order matters: the server needs its folder, the client needs the port of a started
    // server, and the login needs the loaded content in place. Each step is asserted, and
    // GoogleTest skips the test body after a fatal failure here.
    void SetUp() override {
        ASSERT_FALSE(temp_.path().empty());
        engine::DevServerSettings settings;
        settings.dataDir = temp_.path() / "server";
        server_ = std::make_unique<engine::DevServer>(settings);
        // Port 0 asks the system for any free port, so the real number is read through port()
        // after the start.
        auto started = server_->Start(0);
        ASSERT_TRUE(started.ok()) << started.error();
        auto loaded = server_->LoadSampleContent(testsupport::SourceTree() / "content");
        ASSERT_TRUE(loaded.ok()) << loaded.error();
        client_ = std::make_unique<httplib::Client>("127.0.0.1", server_->port());
        client_->set_read_timeout(10, 0);
        // The ticket is still empty during this call, so Post() sends the login without the
        // authorization header and later requests with it. A failed login yields an empty ticket,
        // which the assertion below catches.
        ticket_ = Post("/Client/LoginWithCustomID",
                       json{{"TitleId", "T1"}, {"CustomId", "catalog-records"}, {"CreateAccount", true}})
                      .value("SessionTicket", "");
        ASSERT_FALSE(ticket_.empty());
    }

    // Sends JSON and returns the "data" part of the answer. A failure is recorded with ADD_FAILURE
    // because ASSERT macros cannot be used in a function that returns a value; the empty object
    // returned then lets callers go on with value() and a default.
    json Post(const std::string& path, const json& body) {
        httplib::Headers headers;
        if (!ticket_.empty()) headers.emplace("X-Authorization", ticket_);
        auto result = client_->Post(path.c_str(), headers, body.dump(), "application/json");
        // A false result means that no answer arrived at all, so there is no status or body to
        // look at; a refusal by the server is handled further down.
        if (!result) {
            ADD_FAILURE() << path << ": " << httplib::to_string(result.error());
            return json::object();
        }
        auto parsed = engine::JsonText::Parse(result->body);
        if (result->status != 200 || !parsed || !parsed->contains("data")) {
            ADD_FAILURE() << path << " answered " << result->status << ": " << result->body;
            return json::object();
        }
        return (*parsed)["data"];
    }

    json Catalog(const std::string& version) {
        // A failed request or a missing key becomes an empty array, which the test rejects before
        // it walks the items.
        return Post("/Client/GetCatalogItems", json{{"CatalogVersion", version}}).value("Catalog", json::array());
    }

    // Members are destroyed in reverse order, so the client goes first, then the server, and the
    // folder holding the server's data last. Moving this line below server_ would remove the
    // folder while the server still exists.
    testsupport::TempFolder temp_{"catalog-records"};
    std::unique_ptr<engine::DevServer> server_;
    std::unique_ptr<httplib::Client> client_;
    std::string ticket_;
};

TEST_F(CatalogSampleContentTest, EveryItemsCustomDataReadsIntoItsRecordAndMakesAPlayableTree) {
    // The scene getters below read the installed version, and 1.0.0 is also the value that each
    // title's minimum is compared with.
    engine::Application::SetVersion("1.0.0");
    for (const char* version : {"Release", "Dev"}) {
        SCOPED_TRACE(version);
        const json catalog = Catalog(version);
        ASSERT_FALSE(catalog.empty());
        std::map<std::string, json> byId;
        // The index is completed before the walk because a bundle may refer to an item that comes
        // later in the catalog.
        for (const json& item : catalog) byId[item.value("ItemId", "")] = item;

        Debug::ScopedCapture log;
        std::set<BundleType> bundleTypes;
        int hiddenByVersion = 0, hiddenOnPlatform = 0, hiddenByCountry = 0;
        for (const json& item : catalog) {
            const std::string id = item.value("ItemId", "");
            SCOPED_TRACE(id);
            // Custom data is a JSON text inside the item's JSON. A missing key becomes an empty
            // text, which the readers accept as no custom data.
            const std::string custom = item.value("CustomData", "");
            // The kind of record, and with it the reader and its letter-case rule, follows from
            // which key the item carries: Container, Bundle or neither.
            if (item.contains("Container")) {
                auto data = QX::ContainerCustomData::Read(custom, id);
                ASSERT_TRUE(data.ok()) << data.error();
                EXPECT_TRUE(data->showOnHome || data->showInSidebar) << "a sample container nobody sees";
                EXPECT_FALSE(data->iconURL.empty());
                const json& contents = item["Container"]["ItemContents"];
                // AssignSubcategories() skips an unknown id without a word, so a mistyped id in
                // the sample would just make a title vanish from its subcategory. This check
                // brings it to light.
                if (data->Subcategorylist) {
                    for (const auto& [name, ids] : *data->Subcategorylist)
                        for (const std::string& listed : ids)
                            EXPECT_NE(std::find(contents.begin(), contents.end(), listed), contents.end())
                                << name << " lists " << listed << ", which the container does not hold";
                }
            } else if (item.contains("Bundle")) {
                auto data = QX::BundleCustomData::Read(custom, id);
                ASSERT_TRUE(data.ok()) << data.error();
                QX::CatalogBundle bundle;
                bundle.className = item.value("ItemClass", "");
                bundle.customData = *data;
                // Unknown class names turn into Audio silently, so the type is turned back into
                // its name and compared: "Game" would come back as "Audio" and fail. Indexing the
                // names by the enum value relies on both being in the same order.
                EXPECT_EQ(bundle.className, engine::EnumNames<BundleType>::names[static_cast<int>(bundle.ClassType())])
                    << "a bundle's item class must be its content type";
                bundleTypes.insert(bundle.ClassType());
                // The sample shows each visibility rule on a title of its own.
                EXPECT_FALSE(data->minVerAndroid.empty());
                ASSERT_TRUE(DottedVersion::Parse(data->minVerAndroid).ok()) << data->minVerAndroid;
                const bool tooNew = *DottedVersion::Parse(data->minVerAndroid) > *DottedVersion::Parse("1.0.0");
                const bool regional = !data->countriesAllowedV2.empty() || !data->countriesForbiddenV2.empty();
                // At most one of the three reasons may apply to a title. A title hidden for two
                // would stay hidden even if one of the rules stopped working.
                EXPECT_LE(int(tooNew) + int(!data->showOnAndroid) + int(regional), 1) << "one rule per sample title";
                hiddenByVersion += tooNew;
                hiddenOnPlatform += !data->showOnAndroid;
                // Without a known region, a title with only an allowed list is hidden and one with
                // only a forbidden list is shown, so only the former kind adds to this count.
                hiddenByCountry += regional && !data->IsShownInRegion("");  // no region known
                // An unreadable age gives 0 for both ends and passes this comparison; the warning
                // it logs is what fails the count at the end of the walk.
                EXPECT_LE(data->MinStoryAge(), data->MaxStoryAge());
                const BundleType type = bundle.ClassType();
                // These three types open a scene, so they need an entry that qualifies at 1.0.0.
                // Audio and video play from the addresses of their items, checked below.
                if (type == BundleType::Interactive || type == BundleType::Picture || type == BundleType::Games) {
                    EXPECT_TRUE(data->GetTargetSceneData().has_value()) << "no scene for app version 1.0.0";
                    EXPECT_FALSE(data->GetSceneName().empty());
                    EXPECT_FALSE(data->GetSceneBundleName().empty());
                }
                for (const json& child : item["Bundle"]["BundledItems"]) {
                    // The lookup is asserted first because operator[] on the map would insert a
                    // null for an unknown id, and calling value() on a null json throws.
                    ASSERT_TRUE(byId.count(child.get<std::string>())) << child;
                    auto itemData = QX::ItemCustomData::Read(byId[child.get<std::string>()].value("CustomData", ""),
                                                             child.get<std::string>());
                    ASSERT_TRUE(itemData.ok()) << itemData.error();
                    const std::string itemClass = byId[child.get<std::string>()].value("ItemClass", "");
                    // The choice here is by the type of the bundle, while the HD address below
                    // depends on the class of the item itself.
                    if (type == BundleType::Audio || type == BundleType::Video) {
                        EXPECT_FALSE(itemData->musicDisabledUrl.empty()) << child << " has no media address";
                    }
                    if (itemClass == "Video") {
                        EXPECT_FALSE(itemData->musicHDEnabledUrl.empty()) << child;
                    }
                }
            } else {
                auto data = QX::ItemCustomData::Read(custom, id);
                ASSERT_TRUE(data.ok()) << data.error();
            }
        }
        // The capture covers every read of this catalog version, including the age and scene
        // getters, so a single warning from any record fails the version.
        EXPECT_EQ(log.Count(), 0u) << (log.Count() ? log.Lines().front().message : "");
        // Only the Release catalog has to show all five types and each way of being hidden; Dev
        // just has to read without errors or log lines.
        if (std::string(version) == "Release") {
            EXPECT_EQ(bundleTypes.size(), 5u) << "every content type has a title";
            EXPECT_GE(hiddenByVersion, 1) << "no sample title too new for the app";
            EXPECT_GE(hiddenOnPlatform, 1) << "no sample title hidden on this platform";
            EXPECT_GE(hiddenByCountry, 1) << "no sample title hidden outside its countries";
        }
    }
}

}  // namespace
