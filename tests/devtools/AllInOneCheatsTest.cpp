// The hidden developer menu: passwords entered as tap sequences, the prompt, and the actions (test
// content and its checks, feature data, the wipe that spares foreign files, crash reports).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "backend/BackendClient.h"
#include "backend/PlayerDataManager.h"
#include "catalog/CatalogManager.h"
#include "catalog/DataControllerSynopsisScene.h"
#include "devtools/AllInOneCheats.h"
#include "devtools/CheatEnterTextCanvas.h"
#include "devtools/CheatUnlocker.h"
#include "devtools/RegisterDevtoolsComponents.h"
#include "rewards/ToyData.h"
#include "platform/engine/Application.h"
#include "platform/engine/CallList.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/services/AlertDialog.h"
#include "platform/services/CrashReporter.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "tests/framework/FrameworkFixture.h"
#include "tests/menu/StartSceneTypes.h"
#include "tests/support/CrashInChild.h"
#include "tests/support/LocalBackend.h"
#include "tests/support/SourceTree.h"

using namespace engine;

namespace {

// Counts the calls a password's entry makes.
class CheatProbe : public ScriptBehaviour {
public:
    // The probe acts only when a menu entry calls it, so it needs no per-frame calls.
    CheatProbe() { OptOutOfFrameCalls(); }
    std::vector<std::string> calls;
    void First() { calls.push_back("first"); }
    void Second() { calls.push_back("second"); }
    // Menu entries name their method as a string, so both have to be in the registry before an
    // entry can call them. SetUp runs this for every test; the function-local static keeps the
    // registration to once per process.
    static void RegisterMethods() {
        static const bool registered = MethodRegistry::Register<CheatProbe>("First", &CheatProbe::First) &&
                                       MethodRegistry::Register<CheatProbe>("Second", &CheatProbe::Second);
        (void)registered;
    }
};

// Gives each test a bare scene with one root object, recorded alerts in place of native ones and a
// fixed screen size. MakeMenu() then adds the menu, and the taps and prompt answers go through the
// same input and text field a tester would use.
class AllInOneCheatsTest : public frameworktest::FrameworkFixture {
protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        Application::SetStreamingAssetsPath(testsupport::SourceTree() / "assets");
        menutest::RegisterStartSceneTypes();
        RegisterDevtoolsComponents();
        AlertDialog::SetHeadless(true);
        // Divides into nine squares of 400 by 300, the numbers behind the tap points and the
        // ScreenSide cases below.
        Screen::SetResolution(1200, 900);
        SceneSource source;
        source.name = "DevScene";
        source.buildIndex = 0;
        source.build = [](Scene scene) -> Status {
            GameObject::CreateInScene("DevRoot", scene);
            return {};
        };
        SceneManager::RegisterScene(std::move(source));
        SceneManager::LoadScene("DevScene");
        // Lets the scene load take effect, since MakeMenu() puts its object into the active scene.
        Frames(2);
        CheatProbe::RegisterMethods();
    }
    void TearDown() override {
        // The backend client keeps its settings for the process: a test that pointed it at its server puts
        // it back.
        if (configuredBackend_) BackendClient::Configure(savedBackend_);
        FrameworkFixture::TearDown();
    }
    // Saves the process-wide settings on the first call only. A second call in the same test would
    // otherwise save the test's own settings, and TearDown would put those back.
    void ConfigureBackend(BackendSettings settings) {
        if (!configuredBackend_) savedBackend_ = BackendClient::settings();
        configuredBackend_ = true;
        BackendClient::Configure(std::move(settings));
    }

    // A menu with its recogniser; entries bind passwords to probe methods.
    AllInOneCheats* MakeMenu(const std::vector<std::pair<std::string, std::string>>& entries) {
        GameObject* object = GameObject::CreateInScene("Cheats", SceneManager::GetActiveScene());
        // Kept inactive while it is put together: the recogniser has its password list as soon as
        // MakeMenu() returns, without a frame in between, so the entries must be complete before
        // activation.
        object->SetActive(false);
        // The object owns its components; probe_ and unlocker_ are plain pointers that are good
        // only while that object lives.
        probe_ = object->AddComponent<CheatProbe>();
        unlocker_ = object->AddComponent<CheatUnlocker>();
        AllInOneCheats* cheats = object->AddComponent<AllInOneCheats>();
        for (const auto& [password, method] : entries) {
            CheatData entry;
            entry.password = password;
            entry.targetMethod.AddPersistentCall(PersistentCall::Fixed(probe_, method));
            cheats->cheatsData.push_back(std::move(entry));
        }
        object->SetActive(true);
        return cheats;
    }

