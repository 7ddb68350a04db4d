// App settings in the preference store, the shared run state's text helpers and avatar event, and the
// time-out routine host. Each test gets a fresh data folder, so preferences start as on a new install; a
// "restart" forgets everything in memory and reads the folder again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/CoroutineManager.h"
#include "framework/DataManager.h"
#include "framework/ZorlaAppManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Preferences.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"

using engine::Debug;
using engine::LogType;
using engine::Preferences;

namespace {

// Gives an empty string when times is zero or negative. The description tests build input and
// expected text from it; a blank that ends piece also ends the result, which matters because the
// shortened descriptions end in a blank too.
std::string Repeat(std::string_view piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out.append(piece);
    return out;
}

class AppSettingsTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        ASSERT_FALSE(dataFolder_.path().empty());
        EngineFixture::SetUp();
    }
    // The path has to be set before the reload: preferences are then read from this test's folder
    // and not from the path that was in force before.
    void ResetAll() override {
        ResetEngine();
        engine::Application::SetPersistentDataPath(dataFolder_.path());
        Preferences::ReloadForTests();
    }

    // What the preferences look like to the next run of the app.
    static void Restart() { Preferences::ReloadForTests(); }

    testsupport::TempFolder dataFolder_{"zorla-appsettings"};
};

// ---- ZorlaAppManager: settings ----

TEST_F(AppSettingsTest, FirstRunAnswersTrueOnceAndIsSavedAtOnce) {
    // Asking is also what records the run: the first call finds no key, answers true and stores 1,
    // and from then on the stored key makes the answer false. Code that needs the answer twice in
    // one run has to keep it.
    EXPECT_TRUE(ZorlaAppManager::CheckFirstTimeAppRun());
    EXPECT_TRUE(ZorlaAppManager::checkFirstTimeAppRun);
    EXPECT_EQ(Preferences::GetInt(ZorlaAppManager::kFirstTimeLoginKey), 1);
    EXPECT_FALSE(ZorlaAppManager::CheckFirstTimeAppRun());
    EXPECT_FALSE(ZorlaAppManager::checkFirstTimeAppRun) << "the flag follows the last answer";

    // Nobody saved the store after the first answer: the key must already be on disk.
    Restart();
    EXPECT_FALSE(ZorlaAppManager::CheckFirstTimeAppRun());
    Restart();
    EXPECT_FALSE(ZorlaAppManager::CheckFirstTimeAppRun());
}

TEST_F(AppSettingsTest, FreshInstallReadsHdWithMusicAndNotificationsOffAndWritesNothing) {
    EXPECT_EQ(ZorlaAppManager::VideoQuality(), VideoQuality::HD);
    EXPECT_EQ(ZorlaAppManager::MusicStatus(), MusicStatus::Off);
    EXPECT_EQ(ZorlaAppManager::NotificationStatus(), NotificationStatus::Off);
    // HD and Off are also what a stored 0 reads as, so the getters can't tell a default from a
    // saved value; HasKey can. Reading a setting must not create its key.
    EXPECT_FALSE(Preferences::HasKey(ZorlaAppManager::kVideoQualityKey));
    EXPECT_FALSE(Preferences::HasKey(ZorlaAppManager::kMusicStatusKey));
    EXPECT_FALSE(Preferences::HasKey(ZorlaAppManager::kNotificationStatusKey));
}

