// Profile creation, the profile cards, the confirmation popup, logout and the deletions, as they ship,
// against the local backend on loopback through a relay that can fail or hold one kind of call.
#include <gtest/gtest.h>

#include <httplib.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "account_ui/ConfirmationPopUpScript.h"
#include "account_ui/CreateProfile.h"
#include "account_ui/CreateProfileManager.h"
#include "account_ui/CreateProfileScript1.h"
#include "account_ui/CreateProfileScript2.h"
#include "account_ui/CreateProfileSpawn.h"
#include "account_ui/DeleteAccount.h"
#include "account_ui/LoadingPopUpScript.h"
#include "account_ui/ProfileAvatarItemScript.h"
#include "account_ui/ProfileDeletion.h"
#include "backend/DatabaseManager.h"
#include "backend/BackendClient.h"
#include "backend/LoginManager.h"
#include "backend/OfflineDataManager.h"
#include "backend/PlayFabAuthService.h"
#include "backend/PlayerAccountInfo.h"
#include "backend/PlayerDataManager.h"
#include "backend/PlayerProfile.h"
#include "catalog/DataControllerSynopsisScene.h"
#include "framework/CoroutineManager.h"
#include "framework/DataManager.h"
#include "framework/PopUpManagerScript.h"
#include "framework/SceneSwitcher.h"
#include "platform/devserver/DevServer.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Preferences.h"
#include "platform/services/SqliteConnectionComponent.h"
#include "platform/store/SqliteDatabase.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SystemInfo.h"
#include "platform/serial/Resources.h"
#include "platform/serial/SceneDocument.h"
#include "platform/services/AnalyticsClient.h"
#include "platform/services/LocalAnalytics.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/framework/FrameworkFixture.h"
#include "tests/menu/StartSceneTypes.h"
#include "tests/support/BackendRelay.h"
#include "tests/support/Gate.h"
#include "tests/support/LocalBackend.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/SourceTree.h"

using namespace engine;

namespace {

// The server's admin key and the client's secret key are both set to this, so admin calls are
// accepted. Its distinct text also lets the account deletion test search logs and files for it.
constexpr const char* kAdminKey = "profile-screens-admin-key-7c1e";
using ServerData = std::map<std::string, std::string>;

// Requests go from BackendClient to relay_ and from there to backend_. The relay records each one,
// then fails it, holds it or forwards it, depending on the path fields a test has set. Tests
// usually seed the account with Account, open a screen or popup, press its real buttons, wait for
// quiet, and compare the server, the local list and the files.
class ProfileScreensTest : public frameworktest::FrameworkFixture {
protected:
    // The order follows the dependencies: the backend gives the relay its target, the relay gives
    // the client its address, and the client must be configured before the silent login. Scenes
    // come before the login because LoadingScene creates the managers.
    void SetUp() override {
        FrameworkFixture::SetUp();
        menutest::RegisterStartSceneTypes();
        // The scene document and the popup prefabs come from the source tree's assets, so the
        // tests run against the shipped layouts.
        Application::SetStreamingAssetsPath(testsupport::SourceTree() / "assets");
        Application::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
        SystemInfo::OverrideDeviceUniqueIdentifier("tablet-profiles");
        Preferences::ReloadForTests();
        // The handler captures the fixture, so TearDown has to remove it before the members it
        // writes to are gone.
        logToken_ = Debug::AddLogHandler([this](const std::string& message, const std::string&, LogType) {
            std::lock_guard lock(logMutex_);
            log_ << message << "\n";
        });

        DevServerSettings settings;
        // Placed under DataFolder so that the key search at the end of the account deletion test
        // covers the server's own files too.
        settings.dataDir = DataFolder() / "server";
        settings.adminKey = kAdminKey;
        backend_ = testsupport::StartLocalBackend(settings);
        // A fatal failure here skips the test body but not TearDown, which is why TearDown checks
        // backend_ before stopping it.
        ASSERT_TRUE(backend_);
        // Runs on the relay's server threads, not on the test's thread. Recording comes first, so
        // failed and held requests appear in requests_ as well.
        relay_.server().Post(R"(/.*)", [this](const httplib::Request& request, httplib::Response& response) {
            {
                std::lock_guard lock(logMutex_);
                requests_ << request.path << " " << request.body << "\n";
            }
            // Both conditions must hold, so a test can fail one kind of write on a path and let
            // others on the same path through.
            if (request.path == failPath_ && request.body.find(failWhenBodyHas_) != std::string::npos) {
                testsupport::AnswerServiceUnavailable(response);
                return;
            }
            if (request.path == holdPath_) {
                // hold_ is used without a check, so it must exist before a request for holdPath_
                // arrives. Once released, the request is answered with an error and not forwarded:
                // what was held does not reach the backend.
                hold_->Wait(std::chrono::seconds(30));
                response.status = 502;
                return;
            }
            testsupport::ForwardToBackend(backend_->port(), request, response);
        });
        ASSERT_TRUE(relay_.Start());
        auto client = testsupport::TestBackendSettings(relay_.url(""), 60);
        client.secretKey = kAdminKey;
        BackendClient::Configure(client);

        RegisterScenes();
        SceneManager::LoadScene("LoadingScene");
        Frames(2);
        PlayFabAuthService::Instance().Authenticate(Authtypes::Silent);
        // A non-empty id marks the login as done; the wait for quiet then lets the calls that
        // follow a login finish, so they cannot mix with a test's own requests.
        ASSERT_TRUE(StepUntil([] { return !PlayFabAuthService::PlayFabId.empty(); }));
        ASSERT_TRUE(StepUntilQuiet());
        // Several tests read the account info without a null check, so one is made when the login
        // brought none.
        if (!PlayerDataManager::PlayerAccountInfo)
            PlayerDataManager::PlayerAccountInfo = std::make_shared<PlayerAccountInfo>();
        // Comes last, so that events recorded during the login are not counted by the tests.
        AnalyticsClient::ResetForTests();
    }

    // The gate opens first, or a handler still waiting in it would hold up the relay's stop. The
    // relay stops before the backend because its handlers forward to it.
    void TearDown() override {
        if (hold_) hold_->Open();
        relay_.Stop();
        Debug::RemoveLogHandler(logToken_);
        FrameworkFixture::TearDown();
        if (backend_) backend_->Stop();
        Preferences::ReloadForTests();
    }

    // These events are static, and a handler left over from one test would be called in the next
    // with objects that no longer exist.
    void ResetAll() override {
        FrameworkFixture::ResetAll();
        BackendClient::Reset();
        PlayFabAuthService::OnLoginSuccess.Clear();
        PlayFabAuthService::OnPlayFabError.Clear();
        PlayFabAuthService::OnDisplayAuthentication.Clear();
        OfflineDataManager::UseOfflineData = false;
        Application::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    }