    // A press at a screen point (y up), one frame.
    static void TapAt(Vector2 point) {
        // Press and release get a frame each, so the input system sees two separate changes and
        // not a press that is already over.
        Input::FeedPointerDown(Input::kMousePointerId, point);
        Frames(1);
        Input::FeedPointerUp(Input::kMousePointerId, point);
        Frames(1);
    }
    // Screen point in the middle of a square. The enum counts row by row from the top left, so the
    // remainder by 3 is the column and the quotient the row, and y is flipped because screen y
    // points up. TopRight is 2: column 2, row 0, which on 1200 by 900 gives x = 1200 * 2.5 / 3 =
    // 1000 and y = 900 - 900 * 0.5 / 3 = 750.
    static Vector2 Centre(ScreenSide side) {
        const int index = static_cast<int>(side);
        const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
        return {w * (static_cast<float>(index % 3) + 0.5f) / 3, h - h * (static_cast<float>(index / 3) + 0.5f) / 3};
    }

    // Null when no prompt is open, which is also how a test checks that one has closed.
    static CheatEnterTextCanvas* Prompt() { return FindObjectOfType<CheatEnterTextCanvas>(); }
    // Answers the open prompt as a tester typing text and pressing Okay (or Cancel for none).
    static void Answer(const std::optional<std::string>& text) {
        CheatEnterTextCanvas* prompt = Prompt();
        // Returns from this helper before the null prompt would be used below.
        ASSERT_NE(prompt, nullptr) << "no prompt open";
        if (text) {
            prompt->inputField.Get()->SetText(*text);
            prompt->Okay();
        } else {
            prompt->Cancel();
        }
        // Gives the prompt a frame to go away, so the next Prompt() finds a new one or none.
        Frames(1);
    }

    CheatProbe* probe_ = nullptr;
    CheatUnlocker* unlocker_ = nullptr;
    bool configuredBackend_ = false;
    // Meaningful only while configuredBackend_ is true.
    BackendSettings savedBackend_;
};

TEST_F(AllInOneCheatsTest, ATappedPasswordRunsItsEntryAndTheLaterOfTwoEntriesWins) {
    MakeMenu({{"2228", "First"}, {"08", "First"}, {"08", "Second"}});
    // Order and duplicates are kept; the rule that the later entry wins needs both copies of "08"
    // in their places.
    ASSERT_EQ(unlocker_->AllPasswords, (std::vector<std::string>{"2228", "08", "08"}));

    // A password's digits are ScreenSide values, so "2228" is three taps at the top right and one
    // at the bottom right.
    for (ScreenSide side : {ScreenSide::TopRight, ScreenSide::TopRight, ScreenSide::TopRight, ScreenSide::BottomRight})
        TapAt(Centre(side));
    EXPECT_EQ(probe_->calls, (std::vector<std::string>{"first"}));

    probe_->calls.clear();
    TapAt(Centre(ScreenSide::TopLeft));
    TapAt(Centre(ScreenSide::BottomRight));
    // Exactly one call: the earlier entry with the same password is replaced, not run as well.
    EXPECT_EQ(probe_->calls, (std::vector<std::string>{"second"}));
}

