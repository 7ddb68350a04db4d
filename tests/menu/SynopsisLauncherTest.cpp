// The synopsis page against the local backend serving the sample bundles: the launcher's decision per
// type (offline, downloaded, current, half-way, replay, outdated), its progress and completion, one launch
// at a time, a failed launch restoring the page, a page left mid-launch, the throwing start and its
// fallback key, replay of a picture book, the enjoying popup, the registered launcher, and the page's
// panels (description cut, hide button, spinner across visits, similar titles).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "account_ui/EnjoyingZorlaPopUp.h"
#include "account_ui/NoInternetPopUpScript.h"
#include "backend/DatabaseManager.h"
#include "backend/PlayerAccountInfo.h"
#include "backend/PlayerDataManager.h"
#include "backend/PlayerProfile.h"
#include "backend/TitleDataManager.h"
#include "catalog/AddressableDownloadClient.h"
#include "catalog/AddressablesDownLoadManager.h"
#include "catalog/CatalogContainer.h"
#include "catalog/CatalogManager.h"
#include "catalog/DataControllerSynopsisScene.h"
#include "catalog/QueuedDownloadManager.h"
#include "framework/DataManager.h"
#include "framework/InternetChecker.h"
#include "framework/PopUpManagerScript.h"
#include "framework/SceneLoader.h"
#include "framework/SceneSwitcher.h"
#include "framework/ZorlaAppManager.h"
#include "menu/CatalogItemControllerScript.h"
#include "menu/HidePanel.h"
#include "menu/SimilarItemList.h"
#include "menu/SpinnerLoader.h"
#include "menu/SynopsisButton.h"
#include "menu/contentLoadingScreen.h"
#include "story/InGameScreen.h"
#include "platform/book/PageCurlBook.h"
#include "platform/devserver/DevServer.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/RegisterRenderComponents.h"
#include "platform/serial/ComponentRegistry.h"
#include "platform/services/ContentSystem.h"
#include "platform/services/SqliteConnectionComponent.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RegisterUiComponents.h"
#include "platform/ui/RegisterUiControls.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "tests/framework/FrameworkFixture.h"
#include "tests/support/SourceTree.h"

namespace {

using namespace engine;
using nlohmann::json;
namespace fs = std::filesystem;

// Downloaded titles are stored per account and profile, so Store and the loop's clean-up both use
// this address with profile 0, matching the account that SetUp puts in place.
constexpr const char* kEmail = "parent@example.com";
// The item id names a title in the client map, in the progress, completion and failure callbacks,
// and in the half-way marks. The key on the next line names its scene and its stored version, so
// the two are not interchangeable.
constexpr const char* kMoonId = "bundle-moon-lantern";
constexpr const char* kMoonKey = "MoonLantern";
// Goes on the popup template in SetUp, so that PopupsShown can count the copies made from it.
constexpr const char* kPopupTag = "TestNoInternetPopUp";

// A launcher whose content-bundle starts are recorded; a start of `throwFor` throws.
class RecordingLauncher : public SynopsisButton {
public:
    // Keys in the order they were tried, including an attempt that then threw.
    std::vector<std::string> starts;
    std::vector<std::string> sceneLoads;
    // Runs parallel to sceneLoads: entry n holds the loaded-additively flag as it stood when load
    // n was asked for.
    std::vector<bool> openWhenLoaded;
    std::string throwFor;

protected:
    void StartDownloadOrPlay(const std::string& id, const std::string& key) override {
        // Recorded before the throw, so a failed attempt still shows up. A start that throws and
        // its fallback therefore give two entries.
        starts.push_back(key);
        if (key == throwFor) throw std::runtime_error("no such scene");
        SynopsisButton::StartDownloadOrPlay(id, key);
    }
    void StartSceneLoad(const std::string& key) override {
        sceneLoads.push_back(key);
        // Read before the base call, which may change the flag itself. This is what lets a test
        // see whether the unload came before the load.
        openWhenLoaded.push_back(AddressablesDownLoadManager::IsSceneLoadedAdditively());
        if (key == throwFor) throw std::runtime_error("no such scene");
        SynopsisButton::StartSceneLoad(key);
    }
};

// Builds a page in a running engine with a real local server, a real database file and a signed-in
// player. Tests then choose a title, set its stored state with Store and Halfway, and make a
// launcher last, so that it meets that state from its first frame.
class SynopsisLauncherTest : public frameworktest::FrameworkFixture {
protected:
    // A failed ASSERT in here ends the set-up, and the test body is then not run, so later steps
    // can count on the server and the database.
    void SetUp() override {
        FrameworkFixture::SetUp();
        RegisterEngineComponents();
        RegisterRenderComponents();
        RegisterUiComponents();
        RegisterUiControls();
        // Some tests go offline, so each one starts from an explicit online state.
        Application::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);

