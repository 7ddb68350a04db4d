// The den layout store: the text it keeps in the child profile, what it refuses to overwrite, and its save
// cadence while the den is open (offline, so every save completes at once through the offline file).
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "backend/OfflineDataManager.h"
#include "backend/PlayerAccountInfo.h"
#include "backend/PlayerDataManager.h"
#include "backend/PlayerProfile.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Preferences.h"
#include "rewards/DenDataManager.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/KilledSaves.h"
#include "tests/support/TempFolder.h"

using namespace engine;

namespace {

// Each test gets one account with a single profile, stored in a temporary folder with the network
// off. Tests change the layout through a den component, then compare the profile's text, and
// writes_ counts how often the profile was reported as written.
class DenLayoutStoreTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The folder is set before the reload, so preferences start over with the temporary path
        // already in place.
        Application::SetPersistentDataPath(temp_.path());
        Preferences::ReloadForTests();
        Application::SetInternetReachability(NetworkReachability::NotReachable);
        PlayerDataManager::PlayerAccountInfo = std::make_shared<PlayerAccountInfo>();
        PlayerDataManager::PlayerAccountInfo->email = "parent@example.com";
        PlayerDataManager::PlayerProfileList = PlayerProfiles{std::make_shared<PlayerProfile>("Amira", 5, 1)};
        PlayerDataManager::CurrentPlayerProfileIndex = 0;
        writes_ = 0;
        token_ = PlayerDataManager::CurrentProfileWritten.Add([this] { ++writes_; });
    }
    void TearDown() override {
        // The handler captures this and the event is static, so leaving it registered would let a
        // later write call into a destroyed fixture.
        PlayerDataManager::CurrentProfileWritten.Remove(token_);
        Preferences::ReloadForTests();
        EngineFixture::TearDown();
    }

    // Reads slot 0 whatever the current profile index is, so it still works while a test has set
    // that index to -1. The list itself must be present.
    static PlayerProfile& Child() { return *(*PlayerDataManager::PlayerProfileList)[0]; }

    // Starts the clock as well, so the times in the save tests count from this call.
    DenDataManager* OpenDen() {
        GameObject* object = GameObject::Create("DenData");
        DenDataManager* den = object->AddComponent<DenDataManager>();
        StartClock();
        return den;
    }

    // (index -> (x, y)) of the stored text, whatever its member order.
    static std::map<std::string, std::pair<double, double>> Shape(const std::string& text) {
        // Malformed text or a missing coordinate throws and fails the test. Values are compared
        // exactly, so use coordinates a float holds exactly, such as 150.5 or 612.5.
        std::map<std::string, std::pair<double, double>> out;
        const nlohmann::json json = nlohmann::json::parse(text);
        for (const auto& [name, value] : json.items())
            out[name] = {value.at("xPosition").get<double>(), value.at("yPosition").get<double>()};
        return out;
    }

    testsupport::TempFolder temp_{"den-layout"};
    int writes_ = 0;
    Event<>::Token token_ = 0;
};

TEST_F(DenLayoutStoreTest, PlacingMovingAndRemovingAToyLeavesTheEmptyLayout) {
    DenDataManager* den = OpenDen();
    den->SetToysData(5, 100, 200);
    den->SetToysData(5, 150.5f, 220);
    EXPECT_EQ(Shape(*Child().denStateJson), (std::map<std::string, std::pair<double, double>>{{"5", {150.5, 220}}}));
    den->RemoveObjectFromJson(5);
    EXPECT_EQ(*Child().denStateJson, "{}");
}

TEST_F(DenLayoutStoreTest, MovingOneOfThreeToysKeepsTheOthersAndWritesNoWhitespace) {
    DenDataManager* den = OpenDen();
    den->SetToysData(2, 10, 20);
    den->SetToysData(7, 30, 40);
    den->SetToysData(4, 50, 60);
    den->SetToysData(7, 612.5f, 288);
    const std::string text = *Child().denStateJson;
    EXPECT_EQ(Shape(text), (std::map<std::string, std::pair<double, double>>{
                               {"2", {10, 20}}, {"4", {50, 60}}, {"7", {612.5, 288}}}));
    EXPECT_EQ(text.find_first_of(" \n\t\r"), std::string::npos) << text;
    // Pins the member order and the plain number form. The pattern stops after 288, so a trailing
    // ".0" would also pass.
    EXPECT_NE(text.find("{\"xPosition\":612.5,\"yPosition\":288"), std::string::npos) << text;
}

TEST_F(DenLayoutStoreTest, RemovingAnAbsentToyWritesNothing) {
    DenDataManager* den = OpenDen();
    // The spaces are deliberate: a rewritten layout has no whitespace, so finding this text
    // unchanged proves that neither removal wrote anything.
    Child().denStateJson = R"({ "3" : { "xPosition" : 1, "yPosition" : 2 } })";
    den->ReadDataFromFile();
    den->RemoveObjectFromJson(9);
    den->RemoveDonatedToys({8, 9});
    EXPECT_EQ(*Child().denStateJson, R"({ "3" : { "xPosition" : 1, "yPosition" : 2 } })");
}

TEST_F(DenLayoutStoreTest, ReadsAnySpacingAndMemberOrderInTheirOrder) {
    DenDataManager* den = OpenDen();
    // Toy 12 stands before toy 3, and y before x in the first entry. The result must follow the
    // text's order, not the numeric order of the indices.
    Child().denStateJson =
        "{\n \"12\": {\"yPosition\": 301, \"xPosition\": 140.25},\n \"3\": {\"xPosition\": 612.5, "
        "\"yPosition\": 288.0}}";
    const auto layout = den->ReadDataFromFile();
    ASSERT_EQ(layout.size(), 2u);
    EXPECT_EQ(layout[0].first, 12);
    EXPECT_EQ(layout[0].second, (DenDataManager::MyDenData{140.25f, 301}));
    EXPECT_EQ(layout[1].first, 3);
}

