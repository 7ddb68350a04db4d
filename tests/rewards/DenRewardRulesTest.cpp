// Den reward rules on a real local database: counting, granting and clearing progress rows per rule kind,
// rows kept apart per profile and account, the re-earn share of donated toys, and where the rules come from.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "backend/DatabaseManager.h"
#include "backend/PlayerAccountInfo.h"
#include "backend/PlayerDataManager.h"
#include "backend/PlayerProfile.h"
#include "backend/TitleDataManager.h"
#include "catalog/CatalogBundle.h"
#include "catalog/CatalogContainer.h"
#include "catalog/CatalogManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Preferences.h"
#include "platform/services/SqliteConnectionComponent.h"
#include "platform/store/SqliteDatabase.h"
#include <nlohmann/json.hpp>
#include "rewards/DenFeatureUnlocking.h"
#include "rewards/ToyData.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/SourceTree.h"
#include "tests/support/TempFolder.h"

using namespace engine;

namespace {

// Account that the fixture signs in with. It is part of both the progress rows and the queue's
// preference key, so the expectations below use it too.
constexpr const char* kEmail = "parent@example.com";

// Target and reward kinds are passed as text, as in the JSON form, which lets a test use a kind
// the code does not know, such as "Sticker". Fields not listed here keep their defaults.
MyDenUnlockingMechanism Rule(std::string targetType, int targetCount, std::vector<std::string> values,
                             std::string rewardType, int rewardId) {
    MyDenUnlockingMechanism rule;
    rule.targetType = std::move(targetType);
    rule.targetCount = targetCount;
    rule.targetValue = std::move(values);
    rule.rewardType = std::move(rewardType);
    rule.rewardId = rewardId;
    return rule;
}

// className is what content type rules compare with their values, while itemId serves the content
// and container rules.
std::shared_ptr<QX::CatalogBundle> Bundle(std::string id, std::string className = "Picture") {
    auto bundle = std::make_shared<QX::CatalogBundle>();
    bundle->itemId = std::move(id);
    bundle->className = std::move(className);
    return bundle;
}

// (targetValue, targetCount, profileIndex, profileEmail) of a progress row.
using Row = std::tuple<std::string, int, int, std::string>;

// Runs the real den component on an SQLite file in a temporary folder, with two profiles under one
// account. A test installs rules on den_, finishes bundles through Finish, and then reads the
// three places where progress shows: the table rows, the profile's collected rewards and the queue
// of rewards in the preferences.
class DenRewardRulesTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_FALSE(temp_.path().empty());
        // Must come before the database object is created, because the file name given to the
        // connection below is only a relative path.
        Application::SetPersistentDataPath(temp_.path());
        Preferences::ReloadForTests();
        PlayerDataManager::PlayerAccountInfo = std::make_shared<PlayerAccountInfo>();
        PlayerDataManager::PlayerAccountInfo->email = kEmail;
        PlayerDataManager::PlayerProfileList =
            PlayerProfiles{std::make_shared<PlayerProfile>("Amira", 5, 1), std::make_shared<PlayerProfile>("Bo", 4, 2)};
        PlayerDataManager::CurrentPlayerProfileIndex = 0;