        const fs::path media = DataFolder().parent_path() / "media";
        fs::create_directories(media / "bundles");
        const fs::path samples = testsupport::SourceTree() / "content" / "media" / "bundles";
        // Takes just the archives and their catalog. copy_file without options throws when the
        // target exists, so the media folder must be new for each test.
        for (const auto& entry : fs::directory_iterator(samples))
            if (entry.path().extension() == ".zip" || entry.path().filename() == "catalog.json")
                fs::copy_file(entry.path(), media / "bundles" / entry.path().filename());
        DevServerSettings settings;
        settings.dataDir = DataFolder().parent_path() / "server";
        server_ = std::make_unique<DevServer>(settings);
        auto started = server_->Start(0);
        // The server must be up before its base URL is read below, and content must be served
        // before the first lookup asks for it.
        ASSERT_TRUE(started.ok()) << started.error();
        server_->ServeContent(media);
        ContentSystem::SetBaseUrl(server_->baseUrl() + "/content/bundles");

        SceneSource source;
        source.name = "SynopsisScene";
        source.buildIndex = 3;
        // Runs on each load of the scene and gives it a new SynopsisRoot, the object that the
        // tests find by name and hang their components on.
        source.build = [](Scene scene) -> Status {
            GameObject::CreateInScene("SynopsisRoot", scene);
            return {};
        };
        SceneManager::RegisterScene(source);
        SceneManager::LoadScene("SynopsisScene");
        Frames(1);

        GameObject* loading = GameObject::Create("Loading");
        auto* connection = loading->AddComponent<SqliteConnectionComponent>();
        // Holds the version and download rows that Store writes and the launcher's decision
        // depends on.
        connection->databaseFileName = "bookkeeping.db";
        ASSERT_TRUE(connection->Open().ok());
        loading->AddComponent<DatabaseManager>();
        config_ = loading->AddComponent<TitleDataManager>();
        manager_ = loading->AddComponent<AddressablesDownLoadManager>();
        navigator_ = loading->AddComponent<SceneSwitcher>();
        factory_ = GameObject::Create("PopUpManager")->AddComponent<PopUpManagerScript>();
        // A template rather than a live object: its copies carry the tag over. The retry test
        // expects a count of exactly 1 after one popup, so the template itself must stay out of
        // that count.
        GameObject* popup = GameObject::CreateTemplate("NoInternetPopUp");
        popup->SetTag(kPopupTag);
        factory_->NoInternetPopUp = Ref<GameObject>(popup);
        loadingView_ = GameObject::Create("ContentLoading");
        // Starts hidden and is kept across scene loads, because the scene switcher holds a
        // reference to it while scenes come and go.
        loadingView_->SetActive(false);
        Object::DontDestroyOnLoad(loadingView_);
        navigator_->loadingContentLoading = Ref<GameObject>(loadingView_);
        Frames(1);

        auto account = std::make_shared<PlayerAccountInfo>();
        account->email = kEmail;
        PlayerDataManager::PlayerAccountInfo = account;
        PlayerDataManager::CurrentPlayerProfileIndex = 0;
        // The list below shares this same object, so what a test changes through profile_ is what
        // the launcher reads.
        profile_ = std::make_shared<PlayerProfile>("Amira", 5, 0);
        PlayerDataManager::PlayerProfileList = PlayerProfiles{profile_};
        Select(kMoonId, "Interactive", kMoonKey);
        // With the server at 3, a stored 3 counts as current and a stored 2 as outdated. The cases
        // below rely on this number.
        SetServerVersions({{kMoonKey, 3}, {"StarlitNight", 1}});
        // An earlier online visit brought the content catalog in (offline runs look locations up in it).
        auto lookup = ContentSystem::LoadResourceLocationsAsync(kMoonKey);
        // The lookup has to finish before it is released. Without the catalog it brings in, an
        // offline launch could not find where the title's content lies.
        ASSERT_TRUE(StepUntil([&] { return lookup->isDone(); }));
        ContentSystem::Release(lookup);
        // These handlers just note ids. Launches run over several frames, so tests step the engine
        // until one of the two lists fills.
        AddressablesDownLoadManager::OnCompleteCallBack.Add(
            [this](const std::string& id) { completed_.push_back(id); });
        AddressablesDownLoadManager::OnFailedCallBack.Add(
            [this](const std::string& id, const std::string&) { failed_.push_back(id); });
    }

    // The server goes last, so it is still there while the base class winds the engine down. The
    // reset also copes with a set-up that failed before the server was made.
    void TearDown() override {
        FrameworkFixture::TearDown();
        server_.reset();
    }

    // These are statics that outlive a fixture. A replay flag left true would let the next test
    // skip the continue question, and a kept instance would stop its launcher from registering.
    void ResetAll() override {
        FrameworkFixture::ResetAll();
        SynopsisButton::instance.Reset();
        SceneLoader::allowedReplay = false;
        InGameScreen::shouldReplay = false;
    }

    static std::shared_ptr<QX::CatalogBundle> Select(const std::string& id, const std::string& className,
                                                     const std::string& sceneName) {
        auto bundle = std::make_shared<QX::CatalogBundle>();
        bundle->itemId = id;
        bundle->className = className;
        bundle->displayName = "Title " + id;
        bundle->customData.sceneName = sceneName;
        // This is the title the page shows. The caller gets the same shared object, so later
        // changes to its customData reach the launcher as well.
        DataControllerSynopsisScene::catalogBundle = bundle;
        return bundle;
    }