TEST_F(DenLayoutStoreTest, TextThatIsNoLayoutReadsEmptyAndStaysUntilAToyMoves) {
    // In turn: broken JSON, a list instead of an object, a key that is no number, a coordinate
    // that is text, and an entry that is no object.
    const char* cases[] = {"{not json", "[1,2]", R"({"a":{"xPosition":1,"yPosition":2}})",
                           R"({"3":{"xPosition":"left","yPosition":2}})", R"({"3":5})"};
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        DenDataManager* den = OpenDen();
        Child().denStateJson = text;
        EXPECT_TRUE(den->ReadDataFromFile().empty());
        // Neither a removal nor a save may replace text that could not be read. Only placing a toy
        // does, and the new layout then holds just that toy.
        den->RemoveObjectFromJson(3);
        den->CheckAndSaveDataOnServer();
        EXPECT_EQ(*Child().denStateJson, text);
        den->SetToysData(1, 5, 6);
        EXPECT_EQ(Shape(*Child().denStateJson), (std::map<std::string, std::pair<double, double>>{{"1", {5, 6}}}));
        // Destroyed at once, so this den is gone before the next case opens its own.
        Object::DestroyImmediate(den->gameObject());
    }
}

TEST_F(DenLayoutStoreTest, WithoutAProfileReadingGivesNothingAndWritingChangesNothing) {
    DenDataManager* den = OpenDen();
    // With no current profile the write must be dropped. The last check shows that it did not end
    // up in slot 0 instead.
    PlayerDataManager::CurrentPlayerProfileIndex = -1;
    EXPECT_TRUE(den->ReadDataFromFile().empty());
    den->SetToysData(1, 2, 3);
    PlayerDataManager::CurrentPlayerProfileIndex = 0;
    EXPECT_FALSE(Child().denStateJson.has_value());
}

TEST_F(DenLayoutStoreTest, OfflineTheProfileIsSavedEveryFiveSecondsAndOnceOnClose) {
    DenDataManager* den = OpenDen();
    den->SetToysData(4, 10, 20);
    // The first save falls between 4.9 and 5.1 seconds, the second between 9.9 and 10.2. Checking
    // on both sides of each mark catches a save that comes too early as well as one that is late.
    Seconds(4.9);
    EXPECT_EQ(writes_, 0);
    Seconds(0.2);
    EXPECT_EQ(writes_, 1);
    EXPECT_FALSE(den->isSavingData);
    auto copy = OfflineDataManager::GetOfflineProfilesData();
    ASSERT_TRUE(copy && !copy->empty() && (*copy)[0]);
    EXPECT_EQ((*copy)[0]->denStateJson, Child().denStateJson);
    Seconds(4.8);
    EXPECT_EQ(writes_, 1);
    Seconds(0.3);
    EXPECT_EQ(writes_, 2);
    // Closing adds one save of its own, the third, without waiting for the next interval. Ten more
    // seconds add none, so the timer ended with the den.
    Object::Destroy(den->gameObject());
    Frames(1);
    EXPECT_EQ(writes_, 3);
    Seconds(10);
    EXPECT_EQ(writes_, 3);
}

TEST_F(DenLayoutStoreTest, ASaveThatCouldNotBeWrittenDoesNotStopTheLaterSaves) {
    DenDataManager* den = OpenDen();
    auto list = PlayerDataManager::PlayerProfileList;
    // Without a list the save due at 5 seconds has nothing to write. The saving flag must still
    // drop, because the save due at 10 seconds is expected to go through.
    PlayerDataManager::PlayerProfileList.reset();
    Seconds(5.1);
    EXPECT_EQ(writes_, 0);
    EXPECT_FALSE(den->isSavingData);
    PlayerDataManager::PlayerProfileList = list;
    Seconds(5);
    EXPECT_EQ(writes_, 1);
}

TEST_F(DenLayoutStoreTest, AKillBetweenSavesLeavesAReadableProfileAndLayout) {
    DenDataManager* den = OpenDen();
    // The first callback makes one change, saves, and reports whether the save finished. The
    // second inspects what is left on disk after a kill.
    const bool anySaveCompleted = testsupport::KillDuringSaves(
        20,
        [&](int round) {
            // Only ten toy indices are used, so later rounds move toys instead of adding them:
            // round 13 puts toy 3 at (13, 26).
            den->SetToysData(round % 10, static_cast<float>(round), 2.0f * static_cast<float>(round));
            den->CheckAndSaveDataOnServer();
            return !den->isSavingData;
        },
        [&](int kill, bool completed) {
            auto copy = OfflineDataManager::GetOfflineProfilesData();
            if (!copy) {
                // A missing copy is acceptable only while no save has completed. ASSERT leaves
                // just this callback, not the whole test, hence the check after the loop for a
                // completed save.
                ASSERT_FALSE(completed) << "kill " << kill << ": the saved profile vanished";
                return;
            }
            ASSERT_FALSE(copy->empty());
            ASSERT_TRUE((*copy)[0]);
            ASSERT_TRUE((*copy)[0]->denStateJson.has_value());
            EXPECT_TRUE(DenDataManager::Parse(*(*copy)[0]->denStateJson).has_value()) << "kill " << kill;
        });
    // Keeps the test from passing emptily: if no save had ever completed, a missing copy would
    // have been accepted each time.
    EXPECT_TRUE(anySaveCompleted);
}

}  // namespace