        GameObject* database = GameObject::Create("Database");
        database->SetActive(false);  // the file name is set before the connection wakes
        database->AddComponent<SqliteConnectionComponent>()->databaseFileName = "local/bookkeeping.db";
        database->AddComponent<DatabaseManager>();
        database->SetActive(true);
        titleData_ = GameObject::Create("TitleDataManager")->AddComponent<TitleDataManager>();
        catalog_ = GameObject::Create("CatalogManager")->AddComponent<CatalogManager>();
        toys_ = std::make_unique<ToyData>();
        // Ten entries cover the toy ids granted in these tests. The den gets only a Ref, so toys_
        // stays the owner and has to live as long as den_ uses it.
        toys_->toysData.resize(10);
        den_ = GameObject::Create("Den")->AddComponent<DenFeatureUnlocking>();
        den_->denData = Ref<ToyData>(toys_.get());
        StartClock();
        // Rows() uses this pointer without a check, so setup stops here if the database did not
        // open.
        ASSERT_NE(DatabaseManager::SharedDatabase(), nullptr);
    }

    void TearDown() override {
        Preferences::ReloadForTests();
        EngineFixture::TearDown();
    }

    static PlayerProfile& Child(int index = 0) { return *(*PlayerDataManager::PlayerProfileList)[index]; }
    // A profile whose toy list was never set reads as an empty list.
    static std::vector<int> Toys(int index = 0) {
        return Child(index).collectedRewards->toys.value_or(std::vector<int>{});
    }
    // The key joins the account and the profile's slot, so a queue belongs to a position in the
    // list. It uses kEmail even while a test has switched accounts, and a missing key reads as an
    // empty text.
    static std::string Queue(int index = 0) {
        return Preferences::GetString("den_rewards_queue_" + std::string(kEmail) + "_" + std::to_string(index), "");
    }

    // Reads the whole table without filtering by profile or account, so stray rows show up in any
    // comparison. Expected lists must follow dataId order. A failed query is reported as a test
    // failure and then gives an empty list, so a check for no rows cannot hide it.
    static std::vector<Row> Rows() {
        auto rows = DatabaseManager::SharedDatabase()->Query(
            "SELECT targetValue, targetCount, profileIndex, profileEmail FROM DenUnlockingMechanismData ORDER BY "
            "dataId");
        EXPECT_TRUE(rows.ok()) << rows.error();
        std::vector<Row> out;
        if (rows)
            for (const SqlRow& row : *rows)
                out.emplace_back(row.GetText("targetValue"), row.GetInt("targetCount"), row.GetInt("profileIndex"),
                                 row.GetText("profileEmail"));
        return out;
    }

    // Progress goes to whichever profile and account are current at the moment of the call.
    void Finish(const std::shared_ptr<QX::CatalogBundle>& bundle) { den_->UpdateStatus(bundle); }

    // Keeps the order of the given lists, which matters because category rows are created in
    // container order.
    void Containers(std::vector<std::pair<std::string, std::vector<std::string>>> lists) {
        CatalogManager::ContainerList tree;
        for (auto& [id, bundles] : lists) {
            auto container = std::make_shared<QX::CatalogContainer>();
            container->itemId = id;
            container->bundlesIds = bundles;
            tree.push_back(container);
        }
        catalog_->AssignChildContainersAndCacheIcons(std::move(tree));
    }

    testsupport::TempFolder temp_{"den-rules"};
    TitleDataManager* titleData_ = nullptr;
    CatalogManager* catalog_ = nullptr;
    std::unique_ptr<ToyData> toys_;
    DenFeatureUnlocking* den_ = nullptr;
};

TEST_F(DenRewardRulesTest, ATargetOfOneGrantsAtOnceWithoutARow) {
    den_->myDenUnlockingMenhanism = {Rule("finishContent", 1, {"book-1"}, "Toy", 3)};
    // A bundle the rule does not name must grant nothing, even though a single finish would be
    // enough.
    Finish(Bundle("book-2"));
    EXPECT_TRUE(Toys().empty());
    Finish(Bundle("book-1"));
    EXPECT_EQ(Toys(), std::vector<int>{3});
    // A queue entry is the reward type, an underscore and the reward id.
    EXPECT_EQ(Queue(), "Toy_3");
    EXPECT_TRUE(Rows().empty());
}

TEST_F(DenRewardRulesTest, RowsCountEveryFinishOfTheSameContentUntilTheTargetGrantsAndClears) {
    // With a target of 3 the first finish creates the row at 1, the second raises it to 2, and the
    // third grants background 2 and deletes the row.
    den_->myDenUnlockingMenhanism = {Rule("finishContent", 3, {"book-1"}, "Background", 2)};
    Finish(Bundle("book-1"));
    EXPECT_EQ(Rows(), (std::vector<Row>{{"book-1", 1, 0, kEmail}}));
    Finish(Bundle("book-1"));
    EXPECT_EQ(Rows(), (std::vector<Row>{{"book-1", 2, 0, kEmail}})) << "no de-duplication per title";
    EXPECT_FALSE(Child().collectedRewards->backgrounds->size());
    EXPECT_EQ(DenFeatureUnlocking::GetContentProgress(2, DenRewardType::Background), 2);
    Finish(Bundle("book-1"));
    EXPECT_EQ(Child().collectedRewards->backgrounds, std::vector<int>{2});
    EXPECT_EQ(Queue(), "Background_2");
    EXPECT_TRUE(Rows().empty());
    // SQLite does not nest plain transactions, so one left open by the grant would get in the way
    // of the next.
    EXPECT_FALSE(DatabaseManager::SharedDatabase()->InTransaction());
}