TEST_F(AllInOneCheatsTest, AWrongTapStartsOverAndAPauseForgetsTheTapsBefore) {
    MakeMenu({{"228", "First"}});
    std::vector<std::string> failures;
    unlocker_->SeqFailed.Add([&](const std::string& reason) { failures.push_back(reason); });

    TapAt(Centre(ScreenSide::TopRight));
    TapAt(Centre(ScreenSide::MiddleCenter));  // no password goes on like this
    // The taps so far read "24", which "228" does not begin with, so the failure comes at this tap
    // and not at the end of the password's length.
    EXPECT_EQ(failures.size(), 1u);
    for (ScreenSide side : {ScreenSide::TopRight, ScreenSide::TopRight, ScreenSide::BottomRight}) TapAt(Centre(side));
    // The full password works straight after a failure, so nothing of the failed attempt may be
    // left in the sequence.
    EXPECT_EQ(probe_->calls.size(), 1u);

    TapAt(Centre(ScreenSide::TopRight));
    TapAt(Centre(ScreenSide::TopRight));
    // Just past the recogniser's own limit. Without the pause the next tap would complete "228"
    // and the count would rise to 2.
    Seconds(unlocker_->resetSeconds + 0.5);
    TapAt(Centre(ScreenSide::BottomRight));  // alone, after the pause: not the end of "228"
    EXPECT_EQ(probe_->calls.size(), 1u);
}

TEST_F(AllInOneCheatsTest, ScreenSidesCutTheScreenIntoNineSquaresFromTheTopLeft) {
    struct Case {
        Vector2 point;
        ScreenSide side;
    };
    // With y pointing up, 890 lies in the top row and 10 in the bottom one. The point 600,450
    // falls in column 1 (400 to 800) and row 1 (300 to 600), the centre; a point off the screen
    // belongs to no side.
    const std::vector<Case> cases = {{{10, 890}, ScreenSide::TopLeft},       {{1190, 890}, ScreenSide::TopRight},
                                     {{600, 450}, ScreenSide::MiddleCenter}, {{10, 10}, ScreenSide::BottomLeft},
                                     {{1199, 1}, ScreenSide::BottomRight},   {{-5, 10}, ScreenSide::None}};
    for (const Case& c : cases)
        EXPECT_EQ(CheatUnlocker::SideOf(c.point, 1200, 900), c.side) << c.point.x << "," << c.point.y;
}

TEST_F(AllInOneCheatsTest, TestContentIsAddedInTheCatalogsFormAndReadBackAsPairs) {
    AllInOneCheats* cheats = MakeMenu({});
    cheats->AddTestContent();
    Answer("A,1");
    EXPECT_EQ(Preferences::GetString(AllInOneCheats::kTestContentKey), "A,1");
    cheats->AddTestContent();
    Answer("B,2");
    // The first entry is stored bare and later ones are appended after a '$', so the list never
    // begins with a separator.
    EXPECT_EQ(Preferences::GetString(AllInOneCheats::kTestContentKey), "A,1$B,2");

    // Reads the stored string back through the catalogue's own parser, which ties the menu's
    // writing format to what the catalogue expects: '$' between entries, a comma between category
    // and content.
    const auto entries = CatalogManager::GetTestContent();
    ASSERT_TRUE(entries.has_value());
    ASSERT_EQ(entries->size(), 2u);
    EXPECT_EQ((*entries)[0].categoryId, "A");
    EXPECT_EQ((*entries)[0].contentId, "1");
    EXPECT_EQ((*entries)[1].categoryId, "B");
    EXPECT_EQ((*entries)[1].contentId, "2");

    cheats->ClearTestContentData();
    // The key itself has to go; an empty string left under it would still count as present.
    EXPECT_FALSE(Preferences::HasKey(AllInOneCheats::kTestContentKey));
}

TEST_F(AllInOneCheatsTest, TestContentThatWouldBreakTheListIsRefusedWithALineOnTheMenu) {
    AllInOneCheats* cheats = MakeMenu({});
    GameObject* status = GameObject::CreateInScene("Status", SceneManager::GetActiveScene());
    cheats->statusText = Ref<Text>(status->AddComponent<Text>());
    // An existing entry to protect: after each refused input the list must still read exactly
    // "A,1".
    AllInOneCheats::SetTestContent("A,1");
    // One input for each way to spoil the list: no comma, a '$' inside the category or the
    // content, an empty category, an empty content, and one comma too many.
    for (const char* input : {"no comma", "A$B,1", "A,1$B", ",1", "A,", "A,1,2"}) {
        // Emptied every time, so the message found below belongs to this input and not to the one
        // before.
        cheats->statusText.Get()->SetText("");
        cheats->AddTestContentInput(input);
        EXPECT_EQ(Preferences::GetString(AllInOneCheats::kTestContentKey), "A,1") << input;
        EXPECT_NE(cheats->statusText.Get()->text().find("nothing added"), std::string::npos) << input;
    }
    cheats->AddTestContent();
    Answer(std::nullopt);  // Cancel
    EXPECT_EQ(Preferences::GetString(AllInOneCheats::kTestContentKey), "A,1");
    EXPECT_EQ(Prompt(), nullptr);
}