    // Replaces the server's version list. The inner list travels as JSON text inside the title
    // data, for example {"bundles":[{"id":3,"key":"MoonLantern"}]}. Here "id" is the version
    // number and not an item id.
    void SetServerVersions(const std::vector<std::pair<std::string, int>>& versions) {
        json bundles = json::array();
        for (const auto& [key, id] : versions) bundles.push_back({{"key", key}, {"id", id}});
        config_->ReadTitleData({{"addressable_version", json{{"bundles", bundles}}.dump()}});
    }

    // Puts a title on the device: its version under the key, its ownership under the item id. An
    // older version row is removed first, and version 0 leaves no version row at all. A failed
    // ASSERT leaves just this helper, so the calling test goes on.
    static void Store(const std::string& key, int version, const std::string& id) {
        ASSERT_TRUE(DatabaseManager::DeleteBundleData(key).ok());
        if (version > 0) {
            ASSERT_TRUE(DatabaseManager::SetBundleLoadData(key, version).ok());
        }
        ASSERT_TRUE(DatabaseManager::SetManageDownloadData(kEmail, 0, id).ok());
    }

    void Halfway(const std::string& id) {
        // Both levels are optional and are made when absent, so marks already set for other titles
        // stay.
        if (!profile_->UserState) profile_->UserState.emplace();
        if (!profile_->UserState->Halfway) profile_->UserState->Halfway.emplace();
        (*profile_->UserState->Halfway)[id] = true;
    }

    // A launcher on the synopsis root with its play button and continue question, past its first frame.
    RecordingLauncher* MakeLauncher() {
        // Needs the SynopsisRoot of the loaded scene. The references are filled in before the
        // first frame runs, so the launcher's own start-up already finds them.
        auto* launcher = GameObject::Find("SynopsisRoot")->AddComponent<RecordingLauncher>();
        play_ = GameObject::Create("Play")->AddComponent<Button>();
        question_ = GameObject::Create("Continue");
        question_->SetActive(false);
        launcher->playButton = Ref<Button>(play_);
        launcher->ContinuesDataPopUp = Ref<GameObject>(question_);
        Frames(2);
        return launcher;
    }

    // Takes the addressable key, since the content's scene carries the same name. A scene that was
    // never opened gives an invalid handle, which counts as not open.
    bool SceneOpen(const std::string& name) const {
        Scene scene = SceneManager::GetSceneByName(name);
        return scene.IsValid() && scene.isLoaded();
    }
    static int PopupsShown() {
        int count = 0;
        for (Transform* object : Runtime::Get().FindObjectsOfType<Transform>())
            if (object->gameObject()->tag() == kPopupTag) ++count;
        return count;
    }

    // The one object here that the fixture owns outright. The raw pointers below belong to the
    // engine and are valid as long as their game objects are.
    std::unique_ptr<DevServer> server_;
    TitleDataManager* config_ = nullptr;
    AddressablesDownLoadManager* manager_ = nullptr;
    SceneSwitcher* navigator_ = nullptr;
    PopUpManagerScript* factory_ = nullptr;
    GameObject* loadingView_ = nullptr;
    // Set anew by each MakeLauncher call, as is question_, so after a second call they point at
    // the newer objects.
    Button* play_ = nullptr;
    GameObject* question_ = nullptr;
    std::shared_ptr<PlayerProfile> profile_;
    // Grows through the whole test; the table test clears it between cases, because a leftover id
    // would end the next wait at once.
    std::vector<std::string> completed_;
    std::vector<std::string> failed_;
};

// ---------------------------------------------------------------- the decision per type