TEST_F(AppSettingsTest, SettingsAreStoredInTheirOwnEncoding) {
    ZorlaAppManager::SetVideoQuality(VideoQuality::SD);
    // The fallback of -1 is none of the stored codes, so a missing key can't pass for a stored 0.
    EXPECT_EQ(Preferences::GetInt(ZorlaAppManager::kVideoQualityKey, -1), 1) << "SD is stored as 1";
    EXPECT_EQ(ZorlaAppManager::VideoQuality(), VideoQuality::SD);
    ZorlaAppManager::SetVideoQuality(VideoQuality::HD);
    EXPECT_EQ(Preferences::GetInt(ZorlaAppManager::kVideoQualityKey, -1), 0) << "HD is stored as 0";
    EXPECT_EQ(ZorlaAppManager::VideoQuality(), VideoQuality::HD);

    ZorlaAppManager::SetMusicStatus(MusicStatus::ON);
    EXPECT_EQ(Preferences::GetInt(ZorlaAppManager::kMusicStatusKey, -1), 1);
    EXPECT_EQ(ZorlaAppManager::MusicStatus(), MusicStatus::ON);
    ZorlaAppManager::SetMusicStatus(MusicStatus::Off);
    EXPECT_EQ(Preferences::GetInt(ZorlaAppManager::kMusicStatusKey, -1), 0);
    EXPECT_EQ(ZorlaAppManager::MusicStatus(), MusicStatus::Off);

    ZorlaAppManager::SetNotificationStatus(NotificationStatus::ON);
    EXPECT_EQ(Preferences::GetInt(ZorlaAppManager::kNotificationStatusKey, -1), 1);
    EXPECT_EQ(ZorlaAppManager::NotificationStatus(), NotificationStatus::ON);
    ZorlaAppManager::SetNotificationStatus(NotificationStatus::Off);
    EXPECT_EQ(Preferences::GetInt(ZorlaAppManager::kNotificationStatusKey, -1), 0);
    EXPECT_EQ(ZorlaAppManager::NotificationStatus(), NotificationStatus::Off);
}

TEST_F(AppSettingsTest, UnexpectedStoredNumbersAndValuesOutsideTheEnumsAreHandled) {
    // Unknown numbers fall to different sides: 7 is not the 0 of HD and reads as SD, while 2 is
    // not the 1 of ON and reads as Off.
    Preferences::SetInt(ZorlaAppManager::kVideoQualityKey, 7);
    Preferences::SetInt(ZorlaAppManager::kMusicStatusKey, 2);
    Preferences::SetString(ZorlaAppManager::kNotificationStatusKey, "1");  // another type reads as missing
    EXPECT_EQ(ZorlaAppManager::VideoQuality(), VideoQuality::SD);
    EXPECT_EQ(ZorlaAppManager::MusicStatus(), MusicStatus::Off);
    EXPECT_EQ(ZorlaAppManager::NotificationStatus(), NotificationStatus::Off);

    // The setters ignore a value outside their enum. The 7 and 2 from above act as markers: a
    // setter that wrote 0 or 1 for a bad value would have replaced them.
    ZorlaAppManager::SetVideoQuality(static_cast<VideoQuality>(5));
    ZorlaAppManager::SetMusicStatus(static_cast<MusicStatus>(-1));
    EXPECT_EQ(Preferences::GetInt(ZorlaAppManager::kVideoQualityKey), 7) << "nothing stored";
    EXPECT_EQ(Preferences::GetInt(ZorlaAppManager::kMusicStatusKey), 2) << "nothing stored";
}

TEST_F(AppSettingsTest, SettersLeaveSavingToTheStore) {
    ZorlaAppManager::SetVideoQuality(VideoQuality::SD);
    ZorlaAppManager::SetMusicStatus(MusicStatus::ON);
    Restart();
    EXPECT_EQ(ZorlaAppManager::VideoQuality(), VideoQuality::HD) << "unsaved changes do not survive";
    EXPECT_EQ(ZorlaAppManager::MusicStatus(), MusicStatus::Off);

    ZorlaAppManager::SetVideoQuality(VideoQuality::SD);
    ZorlaAppManager::SetMusicStatus(MusicStatus::ON);
    ASSERT_TRUE(Preferences::Save().ok());
    Restart();
    EXPECT_EQ(ZorlaAppManager::VideoQuality(), VideoQuality::SD);
    EXPECT_EQ(ZorlaAppManager::MusicStatus(), MusicStatus::ON);
}

// ---- ZorlaAppManager: address checks ----

struct AddressCase {
    std::string text;
    // The expected answer of one check, not of both: an address without a dot in its domain is
    // refused by IsValidEmail (user@localhost) but accepted by IsValid (a@b).
    bool valid;
};