    void RegisterScenes() {
        int index = 0;
        // Captures index by reference, which is sound because it is called only within this
        // function. LoadingScene gets 0, the four plain scenes 1 to 4 and profileScene 5.
        const auto add = [&](const std::string& name, std::function<Status(Scene)> build) {
            SceneSource source;
            source.name = name;
            source.buildIndex = index++;
            source.build = std::move(build);
            SceneManager::RegisterScene(std::move(source));
        };
        // Holds the managers the other scenes rely on, so it has to be loaded first.
        add("LoadingScene", [](Scene scene) -> Status {
            GameObject* managers = GameObject::CreateInScene("Managers", scene);
            managers->AddComponent<SceneSwitcher>();
            GameObject* routines = GameObject::CreateInScene("CoroutineManager", scene);
            // Kept across scene changes, since the tests leave LoadingScene while routines and
            // popups are still needed.
            routines->AddComponent<CoroutineManager>()->dontDestroyOnLoad = true;
            GameObject::CreateInScene("LoginManager", scene)->AddComponent<LoginManager>();
            GameObject* layer = GameObject::CreateInScene("PopUpManager", scene);
            auto* factory = layer->AddComponent<PopUpManagerScript>();
            factory->dontDestroyOnLoad = true;
            // The factory gets its templates for these three kinds here, each loaded from the
            // Popups resource of the same name. A test that opens another kind has to add it to
            // this list.
            for (auto [kind, name] : {std::pair{PopUps::LoadingPopUp, "LoadingPopUp"},
                                      {PopUps::ConfirmationPopUp, "ConfirmationPopUp"},
                                      {PopUps::CreateProfilePopUp, "CreateProfilePopUp"}})
                *factory->TemplateOf(kind) =
                    Ref<GameObject>(Resources::Load<GameObject>(std::string("Popups/") + name));
            return {};
        });
        // Single-object scenes: the tests care that they were reached, not what they show.
        for (const char* name : {"GettingStartedScene", "HomeScene", "IntroAnimationScene", "RegistrationScene"})
            add(name, [name](Scene scene) -> Status {
                GameObject::CreateInScene(name, scene);
                return {};
            });
        add("profileScene", [](Scene scene) -> Status {
            auto loaded = SceneDocument::LoadIntoScene(
                testsupport::SourceTree() / "assets" / "scenes" / "profileScene.json", scene);
            // A document that cannot be loaded fails the scene's build with its own error instead
            // of leaving an empty scene.
            if (!loaded) return Error(loaded.error());
            return {};
        });
    }

    // Loading a scene that is already current would not show a change of name to wait for, so it
    // goes elsewhere first: HomeScene by way of GettingStartedScene, the others by way of
    // HomeScene. The detour starts from a different scene, so it recurses once at most. A failed
    // assertion here ends this helper, not the test that called it.
    static void Open(const std::string& name) {
        if (SceneSwitcher::CurrentScene() == name) Open(name == "HomeScene" ? "GettingStartedScene" : "HomeScene");
        SceneSwitcher::instance.Get()->LoadScene(name);
        ASSERT_TRUE(StepUntil([&] { return SceneSwitcher::CurrentScene() == name; })) << name;
        Frames(2);
    }

    template <class T>
    static std::vector<T*> Live() {
        std::vector<T*> live;
        // Destroyed objects can still be found until the engine removes them. Leaving them out
        // makes a popup count as closed as soon as its destruction is requested.
        for (T* each : Runtime::Get().FindObjectsOfType<T>())
            if (!each->gameObject()->IsDestroyPending()) live.push_back(each);
        return live;
    }
    template <class T>
    static T* Find() {
        // Returns the first match with no promise about which, so tests destroy an old popup
        // before they open another of its kind.
        auto live = Live<T>();
        return live.empty() ? nullptr : live.front();
    }
    // Fires the click event directly, without pointer input, then gives the handlers a frame. The
    // button has to be bound already, which is why popups get frames before their first press.
    static void Press(const Ref<Button>& button) {
        ASSERT_TRUE(button.Get());
        button.Get()->onClick.Invoke();
        Frames(1);
    }
    // A missing Text reads as an empty string, the same as a Text without words.
    static std::string TextOf(const Ref<Text>& text) { return text.Get() ? text.Get()->text() : std::string(); }

    // Counts since the last analytics reset. lastError receives the error type of the latest event
    // and stays untouched when there is none.
    static int SignUpEvents(std::string* lastError = nullptr) {
        int count = 0;
        auto* local = dynamic_cast<LocalAnalytics*>(&AnalyticsClient::Default());
        if (!local) return 0;
        for (const auto& record : local->Recorded())
            if (record.value("event", "") == "sign_up") {
                ++count;
                if (lastError) *lastError = record["properties"].value("error_type", "");
            }
        return count;
    }