TEST_F(AllInOneCheatsTest, FeatureDataIsSetByIndexAndTheResetDeletesExactlyTheFourKeys) {
    AllInOneCheats* cheats = MakeMenu({});
    cheats->SetFeaturesData();
    // Pairs of index~value divided by commas. The outer spaces must not end up in a key, "x" is no
    // index, and the last piece has no value; the good pairs are stored in spite of the bad ones.
    Answer(" 0~stories,2~videos,x~no,7 ");
    EXPECT_EQ(Preferences::GetString("tempered_features_data_0"), "stories");
    EXPECT_EQ(Preferences::GetString("tempered_features_data_2"), "videos");
    EXPECT_FALSE(Preferences::HasKey("tempered_features_data_x"));
    ASSERT_TRUE(AlertDialog::LastShown().has_value());
    EXPECT_EQ(AlertDialog::LastShown()->title, "Change scene to see updated data");

    // Writes five keys, one more than the reset covers, so that key 4 shows the reset stops at
    // index 3.
    for (int i = 0; i <= 4; ++i) Preferences::SetString("tempered_features_data_" + std::to_string(i), "v");
    cheats->ResetFeaturesData();
    for (int i = 0; i <= 3; ++i) EXPECT_FALSE(Preferences::HasKey("tempered_features_data_" + std::to_string(i))) << i;
    EXPECT_TRUE(Preferences::HasKey("tempered_features_data_4"));
}

TEST_F(AllInOneCheatsTest, TheCatalogVersionIsStoredAndBlankNamesAreIgnored) {
    AllInOneCheats* cheats = MakeMenu({});
    // Three spaces count as no name, so the key is not even created.
    cheats->SetCatalog("   ");
    EXPECT_FALSE(Preferences::HasKey(CatalogManager::kCatalogVersionKey));
    cheats->SetCatalogVersion();
    Answer("Dev2");
    EXPECT_EQ(CatalogManager::CatalogVersion(), "Dev2");
    ASSERT_TRUE(AlertDialog::LastShown().has_value());
    EXPECT_EQ(AlertDialog::LastShown()->title,
              "Catalog version updated to Dev2. Restart the app to download content from updated catalog.");
}

TEST_F(AllInOneCheatsTest, ForceErrorReportsATestExceptionWithTheLocalTime) {
    AllInOneCheats* cheats = MakeMenu({});
    cheats->ForceError();
    ASSERT_FALSE(CrashReporter::Recorded().empty());
    // The newest record is the one ForceError made; anything reported earlier stands before it.
    const CrashReporter::Call& call = CrashReporter::Recorded().back();
    EXPECT_EQ(call.method, "RecordException");
    EXPECT_TRUE(call.argument.starts_with("QX Test Crash, please ignore at ")) << call.argument;
    // More than ten characters must follow the prefix. That proves a time is there without fixing
    // its format, and a bare date of ten characters would not be enough.
    EXPECT_GT(call.argument.size(), std::string("QX Test Crash, please ignore at ").size() + 10);
}