// The expression has to match the whole text, so a blank in front or a line feed at the end is
// enough to refuse it. A last label made of letters has two to four of them: co, com and info
// pass, c and comma do not.
TEST(ZorlaAppManagerEmailTest, RegularExpressionAcceptsAndRejects) {
    const std::vector<AddressCase> cases = {
        {"first.last-name@mail.example.com", true},
        {"a_b-c.d@x-y.co", true},
        {"kid@zorla.info", true},
        {"user@[192.168.0.1]", true},
        {"user@[192.168.0.1", true},  // the closing bracket is optional
        {"user@10.0.0.1", true},      // dotted labels ending in up to three digits
        {"-.-@a.bc", true},
        {"user@localhost", false},   // no dot in the domain
        {"user@mail.c", false},      // last label of one letter
        {"user@mail.comma", false},  // last label of five letters
        {"user@mail.1234", false},   // four digits
        {"user@.com", false},
        {"@mail.com", false},
        {"user@@mail.com", false},
        {"user name@mail.com", false},
        {"user+tag@mail.com", false},
        {"user@mail_com", false},
        {"ünï@mail.com", false},  // word characters are ASCII only
        {"user@mail.com\n", false},
        {" user@mail.com", false},
        {"", false},
    };
    for (const auto& [text, valid] : cases) EXPECT_EQ(ZorlaAppManager::IsValidEmail(text), valid) << '"' << text << '"';
}

TEST(ZorlaAppManagerEmailTest, OverlongTextIsRefusedWithoutRunningTheExpression) {
    // The suffix has six characters, so the whole text is exactly kMaxEmailCheckLength long. Both
    // checks accept it, which makes the limit inclusive.
    const std::string atLimit = std::string(ZorlaAppManager::kMaxEmailCheckLength - 6, 'a') + "@b.com";
    EXPECT_TRUE(ZorlaAppManager::IsValidEmail(atLimit));
    EXPECT_TRUE(ZorlaAppManager::IsValid(atLimit));
    // Big enough to overflow the stack of a recursive matcher.
    const std::string huge = std::string(200000, 'a') + "@b.com";
    EXPECT_FALSE(ZorlaAppManager::IsValidEmail(huge));
    EXPECT_FALSE(ZorlaAppManager::IsValid(huge));
}

// IsValid takes more than a bare address: blanks around it, a display name before angle brackets,
// a quoted local part, a bracketed host and letters outside ASCII. Quotes decide the close cases:
// a comma in a display name passes inside them and fails without them, and an @ inside a quoted
// local part does not count as the separator.
TEST(ZorlaAppManagerEmailTest, AddressParserAcceptsAndRejects) {
    const std::vector<AddressCase> cases = {
        {"a@b", true},
        {"first.last@example.com", true},
        {"user+tag!#$%&'*/=?^_`{|}~-@example.com", true},
        {"  padded@example.com \r\n", true},
        {"Zorla Fox <zorla@example.com>", true},
        {"Dr. Zorla <zorla@example.com>", true},
        {"\"Fox, Zorla <the first>\" <zorla@example.com>", true},
        {"<zorla@example.com>", true},
        {"\"quoted local @ part\"@example.com", true},
        {"\"esc\\\"aped\"@example.com", true},
        {"user@[10.0.0.1]", true},
        {"زورلا@مثال.com", true},
        {"", false},
        {"   ", false},
        {"plain", false},
        {"a@", false},
        {"@b", false},
        {"a@@b", false},
        {"a@b@c", false},
        {"a..b@c", false},
        {".a@b", false},
        {"a.@b", false},
        {"a@b.", false},
        {"a@.b", false},
        {"a b@c", false},
        {"a@b c", false},
        {"a@b\x01", false},
        {"\"unclosed@b", false},
        {"\"a\"b@c", false},
        {"a@[1.2.3.4", false},
        {"a@[]", false},
        {"Name <a@b", false},
        {"Name <a@b> trailing", false},
        {"Name <>", false},
        {"Na,me <a@b>", false},
        {"Name a@b", false},
    };
    for (const auto& [text, valid] : cases) EXPECT_EQ(ZorlaAppManager::IsValid(text), valid) << '"' << text << '"';
}