TEST_F(SynopsisLauncherTest, EachStateOfAPlayPressLeadsToItsOutcome) {
    // The four ways a press can end. Each case checks all of them, so a press that leads to two
    // outcomes fails as well.
    enum class Outcome { NoInternetPopup, ContinueQuestion, Opens, Downloads };
    struct Case {
        const char* name;
        const char* className;
        // In the table this makes a difference for games: a half-way game without it opens
        // directly, while a half-way interactive title or picture book asks even when it is false.
        bool allowToContinue;
        bool downloaded;
        int storedVersion;  // the server has 3
        bool halfway;
        bool replay;
        bool offline;
        Outcome outcome;
    };
    // The rows also fix which condition wins. An outdated title (stored 2, server 3) downloads
    // although it is half-way, a replay opens although it is half-way, and being offline does not
    // matter for a title that is already on the device.
    const Case cases[] = {
        {"offline, not downloaded", "Interactive", false, false, 0, false, false, true, Outcome::NoInternetPopup},
        {"offline, downloaded, half-way", "Interactive", false, true, 3, true, false, true, Outcome::ContinueQuestion},
        {"current, half-way picture book", "Picture", false, true, 3, true, false, false, Outcome::ContinueQuestion},
        {"half-way game that may continue", "Games", true, true, 3, true, false, false, Outcome::ContinueQuestion},
        {"half-way game that may not continue", "Games", false, true, 3, true, false, false, Outcome::Opens},
        {"replay asked from the recommendation panel", "Interactive", false, true, 3, true, true, false,
         Outcome::Opens},
        {"current, not half-way", "Interactive", false, true, 3, false, false, false, Outcome::Opens},
        {"outdated version", "Interactive", false, true, 2, true, false, false, Outcome::Downloads},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto bundle = Select(kMoonId, c.className, kMoonKey);
        bundle->customData.allowToContinue = c.allowToContinue;
        // The database lives through the whole loop, so the rows of the previous case have to go
        // before this one stores its own.
        ASSERT_TRUE(DatabaseManager::DeleteBundleData(kMoonKey).ok());
        ASSERT_TRUE(DatabaseManager::DeleteDownloadedCatalogBundle(kEmail, "0", {bundle}).ok());
        if (c.downloaded) Store(kMoonKey, c.storedVersion, kMoonId);
        // Drops the half-way mark of the case before; otherwise the "current, not half-way" row
        // would ask the question.
        profile_->UserState.reset();
        if (c.halfway) Halfway(kMoonId);
        SceneLoader::allowedReplay = c.replay;
        Application::SetInternetReachability(c.offline ? NetworkReachability::NotReachable
                                                       : NetworkReachability::ReachableViaLocalAreaNetwork);
        completed_.clear();
        // A popup from an earlier case may still be there, so the checks compare with this count
        // and not with zero.
        const int popupsBefore = PopupsShown();

        RecordingLauncher* launcher = MakeLauncher();
        launcher->LoadScene();
        // Ends at whichever outcome comes first, so a wrong one fails the checks below with a
        // clear message and not as a timeout.
        ASSERT_TRUE(StepUntil([&] {
            return PopupsShown() > popupsBefore || question_->activeSelf() || SceneOpen(kMoonKey) ||
                   !completed_.empty();
        }));
        // Gives a second, unwanted outcome time to appear before the checks.
        Frames(2);
        EXPECT_EQ(PopupsShown() > popupsBefore, c.outcome == Outcome::NoInternetPopup);
        EXPECT_EQ(question_->activeSelf(), c.outcome == Outcome::ContinueQuestion);
        EXPECT_EQ(SceneOpen(kMoonKey), c.outcome == Outcome::Opens);
        if (c.outcome == Outcome::Downloads) {
            EXPECT_EQ(completed_, (std::vector<std::string>{kMoonId}));
            // A missing row reads as -1, which cannot be mistaken for a version.
            EXPECT_EQ(DatabaseManager::GetBundleLoadData(kMoonKey).value_or(-1), 3) << "the new version is stored";
            EXPECT_TRUE(launcher->downloadedComplete) << "a finished download only turns the button into Play";
            EXPECT_TRUE(play_->interactable());
        }
        if (c.outcome == Outcome::NoInternetPopup) {
            EXPECT_TRUE(launcher->starts.empty()) << "nothing else changes";
        }
        EXPECT_FALSE(launcher->IsLaunching());

        // The next case starts on a fresh page.
        if (SceneOpen(kMoonKey)) {
            Seconds(0.6);
            manager_->UnloadScene();
        }
        // Removes the component alone: SynopsisRoot must stay, because the next MakeLauncher looks
        // it up.
        Object::Destroy(launcher->gameObject()->GetComponent<RecordingLauncher>());
        Object::Destroy(play_->gameObject());
        Object::Destroy(question_);
        // The client map is static and keyed by item id, and every case uses the same title, so
        // the next one must not find this client.
        AddressablesDownLoadManager::RemoveAddressableClient(kMoonId);
        // Lets the destroyed launcher go and give up its registration before another is made.
        Frames(3);
    }
}

TEST_F(SynopsisLauncherTest, TheContinueAnswersSetTheFlagOfTheTypeAndStartTheSequence) {
    // A stored 3 equals the server's version, so the half-way mark decides and the press ends in
    // the question.
    Store(kMoonKey, 3, kMoonId);
    Halfway(kMoonId);
    RecordingLauncher* launcher = MakeLauncher();
    launcher->LoadScene();
    ASSERT_TRUE(StepUntil([&] { return question_->activeSelf(); }));
    launcher->YesbuttonPressed();
    EXPECT_FALSE(question_->activeSelf());
    // The title is of the Interactive class, so the answer lands in that class's flag, which the
    // content can read once it opens.
    EXPECT_TRUE(DataManager::continue_Interactive);
    ASSERT_TRUE(StepUntil([&] { return SceneOpen(kMoonKey); }));
    // The question held the launch back; the answer started it, and did so once.
    EXPECT_EQ(launcher->starts, (std::vector<std::string>{kMoonKey}));
}

// ---------------------------------------------------------------- progress, one launch at a time

