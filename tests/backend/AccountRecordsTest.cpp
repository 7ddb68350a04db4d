// Account and profile records: the stored JSON text byte for byte (member order, names, nulls, floats),
// reading that keeps constructor values for missing members and null for explicit nulls, profile lists
// with deleted slots, malformed text as an error value, and the den reward operations with their
// preference queue.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "backend/PlayerAccountInfo.h"
#include "backend/PlayerDataManager.h"
#include "backend/PlayerProfile.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Preferences.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::Debug;
using engine::Preferences;

// PlayerProfile("Default", 3, 0) as every store of it holds it.
constexpr const char* kNewProfile =
    R"({"playerProfileId":null,"name":"Default","age":3,"avatarIndex":0,"favoriteItems":[],"hideContent":[],)"
    R"("avatarUnlocked":[],"awardUnlocked":[],"playerAchievementsList":{"Audio":0,"Video":0,"Picture":0,)"
    R"("Games":0,"Interactive":0,"Avatars":0,"Toys":0,"Backgrounds":0,"Award":0},"UserState":{"Audio":{},)"
    R"("DeskTopAudio":{},"AudioEpisodeIndex":{},"Video":{},"Books":{},"Interactive":{},"Games":{},)"
    R"("IsCompleted":{},"Halfway":{},"JigsawPuzzle_Level":{}},"BookMark":{"IsCompleted":{}},"AwardDateLists":[],)"
    R"("collectedRewards":{"toys":[],"backgrounds":[],"donatedToys":[]},"hasPassedDenTutorial":false,)"
    R"("trainLastLeaveTimeHours":0.0,"denStateJson":null,"denBackgroundIndex":0,"completedOrientaitonTutorial":false})";

// A child with something in every member, the carried-only ones included.
constexpr const char* kFullProfile =
    R"({"playerProfileId":"p-7","name":"سارة","age":6,"avatarIndex":4,"favoriteItems":["b12","b3"],)"
    R"("hideContent":["Night Owls"],"avatarUnlocked":[0,4],"awardUnlocked":[2],"playerAchievementsList":)"
    R"({"Audio":1,"Video":2,"Picture":3,"Games":4,"Interactive":5,"Avatars":2,"Toys":1,"Backgrounds":1,"Award":1},)"
    R"("UserState":{"Audio":{"ep-1":42},"DeskTopAudio":{"d":1.5},"AudioEpisodeIndex":{"a":2},)"
    R"("Video":{"v1":0.25,"v2":0.1},"Books":{"ForestBook":3},"Interactive":{"Sea":7},"Games":{"Puzzle":2},)"
    R"("IsCompleted":{"b3":true},"Halfway":{"b12":true},"JigsawPuzzle_Level":{"Jigsaw16":16}},)"
    R"("BookMark":{"IsCompleted":{"b12":true}},"AwardDateLists":[{"date":"2024-03-01 10:15","awardIndex":2,)"
    R"("awardSpriteName":"award_star"}],"collectedRewards":{"toys":[1,4],"backgrounds":[0],"donatedToys":[1]},)"
    R"("hasPassedDenTutorial":true,"trainLastLeaveTimeHours":4385.5,"denStateJson":"{\"slots\":[1,2]}",)"
    R"("denBackgroundIndex":1,"completedOrientaitonTutorial":true})";

// Every member that can hold null does.
constexpr const char* kNullProfile =
    R"({"playerProfileId":null,"name":null,"age":0,"avatarIndex":0,"favoriteItems":null,"hideContent":null,)"
    R"("avatarUnlocked":null,"awardUnlocked":null,"playerAchievementsList":null,"UserState":{"Audio":null,)"
    R"("DeskTopAudio":null,"AudioEpisodeIndex":null,"Video":null,"Books":null,"Interactive":null,"Games":null,)"
    R"("IsCompleted":null,"Halfway":null,"JigsawPuzzle_Level":null},"BookMark":{"IsCompleted":null},)"
    R"("AwardDateLists":[{"date":null,"awardIndex":0,"awardSpriteName":null}],"collectedRewards":)"
    R"({"toys":null,"backgrounds":null,"donatedToys":null},"hasPassedDenTutorial":false,)"
    R"("trainLastLeaveTimeHours":0.0,"denStateJson":null,"denBackgroundIndex":0,"completedOrientaitonTutorial":false})";