// ---- DataManager ----

TEST(DataManagerTextTest, DescriptionKeepsWholeWordsUpToTheLimit) {
    // Each kept word is written with one blank after it, so the result ends in a blank and is
    // longer than its letter count: 27 words are 108 letters but 135 characters.
    EXPECT_EQ(DataManager::SetStringUptoHundredCharacters(Repeat("abcd ", 30)), Repeat("abcd ", 27))
        << "27 words of 4 letters are 108; the 28th would make 112";

    // Exactly 110 letters stay: the limit is 110, and blanks do not count.
    const std::string ten(10, 'x');
    // Eleven words make 110 letters and stay; the twelfth would make 120.
    EXPECT_EQ(DataManager::SetStringUptoHundredCharacters(Repeat(ten + " ", 12)), Repeat(ten + " ", 11));
    const std::string word110(110, 'w');
    EXPECT_EQ(DataManager::SetStringUptoHundredCharacters(word110 + " more"), word110 + " ");

    // The walk stops at the first word over the limit; a shorter word after it is not taken.
    EXPECT_EQ(DataManager::SetStringUptoHundredCharacters(std::string(100, 'a') + " " + std::string(20, 'b') + " c"),
              std::string(100, 'a') + " ");
    // The first word alone is over the limit with 111 letters, so the result is empty and the
    // short word behind it is not reached.
    EXPECT_EQ(DataManager::SetStringUptoHundredCharacters(std::string(111, 'z') + " short"), "");
    EXPECT_EQ(DataManager::SetStringUptoHundredCharacters(""), "");
    EXPECT_EQ(DataManager::SetStringUptoHundredCharacters("   "), "");
}

TEST(DataManagerTextTest, DescriptionDropsLineFeedsAndRunsOfBlanks) {
    // The line feed is removed, not turned into a blank, so the words on either side of it join:
    // upon and a become upona.
    EXPECT_EQ(DataManager::SetStringUptoHundredCharacters("Once upon\na time"), "Once upona time ");
    EXPECT_EQ(DataManager::SetStringUptoHundredCharacters("\n\n  a   b \n"), "a b ");
    // Only line feeds go: a carriage return stays part of its word.
    EXPECT_EQ(DataManager::SetStringUptoHundredCharacters("one\r\ntwo"), "one\rtwo ");
}

TEST(DataManagerTextTest, DescriptionCountsLettersNotBytes) {
    // Ten Arabic letters are twenty UTF-8 bytes; eleven such words are 110 letters and all stay.
    const std::string arabicWord = "حكايةزورلا";
    ASSERT_EQ(arabicWord.size(), 20u);
    // Counting bytes would keep five words, 100 bytes, and drop the sixth at 120.
    EXPECT_EQ(DataManager::SetStringUptoHundredCharacters(Repeat(arabicWord + " ", 12)), Repeat(arabicWord + " ", 11));
    // A character beyond the basic plane counts two: 55 foxes are 110, the 56th is over.
    const std::string fox = "🦊";
    // The 55 foxes form one word of 110 units, the count UTF-16 would give; in UTF-8 it is 220
    // bytes. The lone fox behind the blank would bring the count to 112.
    EXPECT_EQ(DataManager::SetStringUptoHundredCharacters(Repeat(fox, 55) + " " + fox), Repeat(fox, 55) + " ");
}

// Only the space character counts as empty here: a single line feed already makes the answer true,
// although SetStringUptoHundredCharacters drops line feeds.
TEST(DataManagerTextTest, CheckStringLengthIsFalseOnlyForEmptyOrAllSpaceText) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"", false}, {" ", false}, {"     ", false}, {"a", true}, {"  a  ", true}, {"two words", true}, {"\n", true},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(DataManager::CheckStringLength(text), expected) << '"' << text << '"';
}