    // ---- the backend ----
    static ServerData Server() {
        ServerData data;
        bool done = false;
        // The callbacks write to locals by reference, so the wait below must see one of them
        // before this returns. An error also ends the wait and gives an empty map. The request
        // passes through the relay and obeys failPath_ and holdPath_.
        BackendClient::Get().GetUserData(
            GetUserDataRequest{},
            [&](const GetUserDataResult& result) {
                for (const auto& [key, record] : result.data) data[key] = record.value;
                done = true;
            },
            [&](const BackendError&) { done = true; });
        // EXPECT and not ASSERT, because gtest's fatal assertions cannot be used in a function
        // that returns a value.
        EXPECT_TRUE(StepUntil([&] { return done; }));
        return data;
    }
    // Writes to the backend and leaves the local list alone, which lets a test play another
    // device. Ada and Bilal become PlayerProfile0, PlayerProfile1 and a TotalPlayerProfileCount of
    // 2.
    static void Seed(const std::vector<std::string>& names) {
        UpdateUserDataRequest request;
        for (std::size_t i = 0; i < names.size(); ++i) {
            PlayerProfile profile(names[i], 6, static_cast<int>(i));
            // Derived from the name, so seeding the same child again gives it the same id.
            profile.playerProfileId = "id-" + names[i];
            request.data["PlayerProfile" + std::to_string(i)] = PlayerProfile::ToJson(profile);
        }
        request.data["TotalPlayerProfileCount"] = std::to_string(names.size());
        bool done = false;
        BackendClient::Get().UpdateUserData(
            request, [&](const UpdateUserDataResult&) { done = true; },
            [&](const BackendError& error) {
                ADD_FAILURE() << error.GenerateErrorReport();
                done = true;
            });
        ASSERT_TRUE(StepUntil([&] { return done; }));
    }
    // An e-mail account made on another device, then signed in to here.
    void LogInByEmail(const std::string& email) {
        // Talks to the backend directly, so these calls are not recorded by the relay and cannot
        // be failed or held by it.
        httplib::Client client("127.0.0.1", backend_->port());
        auto login = client.Post(
            "/Client/LoginWithAndroidDeviceID",
            nlohmann::json{{"TitleId", "ZORLA"}, {"AndroidDeviceId", "other-" + email}, {"CreateAccount", true}}.dump(),
            "application/json");
        ASSERT_TRUE(login && login->status == 200);
        const auto data = nlohmann::json::parse(login->body)["data"];
        const std::string id = data["PlayFabId"];
        // The session ticket of the login above ties the e-mail and password to the account just
        // created, not to the one signed in here.
        auto added = client.Post("/Client/AddUsernamePassword",
                                 httplib::Headers{{"X-Authorization", data["SessionTicket"].get<std::string>()}},
                                 nlohmann::json{{"Username", id}, {"Email", email}, {"Password", "Sesame-4711"}}.dump(),
                                 "application/json");
        ASSERT_TRUE(added && added->status == 200);
        PlayFabAuthService& service = PlayFabAuthService::Instance();
        PlayFabAuthService::SetEmail(email);
        service.Password = "Sesame-4711";
        PlayFabAuthService::SetRememberMe(true);
        PlayFabAuthService::SetAuthType(Authtypes::EmailAndPassword);
        service.Authenticate();
        // Waits for this exact id: a non-empty one would prove nothing, since the silent login of
        // SetUp has already set it.
        ASSERT_TRUE(StepUntil([id] { return PlayFabAuthService::PlayFabId == id; }));
        ASSERT_TRUE(StepUntilQuiet());
    }
    // Seeds the account with `names` and reads it into the store.
    static void Account(const std::vector<std::string>& names) {
        Seed(names);
        // Cleared before the call, or the wait below would be satisfied by an earlier fetch and
        // the test would go on with the old list.
        PlayerDataManager::GetUserServerDataFetched = false;
        PlayerDataManager::GetUserServerData();
        ASSERT_TRUE(StepUntil([] { return PlayerDataManager::GetUserServerDataFetched; }));
        ASSERT_TRUE(StepUntilQuiet());
    }
    // Keeps an absent slot apart from one whose text does not parse or holds null, so a failed
    // comparison tells which it was.
    static std::string NameIn(const ServerData& data, int slot) {
        auto found = data.find("PlayerProfile" + std::to_string(slot));
        if (found == data.end()) return "<none>";
        auto profile = PlayerProfile::FromJson(found->second);
        return profile && *profile ? (*profile)->name.value_or("") : "<unreadable>";
    }
    // A missing list and an empty one give the same empty result; a null entry is shown by a
    // marker instead of being followed.
    static std::vector<std::string> LocalNames() {
        std::vector<std::string> names;
        if (PlayerDataManager::PlayerProfileList)
            for (const auto& profile : *PlayerDataManager::PlayerProfileList)
                names.push_back(profile ? profile->name.value_or("") : "<null>");
        return names;
    }
    // A file that does not exist reads as empty text. Tests compare the whole text before and
    // after to show that a failed deletion did not rewrite it.
    std::string ListFile() const {
        std::ifstream in(DataFolder() / "PlayerProfileList.json");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // ---- the popups ----
    CreateProfileScript1* OpenCreation() {
        PopUpManagerScript::MakePopUp(PopUps::CreateProfilePopUp);
        Frames(2);
        return Find<CreateProfileScript1>();
    }
    // Page 1 and page 2 through to the end, choosing `avatar` (-1: none).
    void Create(const std::string& name, Ref<Button> CreateProfileScript1::*age, int avatar) {
        // The age button is passed as a pointer to member because the page does not exist until
        // this line: a caller names threePlus, and it is looked up on the new page below.
        CreateProfileScript1* page1 = OpenCreation();
        ASSERT_NE(page1, nullptr);
        page1->name.Get()->SetText(name);
        Press(page1->*age);
        Press(page1->buttonNext);
        // Page 2 already exists while page 1 is showing, so finding it does not prove that Next
        // worked; the later wait for it to disappear does.
        CreateProfileScript2* page2 = Find<CreateProfileScript2>();
        ASSERT_NE(page2, nullptr);
        // Matches by the item's own index, not by its position, and skips items that are not on
        // screen. An index that is not offered presses nothing.
        if (avatar >= 0)
            for (ProfileAvatarItemScript* item : Live<ProfileAvatarItemScript>())
                if (item->gameObject()->activeInHierarchy() && item->index == avatar) item->PressButton();
        Press(page2->buttonNext);
        // Page 2 goes away when creation has succeeded. After a failed fetch it stays, and this
        // wait would time out.
        ASSERT_TRUE(StepUntil([] { return !Find<CreateProfileScript2>(); }));
        ASSERT_TRUE(StepUntilQuiet());
    }
    ConfirmationPopUpScript* OpenConfirmation() {
        PopUpManagerScript::MakePopUp(PopUps::ConfirmationPopUp);
        Frames(2);
        return Find<ConfirmationPopUpScript>();
    }
    // The activity check keeps inactive cards from being taken for a child's card. Null means that
    // the slot shows no card, and tests use that as a result.
    CreateProfile* Card(int slot) {
        for (CreateProfile* card : Live<CreateProfile>())
            if (card->gameObject()->activeInHierarchy() && card->currentPlayerProfileIndex == slot) return card;
        return nullptr;
    }
    // Deletes the card of `slot` from the profile screen and waits until the deletion has ended.
    void DeleteCard(int slot) {
        // Opening rebuilds the screen even when it is current, so the cards match the list as it
        // is now.
        Open("profileScene");
        CreateProfile* card = Card(slot);
        ASSERT_NE(card, nullptr) << slot;
        card->DeleteProfile();
        Frames(1);
        ConfirmationPopUpScript* confirmation = Find<ConfirmationPopUpScript>();
        ASSERT_NE(confirmation, nullptr);
        Press(confirmation->YesBtn);
        // Waits for the end of the deletion, not for its success, so the tests of refused
        // deletions can use this helper too.
        ASSERT_TRUE(StepUntil([] { return !ProfileDeletion::Running(); }));
        ASSERT_TRUE(StepUntilQuiet());
        Frames(2);
    }
    static bool LoadingOpen() { return !Live<LoadingPopUpScript>().empty(); }

    // Den progress of two children of this account and one of another account, and their reward queues.
    static std::string DenQueueKey(const std::string& email, int slot) {
        // Must match the key the app builds, since the deletion is expected to find and move these
        // entries: account e-mail, then slot number.
        return "den_rewards_queue_" + email + "_" + std::to_string(slot);
    }
    // Without an e-mail this gives an empty string. Rows and queue keys are both built from it, so
    // they still belong together.
    static std::string AccountEmail() {
        const auto& account = PlayerDataManager::PlayerAccountInfo;
        return account && account->email ? *account->email : std::string();
    }
    static void SeedDenProgress() {
        if (!DatabaseManager::SharedDatabase()) {
            GameObject* object = GameObject::Create("Database");
            // Inactive until the file name is set and both components are in place, so neither
            // starts with half of its setup.
            object->SetActive(false);
            object->AddComponent<SqliteConnectionComponent>()->databaseFileName = "local/bookkeeping.db";
            object->AddComponent<DatabaseManager>();
            object->SetActive(true);
        }
        SqliteDatabase* database = DatabaseManager::SharedDatabase();
        ASSERT_NE(database, nullptr);
        ASSERT_TRUE(DatabaseManager::CheckToCreateTables());
        // The four placeholders are, in order, the count, the value, the slot and the e-mail.
        const std::string insert =
            "INSERT INTO DenUnlockingMechanismData (targetType, targetCount, targetValue, rewardType, rewardId, "
            "profileIndex, profileEmail) VALUES ('finishContent', ?, ?, 'Toy', 3, ?, ?)";
        ASSERT_TRUE(database->Execute(insert, 1, "ada-book", 0, AccountEmail()));
        ASSERT_TRUE(database->Execute(insert, 2, "bilal-book", 1, AccountEmail()));
        // Shares slot 1 with the row before it and differs in the e-mail, so a deletion that
        // matched by slot alone would be caught.
        ASSERT_TRUE(database->Execute(insert, 4, "other-book", 1, "other@example.com"));
        Preferences::SetString(DenQueueKey(AccountEmail(), 0), "Toy_1");
        Preferences::SetString(DenQueueKey(AccountEmail(), 1), "Toy_2~Background_0");
        Preferences::SetString(DenQueueKey("other@example.com", 1), "Toy_5");
    }
    // (targetValue, targetCount, profileIndex, profileEmail) of every progress row.
    static std::vector<std::string> DenRows() {
        std::vector<std::string> rows;
        // Ordered by row id, which follows insertion, so whole vectors can be compared. A row
        // reads as value, count, slot and e-mail: slot 1 of this account starts with bilal-book 2
        // 1.
        auto read = DatabaseManager::SharedDatabase()->Query(
            "SELECT targetValue, targetCount, profileIndex, profileEmail FROM DenUnlockingMechanismData ORDER BY "
            "dataId");
        EXPECT_TRUE(read.ok()) << read.error();
        if (read)
            for (const SqlRow& row : *read)
                rows.push_back(row.GetText("targetValue") + " " + std::to_string(row.GetInt("targetCount")) + " " +
                               std::to_string(row.GetInt("profileIndex")) + " " + row.GetText("profileEmail"));
        return rows;
    }

    testsupport::LoopbackServer relay_;
    std::unique_ptr<DevServer> backend_;
    // Path that the relay answers as unavailable. Left empty it matches no request, since request
    // paths begin with a slash.
    std::string failPath_;
    // Text the body must contain for the failure to apply. Searching for an empty string succeeds
    // in every body, so the default fails each request on failPath_.
    std::string failWhenBodyHas_;
    // Checked after failPath_, so a request that meets both conditions is failed and not held.
    std::string holdPath_;
    // Must outlive the handlers waiting in it, so it is replaced only when no request is held.
    std::unique_ptr<testsupport::Gate> hold_;
    // Guards log_ and requests_ together: the relay's threads write while the test's thread reads.
    std::mutex logMutex_;
    std::stringstream log_;
    std::stringstream requests_;
    Event<const std::string&, const std::string&, LogType>::Token logToken_ = 0;
};

// ---- profile creation ----

TEST_F(ProfileScreensTest, PageOneNamesWhatIsMissingAndRecordsSignUpOnlyForAnIncompleteEntry) {
    struct Case {
        const char* name;
        bool age;
        const char* message;  // nullptr: complete
    };
    // Covers the four combinations of name and age. The case without a message comes last and is
    // the one that fills in CreateProfileManager.
    for (const Case& c : {Case{"", false, CreateProfileScript1::kNameAndAgeRequired},
                          Case{"Mona", false, CreateProfileScript1::kAgeRequired},
                          Case{"", true, CreateProfileScript1::kNameRequired}, Case{"Mona", true, nullptr}}) {
        SCOPED_TRACE(std::string(c.name) + (c.age ? " with age" : " without age"));
        // Without a reset in each round the expected count of 1 would become 2 in the second one.
        AnalyticsClient::ResetForTests();
        CreateProfileScript1* page = OpenCreation();
        ASSERT_NE(page, nullptr);
        page->name.Get()->SetText(c.name);
        if (c.age) Press(page->sixPlus);
        Press(page->buttonNext);
        std::string error;
        const Text* line = RegistrationScriptable::ErrorTextOf(page->statusCheckText.Get());
        if (c.message) {
            EXPECT_EQ(line ? line->text() : "", c.message);
            EXPECT_TRUE(page->statusCheckText.Get()->activeSelf());
            EXPECT_EQ(SignUpEvents(&error), 1);
            EXPECT_EQ(error, c.message);
        } else {
            // A complete entry records nothing here; instead the page hands its values to page 2
            // through the statics of CreateProfileManager, with the six-plus button standing for
            // age 6.
            EXPECT_EQ(SignUpEvents(), 0);
            EXPECT_EQ(CreateProfileManager::name, "Mona");
            EXPECT_EQ(CreateProfileManager::age, 6);
        }
        // Removes the whole popup, both pages included, so that Find returns the new page in the
        // next round.
        Object::Destroy(page->createProfileParent.Get());
        Frames(2);
    }
}

TEST_F(ProfileScreensTest, PageTwoOffersOnlyAvatarsSixNineAndElevenInThatOrder) {
    CreateProfileScript1* page = OpenCreation();
    ASSERT_NE(page, nullptr);
    std::vector<int> offered;
    // The children come in layout order, so comparing the vector checks the choice and the order
    // at once. Children without the item script are passed over.
    for (Transform* child : Find<CreateProfileScript2>()->avatarParent.Get()->transform()->Children())
        if (auto* item = child->gameObject()->GetComponent<ProfileAvatarItemScript>()) offered.push_back(item->index);
    EXPECT_EQ(offered, (std::vector<int>{6, 9, 11}));
}

TEST_F(ProfileScreensTest, BackOnPageOneIsHiddenOverRegistrationAndTheIntroOnly) {
    for (const char* scene : {"RegistrationScene", "IntroAnimationScene", "profileScene"}) {
        SCOPED_TRACE(scene);
        // The scene has to be current before the popup opens, because the popup decides by the
        // current scene whether to show Back.
        Open(scene);
        CreateProfileScript1* page = OpenCreation();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->buttonBack.Get()->gameObject()->activeSelf(), std::string(scene) == "profileScene");
        Object::Destroy(page->createProfileParent.Get());
        Frames(2);
    }
}

TEST_F(ProfileScreensTest, TheFirstProfileStartsAtSlotZeroAndLaterOnesAppendAndBecomeCurrent) {
    Account({"Old"});
    // The account's count says it has none: the first profile starts the list again.
    PlayerDataManager::TotalPlayerProfileCount = 0;
    PlayerDataManager::SetTotalPlayerProfileCount();
    // The zero must have settled before Create starts, since Next on page 2 fetches the account's
    // data again before it adds the profile.
    ASSERT_TRUE(StepUntilQuiet());
    Create("Ada", &CreateProfileScript1::threePlus, -1);
    EXPECT_EQ(SceneSwitcher::CurrentScene(), "HomeScene");
    // Old is gone: with a count of zero the new profile takes slot 0 instead of being appended at
    // slot 1.
    EXPECT_EQ(LocalNames(), (std::vector<std::string>{"Ada"}));
    EXPECT_EQ(PlayerDataManager::CurrentPlayerProfileIndex, 0);
    EXPECT_EQ((*PlayerDataManager::PlayerProfileList)[0]->avatarIndex, 0);  // no avatar chosen
    EXPECT_EQ(CreateProfileManager::AvatarIndex, 0);

    Create("Bilal", &CreateProfileScript1::ninePlus, 9);
    EXPECT_EQ(LocalNames(), (std::vector<std::string>{"Ada", "Bilal"}));
    EXPECT_EQ(PlayerDataManager::CurrentPlayerProfileIndex, 1);
    // The index is kept in two places, the static and the account info, and both have to move to
    // the new child.
    EXPECT_EQ(PlayerDataManager::PlayerAccountInfo->currentPlayerProfileIndex, 1);
    const ServerData server = Server();
    EXPECT_EQ(NameIn(server, 0), "Ada");
    EXPECT_EQ(NameIn(server, 1), "Bilal");
    EXPECT_EQ(server.at("TotalPlayerProfileCount"), "2");
    // Checks what was stored and not just the name: the nine-plus button gives age 9, and the
    // chosen avatar keeps its own index 9, not its place among the three on offer.
    auto bilal = PlayerProfile::FromJson(server.at("PlayerProfile1"));
    ASSERT_TRUE(bilal && *bilal);
    EXPECT_EQ((*bilal)->age, 9);
    EXPECT_EQ((*bilal)->avatarIndex, 9);
    EXPECT_NE(ListFile().find("Bilal"), std::string::npos);
}

TEST_F(ProfileScreensTest, AFailedListFetchMakesNextClickableAgain) {
    Account({"Ada"});
    // Set after Account, which needs the same call to succeed.
    failPath_ = "/Client/GetUserData";
    CreateProfileScript1* page = OpenCreation();
    page->name.Get()->SetText("Bilal");
    Press(page->sixPlus);
    Press(page->buttonNext);
    CreateProfileScript2* page2 = Find<CreateProfileScript2>();
    // Checked straight after the click: a frame later the loopback failure may already have come back.
    page2->buttonNext.Get()->onClick.Invoke();
    // Off while the fetch runs, so a second click cannot create the profile twice.
    EXPECT_FALSE(page2->buttonNext.Get()->interactable());
    ASSERT_TRUE(StepUntil([&] { return page2->buttonNext.Get()->interactable(); }));
    // Nothing was added: the list is changed after a successful fetch, not in advance.
    EXPECT_EQ(LocalNames(), (std::vector<std::string>{"Ada"}));
    failPath_.clear();
    // The same page is pressed again without typing anything, so name and age must have survived
    // the failure.
    Press(page2->buttonNext);
    ASSERT_TRUE(StepUntil([] { return !Find<CreateProfileScript2>(); }));
    EXPECT_EQ(LocalNames(), (std::vector<std::string>{"Ada", "Bilal"}));
}

TEST_F(ProfileScreensTest, OfflineCreationGoesToTheOfflineCopyRebuildsTheCardsAndUploadsOnReconnection) {
    Account({"Ada"});
    Open("profileScene");
    // Goes offline after the screen is open, so the new card checked below has to come from a
    // rebuild and not from loading the scene.
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    Create("Bilal", &CreateProfileScript1::sixPlus, 6);
    EXPECT_TRUE(OfflineDataManager::UseOfflineData);
    auto copy = OfflineDataManager::GetOfflineProfilesData();
    ASSERT_TRUE(copy);
    // The copy holds the whole list, Ada included, and not just the profile made offline.
    EXPECT_EQ(copy->size(), 2u);
    EXPECT_NE(Card(1), nullptr);
    EXPECT_EQ(TextOf(Card(1)->name), "Bilal");
    // Reachability is a setting the app consults; the direct request still gets through, so this
    // shows that nothing was uploaded yet.
    EXPECT_EQ(NameIn(Server(), 1), "<none>");

    Application::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    PlayerDataManager::GetUserServerData();
    // The offline copy disappears once it has been taken over, which marks the end of the upload.
    ASSERT_TRUE(StepUntil([] { return !OfflineDataManager::GetOfflineCopy(); }));
    ASSERT_TRUE(StepUntilQuiet());
    EXPECT_EQ(NameIn(Server(), 1), "Bilal");
}

// ---- the cards ----

TEST_F(ProfileScreensTest, CardsShowTheirChildTheCurrentOneRingedAndAnAgeLineOnlyAboveZero) {
    Account({"Ada", "Bilal"});
    (*PlayerDataManager::PlayerProfileList)[1]->age = 0;
    // Set before the screen opens, as the cards decide about their ring while they are built.
    PlayerDataManager::CurrentPlayerProfileIndex = 0;
    Open("profileScene");
    ASSERT_NE(Card(0), nullptr);
    ASSERT_NE(Card(1), nullptr);
    EXPECT_EQ(TextOf(Card(0)->name), "Ada");
    EXPECT_EQ(TextOf(Card(0)->age), "6 years old");
    EXPECT_EQ(TextOf(Card(1)->age), "");
    EXPECT_TRUE(Card(0)->RingObj.Get()->activeSelf());
    EXPECT_FALSE(Card(1)->RingObj.Get()->activeSelf());
    // Two profiles are below the limit of six; the next test covers the limit itself.
    EXPECT_TRUE(Find<CreateProfileSpawn>()->addButton.Get()->activeSelf());
}

TEST_F(ProfileScreensTest, TheAddButtonIsOfferedOnlyBelowSixProfiles) {
    Account({"A", "B", "C", "D", "E", "F"});
    Open("profileScene");
    EXPECT_FALSE(Find<CreateProfileSpawn>()->addButton.Get()->activeSelf());
}

TEST_F(ProfileScreensTest, SelectingACardSelectsItsChildForgetsTheRewardPopupsAndGoesHome) {
    Account({"Ada", "Bilal"});
    // The values do not matter: the test checks that both keys are gone after the selection.
    Preferences::SetInt("AvatarPopUpIndex", 3);
    Preferences::SetInt("AwardPopUpIndexValue", 2);
    Open("profileScene");
    Card(1)->setProfile();
    ASSERT_TRUE(StepUntil([] { return SceneSwitcher::CurrentScene() == "HomeScene"; }));
    EXPECT_FALSE(Preferences::HasKey("AvatarPopUpIndex"));
    EXPECT_FALSE(Preferences::HasKey("AwardPopUpIndexValue"));
    EXPECT_EQ(PlayerDataManager::CurrentPlayerProfileIndex, 1);
    EXPECT_EQ(PlayerDataManager::PlayerAccountInfo->currentPlayerProfileIndex, 1);
}

// ---- the confirmation popup ----

TEST_F(ProfileScreensTest, TheFirstModeSetDecidesInTheOrderLogoutContactDeleteAccountCreateAccount) {
    ConfirmationPopUpScript* popup = OpenConfirmation();
    ASSERT_NE(popup, nullptr);
    popup->assignCreateAccount(true);
    popup->assignContactUs(true);
    Press(popup->YesBtn);  // contact wins over create account: nothing but closing
    Frames(2);
    EXPECT_EQ(Find<ConfirmationPopUpScript>(), nullptr);
    EXPECT_NE(SceneSwitcher::CurrentScene(), "RegistrationScene");

    popup = OpenConfirmation();
    // Set before logout here, while the first half sets the losing mode first as well, so in both
    // halves the winner is the mode called last but lower modes remain set when Yes is pressed.
    popup->assignDeleteAccount(true);
    popup->assignComponenets(true);  // logout wins over delete account: no deletion is sent
    Press(popup->YesBtn);
    ASSERT_TRUE(StepUntil([] { return SceneSwitcher::CurrentScene() == "GettingStartedScene"; }));
    ASSERT_TRUE(StepUntilQuiet());
    // Locked after the wait for quiet, when a deletion request would have been recorded already.
    std::lock_guard lock(logMutex_);
    EXPECT_EQ(requests_.str().find("/Admin/DeletePlayer"), std::string::npos);
}

TEST_F(ProfileScreensTest, ContactModeIsAOneButtonNoticeAndNoChangesNothing) {
    ConfirmationPopUpScript* popup = OpenConfirmation();
    popup->assignContactUs(true);
    // With No hidden, the one remaining button moves to the horizontal centre, which the position
    // check below confirms.
    EXPECT_FALSE(popup->NoBtn.Get()->gameObject()->activeSelf());
    EXPECT_EQ(popup->YesBtn.Get()->gameObject()->GetComponentInChildren<Text>(true)->text(), "OK");
    auto* rect = dynamic_cast<RectTransform*>(popup->YesBtn.Get()->transform());
    EXPECT_EQ(rect->anchoredPosition().x, 0);
    EXPECT_EQ(rect->anchoredPosition().y, 136);
    EXPECT_EQ(popup->titlext.Get()->fontSize(), 70);
    // Removed so that the second half finds its own popup and not this one.
    Object::Destroy(popup->gameObject());
    Frames(2);

    Account({"Ada"});
    popup = OpenConfirmation();
    // Logout mode is chosen because a wrong Yes would be plain to see: the list would shrink to
    // one default profile and the scene would change.
    popup->assignComponenets(true);
    Press(popup->NoBtn);
    Frames(2);
    EXPECT_EQ(Find<ConfirmationPopUpScript>(), nullptr);
    EXPECT_EQ(LocalNames(), (std::vector<std::string>{"Ada"}));
    EXPECT_NE(SceneSwitcher::CurrentScene(), "GettingStartedScene");
}

TEST_F(ProfileScreensTest, LogoutLeavesOneDefaultProfileTheAnonymousLoginAndGettingStarted) {
    // Read before the e-mail login replaces it, because logout has to come back to this same
    // anonymous account.
    const std::string anonymous = PlayFabAuthService::PlayFabId;
    LogInByEmail("mona@example.org");
    Account({"Ada", "Bilal"});
    ConfirmationPopUpScript* popup = OpenConfirmation();
    popup->assignComponenets(true);
    Press(popup->YesBtn);
    ASSERT_TRUE(StepUntil([] { return SceneSwitcher::CurrentScene() == "GettingStartedScene"; }));
    ASSERT_TRUE(StepUntilQuiet());
    // A fatal check, since the lines after it read entry 0.
    ASSERT_EQ(LocalNames(), (std::vector<std::string>{"Default"}));
    EXPECT_EQ((*PlayerDataManager::PlayerProfileList)[0]->age, 3);
    EXPECT_EQ((*PlayerDataManager::PlayerProfileList)[0]->avatarIndex, 0);
    EXPECT_FALSE(PlayFabAuthService::RememberMe());
    EXPECT_EQ(PlayFabAuthService::AuthType(), Authtypes::Silent);
    EXPECT_EQ(PlayFabAuthService::PlayFabId, anonymous);
}

TEST_F(ProfileScreensTest, TheSettingsEntryAsksToDeleteOnlyWithARememberedEmailLoginElseOffersAnAccount) {
    GameObject* host = GameObject::CreateInScene("Settings", SceneManager::GetActiveScene());
    auto* entry = host->AddComponent<DeleteAccount>();
    ConfirmationPopUpScript* popup = entry->DeleteAccountButton();
    ASSERT_NE(popup, nullptr);
    // The silent login of SetUp left no remembered e-mail login, so the entry offers an account
    // instead of a deletion.
    EXPECT_TRUE(popup->createAccount);
    EXPECT_EQ(TextOf(popup->titlext), ConfirmationPopUpScript::kNoAccountYet);
    EXPECT_EQ(popup->YesBtn.Get()->gameObject()->GetComponentInChildren<Text>(true)->text(), "Create account ");
    EXPECT_EQ(popup->NoBtn.Get()->gameObject()->GetComponentInChildren<Text>(true)->text(), "OK");
    Frames(2);  // the popup binds its answers when it starts
    Press(popup->YesBtn);
    ASSERT_TRUE(StepUntil([] { return SceneSwitcher::CurrentScene() == "RegistrationScene"; }));
    EXPECT_FALSE(DataManager::isPlayerLoggedIn);

    // This flag alone switches the entry to the deletion question; no e-mail login takes place
    // here.
    PlayFabAuthService::SetRememberMe(true);
    // The first entry went with the scene it was in.
    entry = GameObject::CreateInScene("Settings", SceneManager::GetActiveScene())->AddComponent<DeleteAccount>();
    popup = entry->DeleteAccountButton();
    EXPECT_TRUE(popup->deleteAccount);
    EXPECT_EQ(TextOf(popup->titlext), ConfirmationPopUpScript::kDeleteAccountQuestion);
    EXPECT_EQ(popup->titlext.Get()->fontSize(), 60);
}

TEST_F(ProfileScreensTest, AccountDeletionLogsOutOnlyOnceTheBackendConfirmed) {
    // Hides the fixture's Server function inside this test, so the backend's data cannot be read
    // by that short name here.
    enum class Server { Confirms, Refuses, Silent };
    // The confirmed case comes last because it ends the account; the two failures must leave it
    // intact for the next round.
    for (Server answer : {Server::Refuses, Server::Silent, Server::Confirms}) {
        SCOPED_TRACE(static_cast<int>(answer));
        Open("HomeScene");
        Account({"Ada"});
        // Read again in each round, to compare with the id after the deletion was attempted.
        const std::string id = PlayFabAuthService::PlayFabId;
        if (answer == Server::Refuses) {
            failPath_ = "/Admin/DeletePlayer";
            failWhenBodyHas_ = "";
        } else if (answer == Server::Silent) {
            failPath_.clear();
            holdPath_ = "/Admin/DeletePlayer";
            // Made before the popup is confirmed, so it exists when the relay receives the request
            // it has to hold.
            hold_ = std::make_unique<testsupport::Gate>(std::chrono::seconds(30));
        } else {
            failPath_.clear();
            holdPath_.clear();
            if (hold_) hold_->Open();
        }
        ConfirmationPopUpScript* popup = OpenConfirmation();
        popup->assignDeleteAccount(true);
        Press(popup->YesBtn);
        // Checked right after the press: the busy popup has to be up before the answer arrives.
        EXPECT_TRUE(LoadingOpen());
        if (answer == Server::Confirms) {
            ASSERT_TRUE(StepUntil([] { return SceneSwitcher::CurrentScene() == "GettingStartedScene"; }));
            ASSERT_TRUE(StepUntilQuiet());
            EXPECT_EQ(LocalNames(), (std::vector<std::string>{"Default"}));
            EXPECT_NE(PlayFabAuthService::PlayFabId, id);  // the new anonymous login
        } else {
            // A refusal and a missing answer must end alike: busy popup closed, failure message
            // shown, and scene, login and profiles unchanged.
            ASSERT_TRUE(StepUntil([] { return Find<ConfirmationPopUpScript>() != nullptr; }));
            EXPECT_EQ(TextOf(Find<ConfirmationPopUpScript>()->titlext),
                      ConfirmationPopUpScript::kDeleteAccountFailedMessage);
            EXPECT_FALSE(LoadingOpen());
            EXPECT_EQ(SceneSwitcher::CurrentScene(), "HomeScene");
            EXPECT_EQ(PlayFabAuthService::PlayFabId, id);
            EXPECT_EQ(LocalNames(), (std::vector<std::string>{"Ada"}));
            // Otherwise the next round could find this popup instead of its own.
            Object::Destroy(Find<ConfirmationPopUpScript>()->gameObject());
            // Releases the held request first, or the wait for quiet could not end while it is
            // pending.
            if (hold_) hold_->Open();
            ASSERT_TRUE(StepUntilQuiet());
        }
    }
    // The key went only into the request's header: never into the log, the analytics files or the local
    // backend's own files and request log.
    {
        std::lock_guard lock(logMutex_);
        EXPECT_EQ(log_.str().find(kAdminKey), std::string::npos);
    }
    for (const auto& file : std::filesystem::recursive_directory_iterator(DataFolder())) {
        if (!file.is_regular_file()) continue;
        // Binary mode reads database files byte for byte, so the search also covers files that are
        // not text.
        std::ifstream in(file.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_EQ(text.str().find(kAdminKey), std::string::npos) << file.path();
    }
}

// ---- profile deletion ----

TEST_F(ProfileScreensTest, DeletingTheMiddleOfThreeProfilesCompactsTheBackendInOneWrite) {
    Account({"Ada", "Bilal", "Chen"});
    PlayerDataManager::CurrentPlayerProfileIndex = 0;
    std::vector<int> deleted;
    PlayerDataManager::ProfileDeletedAction.Add([&](int slot) { deleted.push_back(slot); });
    DeleteCard(1);
    const ServerData server = Server();
    EXPECT_EQ(NameIn(server, 0), "Ada");
    EXPECT_EQ(NameIn(server, 1), "Chen");
    // Chen moves from slot 2 to slot 1, and the old last slot must be removed, or she would be
    // stored twice.
    EXPECT_EQ(server.count("PlayerProfile2"), 0u);
    EXPECT_EQ(server.at("TotalPlayerProfileCount"), "2");
    EXPECT_EQ(LocalNames(), (std::vector<std::string>{"Ada", "Chen"}));
    EXPECT_EQ(PlayerDataManager::CurrentPlayerProfileIndex, 1);  // the new last index: kept
    EXPECT_EQ(deleted, (std::vector<int>{1}));
    EXPECT_EQ(SceneSwitcher::CurrentScene(), "profileScene");
    EXPECT_FALSE(LoadingOpen());
    EXPECT_EQ(ListFile().find("Bilal"), std::string::npos);

    // A second deletion runs its handlers once: one event, one profile gone.
    DeleteCard(1);
    // After the first deletion slot 1 is Chen, so the same slot number removes a different child.
    EXPECT_EQ(LocalNames(), (std::vector<std::string>{"Ada"}));
    // A handler still attached from the first deletion would add a third entry.
    EXPECT_EQ(deleted, (std::vector<int>{1, 1}));
    // With one profile left, index 1 would point past the end, so it falls to 0.
    EXPECT_EQ(PlayerDataManager::CurrentPlayerProfileIndex, 0);
}

TEST_F(ProfileScreensTest, AProfileAddedOnAnotherDeviceSurvivesTheDeletion) {
    Account({"Ada", "Bilal"});
    Seed({"Ada", "Bilal", "Dana"});  // another device added Dana; this one has not seen her
    // Makes sure the local list is still out of date, or the test would prove nothing.
    ASSERT_EQ(LocalNames().size(), 2u);
    DeleteCard(0);
    const ServerData server = Server();
    EXPECT_EQ(NameIn(server, 0), "Bilal");
    EXPECT_EQ(NameIn(server, 1), "Dana");
    // Three on the backend less one is two. Compacting from this device's two names would have
    // given one and lost Dana.
    EXPECT_EQ(server.at("TotalPlayerProfileCount"), "2");
    EXPECT_EQ(LocalNames(), (std::vector<std::string>{"Bilal", "Dana"}));
}

TEST_F(ProfileScreensTest, ARefusedCompactionLeavesEverythingAsItWasClosesTheBusyPopupAndSaysSo) {
    Account({"Ada", "Bilal", "Chen"});
    // Compared as a whole at the end, so even a rewrite with the same names in another form would
    // show.
    const std::string fileBefore = ListFile();
    failPath_ = "/Client/UpdateUserData";
    // Picks out the compaction's write, which carries the new count along with the moved profiles.
    failWhenBodyHas_ = "TotalPlayerProfileCount";
    DeleteCard(1);
    const ServerData server = Server();
    EXPECT_EQ(NameIn(server, 0), "Ada");
    EXPECT_EQ(NameIn(server, 1), "Bilal");
    EXPECT_EQ(NameIn(server, 2), "Chen");
    EXPECT_EQ(LocalNames(), (std::vector<std::string>{"Ada", "Bilal", "Chen"}));
    EXPECT_EQ(ListFile(), fileBefore);
    EXPECT_FALSE(LoadingOpen());
    ASSERT_NE(Find<ConfirmationPopUpScript>(), nullptr);
    EXPECT_EQ(TextOf(Find<ConfirmationPopUpScript>()->titlext), ProfileDeletion::kFailedMessage);
    // The card is still there, so the parent can try the deletion again.
    EXPECT_NE(Card(1), nullptr);
}

TEST_F(ProfileScreensTest, DenProgressAndRewardQueuesFollowTheirChildDownASlotOnceTheDeletionSucceeded) {
    Account({"Ada", "Bilal"});
    SeedDenProgress();
    const std::string email = AccountEmail();
    DeleteCard(0);
    ASSERT_EQ(LocalNames(), (std::vector<std::string>{"Bilal"}));
    // Ada's row is deleted and Bilal's goes from slot 1 to slot 0 with its count of 2 intact. The
    // other account's row keeps slot 1.
    EXPECT_EQ(DenRows(), (std::vector<std::string>{"bilal-book 2 0 " + email, "other-book 4 1 other@example.com"}));
    EXPECT_EQ(Preferences::GetString(DenQueueKey(email, 0), "<none>"), "Toy_2~Background_0");
    // The queue was moved and not copied, so a later child in slot 1 does not inherit it.
    EXPECT_FALSE(Preferences::HasKey(DenQueueKey(email, 1)));
    EXPECT_EQ(Preferences::GetString(DenQueueKey("other@example.com", 1), "<none>"), "Toy_5");
}

TEST_F(ProfileScreensTest, ARefusedDeletionLeavesDenProgressAndRewardQueuesWhereTheyWere) {
    Account({"Ada", "Bilal"});
    SeedDenProgress();
    const std::string email = AccountEmail();
    // Taken after seeding, so the comparison covers slots, counts and e-mails of the three rows.
    const std::vector<std::string> rowsBefore = DenRows();
    failPath_ = "/Client/UpdateUserData";
    failWhenBodyHas_ = "TotalPlayerProfileCount";
    DeleteCard(0);
    ASSERT_EQ(LocalNames(), (std::vector<std::string>{"Ada", "Bilal"}));
    EXPECT_EQ(DenRows(), rowsBefore);
    // Had the queues moved before the backend answered, slot 0 would now hold Bilal's rewards.
    EXPECT_EQ(Preferences::GetString(DenQueueKey(email, 0), "<none>"), "Toy_1");
    EXPECT_EQ(Preferences::GetString(DenQueueKey(email, 1), "<none>"), "Toy_2~Background_0");
}

TEST_F(ProfileScreensTest, ADeletionCutOffBeforeItsWriteLeavesTheOldListOnTheBackendAndInTheFile) {
    Account({"Ada", "Bilal", "Chen"});
    const std::string fileBefore = ListFile();
    // Set after Account, whose seeding uses the same call and would be held as well.
    holdPath_ = "/Client/UpdateUserData";
    hold_ = std::make_unique<testsupport::Gate>(std::chrono::seconds(30));
    Open("profileScene");
    // The steps of DeleteCard are written out because that helper waits for the deletion to end,
    // and this one is cut off in the middle.
    Card(1)->DeleteProfile();
    Frames(1);
    Press(Find<ConfirmationPopUpScript>()->YesBtn);
    // The compaction's write is on its way when the process ends: nothing of it has landed anywhere.
    ASSERT_TRUE(StepUntil([this] {
        // Locked anew for each look, so the relay's thread can record the request in between.
        std::lock_guard lock(logMutex_);
        return requests_.str().find("TotalPlayerProfileCount") != std::string::npos;
    }));
    // Drops the state in memory, as the end of a process would, so that the released answer finds
    // no deletion to carry on with.
    PlayerDataManager::ResetForTests();
    ProfileDeletion::ResetForTests();
    // Cleared before the gate opens, so that later writes are forwarded; the held one is answered
    // with an error and does not reach the backend.
    holdPath_.clear();
    hold_->Open();
    const ServerData server = Server();
    EXPECT_EQ(NameIn(server, 0), "Ada");
    EXPECT_EQ(NameIn(server, 1), "Bilal");
    EXPECT_EQ(NameIn(server, 2), "Chen");
    EXPECT_EQ(server.at("TotalPlayerProfileCount"), "3");
    EXPECT_EQ(ListFile(), fileBefore);
}

TEST_F(ProfileScreensTest, DeletingTheOnlyProfileOpensProfileCreationWithoutBackOnlineAndOffline) {
    for (bool online : {true, false}) {
        SCOPED_TRACE(online ? "online" : "offline");
        Account({"Ada"});
        if (!online) Application::SetInternetReachability(NetworkReachability::NotReachable);
        std::vector<int> deleted;
        // The token allows the handler to be removed within the round, before the vector it writes
        // to goes out of scope.
        auto token = PlayerDataManager::ProfileDeletedAction.Add([&](int slot) { deleted.push_back(slot); });
        DeleteCard(0);
        PlayerDataManager::ProfileDeletedAction.Remove(token);
        // No test code opens this popup: the deletion itself has to bring it up when no profile is
        // left.
        CreateProfileManager* creation = Find<CreateProfileManager>();
        ASSERT_NE(creation, nullptr);
        // Without a profile there is nothing to go back to, so the parent has to create one.
        EXPECT_FALSE(creation->BackButton.Get()->activeSelf());
        EXPECT_EQ(deleted, (std::vector<int>{0}));
        if (online) {
            EXPECT_EQ(Server().count("PlayerProfile0"), 0u);
        } else {
            auto copy = OfflineDataManager::GetOfflineProfilesData();
            // An absent copy and an empty one both mean that no profile is left, so either is
            // accepted.
            EXPECT_TRUE(!copy || copy->empty());
        }
        Object::Destroy(creation->gameObject());
        Frames(2);
        Application::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
        // Removes what the offline round left behind, after the connection is restored, so it
        // cannot be uploaded later.
        OfflineDataManager::DeleteOfflineData();
    }
}

}  // namespace