TEST_F(AllInOneCheatsTest, ClearEverythingDeletesTheAppsDataButLeavesForeignFiles) {
    AllInOneCheats* cheats = MakeMenu({});
    // Written and then saved, so that the preference exists on disk as well and the check at the
    // end has something to miss.
    Preferences::SetString("anything", "x");
    (void)Preferences::Save();
    WriteText(DataFolder() / "cache_catalog.json", "{}");
    // Nested two folders deep, so the wipe has to remove a whole tree and not just an empty
    // folder.
    WriteText(DataFolder() / "bundles" / "a" / "b.bundle", "x");
    WriteText(DataFolder() / "story-1.bytes", "x");
    WriteText(DataFolder() / "zorla.db", "x");
    // Neither this file nor the notes folder matches anything the app writes here, so both must
    // keep their content.
    WriteText(DataFolder() / "holiday-photo.jpg", "mine");
    WriteText(DataFolder() / "notes" / "todo.txt", "mine too");

    cheats->ClearEverything();
    EXPECT_TRUE(Application::QuitRequested());
    EXPECT_FALSE(std::filesystem::exists(DataFolder() / "cache_catalog.json"));
    EXPECT_FALSE(std::filesystem::exists(DataFolder() / "bundles"));
    EXPECT_FALSE(std::filesystem::exists(DataFolder() / "story-1.bytes"));
    EXPECT_FALSE(std::filesystem::exists(DataFolder() / "zorla.db"));
    EXPECT_EQ(ReadText(DataFolder() / "holiday-photo.jpg"), "mine");
    EXPECT_EQ(ReadText(DataFolder() / "notes" / "todo.txt"), "mine too");
    // Drops the values held in memory, so the next check sees what is stored on disk; clearing
    // only the memory copy would fail it.
    Preferences::ReloadForTests();
    EXPECT_FALSE(Preferences::HasKey("anything"));
}

TEST_F(AllInOneCheatsTest, ReviewResetAndAlwaysShowChangeTheReviewChainsState) {
    AllInOneCheats* cheats = MakeMenu({});
    cheats->AlwaysShowReviewPopup();
    EXPECT_TRUE(AllInOneCheats::alwaysShowReviewPopup);
    // The reset works on the player's account record, which has to exist first.
    PlayerDataManager::PlayerAccountInfo = std::make_shared<PlayerAccountInfo>();
    PlayerDataManager::PlayerAccountInfo->hasReviewedUserReviewpopUp = true;
    // Input that is no number must leave the flag as it was.
    cheats->ResetUserReviewPopUpInput("not a number");
    EXPECT_TRUE(PlayerDataManager::PlayerAccountInfo->hasReviewedUserReviewpopUp);
    // The number becomes the count of played content, and the reviewed mark is cleared with it.
    cheats->ResetUserReviewPopUpInput("7");
    EXPECT_EQ(PlayerDataManager::PlayerAccountInfo->totalNumberOfContentPlayed, 7);
    EXPECT_FALSE(PlayerDataManager::PlayerAccountInfo->hasReviewedUserReviewpopUp);
}

TEST_F(AllInOneCheatsTest, DenUnlocksAddEveryToyNotCollectedOrDonatedAndEveryMissingBackground) {
    AllInOneCheats* cheats = MakeMenu({});
    PlayerDataManager::LogOutClearAndCreatePlayerData();
    std::shared_ptr<PlayerProfile> child = PlayerDataManager::CurrentProfile();
    ASSERT_NE(child, nullptr);
    child->collectedRewards.emplace();
    // Toy 1 is collected and toy 3 donated, so the unlock has to skip both, each for its own
    // reason.
    child->collectedRewards->toys = std::vector<int>{1};
    child->collectedRewards->donatedToys = std::vector<int>{3};
    child->collectedRewards->backgrounds = std::vector<int>{0};

    cheats->UnlockAllToys();  // no toy table: nothing changes
    EXPECT_EQ(*child->collectedRewards->toys, (std::vector<int>{1}));

    auto toys = std::make_unique<ToyData>();
    // Five entries stand for toy ids 0 to 4, since the id is the index in this table.
    toys->toysData.resize(5);
    cheats->denData = Ref<ToyData>(toys.get());
    cheats->backgroundsCount = 3;
    cheats->UnlockAllToys();
    cheats->UnlockAllBackgrounds();
    // What the child had stays in front and the missing ids follow in rising order: 0, 2 and 4,
    // without a second 1 and without the donated 3.
    EXPECT_EQ(*child->collectedRewards->toys, (std::vector<int>{1, 0, 2, 4}));
    EXPECT_EQ(*child->collectedRewards->backgrounds, (std::vector<int>{0, 1, 2}));
    // The table belongs to the local unique_ptr, so the menu's reference is cleared before the
    // table is destroyed at the end of the test.
    cheats->denData = {};
}