TEST_F(DenRewardRulesTest, ABundleInTwoListedContainersAdvancesTwoRowsAndTheFirstToTheTargetClearsBoth) {
    // The bundle sits in three containers, but the rule does not list "other", and no container is
    // called "absent". Two rows remain, in the containers' order although the rule names "calm"
    // first.
    Containers({{"learning", {"book-1", "book-2"}}, {"calm", {"book-1"}}, {"other", {"book-1"}}});
    den_->myDenUnlockingMenhanism = {Rule("finishCategoryItems", 2, {"calm", "learning", "absent"}, "Toy", 5)};
    Finish(Bundle("book-1"));
    EXPECT_EQ(Rows(), (std::vector<Row>{{"learning", 1, 0, kEmail}, {"calm", 1, 0, kEmail}}))
        << "container order, listed containers only";
    // One entry per row, not per reward: two rows working towards toy 5 give 5 twice.
    EXPECT_EQ(DenFeatureUnlocking::GetClaimedToys(), (std::vector<int>{5, 5}));
    // "learning" reaches 2 first, grants the toy and removes both rows. If the "calm" row
    // survived, it would reach its own target and queue the toy a second time.
    Finish(Bundle("book-1"));
    EXPECT_EQ(Toys(), std::vector<int>{5});
    EXPECT_EQ(Queue(), "Toy_5") << "granted once";
    EXPECT_TRUE(Rows().empty());
    // With no rows left the answer is no value, not an empty list.
    EXPECT_EQ(DenFeatureUnlocking::GetClaimedToys(), std::nullopt);
}

TEST_F(DenRewardRulesTest, ContentTypeRulesMatchTypeNamesExactly) {
    // The first rule matches through "Picture", and its "video" row moves along with it. The
    // second rule differs only in its lower-case letter and gets no row.
    den_->myDenUnlockingMenhanism = {Rule("finishContentType", 2, {"video", "Picture"}, "Toy", 6),
                                     Rule("finishContentType", 2, {"picture"}, "Toy", 7)};
    Finish(Bundle("book-1", "Picture"));
    EXPECT_EQ(Rows(), (std::vector<Row>{{"video", 1, 0, kEmail}, {"Picture", 1, 0, kEmail}}))
        << "every value of a matching rule advances";
    // No rule names "Audio", so the two rows from before are still the only ones.
    Finish(Bundle("song-1", "Audio"));
    EXPECT_EQ(Rows().size(), 2u);
}

TEST_F(DenRewardRulesTest, ARewardAlreadyCollectedWritesNoRow) {
    Child().collectedRewards->toys = std::vector<int>{3};
    Child().collectedRewards->backgrounds = std::vector<int>{1};
    // The target of 3 matters: a rule that still counted would leave a row at 1, which the check
    // below would see.
    den_->myDenUnlockingMenhanism = {Rule("finishContent", 3, {"book-1"}, "Toy", 3),
                                     Rule("finishContent", 3, {"book-1"}, "Background", 1),
                                     Rule("finishContent", 3, {"book-1"}, "Sticker", 8)};
    Finish(Bundle("book-1"));
    EXPECT_TRUE(Rows().empty()) << "owned rewards and an unknown reward type are inert";
    EXPECT_EQ(Queue(), "");
}

TEST_F(DenRewardRulesTest, ADonatedToyIsEarnedAgainOnlyOnceTheReEarnShareIsReached) {
    struct Case {
        int donated, collected;
        bool earned;
    };
    // The two cases sit on either side of the threshold: with 4 toys collected, 3 donated are too
    // few and 4 are enough.
    for (const Case& c : {Case{3, 4, false}, Case{4, 4, true}}) {
        SCOPED_TRACE(testing::Message() << c.donated << " donated, " << c.collected << " collected");
        CollectedRewards& rewards = *Child().collectedRewards;
        // Both lists start empty in each round, as the rounds share one profile and a toy granted
        // in one would upset the counts of the next.
        rewards.donatedToys = std::vector<int>{};
        rewards.toys = std::vector<int>{};
        // Donated ids count up from 0, so toy 0 is among them. Collected ids start at 10, so toy 0
        // is never owned beforehand and its return can only come from the rule.
        for (int i = 0; i < c.donated; ++i) rewards.donatedToys->push_back(i);
        for (int i = 0; i < c.collected; ++i) rewards.toys->push_back(10 + i);
        den_->myDenUnlockingMenhanism = {Rule("finishContent", 1, {"book-1"}, "Toy", 0)};
        Finish(Bundle("book-1"));
        EXPECT_EQ(DenFeatureUnlocking::DoesToyExist(0), c.earned);
        // A toy earned again leaves the donated list, while a refused one stays on it.
        EXPECT_EQ(Child().IsDonated(0), !c.earned);
    }
}