TEST_F(SynopsisLauncherTest, ProgressOfAnotherTitleLeavesTheSliderAndTheFirstReportHoldsPlay) {
    RecordingLauncher* launcher = MakeLauncher();
    auto* slider = GameObject::Create("Slider")->AddComponent<Slider>();
    launcher->downloadSlider = Ref<Slider>(slider);
    // Reports are sent by hand here, with no download behind them. They reach every listener, so
    // the launcher has to compare the id with the title on its page.
    AddressablesDownLoadManager::ProgressCallback.Invoke("another-title", 0.5f);
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
    EXPECT_TRUE(play_->interactable());
    AddressablesDownLoadManager::ProgressCallback.Invoke(kMoonId, 0.25f);
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    EXPECT_FALSE(play_->interactable());
    // Completion fills the slider from 0.25 to 1 by itself, without a last progress report of 1.
    AddressablesDownLoadManager::OnCompleteCallBack.Invoke(kMoonId);
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    EXPECT_TRUE(play_->interactable());
}

TEST_F(SynopsisLauncherTest, ASecondPressMidLaunchLoadsOnce) {
    Store(kMoonKey, 3, kMoonId);
    RecordingLauncher* launcher = MakeLauncher();
    launcher->LoadScene();
    // No frame runs between the two presses, so the first launch is certainly still under way.
    launcher->LoadScene();
    ASSERT_TRUE(StepUntil([&] { return SceneOpen(kMoonKey); }));
    Seconds(1.0);
    launcher->LoadScene();  // the launch has ended: the scene is open, a press is a new launch
    Frames(2);
    // Three presses, two starts: the first and the third count, the one in the middle was dropped.
    EXPECT_EQ(launcher->starts.size(), 2u);
    // The third press finds the scene already open and must not take another reference; a count of
    // 2 would keep the bundle in memory after one unload.
    EXPECT_EQ(ContentSystem::BundleReferenceCount("story_moon_lantern"), 1);
}

TEST_F(SynopsisLauncherTest, TheNoInternetRetryOfASceneTitleLaunchesItOnce) {
    // The downloader and the scene loader share the page with the launcher here, and one retry
    // must still lead to one start in total.
    GameObject::Create("Downloads")->AddComponent<QueuedDownloadManager>();
    GameObject::Find("SynopsisRoot")->AddComponent<SceneLoader>();
    RecordingLauncher* launcher = MakeLauncher();
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    launcher->LoadScene();
    ASSERT_TRUE(StepUntil([&] { return PopupsShown() == 1; }));
    Application::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    // Stands for the player's yes on the popup, sent after the connection is back.
    NoInternetPopUpScript::OnInternetYesButtonClick.Invoke(true);
    // Accepts success or failure, since the test is about the number of launches. The extra frames
    // let a second one show itself.
    ASSERT_TRUE(StepUntil([&] { return !completed_.empty() || !failed_.empty(); }));
    Frames(5);
    EXPECT_EQ(launcher->starts, (std::vector<std::string>{kMoonKey})) << "one launch for one retry";
}

TEST_F(SynopsisLauncherTest, ALookupThatEndsAfterThePageWasLeftChangesNothing) {
    RecordingLauncher* launcher = MakeLauncher();
    launcher->LoadScene();
    // The launcher goes in the same frame as the press, while its lookup is still open. The frames
    // that follow give that lookup time to finish with no page to report to.
    Object::DestroyImmediate(launcher);
    Frames(10);
    Seconds(1.0);
    EXPECT_TRUE(AddressablesDownLoadManager::DownloadBackGroundClients.empty()) << "no client was made";
    EXPECT_TRUE(completed_.empty());
    EXPECT_FALSE(SceneOpen(kMoonKey));
}

TEST_F(SynopsisLauncherTest, AFailedLaunchRestoresThePage) {
    // The server lists a newer version of a title whose bundle it does not serve: the download fails.
    Select("bundle-garden", "Interactive", "GardenFriends");
    // Replaces the whole list, so the moon title has no server version in this test. Nothing is
    // stored for the garden title, so the press has to download.
    SetServerVersions({{"GardenFriends", 1}});
    GameObject* canvas = GameObject::Create("PageCanvas");
    canvas->AddComponent<Canvas>();
    GameObject* popups = GameObject::Create("Popups");  // kept across scene loads, as the popup manager is
    popups->AddComponent<Canvas>();
    Object::DontDestroyOnLoad(popups);
    GameObject* overlay = GameObject::Create("LoadingContentScreen");
    overlay->AddComponent<Canvas>();
    // Hidden before the clearing component is added, so that the clearing happens at the moment
    // the test shows the overlay.
    overlay->SetActive(false);
    auto* clearer = overlay->AddComponent<contentLoadingScreen>();
    GameObject* spinner = GameObject::Create("Spinner");
    spinner->AddComponent<SpinnerLoader>();
    RecordingLauncher* launcher = MakeLauncher();

    launcher->LoadScene();
    // Overlay and spinner are switched on by hand, giving the failed launch something to undo.
    overlay->SetActive(true);
    spinner->SetActive(true);
    EXPECT_FALSE(canvas->activeSelf()) << "the overlay cleared the screen";
    EXPECT_TRUE(popups->activeSelf()) << "a popup must still reach the child inside the content";
    // Just the page's canvas was switched off. The kept popup canvas and the overlay's own canvas
    // are not in the list, so restoring needs no special case for them.
    ASSERT_EQ(clearer->Deactivated().size(), 1u);
    // Capturing starts after the press, so the count below covers the messages of the failure.
    Debug::ScopedCapture log;
    ASSERT_TRUE(StepUntil([&] { return !failed_.empty() || !launcher->IsLaunching(); }));
    Frames(2);
    EXPECT_FALSE(launcher->IsLaunching());
    EXPECT_TRUE(play_->interactable());
    EXPECT_FALSE(spinner->activeSelf());
    EXPECT_TRUE(canvas->activeSelf()) << "the canvases come back";
    // A client left behind under this id would be met by the next press for the same title.
    EXPECT_EQ(AddressablesDownLoadManager::DownloadBackGroundClients.count("bundle-garden"), 0u);
    EXPECT_EQ(log.CountContaining(LogType::Warning, "\"Title bundle-garden\" did not start"), 1u) << log.Text();
}