TEST_F(AllInOneCheatsTest, PlayerTagsGoThroughTheAdminCallAndEveryAnswerShowsInTheNativeAlert) {
    // Declared before the server, so the folder is removed after the server object is gone.
    testsupport::TempFolder serverFolder("cheats-backend");
    engine::DevServerSettings serverSettings;
    serverSettings.dataDir = serverFolder.path();
    serverSettings.adminKey = "cheat-admin-key";
    auto server = testsupport::StartLocalBackend(serverSettings);
    ASSERT_NE(server, nullptr);
    BackendSettings client = testsupport::TestBackendSettings(server->baseUrl(), 10);
    // Equal to the server's adminKey above; the tag calls are admin calls and rely on the two
    // matching.
    client.secretKey = "cheat-admin-key";
    // Goes through the fixture and not straight to BackendClient, so TearDown restores the old
    // settings.
    ConfigureBackend(client);

    std::optional<std::string> playerId;
    LoginWithCustomIDRequest login;
    login.customId = "tagged-tester";
    login.createAccount = true;
    // Set by both callbacks, so a failed login ends the wait at once and shows up as a missing
    // playerId.
    bool answered = false;
    BackendClient::Get().LoginWithCustomID(
        login,
        [&](const LoginResult& result) {
            playerId = result.playFabId;
            answered = true;
        },
        [&](const BackendError&) { answered = true; });
    ASSERT_TRUE(StepUntil([&] { return answered; }));
    ASSERT_TRUE(playerId);
    // The menu takes the player to tag from this static, so it is set before the first tag call.
    DataControllerSynopsisScene::playFabID = *playerId;

    AllInOneCheats* cheats = MakeMenu({});
    Debug::ScopedCapture log;
    struct Case {
        bool add;
        std::string tag;
        std::string alert;
    };
    // The order counts: the second case removes the tag that the first one added.
    const std::vector<Case> cases = {{true, "testers", "\"testers\" added successfully"},
                                     {false, "testers", "\"testers\" removed successfully"}};
    for (const Case& c : cases) {
        // Shown alerts pile up over the test, so the answer to this call is recognised by the list
        // growing past its present size.
        const std::size_t before = AlertDialog::Shown().size();
        if (c.add)
            cheats->AddPlayerTag();
        else
            cheats->RemovePlayerTag();
        Answer(c.tag);
        ASSERT_TRUE(StepUntil([&] { return AlertDialog::Shown().size() > before; }));
        EXPECT_EQ(AlertDialog::Shown().back().title, c.alert);
    }
    EXPECT_TRUE(log.Contains("Native alert title = Remove Tag"));

    // A player the backend does not know: both failures are reported, the removal as "Removed Tag".
    DataControllerSynopsisScene::playFabID = "NO-SUCH-PLAYER";
    // Calls the input handlers directly, without the prompt, which the cases above have already
    // covered.
    for (bool add : {true, false}) {
        const std::size_t before = AlertDialog::Shown().size();
        if (add)
            cheats->AddPlayerTagInput("x");
        else
            cheats->RemovePlayerTagInput("x");
        ASSERT_TRUE(StepUntil([&] { return AlertDialog::Shown().size() > before; }));
        EXPECT_EQ(AlertDialog::Shown().back().title, add ? "Error adding tag\"x\"" : "Error removing tag\"x\"");
    }
    EXPECT_TRUE(log.Contains("Native alert title = Removed Tag"));
    // Checked after successful and failed calls alike: no log line may carry the admin key.
    EXPECT_FALSE(log.Contains("cheat-admin-key"));
    server->Stop();
}

TEST_F(AllInOneCheatsTest, ForceCrashEndsTheProcessAndTheReportIsFoundAtTheNextStart) {
    AllInOneCheats* cheats = MakeMenu({});
    // Installed before the crash, so the child process has the handler that leaves the report
    // behind.
    CrashReporter::InstallFatalHandler();
    // The crash takes place in a child process, and the signal that ended it is the result; the
    // test process lives on to look for the report.
    EXPECT_EQ(testsupport::CrashInChild([cheats] { cheats->ForceCrash(); }), SIGABRT);

    CrashReporter::ResetForTests();  // the next start
    CrashReporter::InstallFatalHandler();
    // Exactly one report, found by the fresh start alone.
    EXPECT_EQ(CrashReporter::FatalCrashesFound(), (std::vector<std::string>{"fatal signal 6 (SIGABRT)"}));
}

}  // namespace