TEST_F(DenRewardRulesTest, RowsOfAnotherProfileOrAccountAreUntouched) {
    // With a target of 2, any mixing of counts would show. The other profile and the other account
    // each stop at 1, and only the last two finishes, for profile 0 of the first account, reach 2.
    // That grants toy 3 and deletes that row alone.
    den_->myDenUnlockingMenhanism = {Rule("finishContent", 2, {"book-1"}, "Toy", 3)};
    PlayerDataManager::CurrentPlayerProfileIndex = 1;
    Finish(Bundle("book-1"));
    PlayerDataManager::CurrentPlayerProfileIndex = 0;
    PlayerDataManager::PlayerAccountInfo->email = "other@example.com";
    Finish(Bundle("book-1"));
    PlayerDataManager::PlayerAccountInfo->email = kEmail;
    Finish(Bundle("book-1"));
    Finish(Bundle("book-1"));
    EXPECT_EQ(Toys(0), std::vector<int>{3});
    EXPECT_TRUE(Toys(1).empty());
    EXPECT_EQ(Rows(), (std::vector<Row>{{"book-1", 1, 1, kEmail}, {"book-1", 1, 0, "other@example.com"}}));
}

TEST_F(DenRewardRulesTest, RulesComeFromTheRemoteTextOrTheBuiltInList) {
    // An empty text counts as no remote list, so the built-in rules apply.
    titleData_->SetDenUnlockDataJson("");
    const auto builtIn = DenFeatureUnlocking::GetDenData();
    ASSERT_EQ(builtIn.size(), 8u);
    EXPECT_EQ(builtIn[6].RewardType(), DenRewardType::Background);
    EXPECT_EQ(DenFeatureUnlocking::GetDescription(3, DenRewardType::Background),
              (std::pair<std::optional<std::string>, int>{"Tounlock,finish3contentonPicture-book", 5}));
    // Toy 3 and background 3 are different rewards with targets 6 and 5, so a lookup needs the
    // reward type as well as the id.
    EXPECT_EQ(DenFeatureUnlocking::GetDescription(3, DenRewardType::Toy).second, 6);
    EXPECT_EQ(DenFeatureUnlocking::GetDescription(42, DenRewardType::Toy).first, std::nullopt);

    // The first rule gives only one of its sizes, and the ones left out read as -1. The second
    // writes its target type as a number in text form, which is accepted, and an unknown reward
    // name becomes Unknown without rejecting the list.
    titleData_->SetDenUnlockDataJson(
        R"([{"targetType":"finishContent","targetCount":2,"targetValue":["a"],"rewardType":"Toy","rewardId":1,)"
        R"("name":"Kite","scrollSizeX":40},{"targetType":"3","rewardType":"Nope"}])");
    const auto remote = DenFeatureUnlocking::GetDenData();
    ASSERT_EQ(remote.size(), 2u) << "a present list replaces the built-in one";
    EXPECT_EQ(remote[0].GetScrollIconSize(), (std::pair<float, float>{40, -1}));
    EXPECT_EQ(remote[0].GetTrainPlacementSize(), (std::pair<float, float>{-1, -1}));
    EXPECT_EQ(remote[1].TargetType(), UnlockTargetType::finishContentType);
    EXPECT_EQ(remote[1].RewardType(), DenRewardType::Unknown);
    EXPECT_EQ(DenFeatureUnlocking::GetName(1, DenRewardType::Toy), std::optional<std::string>("Kite"));

    // An object instead of a list, text that is no JSON, and a targetValue that is not a list.
    // Unlike an empty text, these do not bring back the built-in rules: the result is empty and
    // one error is logged.
    for (const char* bad : {"{\"targetType\":1}", "not json", R"([{"targetValue":"one"}])"}) {
        SCOPED_TRACE(bad);
        titleData_->SetDenUnlockDataJson(bad);
        // Opened after the text is set, so the count covers the single GetDenData call below.
        Debug::ScopedCapture log;
        EXPECT_TRUE(DenFeatureUnlocking::GetDenData().empty());
        EXPECT_EQ(log.CountContaining(LogType::Error, "\"den_unlock_data\" is not a list of den rules"), 1u)
            << log.Text();
    }
}