TEST_F(SynopsisLauncherTest, AThrowingStartLogsAndFallsBackOnceToTheBundleKey) {
    auto bundle = Select(kMoonId, "Interactive", kMoonKey);
    // The fallback key differs from the scene name, so the two attempts can be told apart in
    // starts. Only the first key throws.
    bundle->customData.sceneBundleName = "StarlitNight";
    RecordingLauncher* launcher = MakeLauncher();
    launcher->throwFor = kMoonKey;
    // Makes a client beforehand, as an earlier step of a launch would, so there is an old one to
    // drop.
    manager_->Initialize(kMoonId, kMoonKey);
    // Kept for comparing addresses only; the client may be gone by then and must not be used
    // through this pointer.
    AddressableDownloadClient* first = AddressablesDownLoadManager::DownloadBackGroundClients[kMoonId].Get();
    Debug::ScopedCapture log;
    launcher->GameLoad();
    ASSERT_TRUE(StepUntil([&] { return launcher->starts.size() == 2; }));
    EXPECT_EQ(launcher->starts, (std::vector<std::string>{kMoonKey, "StarlitNight"}));
    EXPECT_EQ(log.CountContaining(LogType::Error,
                                  "Addressable with key MoonLantern cannot be played due to exception of "
                                  "no such scene"),
              1u)
        << log.Text();
    Frames(1);
    EXPECT_NE(AddressablesDownLoadManager::DownloadBackGroundClients[kMoonId].Get(), first)
        << "the old client was dropped before the fallback";
}

TEST_F(SynopsisLauncherTest, ReplayOfAPictureBookGoesToTheFirstPaperThenUnloadsAndLoads) {
    Select(kMoonId, "Picture", kMoonKey);
    RecordingLauncher* launcher = MakeLauncher();
    auto* book = GameObject::Create("Book")->AddComponent<PageCurlBook>();
    // Four papers have the indexes 0 to 3, so currentPaper = 3 below is the last one and a return
    // to 0 is a visible change.
    book->papers.resize(4);
    Frames(1);
    ASSERT_EQ(PageCurlBook::Current(), book);
    ASSERT_FALSE(book->isleft);
    book->currentPaper = 3;  // the child read on
    // Set directly, without opening a scene: replay then believes content is open and has
    // something to unload.
    AddressablesDownLoadManager::SetIsSceneLoadedAdditively(true);
    // Starts as false, so that the true expected after the replay can come from nothing but the
    // replay.
    DataManager::ShouldRemoveFilter = false;
    launcher->ReplayScene();
    EXPECT_EQ(book->currentPaper, 0);
    EXPECT_TRUE(DataManager::ShouldRemoveFilter);
    EXPECT_EQ(launcher->sceneLoads, (std::vector<std::string>{kMoonKey}));
    EXPECT_EQ(launcher->openWhenLoaded, (std::vector<bool>{false})) << "unloaded before the load";

    // A start that throws falls back to the bundle key.
    launcher->throwFor = kMoonKey;
    DataControllerSynopsisScene::catalogBundle->customData.sceneBundleName = "moon_bundle";
    launcher->ReplayScene();
    // The list covers both replays: one entry from the first, then the attempt that threw and its
    // fallback from the second.
    EXPECT_EQ(launcher->sceneLoads, (std::vector<std::string>{kMoonKey, kMoonKey, "moon_bundle"}));
}

// ---------------------------------------------------------------- the registered launcher, the enjoying popup

TEST_F(SynopsisLauncherTest, ASecondLauncherNeitherReplacesTheRegisteredOneNorUnsubscribesIt) {
    RecordingLauncher* first = MakeLauncher();
    ASSERT_EQ(SynopsisButton::instance.Get(), first);
    // A plain launcher suffices, since the test looks at the registration and not at starts.
    auto* second = GameObject::Create("Other")->AddComponent<SynopsisButton>();
    Frames(2);
    EXPECT_EQ(SynopsisButton::instance.Get(), first);
    // Going away must clear the registration only if it is its own, and must remove its own
    // subscriptions, not those of the first launcher.
    Object::DestroyImmediate(second);
    EXPECT_EQ(SynopsisButton::instance.Get(), first);
    AddressablesDownLoadManager::ProgressCallback.Invoke(kMoonId, 0.5f);
    EXPECT_FLOAT_EQ(first->downloadProgress, 0.5f) << "the registered launcher still follows";
}