// What a newly built account must give. The keys are the stored spelling, appVerison included; a
// corrected key would no longer match the text.
constexpr const char* kNewAccount =
    R"({"email":null,"currentPlayerProfileIndex":0,"appVerison":null,"totalNumberOfContentPlayed":0,)"
    R"("hasReviewedUserReviewpopUp":false,"setDontShowAgainUserReviewPopUp":false})";

// Each member differs from its default, so one lost in reading shows up when the text is written
// again.
constexpr const char* kFullAccount =
    R"({"email":"parent@example.com","currentPlayerProfileIndex":2,"appVerison":"1.4.0",)"
    R"("totalNumberOfContentPlayed":5,"hasReviewedUserReviewpopUp":true,"setDontShowAgainUserReviewPopUp":true})";

// Null means either a reading error, reported here, or the text null, which reads without error.
// Callers assert the pointer before using it.
std::shared_ptr<PlayerProfile> ReadProfile(const std::string& text) {
    auto read = PlayerProfile::FromJson(text);
    EXPECT_TRUE(read.ok()) << read.error();
    return read.ok() ? *read : nullptr;
}

// ---------------------------------------------------------------- the stored text

TEST(AccountRecordsJson, NewProfileIsTheStoredDefaultText) {
    // Compared as a whole string, so member order and number form count as much as the values.
    EXPECT_EQ(PlayerProfile::ToJson(PlayerProfile("Default", 3, 0)), kNewProfile);
}

TEST(AccountRecordsJson, NewAccountIsTheStoredDefaultText) {
    EXPECT_EQ(PlayerAccountInfo::ToJson(PlayerAccountInfo()), kNewAccount);
    // An absent account is the text null, not an object of defaults.
    EXPECT_EQ(PlayerAccountInfo::ToJson(std::shared_ptr<PlayerAccountInfo>()), "null");
}

TEST(AccountRecordsJson, ProfileTextRoundTripsByteForByte) {
    // The three texts cover defaults, values in each member and nulls. The last catches a null
    // list that comes back as an empty one, which the other two can't show.
    for (const char* fixture : {kNewProfile, kFullProfile, kNullProfile}) {
        auto profile = ReadProfile(fixture);
        ASSERT_TRUE(profile);
        EXPECT_EQ(PlayerProfile::ToJson(*profile), fixture);
    }
}

TEST(AccountRecordsJson, AccountTextRoundTripsByteForByte) {
    for (const char* fixture : {kNewAccount, kFullAccount}) {
        auto account = PlayerAccountInfo::FromJson(fixture);
        ASSERT_TRUE(account.ok()) << account.error();
        ASSERT_TRUE(*account);
        EXPECT_EQ(PlayerAccountInfo::ToJson(**account), fixture);
    }
    // Reading null succeeds and yields an empty pointer, so ok() alone does not mean there is an
    // account.
    auto none = PlayerAccountInfo::FromJson("null");
    ASSERT_TRUE(none.ok());
    EXPECT_FALSE(*none);
}

TEST(AccountRecordsJson, FullProfileReadsIntoTheRightFields) {
    // A round trip can't see two members swapped both in reading and in writing, so the fields are
    // checked by name here.
    auto profile = ReadProfile(kFullProfile);
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->playerProfileId, "p-7");
    EXPECT_EQ(profile->age, 6);
    EXPECT_EQ(profile->favoriteItems, (std::vector<std::string>{"b12", "b3"}));
    // 1 + 2 + 3 + 4 + 5; the fixture's Avatars, Toys, Backgrounds and Award counts stay out of the
    // sum.
    EXPECT_EQ(profile->playerAchievementsList->ContentWatched(), 15);
    EXPECT_FLOAT_EQ(profile->UserState->Video->at("v2"), 0.1f);
    EXPECT_FLOAT_EQ(profile->UserState->DeskTopAudio->at("d"), 1.5f);
    EXPECT_EQ(profile->UserState->AudioEpisodeIndex->at("a"), 2);
    EXPECT_EQ(profile->UserState->JigsawPuzzle_Level->at("Jigsaw16"), 16);
    ASSERT_EQ(profile->AwardDateLists->size(), 1u);
    EXPECT_EQ(profile->AwardDateLists->at(0).awardSpriteName, "award_star");
    EXPECT_EQ(profile->collectedRewards->donatedToys, std::vector<int>{1});
    EXPECT_FLOAT_EQ(profile->trainLastLeaveTimeHours, 4385.5f);
    // The den state is a string that itself holds JSON. Its quotes are escaped in the record and
    // plain again once read.
    EXPECT_EQ(profile->denStateJson, R"({"slots":[1,2]})");
}