TEST_F(DenRewardRulesTest, DeletingTheFirstOfTwoProfilesMovesTheSecondOnesRowsAndQueueToSlotZero) {
    den_->myDenUnlockingMenhanism = {Rule("finishContent", 3, {"book-1"}, "Toy", 3),
                                     Rule("finishContent", 1, {"book-2"}, "Toy", 4)};
    // Before the deletion, slot 0 has a count of 1, slot 1 has a count of 2 and toy 4 in its
    // queue, and slot 1 of the other account has a count of 1.
    Finish(Bundle("book-1"));
    PlayerDataManager::CurrentPlayerProfileIndex = 1;
    Finish(Bundle("book-1"));
    Finish(Bundle("book-1"));
    Finish(Bundle("book-2"));
    PlayerDataManager::PlayerAccountInfo->email = "other@example.com";
    Finish(Bundle("book-1"));
    // Gives the deleted profile a queue of its own, to show that the moved queue replaces it and
    // is not appended.
    Preferences::SetString("den_rewards_queue_parent@example.com_0", "Background_1");
    ASSERT_EQ(Queue(1), "Toy_4");

    DenFeatureUnlocking::MoveProgressAfterProfileDeletion(kEmail, 0);
    // The deleted profile's row is gone and the count of 2 has moved from slot 1 to slot 0. The
    // other account keeps its row in slot 1, since only the named account is shifted.
    EXPECT_EQ(Rows(), (std::vector<Row>{{"book-1", 2, 0, kEmail}, {"book-1", 1, 1, "other@example.com"}}));
    EXPECT_EQ(Queue(0), "Toy_4");
    // The old key has to go too, otherwise a profile later added in slot 1 would find toy 4
    // waiting in its queue.
    EXPECT_FALSE(Preferences::HasKey("den_rewards_queue_parent@example.com_1"));
    EXPECT_FALSE(DatabaseManager::SharedDatabase()->InTransaction());
}

TEST_F(DenRewardRulesTest, TheSampleTitleDataCarriesValidRulesOfEveryTargetKind) {
    std::ifstream in(testsupport::SourceTree() / "content" / "title_data.json");
    std::stringstream text;
    text << in.rdbuf();
    // Parsing without exceptions turns a missing or broken file into a discarded value. That value
    // contains no keys, so the next check fails cleanly instead of throwing.
    const nlohmann::json titleData = nlohmann::json::parse(text.str(), nullptr, false);
    ASSERT_TRUE(titleData.contains("den_unlock_data"));
    // The entry is itself a text holding JSON, so it is parsed a second time here.
    auto rules = MyDenUnlockingMechanism::ListFromJson(titleData["den_unlock_data"].get<std::string>());
    ASSERT_TRUE(rules.ok()) << rules.error();
    std::set<UnlockTargetType> kinds;
    std::set<DenRewardType> rewards;
    for (const MyDenUnlockingMechanism& rule : *rules) {
        kinds.insert(rule.TargetType());
        rewards.insert(rule.RewardType());
        EXPECT_FALSE(rule.targetValue.empty());
    }
    // Comparing whole sets fails on a kind that is absent as well as on an unknown one that a
    // misspelt rule would add.
    EXPECT_EQ(kinds, (std::set<UnlockTargetType>{UnlockTargetType::finishCategoryItems, UnlockTargetType::finishContent,
                                                 UnlockTargetType::finishContentType}));
    EXPECT_EQ(rewards, (std::set<DenRewardType>{DenRewardType::Toy, DenRewardType::Background}));
}

TEST_F(DenRewardRulesTest, BuiltInContentTypeRulesNeverAdvance) {
    den_->myDenUnlockingMenhanism = DenFeatureUnlocking::BuiltInRules();
    // Class names are compared exactly, so a change in the spelling of a built-in value could make
    // one of these five match and leave a row.
    for (const char* type : {"Video", "Audio", "Picture", "Games", "Interactive"}) Finish(Bundle("x", type));
    EXPECT_TRUE(Rows().empty());
}

}  // namespace