// The recommendation panel (tagged "Recommendation") left over from the content that ended: every page's
// first frame removes it, and so does the registered launcher when it goes; a second launcher does not.
TEST_F(SynopsisLauncherTest, TheRecommendationPanelGoesAtThePagesFirstFrameAndWithTheRegisteredLauncher) {
    // Makes a panel that survives scene loads, so that its removal must come from a launcher. The
    // returned reference reads as null once the object is destroyed, which is how the test sees
    // the removal.
    auto panel = [] {
        GameObject* made = GameObject::Create("RecommendationPanel");
        made->SetTag("Recommendation");
        Object::DontDestroyOnLoad(made);
        return Ref<GameObject>(made);
    };
    Ref<GameObject> beforeThePage = panel();
    RecordingLauncher* registered = MakeLauncher();
    EXPECT_EQ(beforeThePage.Get(), nullptr) << "the page's first frame removes the panel";

    auto* second = GameObject::Create("Other")->AddComponent<SynopsisButton>();
    Frames(2);
    // Made after the first frames of both launchers, so what happens to it depends on which
    // launcher is destroyed.
    Ref<GameObject> whileOpen = panel();
    Object::Destroy(second);
    Frames(1);
    EXPECT_NE(whileOpen.Get(), nullptr) << "a launcher that is not the registered one leaves it";

    Object::Destroy(registered);
    Frames(1);
    EXPECT_EQ(whileOpen.Get(), nullptr) << "the registered launcher takes it along";
    EXPECT_EQ(SynopsisButton::instance.Get(), nullptr);

    Ref<GameObject> afterThePage = panel();
    Frames(2);
    EXPECT_NE(afterThePage.Get(), nullptr) << "nothing removes a panel once the launcher is gone";
}

TEST_F(SynopsisLauncherTest, TheEnjoyingPopupOpensAtExactlyFiveFinishedTitlesOncePerInstallation) {
    ComponentRegistry::Register<EnjoyingZorlaPopUp>("EnjoyingZorlaPopUp");
    GameObject* popup = GameObject::CreateTemplate("EnjoyingZorlaPopUP");
    popup->AddComponent<EnjoyingZorlaPopUp>();
    // Carried by each copy made from the template, and counted by shown() below.
    popup->SetTag("TestEnjoy");
    factory_->EnjoyingZorlaPopUP = Ref<GameObject>(popup);
    RecordingLauncher* launcher = MakeLauncher();
    auto shown = [] {
        int count = 0;
        for (Transform* object : Runtime::Get().FindObjectsOfType<Transform>())
            if (object->gameObject()->tag() == "TestEnjoy") ++count;
        return count;
    };
    // 4 and 6 show that the total must equal five and not merely reach it. The second 5 shows that
    // the popup does not come again.
    for (int watched : {4, 6, 5, 5}) {
        // Empties all counters first, so the total is the Audio number alone: Audio 6 gives
        // totalContent 6.
        profile_->playerAchievementsList.emplace();
        profile_->playerAchievementsList->Audio = watched;
        launcher->TotalContent();
        EXPECT_EQ(launcher->totalContent, watched);
    }
    EXPECT_EQ(shown(), 1);
    // The key in the stored preferences is what remembers the popup beyond this page.
    EXPECT_TRUE(Preferences::HasKey(SynopsisButton::kEnjoyPopupKey));
}

// ---------------------------------------------------------------- the page and its panels

TEST_F(SynopsisLauncherTest, ADescriptionGetsTheMoreMarkerFrom131Characters) {
    const std::string marker = SynopsisButton::kMoreMarker;
    auto endsWithMarker = [&](const std::string& text) {
        // The size check comes first because the sizes are unsigned: for a text shorter than the
        // marker the subtraction would wrap round to a huge position.
        return text.size() >= marker.size() && text.compare(text.size() - marker.size(), marker.size(), marker) == 0;
    };
    // The limit is tested from both sides: 130 characters stay whole, 131 are cut and marked. An
    // empty text gets no marker either.
    EXPECT_FALSE(endsWithMarker(SynopsisButton::ShortDescription(std::string(130, 'a'))));
    EXPECT_TRUE(endsWithMarker(SynopsisButton::ShortDescription(std::string(131, 'a'))));
    EXPECT_FALSE(endsWithMarker(SynopsisButton::ShortDescription("")));
}

TEST_F(SynopsisLauncherTest, TheHideButtonPressedTwiceOpensThePopupOnce) {
    auto* panel = GameObject::Find("SynopsisRoot")->AddComponent<HidePanel>();
    GameObject* popup = GameObject::Create("HidePopup");
    popup->SetActive(false);
    panel->popUpParent = Ref<GameObject>(popup);
    Frames(1);
    int opened = 0;
    for (int press = 0; press < 2; ++press) {
        panel->Hidepanel();
        if (popup->activeSelf()) ++opened;
        // Closing it by hand between the presses makes a second opening visible; a popup left open
        // would look the same after either press.
        popup->SetActive(false);  // the popup's own close
    }
    EXPECT_EQ(opened, 1);
    // The flag stays set after the popup is closed, so it does not follow the popup's visibility.
    EXPECT_TRUE(DataManager::HiideContentPage);
}