TEST(AccountRecordsJson, FloatsKeepTheirShortFormAndNonFiniteStaysReadable) {
    PlayerProfile profile("A", 1, 0);
    // 0.1f widened to double is 0.100000001490116, so writing it as a double would change the
    // text. The shortest digits that give the same float back are 0.1, and for a third 0.33333334.
    profile.trainLastLeaveTimeHours = 0.1f;
    (*profile.UserState->Video)["v"] = 1.0f / 3.0f;
    std::string text = PlayerProfile::ToJson(profile);
    EXPECT_NE(text.find(R"("trainLastLeaveTimeHours":0.1,)"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("Video":{"v":0.33333334})"), std::string::npos) << text;

    // JSON has no form for NaN. It is written as 0.0, so the value is lost but the rest of the
    // record can still be read.
    profile.trainLastLeaveTimeHours = std::numeric_limits<float>::quiet_NaN();
    text = PlayerProfile::ToJson(profile);
    EXPECT_NE(text.find(R"("trainLastLeaveTimeHours":0.0,)"), std::string::npos) << text;
    EXPECT_TRUE(PlayerProfile::FromJson(text).ok());
}

// The byte FF can't occur in UTF-8. It is written as the replacement character U+FFFD, bytes EF BF
// BD, so one bad name does not stop a profile from being saved.
TEST(AccountRecordsJson, InvalidUtf8TextIsStillWritten) {
    PlayerProfile profile(std::string("Ali\xff"), 4, 0);
    const std::string text = PlayerProfile::ToJson(profile);
    EXPECT_NE(text.find("\"Ali\xEF\xBF\xBD\""), std::string::npos);
    EXPECT_TRUE(PlayerProfile::FromJson(text).ok());
}

// ---------------------------------------------------------------- reading rules

TEST(AccountRecordsRead, MissingMembersKeepConstructorValues) {
    // UserState is given with Books alone: the rule holds inside nested records too, so its other
    // maps must stay empty instead of turning null.
    auto profile = ReadProfile(R"({"name":"Sara","age":5,"UserState":{"Books":{"Forest":2}}})");
    ASSERT_TRUE(profile);
    PlayerProfile expected("Sara", 5, 0);
    (*expected.UserState->Books)["Forest"] = 2;
    // Comparing the written texts covers all stored members at once, including ones added later.
    EXPECT_EQ(PlayerProfile::ToJson(*profile), PlayerProfile::ToJson(expected));

    // Without constructor members the constructor's own defaults apply.
    auto bare = ReadProfile("{}");
    ASSERT_TRUE(bare);
    EXPECT_FALSE(bare->name);
    EXPECT_EQ(bare->age, 0);
    // The pointer and the list inside it are tested in turn, as either can be null.
    EXPECT_TRUE(bare->collectedRewards && bare->collectedRewards->toys);

    auto account = PlayerAccountInfo::FromJson(R"({"email":"a@b.c"})");
    ASSERT_TRUE(account.ok() && *account);
    EXPECT_EQ((*account)->email, "a@b.c");
    EXPECT_EQ((*account)->currentPlayerProfileIndex, 0);
    EXPECT_FALSE((*account)->appVerison);
}

TEST(AccountRecordsRead, ExplicitNullStaysNullAndNullNumbersKeepTheirValue) {
    // Null means different things by type: a record or list becomes null, while a number or flag,
    // which can't hold null, keeps the constructor's value.
    auto profile =
        ReadProfile(R"({"name":"Sara","collectedRewards":null,"favoriteItems":null,"denBackgroundIndex":null,)"
                    R"("hasPassedDenTutorial":null})");
    ASSERT_TRUE(profile);
    EXPECT_FALSE(profile->collectedRewards);
    EXPECT_FALSE(profile->favoriteItems);
    EXPECT_TRUE(profile->hideContent);  // missing, so the constructor's empty list
    EXPECT_EQ(profile->denBackgroundIndex, 0);
    EXPECT_FALSE(profile->hasPassedDenTutorial);
    // The nulls must survive the next save too, not turn into empty lists.
    const std::string text = PlayerProfile::ToJson(*profile);
    EXPECT_NE(text.find(R"("collectedRewards":null,)"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("favoriteItems":null,)"), std::string::npos) << text;
}

TEST(AccountRecordsRead, MemberNamesMatchIgnoringCaseButExactWins) {
    // The match ignores case at both levels, userstate as well as books inside it. Forest is a map
    // key, not a member name, and is kept as written.
    auto profile = ReadProfile(R"({"NAME":"Ali","Age":4,"userstate":{"books":{"Forest":1}}})");
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->name, "Ali");
    EXPECT_EQ(profile->age, 4);
    EXPECT_EQ(profile->UserState->Books->at("Forest"), 1);

    // Two spellings of one member in the same object: the one written exactly as the member is
    // must give the value.
    auto both = ReadProfile(R"({"Name":"wrong","name":"right"})");
    ASSERT_TRUE(both);
    EXPECT_EQ(both->name, "right");
}

TEST(AccountRecordsRead, ProfileListKeepsNullSlots) {
    // Built from the fixtures, so the text written at the end can be compared with what went in.
    const std::string text = std::string("[") + kFullProfile + ",null," + kNewProfile + "]";
    auto list = PlayerProfile::ListFromJson(text);
    ASSERT_TRUE(list.ok()) << list.error();
    ASSERT_TRUE(*list);
    ASSERT_EQ((*list)->size(), 3u);
    EXPECT_TRUE((**list)[0]);
    // A deleted profile keeps its place. Dropping it would move Default from index 2 to 1, and a
    // stored currentPlayerProfileIndex of 2 would point at nothing.
    EXPECT_FALSE((**list)[1]);
    EXPECT_EQ((**list)[2]->name, "Default");
    EXPECT_EQ(PlayerProfile::ListToJson(**list), text);

    // No list and an empty list are kept apart: the first is written as null, the second as [].
    auto none = PlayerProfile::ListFromJson("null");
    ASSERT_TRUE(none.ok());
    EXPECT_FALSE(*none);
    EXPECT_EQ(PlayerProfile::ListToJson(std::optional<PlayerProfiles>()), "null");
    EXPECT_EQ(PlayerProfile::ListToJson(PlayerProfiles{}), "[]");

    // A deleted backend slot holds the text null.
    auto slot = PlayerProfile::FromJson("null");
    ASSERT_TRUE(slot.ok());
    EXPECT_FALSE(*slot);
}

TEST(AccountRecordsRead, MalformedTextIsAnErrorNamingThePlace) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Each message is looked for as a part of the error, so the wording around it may change but
    // the path to the bad value must stay. 3000000000 is a whole number but above 2147483647, the
    // largest int, and must be refused, not wrapped. The number 1 does not pass for true.
    const Case cases[] = {
        {R"({"name":"A",)", "JSON parse error"},
        {"[1,2]", "expected an object, got an array"},
        {R"({"age":"3"})", "PlayerProfile.age: expected an integer, got string \"3\""},
        {R"({"age":3.5})", "PlayerProfile.age: expected an integer"},
        {R"({"age":3000000000})", "PlayerProfile.age: integer 3000000000 is out of range"},
        {R"({"favoriteItems":["a",null]})", "PlayerProfile.favoriteItems[1]"},
        {R"({"UserState":{"Books":{"Forest":"x"}}})", "PlayerProfile.UserState.Books[\"Forest\"]"},
        {R"({"UserState":{"Halfway":{"b1":null}}})", "PlayerProfile.UserState.Halfway[\"b1\"]"},
        {R"({"AwardDateLists":[{"awardIndex":true}]})", "PlayerProfile.AwardDateLists[0].awardIndex"},
        {R"({"collectedRewards":[1]})", "PlayerProfile.collectedRewards: expected an object"},
        {R"({"hasPassedDenTutorial":1})", "PlayerProfile.hasPassedDenTutorial: expected true or false"},
    };
    // Set up before the first read, so that any line logged by the readers is counted at the end.
    Debug::ScopedCapture log;
    for (const Case& c : cases) {
        auto read = PlayerProfile::FromJson(c.text);
        ASSERT_FALSE(read.ok()) << c.text;
        EXPECT_NE(read.error().find(c.message), std::string::npos) << c.text << " gave: " << read.error();
    }
    // The empty object in front reads well, so the path must name index 1, counted from 0.
    auto list = PlayerProfile::ListFromJson(R"([{}, {"age":"x"}])");
    ASSERT_FALSE(list.ok());
    EXPECT_NE(list.error().find("PlayerProfile list[1].age"), std::string::npos) << list.error();
    EXPECT_FALSE(PlayerProfile::ListFromJson(R"({"age":1})").ok());
    EXPECT_FALSE(PlayerAccountInfo::FromJson(R"({"email":5})").ok());
    // The records report; the caller writes the one log line with its own words.
    EXPECT_EQ(log.Count(), 0u) << log.Text();
}

// ---------------------------------------------------------------- den rewards

class DenRewards : public testsupport::EngineFixture {
protected:
    // The order matters: the data path is set first, so that the reload starts from this test's
    // own folder. Email and index are fixed because the queue's key is built from them.
    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_FALSE(folder_.path().empty());
        engine::Application::SetPersistentDataPath(folder_.path());
        Preferences::ReloadForTests();
        PlayerDataManager::PlayerAccountInfo = std::make_shared<PlayerAccountInfo>();
        PlayerDataManager::PlayerAccountInfo->email = "parent@example.com";
        PlayerDataManager::CurrentPlayerProfileIndex = 1;
    }
    // The account and index are static and outlive the fixture, so they are put back for the tests
    // that follow, before the base is torn down.
    void TearDown() override {
        Preferences::ReloadForTests();
        PlayerDataManager::PlayerAccountInfo.reset();
        PlayerDataManager::CurrentPlayerProfileIndex = 0;
        EngineFixture::TearDown();
    }

    // The key is spelled out instead of asked for, so a changed key format fails here. The default
    // text tells an absent key from an empty queue.
    static std::string Queue() { return Preferences::GetString("den_rewards_queue_parent@example.com_1", "<none>"); }

    testsupport::TempFolder folder_{"den-rewards"};
    PlayerProfile profile_{"Mona", 5, 1};
};

TEST_F(DenRewards, KeyNamesTheCurrentProfileWhicheverObjectIsAsked) {
    // The key is built from PlayerDataManager's account and current index, not from the profile
    // asked. Neither object here is registered there, and both give the same key.
    PlayerProfile other("Other", 7, 0);
    EXPECT_EQ(profile_.GetDenRewardsKey(), "den_rewards_queue_parent@example.com_1");
    EXPECT_EQ(other.GetDenRewardsKey(), profile_.GetDenRewardsKey());

    // A missing email leaves its place empty, hence the two underscores in a row. A missing
    // account must give the same key instead of failing.
    PlayerDataManager::PlayerAccountInfo->email.reset();
    EXPECT_EQ(profile_.GetDenRewardsKey(), "den_rewards_queue__1");
    PlayerDataManager::PlayerAccountInfo.reset();
    EXPECT_EQ(profile_.GetDenRewardsKey(), "den_rewards_queue__1");
}

TEST_F(DenRewards, RecordingRewardsChangesListsAndAlwaysQueues) {
    // A reference into the profile's record, good for this test because nothing here replaces
    // collectedRewards.
    auto& rewards = *profile_.collectedRewards;
    rewards.donatedToys = std::vector<int>{4, 9};

    // Toy 4 moves from the donated list to the owned one; 9 stays donated.
    profile_.SetCollectedRewards("Toy", 4);  // earned again: owned again
    EXPECT_EQ(rewards.toys, std::vector<int>{4});
    EXPECT_EQ(rewards.donatedToys, std::vector<int>{9});

    profile_.SetCollectedRewards("Toy", 4);         // already owned
    profile_.SetCollectedRewards("Sticker", 2);     // unknown type
    profile_.SetCollectedRewards("Background", 1);  // a background
    EXPECT_EQ(rewards.toys, std::vector<int>{4});
    EXPECT_EQ(rewards.backgrounds, std::vector<int>{1});
    // Entries are type_index joined by ~, in call order. The repeated toy and the unknown type
    // changed no list but are queued all the same, so four calls leave four entries.
    EXPECT_EQ(Queue(), "Toy_4~Toy_4~Sticker_2~Background_1");
}

TEST_F(DenRewards, RecordingCreatesAbsentRecordsAndLists) {
    // First the whole record is missing, further down just one list in it. Recording a reward
    // creates what it needs in both cases.
    profile_.collectedRewards.reset();
    profile_.SetCollectedRewards("Background", 3);
    ASSERT_TRUE(profile_.collectedRewards);
    EXPECT_EQ(profile_.collectedRewards->backgrounds, std::vector<int>{3});

    profile_.collectedRewards->toys.reset();
    profile_.SetCollectedRewards("Toy", 5);
    EXPECT_EQ(profile_.collectedRewards->toys, std::vector<int>{5});
}

TEST_F(DenRewards, QueueReadsInOrderOnceAndDeletesTheKey) {
    profile_.AddDenRewardToQueue("Toy", 3);
    profile_.AddDenRewardToQueue("Background", 1);
    EXPECT_EQ(Queue(), "Toy_3~Background_1");

    // Reading also empties the queue, so each reward is handed out once. The second call gives no
    // value at all, not an empty list.
    auto shown = profile_.GetDenRewardsToShowAndReset();
    ASSERT_TRUE(shown);
    EXPECT_EQ(*shown, (std::vector<std::pair<std::string, int>>{{"Toy", 3}, {"Background", 1}}));
    EXPECT_FALSE(Preferences::HasKey(profile_.GetDenRewardsKey()));
    EXPECT_FALSE(profile_.GetDenRewardsToShowAndReset());
}

TEST_F(DenRewards, DamagedQueueEntriesAreSkippedWithALogLine) {
    // Broken has no index and the x in Background_x is no number. Each costs one warning, and the
    // good entries before and after them are still returned.
    Preferences::SetString(profile_.GetDenRewardsKey(), "Toy_3~Broken~Background_x~Background_1");
    Debug::ScopedCapture log;
    auto shown = profile_.GetDenRewardsToShowAndReset();
    ASSERT_TRUE(shown);
    EXPECT_EQ(*shown, (std::vector<std::pair<std::string, int>>{{"Toy", 3}, {"Background", 1}}));
    EXPECT_EQ(log.Count(engine::LogType::Warning), 2u) << log.Text();
    // The key goes even when entries were damaged; otherwise the same warnings would come back
    // with each read.
    EXPECT_FALSE(Preferences::HasKey(profile_.GetDenRewardsKey()));
}

TEST_F(DenRewards, CollectedRewardListsAreLiveOrNull) {
    // A new profile has a toys list, but an empty one is answered with null, so callers have a
    // single case to test for.
    EXPECT_EQ(profile_.GetCollectedRewards("Toy"), nullptr);  // empty, not an empty list
    profile_.SetCollectedRewards("Toy", 2);
    // Points at the profile's own list, so the push_back below changes the record itself. It must
    // not be used once collectedRewards is reset, as happens at the end.
    std::vector<int>* toys = profile_.GetCollectedRewards("Toy");
    ASSERT_NE(toys, nullptr);
    toys->push_back(8);
    EXPECT_EQ(profile_.collectedRewards->toys, (std::vector<int>{2, 8}));
    EXPECT_EQ(profile_.GetCollectedRewards("Background"), nullptr);
    // The type name is case-sensitive, unlike member names in the stored text.
    EXPECT_EQ(profile_.GetCollectedRewards("toy"), nullptr);
    profile_.collectedRewards.reset();
    EXPECT_EQ(profile_.GetCollectedRewards("Toy"), nullptr);
}

TEST_F(DenRewards, DonatedToysHoldEachIndexOnceAndIgnoreAbsentLists) {
    // Adding twice keeps one entry, so a single removal is enough, and the second removal finds
    // nothing and does no harm.
    profile_.AddToDonatedToys(6);
    profile_.AddToDonatedToys(6);
    EXPECT_EQ(profile_.collectedRewards->donatedToys, std::vector<int>{6});
    EXPECT_TRUE(profile_.IsDonated(6));
    profile_.RemoveFromDonatedToys(6);
    profile_.RemoveFromDonatedToys(6);
    EXPECT_FALSE(profile_.IsDonated(6));

    // Unlike SetCollectedRewards, donating does not create what is missing: with the list or the
    // whole record absent the call changes nothing, and IsDonated answers false.
    profile_.collectedRewards->donatedToys.reset();
    profile_.AddToDonatedToys(6);
    profile_.RemoveFromDonatedToys(6);
    EXPECT_FALSE(profile_.collectedRewards->donatedToys);
    EXPECT_FALSE(profile_.IsDonated(6));
    profile_.collectedRewards.reset();
    profile_.AddToDonatedToys(6);
    EXPECT_FALSE(profile_.IsDonated(6));
}

TEST(PlayerAchievementsCount, ContentWatchedCountsOnlyTheFiveContentTypes) {
    PlayerAchievements counters;
    counters.Audio = 1;
    counters.Video = 2;
    counters.Picture = 3;
    counters.Games = 4;
    counters.Interactive = 5;
    // Rewards, not content. Each count is above zero, so one slipping into the sum would push it
    // past 1 + 2 + 3 + 4 + 5 = 15.
    counters.Avatars = 9;
    counters.Toys = 7;
    counters.Award = 3;
    EXPECT_EQ(counters.ContentWatched(), 15);
}

}  // namespace