TEST_F(AppSettingsTest, AvatarIndexRaisesItsEventOnEverySetAndIsNotSavedAtOnce) {
    EXPECT_EQ(DataManager::AvatarIndex(), 0);
    DataManager::SetAvatarIndex(2);  // no listener: nothing to raise, nothing to fail

    std::vector<int> raised;
    DataManager::OnAvatarUpdated.Add([&](int index) {
        // The new value is readable from inside the event.
        EXPECT_EQ(DataManager::AvatarIndex(), index);
        raised.push_back(index);
    });
    DataManager::SetAvatarIndex(3);
    DataManager::SetAvatarIndex(3);
    EXPECT_EQ(raised, (std::vector<int>{3, 3})) << "the same value again still raises the event";
    EXPECT_EQ(Preferences::GetInt(DataManager::avatarIndexKey), 3);

    // SetAvatarIndex changes the store in memory and leaves saving to others. No Save ran here, so
    // the 3 is gone after the restart.
    Restart();
    EXPECT_EQ(DataManager::AvatarIndex(), 0);
}

// ---- CoroutineManager ----

TEST_F(AppSettingsTest, TimeOutRoutineLogsAndCallsBackOnceItsTimeHasPassed) {
    // The manager is a component on a game object, and Instance finds the one added here. Once
    // that object is destroyed Instance returns null, so callers need a check.
    engine::GameObject::Create("CoroutineManager")->AddComponent<CoroutineManager>();
    CoroutineManager* manager = CoroutineManager::Instance();
    ASSERT_NE(manager, nullptr);
    StartClock();

    Debug::ScopedCapture log;
    int timedOut = 0;
    auto routine = manager->StartCoroutine(CoroutineManager::CheckAndTimeOut(2.0f, [&] { ++timedOut; }));
    ASSERT_NE(routine, nullptr);
    // 1.9 and then 0.2 seconds put the checks at 1.9 and 2.1, a tenth on either side of the 2.0
    // limit, which leaves room for the length of a frame.
    Seconds(1.9);
    EXPECT_EQ(timedOut, 0);
    EXPECT_EQ(log.CountContaining(LogType::Log, "==========> Timed Out"), 0u);
    Seconds(0.2);
    EXPECT_EQ(timedOut, 1);
    EXPECT_EQ(log.CountContaining(LogType::Log, "==========> Timed Out"), 1u) << log.Text();
    EXPECT_FALSE(routine->IsRunning());
    Seconds(5);
    EXPECT_EQ(timedOut, 1);
    EXPECT_TRUE(Idle());
}

TEST_F(AppSettingsTest, StoppedOrOrphanedTimeOutRoutineNeitherLogsNorCallsBack) {
    engine::GameObject* host = engine::GameObject::Create("CoroutineManager");
    CoroutineManager* manager = host->AddComponent<CoroutineManager>();
    StartClock();

    Debug::ScopedCapture log;
    int timedOut = 0;
    auto answered = manager->StartCoroutine(CoroutineManager::CheckAndTimeOut(2.0f, [&] { ++timedOut; }));
    auto orphaned = manager->StartCoroutine(CoroutineManager::CheckAndTimeOut(3.0f, [&] { ++timedOut; }));
    Seconds(1);
    manager->StopCoroutine(answered);  // the answer came first
    // The clock is now at 2.5 seconds: the stopped routine would have fired at 2, and the other
    // one is not due until 3.
    Seconds(1.5);
    EXPECT_EQ(timedOut, 0);

    engine::Object::Destroy(host);
    Frames(1);
    EXPECT_EQ(CoroutineManager::Instance(), nullptr) << "a destroyed manager reads as absent";
    // Passes the 3-second mark, where the orphaned routine would have called back.
    Seconds(5);
    EXPECT_EQ(timedOut, 0) << "routines end with the component they run on";
    EXPECT_FALSE(orphaned->IsRunning());
    EXPECT_EQ(log.CountContaining("Timed Out"), 0u) << log.Text();
}

}  // namespace