TEST_F(SynopsisLauncherTest, TenVisitsLeaveOneSpinner) {
    for (int visit = 0; visit < 10; ++visit) {
        // The spinner outlives the load that follows, while each load builds a new root, so
        // without a check for an existing one ten visits would pile up ten spinners.
        GameObject::Find("SynopsisRoot")->AddComponent<SpinnerLoader>();
        SceneManager::LoadScene("SynopsisScene");
        Frames(2);
    }
    // Passing true also finds inactive spinners, so a hidden duplicate would be counted.
    EXPECT_EQ(Runtime::Get().FindObjectsOfType<SpinnerLoader>(true).size(), 1u);
    ASSERT_NE(SpinnerLoader::instance.Get(), nullptr);
    EXPECT_NE(GameObject::Find("SynopsisRoot"), nullptr) << "the page itself is not kept";
}

TEST_F(SynopsisLauncherTest, SimilarTitlesShareThreeContainerPairsAndLeaveOutTheirOwnAndMusic) {
    auto* catalog = GameObject::Create("Catalog")->AddComponent<CatalogManager>();
    Frames(1);
    auto make = [](const std::string& id, const std::string& name, bool music = false) {
        auto bundle = std::make_shared<QX::CatalogBundle>();
        bundle->itemId = id;
        bundle->displayName = name;
        bundle->className = "Interactive";
        bundle->customData.isContainMusic = music;
        return bundle;
    };
    auto current = make("current", "Current");
    auto three = make("three", "Three");
    auto two = make("two", "Two");
    // Both copies match the page's title by name, which doubles the pairs of every title in the
    // same container. It also shows that the page's own title is recognised by name and not by
    // item id.
    auto twin = make("twin", "Current");  // the same title under a second item id
    auto music = make("music", "Music", true);
    std::vector<std::shared_ptr<QX::CatalogContainer>> containers;
    for (const char* name : {"C1", "C2", "C3"}) {
        auto container = std::make_shared<QX::CatalogContainer>();
        container->itemId = name;
        container->displayName = name;
        // The order matters further down, where the entry at index 2, the twin, is erased by
        // position.
        container->bundles = {current, three, twin, music};
        // "Two" is in C1 and C2 only, which gives it 2 x 2 = 4 pairs with the twin present and 2
        // without.
        if (std::string(name) != "C3") container->bundles.push_back(two);
        for (const auto& bundle : container->bundles) container->bundlesIds.push_back(bundle->itemId);
        containers.push_back(container);
    }
    catalog->AssignChildContainersAndCacheIcons(containers);
    DataControllerSynopsisScene::catalogBundle = current;
    // Music titles are left out while this is off, even though this one is in all three
    // containers.
    ZorlaAppManager::SetMusicStatus(MusicStatus::Off);

    // The list is worked out in the component's first frames, so catalog, current title and music
    // status must be set before it is added.
    auto* list = GameObject::Find("SynopsisRoot")->AddComponent<SimilarItemList>();
    Frames(2);
    std::vector<std::string> chosen;
    for (const auto& bundle : list->similarBundles) chosen.push_back(bundle->itemId);
    // "Current" appears twice per container, so three shares 2 x 3 pairs and two 2 x 2; neither the title's
    // own name nor the music title is chosen.
    EXPECT_EQ(chosen, (std::vector<std::string>{"three", "two"}));
    // The number of pairs is written to the shared bundle itself, so it can be read here from the
    // test's own object.
    EXPECT_EQ(three->customData.similarCategoryCount, 6);

    // With the title once per container, two containers give two pairs: left out.
    for (const auto& container : containers) container->bundles.erase(container->bundles.begin() + 2);
    // A new component on the same root computes afresh. "Three" now has 1 x 3 = 3 pairs and stays.
    // "Two" has 2 and falls below three; had its earlier 4 been carried over, 6 would have kept it
    // in.
    auto* again = GameObject::Find("SynopsisRoot")->AddComponent<SimilarItemList>();
    Frames(2);
    chosen.clear();
    for (const auto& bundle : again->similarBundles) chosen.push_back(bundle->itemId);
    EXPECT_EQ(chosen, (std::vector<std::string>{"three"}));

    ZorlaAppManager::SetMusicStatus(MusicStatus::ON);
    // With music on, the music title counts like any other: once in each of three containers is 3
    // pairs, just enough. "Two" stays out with its 2.
    auto* withMusic = GameObject::Find("SynopsisRoot")->AddComponent<SimilarItemList>();
    Frames(2);
    chosen.clear();
    for (const auto& bundle : withMusic->similarBundles) chosen.push_back(bundle->itemId);
    EXPECT_EQ(chosen, (std::vector<std::string>{"three", "music"}));
}

}  // namespace
