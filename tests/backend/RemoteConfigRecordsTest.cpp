// Remote configuration records: every record reads a full value and writes it back byte for byte (names,
// order, numbers), ignores members it does not declare (and members whose letter case differs), keeps a new
// record's values for missing members, refuses malformed values with one log line; the text-held numbers
// and the version values parse as their readers need; and every record key of the sample title data
// served by the local backend reads into its record.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/AddressableURLDataGroup.h"
#include "backend/AvatarUnlockCriteria.h"
#include "backend/Bundle_VersionDataGroup.h"
#include "backend/DottedVersion.h"
#include "backend/DownloadChunkValues.h"
#include "backend/FAQData.h"
#include "backend/FeaturesHomePageDataGroup.h"
#include "backend/Policydata.h"
#include "backend/RemoteConfigRecord.h"
#include "backend/RemoteData.h"
#include "backend/RewardsUnlockCriteria.h"
#include "backend/ShiftDownloadModule.h"
#include "backend/Termsofuse.h"
#include "backend/TipsDataArray.h"
#include "backend/reviews_dataGroup.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/store/JsonText.h"

namespace {

using engine::Debug;

// Reads `text` as T under key, expecting success, and checks that writing the record gives `text` back
// exactly, up to member order (the store's writer puts members in name order): every member is declared,
// under its exact name, and every number keeps its value and kind.
template <class T>
T RoundTrip(std::string_view key, const std::string& text) {
    // The capture opens before the read, so each line the read logs is counted. A value that reads
    // well must log nothing at all.
    Debug::ScopedCapture log;
    auto read = RemoteConfigRecord::Read<T>(key, text);
    EXPECT_TRUE(read.ok()) << read.error();
    EXPECT_EQ(log.Count(), 0u) << log.Text();
    // A gtest ASSERT cannot be used in a function that returns a value, so a failed read is
    // reported by the EXPECT above and leaves here. The caller then goes on with a default record,
    // and its own field checks fail as well instead of touching a result that holds nothing.
    if (!read.ok()) return T{};
    auto parsed = engine::JsonText::Parse(text);
    EXPECT_TRUE(parsed.ok()) << parsed.error();
    if (parsed.ok()) {
        // Both sides pass through a writer, so only content can differ. A member the record lacks
        // is absent on the left, and a declared member that the text lacks appears there with its
        // default, so a test's text has to name every member of the record.
        EXPECT_EQ(RemoteConfigRecord::Write(*read), engine::JsonText::Write(*parsed));
    }
    return *read;
}

// A string member's JSON text, "\"Name\":\"Name text\"", so every text field holds a value of its own.
std::string TextMembers(const std::vector<std::string>& names) {
    // The names {"A","B"} give {"A":"A text","B":"B text"}, and an empty list gives {}. Nothing is
    // escaped, so a name must not contain quotes or backslashes.
    std::string out;
    for (const std::string& name : names) {
        if (!out.empty()) out += ",";
        out += "\"" + name + "\":\"" + name + " text\"";
    }
    return "{" + out + "}";
}

TEST(RemoteConfigRecordsRoundTrip, TipsRewardsAndAvatars) {
    const auto tips = RoundTrip<TipsDataArray>(
        "tips_data", R"({"TipsDataObjects":[{"TipID":1,"Content":"Read together"},{"TipID":7,"Content":"قصة"}]})");
    // A size check that comes before indexing has to be an ASSERT: it ends the test, whereas an
    // EXPECT would go on to read past the end of a short list.
    ASSERT_EQ(tips.TipsDataObjects.size(), 2u);
    EXPECT_EQ(tips.TipsDataObjects[1].TipID, 7);
    // Text outside ASCII must come back as the same bytes, neither escaped nor replaced.
    EXPECT_EQ(tips.TipsDataObjects[1].Content, "قصة");

    const auto rewards = RoundTrip<RewardsUnlockCriteria>(
        "RewardsUnlockCriteria",
        R"({"rewardsUnlockCriteria":[{"Name":"Star Reader","Audio":1,"Video":2,"Picture":3,"Games":4,"Interactive":5}]})");
    ASSERT_EQ(rewards.rewardsUnlockCriteria.size(), 1u);
    const auto& award = rewards.rewardsUnlockCriteria[0];
    EXPECT_EQ(award.Name, "Star Reader");
    // Five different numbers show a mix-up between two fields. If a record tied "Audio" to Video
    // and "Video" to Audio, reading and writing would still agree with each other and the round
    // trip would pass; only this look at the fields themselves would fail.
    EXPECT_EQ((std::vector<int>{award.Audio, award.Video, award.Picture, award.Games, award.Interactive}),
              (std::vector<int>{1, 2, 3, 4, 5}));

    // The second entry is all zeros on purpose: a zero that is present in the text has to be
    // written back as a zero and not left out.
    const auto avatars = RoundTrip<AvatarUnlockCriteria>(
        "AvatarUnlockCriteria",
        R"({"avatarUnlockCriteria":[{"Name":"Owl","Content":1,"Avatars":2,"Toys":3,"Awards":4,"Backgrounds":5},)"
        R"({"Name":"Cat","Content":0,"Avatars":0,"Toys":0,"Awards":0,"Backgrounds":0}]})");
    ASSERT_EQ(avatars.avatarUnlockCriteria.size(), 2u);
    const auto& owl = avatars.avatarUnlockCriteria[0];
    EXPECT_EQ((std::vector<int>{owl.Content, owl.Avatars, owl.Toys, owl.Awards, owl.Backgrounds}),
              (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(avatars.avatarUnlockCriteria[1].Name, "Cat");
}

TEST(RemoteConfigRecordsRoundTrip, TextSectionRecords) {
    const auto policy = RoundTrip<Policydata>(
        "PrivacyTerms",
        TextMembers({"PrivacyPolicy", "CollectionofPersonalInformation", "CollectionofNonPersonalInformation",
                     "UseofCollectedInformation", "BillingandPayments", "Children", "Newsletters",
                     "InformationSecurity", "DataBreach", "LegalDisclosure", "ChangesandAmendments", "YourRights",
                     "AcceptanceofThisPolicy", "ContactUs"}));
    // Since each value contains its own member name, a field tied to the wrong name shows here
    // even where the round trip gives equal text.
    EXPECT_EQ(policy.PrivacyPolicy, "PrivacyPolicy text");
    EXPECT_EQ(policy.CollectionofNonPersonalInformation, "CollectionofNonPersonalInformation text");
    EXPECT_EQ(policy.ContactUs, "ContactUs text");

    const auto terms = RoundTrip<Termsofuse>(
        "TermsOfUse",
        TextMembers({"TermsOfUse", "Informationaboutus", "Billingandpayments", "Cancellation", "Accuracyofinformation",
                     "Backups", "Linkstoothermobileapplications", "Prohibiteduses", "Intellectualpropertyrights",
                     "Trademarks", "Disclaimerofwarranty", "Limitationofliability", "Indemnification",
                     "Changesandamendments", "Acceptanceoftheseterms", "ApplicablelawandJurisdiction", "Contactus"}));
    EXPECT_EQ(terms.TermsOfUse, "TermsOfUse text");
    EXPECT_EQ(terms.Changesandamendments, "Changesandamendments text");
    EXPECT_EQ(terms.Contactus, "Contactus text");

    // The loop builds Question1, Answer1 up to Question20, Answer20, which is 40 names, and the
    // two extra ones make 42. A record that lacks one of them, or declares a further one, fails
    // inside RoundTrip.
    std::vector<std::string> faqNames;
    for (int i = 1; i <= 20; ++i) {
        faqNames.push_back("Question" + std::to_string(i));
        faqNames.push_back("Answer" + std::to_string(i));
    }
    faqNames.insert(faqNames.end(), {"LastText", "Greetings"});
    const auto faq = RoundTrip<FAQData>("FAQ", TextMembers(faqNames));
    EXPECT_EQ(faq.Question1, "Question1 text");
    EXPECT_EQ(faq.Answer1, "Answer1 text");
    // A two-digit number is checked beside Question1, so a name that merely starts the same is not
    // taken for it.
    EXPECT_EQ(faq.Question12, "Question12 text");
    EXPECT_EQ(faq.Answer20, "Answer20 text");
    EXPECT_EQ(faq.Greetings, "Greetings text");
}

TEST(RemoteConfigRecordsRoundTrip, FeatureCardsKeepEveryNumberAndColourText) {
    // The card mixes whole numbers and floats, and the kind must survive: homepageIndex comes back
    // as 2, while buttonHeight comes back as 80.0 and not as 80. The colours are plain text to the
    // record, so "white" and the eight-digit form stay as they were written.
    const auto group = RoundTrip<FeaturesHomePageDataGroup>(
        "FeaturesHomePage",
        R"({"features":[{"id":"owl","title":"Featured","main":"The Moon Lantern","secondary":"A bedtime adventure",)"
        R"("buttonText":"Read now","homepageIndex":2,"backgroundColor":"#5B4BDB","buttonColor":"white",)"
        R"("buttonTextColor":"#2B2B6BFF","buttonWidth":260.5,"buttonHeight":80.0,"spineScale":0.1,)"
        R"("spinePosX":-320.25,"spinePosY":-40.0,"buttonFontSize":34,"tapAnimName":"wave",)"
        R"("containerOrBundle":"Bundle","itemID":"bundle-moon-lantern"}]})");
    ASSERT_EQ(group.features.size(), 1u);
    const auto& card = group.features[0];
    EXPECT_EQ(card.main, "The Moon Lantern");
    EXPECT_EQ(card.secondary, "A bedtime adventure");
    EXPECT_EQ(card.homepageIndex, 2);
    EXPECT_EQ(card.buttonColor, "white");
    EXPECT_EQ(card.buttonTextColor, "#2B2B6BFF");
    EXPECT_FLOAT_EQ(card.buttonWidth, 260.5f);
    EXPECT_FLOAT_EQ(card.buttonHeight, 80.0f);
    // 0.1 has no exact binary form, so the float compare allows a few units in the last place. The
    // round trip above is the stricter check, because there the written text has to match too.
    EXPECT_FLOAT_EQ(card.spineScale, 0.1f);
    EXPECT_FLOAT_EQ(card.spinePosX, -320.25f);
    EXPECT_FLOAT_EQ(card.spinePosY, -40.0f);
    EXPECT_EQ(card.buttonFontSize, 34);
    EXPECT_EQ(card.containerOrBundle, "Bundle");
    EXPECT_EQ(card.itemID, "bundle-moon-lantern");
}

TEST(RemoteConfigRecordsRoundTrip, VersionsReviewsUrlsAndDownloadSettings) {
    // The ids are signed: -2 has to come back as -2 and is not clamped or refused by the read.
    const auto versions = RoundTrip<Bundle_VersionDataGroup>(
        "addressable_version", R"({"bundles":[{"key":"MoonLantern","id":3},{"key":"game_memory_match","id":-2}]})");
    ASSERT_EQ(versions.bundles.size(), 2u);
    EXPECT_EQ(versions.bundles[1].key, "game_memory_match");
    EXPECT_EQ(versions.bundles[1].id, -2);

    const auto reviews = RoundTrip<reviews_dataGroup>(
        "reviews_data", R"({"reviews":[{"username":"Amina's mum","date":"12/03/2024","review":"Every night.",)"
                        R"("starsGiven":4}]})");
    ASSERT_EQ(reviews.reviews.size(), 1u);
    EXPECT_EQ(reviews.reviews[0].date, "12/03/2024");
    EXPECT_EQ(reviews.reviews[0].review, "Every night.");
    EXPECT_EQ(reviews.reviews[0].starsGiven, 4);

    // An empty androidVersion is a legal value and is written back as an empty text. It gets its
    // meaning only later, when GetVersion turns it into 0.0.0.
    const auto urls = RoundTrip<AddressableURLDataGroup>(
        "addressables_urls_data",
        R"({"data":[{"androidVersion":"","url":"http://a/"},{"androidVersion":"2.0.0","url":"http://b/"}]})");
    ASSERT_EQ(urls.data.size(), 2u);
    EXPECT_EQ(urls.data[1].androidVersion, "2.0.0");
    EXPECT_EQ(urls.data[1].url, "http://b/");

    // The number travels in quotes and stays a text in the record, so the read does not judge
    // whether it is a number. That happens in ParseVideoChunkSize, and for the shift record in
    // ParseStatus and ParseDownloadLimit.
    EXPECT_EQ(RoundTrip<DownloadChunkValues>("DownloadChunkValues", R"({"videoChunkSize":"8"})").videoChunkSize, "8");
    const auto shift =
        RoundTrip<ShiftDownloadModule>("ShiftDownloadModule", R"({"status":"True","downloadLimit":"3"})");
    EXPECT_EQ(shift.status, "True");
    EXPECT_EQ(shift.downloadLimit, "3");
}

TEST(RemoteConfigRecordsRoundTrip, RemoteDataWithNestedGameSettings) {
    // The text starts with PrivacyPolicy although the writer puts AndroidMinAppVersion first. That
    // does no harm, as both sides of the comparison in RoundTrip are sorted by name. The record
    // inside the record, and the list inside that one, have to survive as well.
    const auto data = RoundTrip<RemoteData>(
        "RemoteData",
        R"({"PrivacyPolicy":"We keep little.","AndroidMinAppVersion":"1.2.0","MemoryGameData":{"Padding":12.5,)"
        R"("UncoverTime":1.5,"ShowHintTime":0.75,"Levels":[{"DifficultyName":"Easy","TotalCards":6},)"
        R"({"DifficultyName":"Hard","TotalCards":20}]}})");
    EXPECT_EQ(data.PrivacyPolicy, "We keep little.");
    EXPECT_EQ(data.AndroidMinAppVersion, "1.2.0");
    EXPECT_FLOAT_EQ(data.MemoryGameData.Padding, 12.5f);
    EXPECT_FLOAT_EQ(data.MemoryGameData.UncoverTime, 1.5f);
    EXPECT_FLOAT_EQ(data.MemoryGameData.ShowHintTime, 0.75f);
    ASSERT_EQ(data.MemoryGameData.Levels.size(), 2u);
    EXPECT_EQ(data.MemoryGameData.Levels[1].DifficultyName, "Hard");
    EXPECT_EQ(data.MemoryGameData.Levels[1].TotalCards, 20);
}

TEST(RemoteConfigRecordsReading, MembersTheRecordDoesNotDeclareAreIgnored) {
    Debug::ScopedCapture log;
    // Extra members at the top and inside list entries and nested records, and members that differ from a
    // field only in letter case: none of them is read, none is an error.
    auto tips = RemoteConfigRecord::Read<TipsDataArray>(
        "tips_data", R"({"version":2,"TipsDataObjects":[{"TipID":4,"title":"x","content":"lower","Content":"Upper"}],)"
                     R"("tipsDataObjects":[{"TipID":9}]})");
    ASSERT_TRUE(tips.ok()) << tips.error();
    // The lower-case list at the end holds TipID 9. Had it been taken for the declared one, it
    // would have replaced the entry or added a second, so one entry with TipID 4 shows that it was
    // passed over.
    ASSERT_EQ(tips->TipsDataObjects.size(), 1u);
    EXPECT_EQ(tips->TipsDataObjects[0].TipID, 4);
    // Both spellings stand in the same entry, so a reader that ignored letter case would have two
    // candidates for one field. Only the exact name counts.
    EXPECT_EQ(tips->TipsDataObjects[0].Content, "Upper");

    auto chunks = RemoteConfigRecord::Read<DownloadChunkValues>("DownloadChunkValues",
                                                                R"({"videoChunkSize":"4","audioChunkSize":"2"})");
    ASSERT_TRUE(chunks.ok()) << chunks.error();
    // An undeclared member is lost when the record is written again: audioChunkSize went in and
    // does not come out. Reading and writing a record is therefore no way to pass unknown members
    // along.
    EXPECT_EQ(RemoteConfigRecord::Write(*chunks), R"({"videoChunkSize":"4"})");

    auto remote = RemoteConfigRecord::Read<RemoteData>(
        "RemoteData", R"({"privacyPolicy":"lower","MemoryGameData":{"padding":3.0,"Padding":4.0,"Extra":{}}})");
    ASSERT_TRUE(remote.ok()) << remote.error();
    // Only the lower-case spelling was sent, so the field counts as missing and keeps its empty
    // text.
    EXPECT_EQ(remote->PrivacyPolicy, "");
    // The same rule holds one level down: padding with 3.0 is ignored, Padding with 4.0 is read,
    // and the unknown object beside them does no harm.
    EXPECT_FLOAT_EQ(remote->MemoryGameData.Padding, 4.0f);

    auto policy = RemoteConfigRecord::Read<Policydata>("PrivacyTerms", R"({"childrEN":"no","Children":"yes"})");
    ASSERT_TRUE(policy.ok()) << policy.error();
    EXPECT_EQ(policy->Children, "yes");
    // The capture has been open since the start of the test, so this one count covers all four
    // reads: an ignored member is not even worth a warning.
    EXPECT_EQ(log.Count(), 0u) << log.Text();
}

// What a new record writes: every declared member at its zero value.
template <class T>
void ExpectEmptyObjectReadsAsNewRecord(std::string_view key) {
    // The same lines run for every record type, so the key is added to each failure message to
    // tell which one failed.
    SCOPED_TRACE(std::string(key));
    auto read = RemoteConfigRecord::Read<T>(key, "{}");
    // The ASSERT returns from this helper only. The calling test goes on, and the other record
    // types are still checked.
    ASSERT_TRUE(read.ok()) << read.error();
    // Comparing the written texts covers every declared member at once, nested ones included,
    // without naming them and without an equality operator on the records.
    EXPECT_EQ(RemoteConfigRecord::Write(*read), RemoteConfigRecord::Write(T{}));
}

TEST(RemoteConfigRecordsReading, MissingMembersKeepANewRecordsValues) {
    ExpectEmptyObjectReadsAsNewRecord<TipsDataArray>("tips_data");
    ExpectEmptyObjectReadsAsNewRecord<Policydata>("PrivacyTerms");
    ExpectEmptyObjectReadsAsNewRecord<FAQData>("FAQ");
    ExpectEmptyObjectReadsAsNewRecord<Termsofuse>("TermsOfUse");
    ExpectEmptyObjectReadsAsNewRecord<FeaturesHomePageDataGroup>("FeaturesHomePage");
    ExpectEmptyObjectReadsAsNewRecord<Bundle_VersionDataGroup>("addressable_version");
    ExpectEmptyObjectReadsAsNewRecord<reviews_dataGroup>("reviews_data");
    ExpectEmptyObjectReadsAsNewRecord<RemoteData>("RemoteData");
    ExpectEmptyObjectReadsAsNewRecord<RewardsUnlockCriteria>("RewardsUnlockCriteria");
    ExpectEmptyObjectReadsAsNewRecord<AvatarUnlockCriteria>("AvatarUnlockCriteria");
    ExpectEmptyObjectReadsAsNewRecord<DownloadChunkValues>("DownloadChunkValues");
    ExpectEmptyObjectReadsAsNewRecord<ShiftDownloadModule>("ShiftDownloadModule");
    ExpectEmptyObjectReadsAsNewRecord<AddressableURLDataGroup>("addressables_urls_data");

    // The helper compares a read record with a new one, so it would also pass if both held the
    // same wrong start value. This spelled-out text pins the values for one record: texts are
    // empty, the list is [], and floats are 0.0 with their decimal point.
    EXPECT_EQ(RemoteConfigRecord::Write(RemoteData{}),
              R"({"AndroidMinAppVersion":"","MemoryGameData":{"Levels":[],"Padding":0.0,"ShowHintTime":0.0,)"
              R"("UncoverTime":0.0},"PrivacyPolicy":""})");
}

TEST(RemoteConfigRecordsReading, CardsWithoutSomeMembersReadThoseAsZero) {
    // The two cards cover two ways of having no value: owl leaves members out, and cat sends null
    // for an int and a float. Both have to end as zero. The width of 200 is a whole number sent
    // for a float field, which is accepted.
    auto group = RemoteConfigRecord::Read<FeaturesHomePageDataGroup>(
        "FeaturesHomePage", R"({"features":[{"id":"owl","homepageIndex":1,"buttonWidth":200},)"
                            R"({"id":"cat","buttonFontSize":null,"buttonHeight":null}]})");
    ASSERT_TRUE(group.ok()) << group.error();
    ASSERT_EQ(group->features.size(), 2u);
    const auto& owl = group->features[0];
    EXPECT_EQ(owl.buttonFontSize, 0);
    EXPECT_FLOAT_EQ(owl.buttonWidth, 200.0f);
    EXPECT_FLOAT_EQ(owl.buttonHeight, 0.0f);
    EXPECT_EQ(owl.title, "");
    EXPECT_EQ(owl.homepageIndex, 1);
    const auto& cat = group->features[1];
    EXPECT_EQ(cat.id, "cat");
    // A null number reads as 0 and does not refuse the record, unlike a text or a fraction sent
    // for an int, which the next test expects to fail.
    EXPECT_EQ(cat.buttonFontSize, 0);
    EXPECT_EQ(cat.homepageIndex, 0);
}

TEST(RemoteConfigRecordsReading, MalformedValuesGiveAnErrorAndOneLogLine) {
    struct Case {
        const char* what;
        std::string text;
    };
    // The cases go from the outside in: text that is not complete JSON, valid JSON whose top level
    // is not an object, and an object with a member of the wrong kind. A TipID of 1.5 is refused
    // and not cut down to 1.
    const Case cases[] = {
        {"empty text", ""},
        {"cut short", R"({"TipsDataObjects":[{"TipID":1)"},
        {"not JSON", "Read together with your child"},
        {"a list, not an object", R"([{"TipID":1,"Content":"x"}])"},
        {"a text, not an object", R"("tips")"},
        {"list member holds a number", R"({"TipsDataObjects":5})"},
        {"text where an int is declared", R"({"TipsDataObjects":[{"TipID":"one"}]})"},
        {"fraction for an int", R"({"TipsDataObjects":[{"TipID":1.5}]})"},
        {"number where a text is declared", R"({"TipsDataObjects":[{"TipID":1,"Content":7}]})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh capture for each case keeps the count at one per refused value. A capture shared
        // by the loop would add up over the cases.
        Debug::ScopedCapture log;
        auto read = RemoteConfigRecord::Read<TipsDataArray>("tips_data", c.text);
        EXPECT_FALSE(read.ok());
        EXPECT_FALSE(read.error().empty());
        // The total and the warning count are both 1, so the single line is a warning and no other
        // line stands beside it. It has to name the key, because the log is where a bad value can
        // be traced to its setting.
        ASSERT_EQ(log.Count(), 1u) << log.Text();
        EXPECT_EQ(log.Count(engine::LogType::Warning), 1u) << log.Text();
        EXPECT_TRUE(log.Contains("\"tips_data\"")) << log.Text();
    }

    // The numbers that travel as text must be texts.
    Debug::ScopedCapture log;
    EXPECT_FALSE(RemoteConfigRecord::Read<DownloadChunkValues>("DownloadChunkValues", R"({"videoChunkSize":4})").ok());
    EXPECT_FALSE(RemoteConfigRecord::Read<ShiftDownloadModule>("ShiftDownloadModule", R"({"status":true})").ok());
    // The wrong kind sits two levels down, in a list entry of a nested record, and still refuses
    // the whole RemoteData value. No partly filled record is handed back.
    EXPECT_FALSE(
        RemoteConfigRecord::Read<RemoteData>("RemoteData", R"({"MemoryGameData":{"Levels":[{"TotalCards":"6"}]}})")
            .ok());
    // Three refused reads since this capture opened, one line each.
    EXPECT_EQ(log.Count(), 3u) << log.Text();
}

TEST(RemoteConfigRecordsLookups, BundleVersionIsTheFirstExactMatchElseMinusOne) {
    // Key A is listed twice, with 3 and then 5, and the first one counts, so the answer is 3. B
    // stands before A to show that the key decides and not the position.
    auto group = RemoteConfigRecord::Read<Bundle_VersionDataGroup>(
        "addressable_version", R"({"bundles":[{"key":"B","id":9},{"key":"A","id":3},{"key":"A","id":5}]})");
    ASSERT_TRUE(group.ok()) << group.error();
    EXPECT_EQ(Bundle_VersionDataGroup::ServerVersion(group->bundles, "A"), 3);
    // Keys are compared exactly: another letter case, or the trailing space checked below, is a
    // different key and gives -1.
    EXPECT_EQ(Bundle_VersionDataGroup::ServerVersion(group->bundles, "a"), -1);
    EXPECT_EQ(Bundle_VersionDataGroup::ServerVersion(group->bundles, "B"), 9);
    EXPECT_EQ(Bundle_VersionDataGroup::ServerVersion(group->bundles, "A "), -1);
    // An empty list is a valid input and gives the same -1 as an unknown key, so a caller needs no
    // check of its own beforehand.
    EXPECT_EQ(Bundle_VersionDataGroup::ServerVersion({}, "A"), -1);
}

TEST(RemoteConfigRecordsLookups, DownloadModuleAndChunkTextsParseAsTheirReadersNeedThem) {
    // Letter case and blanks around the word do not matter, so " true " is as good as "true".
    for (const char* status : {"true", "True", "TRUE", "tRuE", " true "}) {
        ShiftDownloadModule shift;
        shift.status = status;
        shift.downloadLimit = "3";
        ASSERT_TRUE(shift.ParseStatus().ok()) << status << ": " << shift.ParseStatus().error();
        EXPECT_TRUE(*shift.ParseStatus()) << status;
        ASSERT_TRUE(shift.ParseDownloadLimit().ok());
        EXPECT_EQ(*shift.ParseDownloadLimit(), 3);
    }
    // The download limit is left unset here. ParseStatus looks at the status text alone and
    // succeeds without it.
    for (const char* status : {"false", "False", "FALSE"}) {
        ShiftDownloadModule shift;
        shift.status = status;
        ASSERT_TRUE(shift.ParseStatus().ok()) << status;
        EXPECT_FALSE(*shift.ParseStatus()) << status;
    }
    // An empty status is an error and does not mean false, so a reader can tell a missing setting
    // from one that is switched off. "truee" shows that the whole text has to match, not just its
    // start.
    for (const char* status : {"", "yes", "1", "truee"}) {
        ShiftDownloadModule shift;
        shift.status = status;
        EXPECT_FALSE(shift.ParseStatus().ok()) << status;
    }

    struct Number {
        const char* text;
        bool ok;
        int value;
    };
    // Blanks around the number and a plus sign are accepted. A fraction or a thousands comma
    // refuses the whole text, so "1,000" never becomes 1. 99999999999 is above the largest 32-bit
    // int, 2147483647, and has to fail instead of wrapping round.
    for (const Number& n : {Number{"4", true, 4}, Number{" 12 ", true, 12}, Number{"+2", true, 2}, Number{"", false, 0},
                            Number{"3.5", false, 0}, Number{"four", false, 0}, Number{"1,000", false, 0},
                            Number{"99999999999", false, 0}}) {
        SCOPED_TRACE(n.text);
        DownloadChunkValues chunks;
        chunks.videoChunkSize = n.text;
        // The same text goes through both parsers, so the chunk size and the download limit keep
        // accepting and refusing the same spellings.
        ShiftDownloadModule shift;
        shift.downloadLimit = n.text;
        ASSERT_EQ(chunks.ParseVideoChunkSize().ok(), n.ok);
        ASSERT_EQ(shift.ParseDownloadLimit().ok(), n.ok);
        // The value column is just filler for refused texts, and a failed result has no number to
        // compare.
        if (n.ok) {
            EXPECT_EQ(*chunks.ParseVideoChunkSize(), n.value);
            EXPECT_EQ(*shift.ParseDownloadLimit(), n.value);
        }
    }
}

TEST(RemoteConfigRecordsLookups, VersionValuesParseTwoToFourPartsAndRankMissingPartsLowest) {
    struct Case {
        const char* text;
        bool ok;
        const char* shown;
    };
    // A version has two to four parts made of digits, and ToString gives back as many parts as
    // came in: "1.2" is not padded to "1.2.0". Blanks are not trimmed here, so " 1.2" fails
    // although " 12 " passes as a download limit. A part too large for an int fails too.
    const Case cases[] = {
        {"1.2", true, "1.2"},
        {"1.2.0", true, "1.2.0"},
        {"1.2.3.4", true, "1.2.3.4"},
        {"0.0.0", true, "0.0.0"},
        {"10.20.30", true, "10.20.30"},
        {"2", false, ""},
        {"", false, ""},
        {"1.2.3.4.5", false, ""},
        {"1..2", false, ""},
        {"1.2.", false, ""},
        {"-1.0", false, ""},
        {"1.x", false, ""},
        {" 1.2", false, ""},
        {"1.99999999999", false, ""},
        {"default", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto parsed = DottedVersion::Parse(c.text);
        ASSERT_EQ(parsed.ok(), c.ok) << parsed.error();
        if (c.ok) {
            EXPECT_EQ(parsed->ToString(), c.shown);
        } else {
            // The message has to quote the refused text. For the empty text the search succeeds at
            // position 0 whatever the message says, so that row checks only the refusal.
            EXPECT_NE(parsed.error().find(c.text), std::string::npos) << parsed.error();
        }
    }

    // The helper takes the value without a check, so it may be given only texts that the table
    // above shows to be valid.
    auto v = [](const char* text) { return DottedVersion::Parse(text).value(); };
    EXPECT_LT(v("1.2"), v("1.2.0"));
    EXPECT_LT(v("1.2.0"), v("1.2.0.0"));
    // Parts are compared as numbers from the left: the second parts are 2 and 10, and 2 is
    // smaller. Compared as text, "1.10" would come before "1.2.9".
    EXPECT_LT(v("1.2.9"), v("1.10"));
    EXPECT_LT(v("2.9.15"), v("2.10.3"));
    EXPECT_EQ(v("1.2.0"), v("1.2.0"));
    EXPECT_NE(v("1.2"), v("1.2.0"));
    // The first part that differs decides, so 3.1.0 is greater although the other version has one
    // part more.
    EXPECT_GT(v("3.1.0"), v("3.0.0.9"));
}

TEST(RemoteConfigRecordsLookups, UrlEntryVersionIsZeroWhenEmptyAndFailsForASingleNumber) {
    // A new entry has an empty version text. DottedVersion::Parse refuses an empty text, so
    // GetVersion has to treat it apart and answer 0.0.0.
    AddressableURLData any;
    ASSERT_TRUE(any.GetVersion().ok());
    EXPECT_EQ(*any.GetVersion(), DottedVersion(0, 0, 0));
    EXPECT_EQ(any.GetVersion()->ToString(), "0.0.0");

    AddressableURLData two;
    // A single number is not stretched to 2.0.0; it fails under the same rule of two parts or
    // more.
    two.androidVersion = "2";
    EXPECT_FALSE(two.GetVersion().ok());

    AddressableURLData later;
    later.androidVersion = "2.5.0";
    ASSERT_TRUE(later.GetVersion().ok());
    EXPECT_EQ(*later.GetVersion(), DottedVersion(2, 5, 0));
    // An entry without a version ranks below one that names 2.5.0, so the order of versions alone
    // can prefer the more specific entry.
    EXPECT_GT(*later.GetVersion(), *any.GetVersion());
}

// The sample remote configuration that the local backend serves, with its placeholders filled in as the
// backend fills them.
class SampleTitleData : public ::testing::Test {
protected:
    void SetUp() override {
        // The content folder lies beside the streaming assets folder, hence the step up to the
        // parent first.
        const auto path = engine::Application::StreamingAssetsPath().parent_path() / "content" / "title_data.json";
        std::ifstream file(path);
        // A failed ASSERT in SetUp keeps gtest from running the test body, so the tests never work
        // on data that was not loaded.
        ASSERT_TRUE(file) << path;
        std::stringstream text;
        text << file.rdbuf();
        std::string filled = text.str();
        // The placeholders are filled in the raw text before it is parsed. That reaches the ones
        // inside the nested JSON texts too, without a walk through the values.
        Replace(filled, "{{BASE_URL}}", "http://127.0.0.1:8123");
        Replace(filled, "{{SMTP_PORT}}", "2525");
        auto parsed = engine::JsonText::Parse(filled);
        ASSERT_TRUE(parsed.ok()) << parsed.error();
        data_ = *parsed;
    }

    static void Replace(std::string& text, std::string_view from, std::string_view to) {
        // The search goes on behind the inserted text, so a replacement that contains the
        // placeholder cannot be found again and loop for ever. In "a{{X}}b{{X}}" with "12", the
        // first hit at 1 gives "a12b{{X}}" and the next search starts at 3. The placeholder must
        // not be empty, as an empty text is found at every position.
        for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
    }

    // The key's value read into T; fails the test when the key is missing or the value does not read.
    template <class T>
    T Read(const char* key) {
        SCOPED_TRACE(key);
        // The contains check has to come first: on a json object that is not const, the index
        // operator would insert a null for a missing key.
        if (!data_.contains(key) || !data_[key].is_string()) {
            ADD_FAILURE() << "no text value for " << key;
            return T{};
        }
        Debug::ScopedCapture log;
        // Each value is a text that itself holds JSON, so it is parsed a second time here, in the
        // way a record's value arrives.
        auto read = RemoteConfigRecord::Read<T>(key, data_[key].get<std::string>());
        EXPECT_TRUE(read.ok()) << read.error();
        EXPECT_EQ(log.Count(), 0u) << log.Text();
        return read.ok() ? *read : T{};
    }

    // An object from record key to JSON text, loaded anew for each test.
    nlohmann::json data_;
};

TEST_F(SampleTitleData, EveryRecordKeyReadsIntoItsRecord) {
    const auto tips = Read<TipsDataArray>("tips_data");
    EXPECT_FALSE(tips.TipsDataObjects.empty());
    for (const auto& tip : tips.TipsDataObjects) EXPECT_FALSE(tip.Content.empty()) << tip.TipID;

    EXPECT_FALSE(Read<Policydata>("PrivacyTerms").PrivacyPolicy.empty());
    const auto faq = Read<FAQData>("FAQ");
    EXPECT_FALSE(faq.Question1.empty());
    EXPECT_FALSE(faq.Answer1.empty());
    EXPECT_FALSE(Read<Termsofuse>("TermsOfUse").TermsOfUse.empty());

    // The member is copied out of the temporary record, so the list stays valid after this
    // statement.
    const auto features = Read<FeaturesHomePageDataGroup>("FeaturesHomePage").features;
    ASSERT_FALSE(features.empty());
    for (std::size_t i = 0; i < features.size(); ++i) {
        EXPECT_FALSE(features[i].itemID.empty()) << i;
        EXPECT_GT(features[i].buttonFontSize, 0) << i;
        EXPECT_GE(features[i].homepageIndex, 1) << i;
        // The first card has no neighbour, and i - 1 would wrap round for an unsigned 0. From the
        // second card on the index has to rise strictly, so the cards are listed in page order and
        // no two share a place.
        if (i > 0) {
            EXPECT_LT(features[i - 1].homepageIndex, features[i].homepageIndex) << i;
        }
    }

    const auto versions = Read<Bundle_VersionDataGroup>("addressable_version").bundles;
    EXPECT_FALSE(versions.empty());
    // ServerVersion answers -1 for a key it does not find, so zero or more means that the bundle
    // is listed.
    EXPECT_GE(Bundle_VersionDataGroup::ServerVersion(versions, "MoonLantern"), 0);

    const auto reviews = Read<reviews_dataGroup>("reviews_data").reviews;
    ASSERT_FALSE(reviews.empty());
    for (const auto& review : reviews) EXPECT_GT(review.starsGiven, 0) << review.username;

    const auto remote = Read<RemoteData>("RemoteData");
    EXPECT_FALSE(remote.PrivacyPolicy.empty());
    EXPECT_FALSE(remote.MemoryGameData.Levels.empty());
    // An empty minimum version is allowed in the sample data. Only a text that is there has to
    // parse, since Parse refuses an empty one.
    if (!remote.AndroidMinAppVersion.empty()) {
        EXPECT_TRUE(DottedVersion::Parse(remote.AndroidMinAppVersion).ok()) << remote.AndroidMinAppVersion;
    }

    EXPECT_FALSE(Read<RewardsUnlockCriteria>("RewardsUnlockCriteria").rewardsUnlockCriteria.empty());
    EXPECT_FALSE(Read<AvatarUnlockCriteria>("AvatarUnlockCriteria").avatarUnlockCriteria.empty());

    // The record accepts any text here, so only parsing it shows that the sample setting is a
    // usable number.
    const auto chunks = Read<DownloadChunkValues>("DownloadChunkValues").ParseVideoChunkSize();
    ASSERT_TRUE(chunks.ok()) << chunks.error();
    EXPECT_GT(*chunks, 0);

    const auto shift = Read<ShiftDownloadModule>("ShiftDownloadModule");
    EXPECT_TRUE(shift.ParseStatus().ok()) << shift.ParseStatus().error();
    ASSERT_TRUE(shift.ParseDownloadLimit().ok()) << shift.ParseDownloadLimit().error();
    EXPECT_GT(*shift.ParseDownloadLimit(), 0);

    const auto urls = Read<AddressableURLDataGroup>("addressables_urls_data").data;
    ASSERT_FALSE(urls.empty());
    for (const auto& entry : urls) {
        // Entries with an empty version pass as well, because GetVersion gives 0.0.0 for them.
        EXPECT_TRUE(entry.GetVersion().ok()) << entry.androidVersion << ": " << entry.GetVersion().error();
        // This holds only if SetUp filled in the base address; a placeholder left in the text
        // would fail here.
        EXPECT_TRUE(entry.url.starts_with("http://127.0.0.1:8123/")) << entry.url;
    }
}

}  // namespace
