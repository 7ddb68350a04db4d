// Scene-bundle downloads against the local backend serving the sample content bundles: the choice between
// opening at once and downloading (again) by stored and server version and by the child's downloads,
// progress and completion per item id, the download records per account and profile, the content scene
// loaded, activated and released, the single-mode scenes, a double tap, a failed download that is
// reported while the app goes on, the synopsis launcher's part, and the scene asset references.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/DatabaseManager.h"
#include "backend/PlayerAccountInfo.h"
#include "backend/PlayerDataManager.h"
#include "backend/TitleDataManager.h"
#include "catalog/AddressableDownloadClient.h"
#include "catalog/AddressablesDownLoadManager.h"
#include "catalog/AssetRefLoader.h"
#include "catalog/AssetRefObjData.h"
#include "catalog/CatalogBundle.h"
#include "catalog/CatalogContainer.h"
#include "catalog/CatalogManager.h"
#include "catalog/DataControllerSynopsisScene.h"
#include "framework/InternetChecker.h"
#include "framework/SceneSwitcher.h"
#include "menu/SynopsisButton.h"
#include "platform/devserver/DevServer.h"
#include "platform/engine/Application.h"
#include "platform/engine/CallList.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneManager.h"
#include "platform/services/AnalyticsClient.h"
#include "platform/services/AssetBundle.h"
#include "platform/services/BundleCache.h"
#include "platform/services/ContentSystem.h"
#include "platform/services/LocalAnalytics.h"
#include "platform/services/SqliteConnectionComponent.h"
#include "platform/render/RegisterRenderComponents.h"
#include "platform/ui/Button.h"
#include "platform/ui/RegisterUiComponents.h"
#include "platform/ui/RegisterUiControls.h"
#include "platform/ui/Text.h"
#include "tests/framework/FrameworkFixture.h"
#include "tests/services/BundleFixture.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/SourceTree.h"

namespace {

using namespace engine;
using nlohmann::json;
namespace fs = std::filesystem;

// Only read from: SetUp copies the archives into the test's own folder and changes a copy of the
// catalog, so the source tree stays as it is.
const fs::path kSampleBundles = testsupport::SourceTree() / "content" / "media" / "bundles";

constexpr const char* kEmail = "parent@example.com";
// One title under three names. The id stands in the reports and download records, the key names
// the stored version, the server version and the content scene, and the bundle name is used for
// the cache and the reference count.
constexpr const char* kMoonId = "bundle-moon-lantern";
constexpr const char* kMoonKey = "MoonLantern";
constexpr const char* kMoonBundle = "story_moon_lantern";
// A title whose bundle the server answers with HTTP 500 (served by the test's own loopback peer).
constexpr const char* kBrokenId = "bundle-broken";
// SetUp maps this key to an archive on the loopback peer instead of the content server.
constexpr const char* kBrokenKey = "BrokenStory";

// What the manager's static callbacks reported.
struct Reports {
    // Reports of all items in the order they arrive; completed and failed likewise keep
    // duplicates, which the tests on double reporting count.
    std::vector<std::pair<std::string, float>> progress;
    std::vector<std::string> completed;
    std::vector<std::string> failed;

    // Keeps the order of arrival, so a caller can check that the fractions never go back.
    std::vector<float> ProgressOf(const std::string& id) const {
        std::vector<float> out;
        for (const auto& [reported, fraction] : progress)
            if (reported == id) out.push_back(fraction);
        return out;
    }
};

// The loading scene's managers (database, remote configuration, scene-bundle downloads, navigator with
// its loading view) over a fresh data folder, a signed-in account, and the local backend serving the
// sample bundles (plus, in its content catalog, one bundle it does not have and a single-mode key).
class SceneBundleDownloadsTest : public frameworktest::FrameworkFixture {
protected:
    // The order matters: the content folder and its catalog are written first, then the server
    // offers them, and only then are the scene and its managers created. The selection, the
    // account and the server versions come last, because they go through those managers or their
    // static state.
    void SetUp() override {
        FrameworkFixture::SetUp();
        // The sample content scenes are UI canvases (a title and a back control).
        RegisterEngineComponents();
        RegisterRenderComponents();
        RegisterUiComponents();
        RegisterUiControls();

        // Beside the data folder, not inside it, so the served originals stay apart from what the
        // app writes.
        const fs::path media = DataFolder().parent_path() / "media";
        fs::create_directories(media / "bundles");
        // Takes the archives only, since the catalog is written separately with extra entries.
        // copy_file throws when the target exists, so this relies on a fresh folder.
        for (const auto& entry : fs::directory_iterator(kSampleBundles))
            if (entry.path().extension() == ".zip")
                fs::copy_file(entry.path(), media / "bundles" / entry.path().filename());
        std::ifstream in(kSampleBundles / "catalog.json");
        json catalog = json::parse(in);
        // The catalog promises this archive but the server has no such file, so a download of
        // GardenFriends fails although its key is known.
        catalog["bundles"]["story_garden_friends"] = {
            {"url", "story_garden_friends.zip"}, {"hash", "0badf00d"}, {"size", 600}};
        catalog["keys"]["GardenFriends"] = "story_garden_friends";
        // A game key whose scene is another bundle's (a plain UI scene: the sample game bundles carry the app's
        // own components, which this test does not register).
        catalog["keys"]["DomeOfTheRock_GAME"] = {{"bundle", "picture_starlit_night"}, {"id", "StarlitNight"}};
        faults_.server().Get("/broken.zip", [](const httplib::Request&, httplib::Response& response) {
            response.status = 500;
            response.set_content("server error", "text/plain");
        });
        // Connectivity pings go to this peer as well, so a test can count them with RequestCount.
        faults_.server().Get("/ping", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("ok", "text/plain");
        });
        ASSERT_TRUE(faults_.Start()) << "the loopback peer did not come up";
        // Built after Start, because the port has to be that of the listening peer. The broken
        // bundle gets an absolute address, while the sample bundles are named relative to the
        // catalog.
        const std::string faultsUrl = "http://127.0.0.1:" + std::to_string(faults_.port());
        catalog["bundles"]["story_broken"] = {{"url", faultsUrl + "/broken.zip"}, {"hash", "b1"}, {"size", 600}};
        catalog["keys"][kBrokenKey] = "story_broken";
        // Set before any InternetChecker exists, so the one a test adds later polls the local
        // peer.
        InternetChecker::SetDefaultUrlsToPing({faultsUrl + "/ping"});
        WriteText(media / "bundles" / "catalog.json", catalog.dump());

        DevServerSettings settings;
        settings.dataDir = DataFolder().parent_path() / "server";
        server_ = std::make_unique<DevServer>(settings);
        // The usual port 0, which asks for any free port; the address is therefore taken from the
        // server afterwards.
        auto started = server_->Start(0);
        ASSERT_TRUE(started.ok()) << started.error();
        server_->ServeContent(media);
        // Relative names in the catalog are completed from here: story_garden_friends.zip becomes
        // /content/bundles/story_garden_friends.zip. Cached() builds its address in the same way
        // and has to stay in step.
        ContentSystem::SetBaseUrl(server_->baseUrl() + "/content/bundles");

        RegisterBaseScene();
        SceneManager::LoadScene("SynopsisScene");
        Frames(1);

        GameObject* loading = GameObject::Create("Loading");
        auto* connection = loading->AddComponent<SqliteConnectionComponent>();
        connection->databaseFileName = "bookkeeping.db";
        // The connection is open before the DatabaseManager is added beside it.
        ASSERT_TRUE(connection->Open().ok());
        loading->AddComponent<DatabaseManager>();
        config_ = loading->AddComponent<TitleDataManager>();
        manager_ = loading->AddComponent<AddressablesDownLoadManager>();
        navigator_ = loading->AddComponent<SceneSwitcher>();
        loadingView_ = GameObject::Create("ContentLoading");
        loadingView_->SetActive(false);
        // The view has to survive the scene changes, since the navigator still hides it after a
        // content scene has replaced or covered the synopsis.
        Object::DontDestroyOnLoad(loadingView_);
        navigator_->loadingContentLoading = Ref<GameObject>(loadingView_);
        Frames(1);
        // The tests use many static functions, which go through this instance, so it must be the
        // manager just created.
        ASSERT_EQ(AddressablesDownLoadManager::sharedInstance.Get(), manager_);

        SignIn(0);
        Select(kMoonId, "Interactive", "The Moon Lantern", kMoonKey);
        // The title under test is at version 3 on the server; tests that store 3 for it count as
        // current, and those that raise this to 4 force a download.
        SetServerVersions({{kMoonKey, 3}, {"StarlitNight", 1}, {"MemoryMatch", 1}, {"GardenFriends", 1}});

        // The callbacks reach reports_ through the fixture, so a test can begin a new count just
        // by assigning an empty Reports.
        AddressablesDownLoadManager::ProgressCallback.Add(
            [this](const std::string& id, float fraction) { reports_.progress.emplace_back(id, fraction); });
        AddressablesDownLoadManager::OnCompleteCallBack.Add(
            [this](const std::string& id) { reports_.completed.push_back(id); });
        AddressablesDownLoadManager::OnFailedCallBack.Add(
            [this](const std::string& id, const std::string&) { reports_.failed.push_back(id); });
    }

    // The server goes last, so it is still there while the engine side and its downloads are being
    // taken down.
    void TearDown() override {
        FrameworkFixture::TearDown();
        server_.reset();
    }

    static void RegisterBaseScene() {
        SceneSource source;
        source.name = "SynopsisScene";
        source.buildIndex = 3;
        // Each load builds a fresh SynopsisRoot, the object the launcher tests look up to attach
        // their component. The empty Status means success.
        source.build = [](Scene scene) -> Status {
            GameObject::CreateInScene("SynopsisRoot", scene);
            return {};
        };
        SceneManager::RegisterScene(source);
    }

    // Every call keeps the same email and changes only the profile, so the profiles act as
    // children of one account. The account object itself is replaced.
    static void SignIn(int profileIndex) {
        auto account = std::make_shared<PlayerAccountInfo>();
        account->email = kEmail;
        PlayerDataManager::PlayerAccountInfo = account;
        PlayerDataManager::CurrentPlayerProfileIndex = profileIndex;
    }

    // Replaces the selection as a whole. The name, class and category given here come back in the
    // analytics events, so a test selects a title before it launches it.
    static void Select(const std::string& id, const std::string& className, const std::string& name,
                       const std::string& sceneName) {
        auto bundle = std::make_shared<QX::CatalogBundle>();
        bundle->itemId = id;
        bundle->className = className;
        bundle->displayName = name;
        bundle->customData.sceneName = sceneName;
        bundle->customData.categoryName = "Stories";
        DataControllerSynopsisScene::catalogBundle = bundle;
    }

    // The title data holds the list as JSON text: {{kMoonKey, 3}} becomes
    // {"bundles":[{"id":3,"key":"MoonLantern"}]}. It is an array, not a map, so repeated keys and
    // their order survive, which the case of the first matching entry needs.
    void SetServerVersions(const std::vector<std::pair<std::string, int>>& versions) {
        json bundles = json::array();
        for (const auto& [key, id] : versions) bundles.push_back({{"key", key}, {"id", id}});
        config_->ReadTitleData({{"addressable_version", json{{"bundles", bundles}}.dump()}});
    }

    // A failed lookup fails the test and then gives an empty list, so the caller can go on.
    static std::vector<std::string> Downloads(int profileIndex) {
        auto listed = DatabaseManager::GetDownloadedCatalogBundle(kEmail, profileIndex);
        EXPECT_TRUE(listed.ok()) << listed.error();
        return listed.value_or(std::vector<std::string>{});
    }
    // A key without a row reads as 0. The fallback of -100 for a failed lookup can be confused
    // neither with that nor with the -1 of an unlisted server version.
    static int StoredVersion(const std::string& key) {
        auto stored = DatabaseManager::GetBundleLoadData(key);
        EXPECT_TRUE(stored.ok()) << stored.error();
        return stored.value_or(-100);
    }
    // Deletes the key's row first, so version 0 means that nothing is stored. Download records are
    // only added, never removed, which is why tests with several rounds change the profile. A
    // failed ASSERT leaves this helper, not the test that called it.
    static void Store(const std::string& key, int version, const std::vector<int>& downloadedBy,
                      const std::string& id = kMoonId) {
        ASSERT_TRUE(DatabaseManager::DeleteBundleData(key).ok());
        if (version > 0) {
            ASSERT_TRUE(DatabaseManager::SetBundleLoadData(key, version).ok());
        }
        for (int profile : downloadedBy) ASSERT_TRUE(DatabaseManager::SetManageDownloadData(kEmail, profile, id).ok());
    }

    // Brings the key's bundles into the content cache, as an earlier download would have.
    void PreDownload(const std::string& key) {
        auto download = ContentSystem::DownloadDependenciesAsync(key);
        ASSERT_TRUE(StepUntil([&] { return download->isDone(); }));
        ASSERT_EQ(download->status(), ContentOperationStatus::Succeeded) << download->operationException();
        // Gives up the loaded content again, so that only the cached files remain and the
        // reference counts a test checks start from zero.
        ContentSystem::Release(download);
    }
    // The cache goes by address and hash together, so both must match what the content system used
    // for the download.
    bool Cached(const std::string& bundle, const std::string& hash) const {
        return BundleCache::IsVersionCached(server_->baseUrl() + "/content/bundles/" + bundle + ".zip", hash);
    }

    // Starts the manager's decision for the item, as the launcher does.
    void Launch(const std::string& id, const std::string& key) {
        // Puts a client for the item into the manager's table; the next call then decides between
        // opening the scene and starting that client.
        manager_->Initialize(id, key);
        manager_->DownloadorPlayAddressables(id, key);
    }
    bool SceneOpen(const std::string& name) const {
        Scene scene = SceneManager::GetSceneByName(name);
        // An unknown name gives an invalid scene, and one still loading is not open yet, so both
        // conditions are needed.
        return scene.IsValid() && scene.isLoaded();
    }
    // Until the item's download has ended (either way) or the scene is open.
    bool Settle(const std::string& id, const std::string& sceneName) {
        // Returns true after a failure as well, so the caller must check which end was reached. It
        // counts every report collected so far: after an earlier report for the same id it returns
        // at once, so a repeated launch needs an emptied reports_ or a wait on the number of
        // reports.
        return StepUntil(
            [&] {
                return SceneOpen(sceneName) ||
                       std::count(reports_.completed.begin(), reports_.completed.end(), id) > 0 ||
                       std::count(reports_.failed.begin(), reports_.failed.end(), id) > 0;
            },
            10.0);
    }

    // Returns the properties of the matching records in order; the size of the result shows
    // whether an event was sent once or again.
    static std::vector<json> Events(const std::string& name) {
        std::vector<json> found;
        auto* local = dynamic_cast<LocalAnalytics*>(&AnalyticsClient::Default());
        if (!local) {
            ADD_FAILURE() << "the default analytics client is not the local one";
            return found;
        }
        for (const json& record : local->Recorded())
            if (record.value("event", "") == name) found.push_back(record["properties"]);
        return found;
    }

    testsupport::LoopbackServer faults_;
    // Held by pointer because its settings need the data folder, which is known only in SetUp, and
    // because TearDown picks the moment it ends.
    std::unique_ptr<DevServer> server_;
    TitleDataManager* config_ = nullptr;
    AddressablesDownLoadManager* manager_ = nullptr;
    SceneSwitcher* navigator_ = nullptr;
    GameObject* loadingView_ = nullptr;
    Reports reports_;
};

// ---------------------------------------------------------------- open or download

TEST_F(SceneBundleDownloadsTest, CurrentVersionDownloadedForThisChildOpensAtOnceAndIsReleasedWhenLeft) {
    // All conditions for opening at once hold: stored version 3 equals server version 3, and
    // profile 0 has a download record.
    Store(kMoonKey, 3, {0});
    Launch(kMoonId, kMoonKey);
    ASSERT_TRUE(Settle(kMoonId, kMoonKey));
    EXPECT_TRUE(loadingView_->activeSelf()) << "the loading view shows while the scene comes in";
    // Settle returns as soon as the scene counts as loaded; these frames leave time for its
    // activation and the play event.
    Frames(2);

    EXPECT_TRUE(reports_.completed.empty()) << "nothing was downloaded through a client";
    EXPECT_TRUE(reports_.progress.empty());
    EXPECT_TRUE(AddressablesDownLoadManager::IsSceneLoadedAdditively());
    EXPECT_TRUE(SceneOpen("SynopsisScene")) << "opened on top of the synopsis";
    Scene content = SceneManager::GetSceneByName(kMoonKey);
    ASSERT_EQ(content.GetRootGameObjects().size(), 1u);
    EXPECT_TRUE(content.GetRootGameObjects()[0]->activeInHierarchy()) << "the held load was activated";
    GameObject* title = GameObject::Find("MoonLanternRoot/Title");
    ASSERT_NE(title, nullptr) << "the sample scene shows its title";
    ASSERT_NE(title->GetComponent<Text>(), nullptr);
    EXPECT_EQ(title->GetComponent<Text>()->text(), "The Moon Lantern");
    EXPECT_NE(GameObject::Find("MoonLanternRoot/Back"), nullptr) << "and a back control";
    // Exactly one reference is held while the scene is open. The checks at the end expect 0 once
    // it has been left.
    EXPECT_EQ(ContentSystem::BundleReferenceCount(kMoonBundle), 1);
    EXPECT_EQ(StoredVersion(kMoonKey), 3);
    EXPECT_EQ(Downloads(0), (std::vector<std::string>{kMoonId})) << "no second record";

    const auto plays = Events(AddressablesDownLoadManager::kContentPlayEvent);
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].value("Content Name", ""), "The Moon Lantern");
    EXPECT_EQ(plays[0].value("Content Type", ""), "Interactive");
    EXPECT_EQ(plays[0].value("Category Name", ""), "Stories");
    EXPECT_EQ(plays[0].value("Content Source", ""), "Synopsis Scene");
    EXPECT_EQ(plays[0].value("Content Start Type", ""), "Downloaded");

    // Just past the half second after which the loading view is hidden.
    Seconds(0.6);
    EXPECT_FALSE(loadingView_->activeSelf()) << "hidden 0.5 s after a successful load";

    // Leaving: navigation reloads the base screen, which unloads the content scene and releases it.
    SceneManager::LoadScene("SynopsisScene");
    // Unloading the content scene and releasing its bundle follow the scene change over the next
    // frames.
    Frames(3);
    EXPECT_FALSE(SceneOpen(kMoonKey));
    EXPECT_FALSE(AddressablesDownLoadManager::IsSceneLoadedAdditively());
    EXPECT_EQ(ContentSystem::BundleReferenceCount(kMoonBundle), 0);
    // With the last reference gone the bundle itself must leave memory, not just its scene.
    EXPECT_EQ(AssetBundle::GetLoaded(kMoonBundle), nullptr);
}

// Opening needs both a stored version that is not behind the server and a record for the current
// child; whatever falls short downloads. Each row varies one of these.
TEST_F(SceneBundleDownloadsTest, VersionsAndTheChildsDownloadsDecideBetweenOpeningAndDownloading) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, int>> server;
        // 0 stands for no stored row, as in Store().
        int stored;
        std::vector<int> downloadedBy;  // profiles holding a record before
        bool opens;
        int storedAfter;
    };
    // In the second row the version is current but only the sibling has a record, so this child
    // still downloads. In the third both have records, yet 4 on the server beats the stored 3. The
    // fourth lists only near misses of the key, which must not match. In the fifth the entry 2
    // comes first and equals the stored 2; taking the 7 would download.
    const Case cases[] = {
        {"current, this child", {{kMoonKey, 3}}, 3, {0}, true, 3},
        {"current, only another child", {{kMoonKey, 3}}, 3, {1}, false, 3},
        {"newer on the server", {{kMoonKey, 4}}, 3, {0, 1}, false, 4},
        {"unlisted key, nothing stored", {{"story_moon_lantern", 9}, {"moonlantern", 9}}, 0, {}, false, 0},
        {"the first matching entry wins", {{kMoonKey, 2}, {kMoonKey, 7}}, 2, {0}, true, 2},
    };
    // Grows by 10 with each case, which leaves room for siblings: in the second case the child is
    // 20 and the other holder is 20 + 1 = 21.
    int profile = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case is a fresh child of the account, so the records of earlier cases do not count.
        profile += 10;
        SignIn(profile);
        std::vector<int> holders;
        for (int p : c.downloadedBy) holders.push_back(profile + p);
        Store(kMoonKey, c.stored, holders);
        SetServerVersions(c.server);
        // Emptied before the launch, because Settle would otherwise stop at the completion of an
        // earlier case.
        reports_ = {};

        Launch(kMoonId, kMoonKey);
        ASSERT_TRUE(Settle(kMoonId, kMoonKey));
        Frames(2);
        EXPECT_EQ(SceneOpen(kMoonKey), c.opens);
        EXPECT_EQ(reports_.completed, c.opens ? std::vector<std::string>{} : std::vector<std::string>{kMoonId});
        EXPECT_EQ(StoredVersion(kMoonKey), c.storedAfter);
        // Holds for both outcomes: an opened title keeps the record it had, and a downloaded one
        // gets its first record or keeps the existing one without a duplicate.
        EXPECT_EQ(Downloads(profile), (std::vector<std::string>{kMoonId})) << "one record for this child";
        if (!c.opens) {
            EXPECT_EQ(AddressablesDownLoadManager::DownloadBackGroundClients.count(kMoonId), 0u)
                << "a finished download leaves the table";
            EXPECT_FALSE(AddressablesDownLoadManager::IsSceneLoadedAdditively()) << "a download opens nothing";
        }
        // Back to the synopsis for the next case.
        AddressablesDownLoadManager::RemoveAddressableClient(kMoonId);
        // Reloading the base scene closes a content scene the case may have opened.
        SceneManager::LoadScene("SynopsisScene");
        // Longer than the half second in which a second scene load is ignored, so the next case is
        // not taken for a double tap.
        Seconds(0.6);
    }
}

TEST_F(SceneBundleDownloadsTest, NewerVersionClearsTheCacheDownloadsWithProgressAndIsStoredOnlyOnSuccess) {
    // Puts a copy into the cache first; without it the clearing checked below could not be seen.
    PreDownload(kMoonKey);
    // The hash is taken from the catalog in use, since it is part of the cache's key.
    const std::string hash = ContentSystem::Catalog()->bundles().at(kMoonBundle).hash;
    ASSERT_TRUE(Cached(kMoonBundle, hash));
    // Both children hold a record; the second one is needed at the end of the test.
    Store(kMoonKey, 3, {0, 1});
    SetServerVersions({{kMoonKey, 4}});
    std::vector<int> storedWhileRunning;
    // Reads the stored version at every progress report, so a version written too early shows up
    // even if it is correct at the end.
    AddressablesDownLoadManager::ProgressCallback.Add(
        [&](const std::string&, float) { storedWhileRunning.push_back(StoredVersion(kMoonKey)); });

    Launch(kMoonId, kMoonKey);
    // Stops at the first sign of the running download, when the old copy must already be gone and
    // the new one is not yet complete.
    ASSERT_TRUE(StepUntil([&] { return !reports_.progress.empty() || !reports_.completed.empty(); }));
    EXPECT_FALSE(Cached(kMoonBundle, hash)) << "the cached copy was cleared first";
    ASSERT_TRUE(Settle(kMoonId, kMoonKey));
    Frames(2);
    ASSERT_FALSE(storedWhileRunning.empty());
    // Compared with a list of the same length holding only 3, so a single 4 among the samples
    // fails.
    EXPECT_EQ(storedWhileRunning, std::vector<int>(storedWhileRunning.size(), 3))
        << "the old row stays while the new version downloads";
    EXPECT_EQ(StoredVersion(kMoonKey), 4) << "stored once the download has succeeded";
    EXPECT_EQ(manager_->localVersion, 4);

    EXPECT_EQ(reports_.completed, (std::vector<std::string>{kMoonId}));
    EXPECT_TRUE(reports_.failed.empty());
    const std::vector<float> progress = reports_.ProgressOf(kMoonId);
    ASSERT_FALSE(progress.empty()) << "progress is reported every frame while it runs";
    // Equal neighbours are allowed, since several frames may pass without new data, but no value
    // may fall.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_GE(progress.front(), 0.0f);
    EXPECT_LE(progress.back(), 1.0f);
    EXPECT_TRUE(Cached(kMoonBundle, hash)) << "downloaded again into the cache";
    EXPECT_FALSE(SceneOpen(kMoonKey));
    EXPECT_EQ(Runtime::Get().FindObjectsOfType<AddressableDownloadClient>().size(), 0u) << "the client goes when done";
    EXPECT_EQ(Downloads(0), (std::vector<std::string>{kMoonId}));

    const auto downloads = Events(AddressableDownloadClient::kBookDownloadEvent);
    ASSERT_EQ(downloads.size(), 1u);
    EXPECT_EQ(downloads[0].value("-book name", ""), "The Moon Lantern");
    EXPECT_EQ(downloads[0].value("-book type", ""), "Interactive");
    EXPECT_EQ(downloads[0].value("recommendation", true), false);
    EXPECT_EQ(downloads[0].value("sub_content_name", "?"), "");

    // The sibling who had the bundle opens it at once: the record remains and the stored version is current.
    SignIn(1);
    // Emptied because the first child's completion carries the same id and would end Settle at
    // once.
    reports_ = {};
    Launch(kMoonId, kMoonKey);
    ASSERT_TRUE(Settle(kMoonId, kMoonKey));
    // No download is needed: the stored version is now 4 like the server's, and the record stored
    // for profile 1 is still there.
    EXPECT_TRUE(SceneOpen(kMoonKey));
    EXPECT_TRUE(reports_.completed.empty());
}

TEST_F(SceneBundleDownloadsTest, AKeyMissingFromTheServerVersionsDownloadsWithoutClearingTheCache) {
    PreDownload(kMoonKey);
    const std::string hash = ContentSystem::Catalog()->bundles().at(kMoonBundle).hash;
    // Neither a stored version nor a record exists, so only the cached files suggest an earlier
    // download.
    Store(kMoonKey, 0, {});
    SetServerVersions({{"StarlitNight", 5}});
    // -1 stands for an unlisted key. It is not above the stored 0, so it does not count as a newer
    // version that would clear the cache.
    ASSERT_EQ(AddressablesDownLoadManager::GetServerVersion(kMoonKey), -1);

    Launch(kMoonId, kMoonKey);
    // Remembers a clearing seen at any step. A check at the end alone would miss it, because the
    // download fills the cache again.
    bool everCleared = false;
    ASSERT_TRUE(StepUntil(
        [&] {
            everCleared = everCleared || !Cached(kMoonBundle, hash);
            return !reports_.completed.empty() || !reports_.failed.empty();
        },
        10.0));
    EXPECT_FALSE(everCleared) << "an unlisted key is not a newer version";
    EXPECT_EQ(reports_.completed, (std::vector<std::string>{kMoonId}));
    // The child gets a record even though no version is stored, so the download itself counts as a
    // success.
    EXPECT_EQ(Downloads(0), (std::vector<std::string>{kMoonId}));
    auto row = DatabaseManager::GetBundleLoadData(kMoonKey);
    ASSERT_TRUE(row.ok());
    EXPECT_EQ(*row, 0) << "no version is stored for an unlisted key";
}

TEST_F(SceneBundleDownloadsTest, AnHttp500LeavesTheStoredVersionAndStopsPollingAndTheNextTryDownloadsAgain) {
    // Adds the component that polls connectivity, which SetUp leaves out, so this test can watch
    // polling start and stop.
    GameObject::Find("Loading")->AddComponent<InternetChecker>();
    Frames(1);
    Select(kBrokenId, "Interactive", "Broken", kBrokenKey);
    // Stored 3 with a record for the child, against 4 on the server: an update that is going to
    // fail.
    Store(kBrokenKey, 3, {0}, kBrokenId);
    SetServerVersions({{kBrokenKey, 4}});

    Launch(kBrokenId, kBrokenKey);
    ASSERT_TRUE(Settle(kBrokenId, kBrokenKey));
    // Lets requests still under way finish, so the ping count taken below is final.
    ASSERT_TRUE(StepUntilQuiet());
    EXPECT_EQ(reports_.failed, (std::vector<std::string>{kBrokenId}));
    EXPECT_TRUE(reports_.completed.empty());
    // Had 4 been written, the next launch would find the version current and open content that
    // never arrived.
    EXPECT_EQ(StoredVersion(kBrokenKey), 3) << "a failed download never reads as current";
    EXPECT_FALSE(manager_->CheckVersion(kBrokenKey));
    EXPECT_EQ(AddressablesDownLoadManager::DownloadBackGroundClients.count(kBrokenId), 0u) << "the client is dropped";
    EXPECT_EQ(Runtime::Get().FindObjectsOfType<AddressableDownloadClient>().size(), 0u);
    EXPECT_GE(faults_.RequestCount("/ping"), 1) << "the download polled connectivity while it ran";

    // The registration went with the failure: no more polling.
    const int pings = faults_.RequestCount("/ping");
    // Further running time in which a poll still registered would show up in the count.
    Seconds(3.0);
    ASSERT_TRUE(StepUntilQuiet());
    EXPECT_EQ(faults_.RequestCount("/ping"), pings);

    // The next try sees the newer version again and downloads (and fails) once more.
    Launch(kBrokenId, kBrokenKey);
    // Waits for the second failure by number; Settle would return at once because of the first
    // one.
    ASSERT_TRUE(StepUntil([&] { return reports_.failed.size() == 2; }));
    // One request for each of the two tries, so the second really went back to the server.
    EXPECT_EQ(faults_.RequestCount("/broken.zip"), 2);
    EXPECT_EQ(StoredVersion(kBrokenKey), 3);
}

TEST_F(SceneBundleDownloadsTest, TheSampleTitleDataMakesADeviceWithTheFirstVersionDownloadTheSecond) {
    std::ifstream in(testsupport::SourceTree() / "content" / "title_data.json");
    const json titleData = json::parse(in);
    // The value is JSON text inside the JSON file, so it is passed on as a string, in the same
    // form SetServerVersions produces.
    config_->ReadTitleData({{"addressable_version", titleData.at("addressable_version").get<std::string>()}});
    ASSERT_EQ(AddressablesDownLoadManager::GetServerVersion(kMoonKey), 2);
    // Stored version 1 with a record for the child: the state of a device that loaded the title
    // before the update.
    Store(kMoonKey, 1, {0});

    Launch(kMoonId, kMoonKey);
    ASSERT_TRUE(Settle(kMoonId, kMoonKey));
    EXPECT_EQ(reports_.completed, (std::vector<std::string>{kMoonId})) << "version 1 is not current";
    EXPECT_FALSE(SceneOpen(kMoonKey));
    EXPECT_EQ(StoredVersion(kMoonKey), 2);

    Seconds(0.6);
    Launch(kMoonId, kMoonKey);
    // Waits for the scene itself, since the completion already reported would satisfy Settle at
    // once.
    ASSERT_TRUE(StepUntil([&] { return SceneOpen(kMoonKey); }));
    EXPECT_EQ(reports_.completed.size(), 1u) << "the second version opens without another download";
}

// ---------------------------------------------------------------- the content scene

TEST_F(SceneBundleDownloadsTest, AFailedSceneLoadIsReportedHidesTheLoadingViewAndGivesPlayBack) {
    // The archive for this key is missing on the server, so loading its scene has to fail.
    Select("bundle-garden-friends", "Interactive", "Garden Friends", "GardenFriends");
    auto* play = GameObject::Create("Play")->AddComponent<Button>();
    auto* launcher = GameObject::Find("SynopsisRoot")->AddComponent<SynopsisButton>();
    launcher->playButton = Ref<Button>(play);
    Frames(1);
    // Locked by hand, as it is while a launch runs, so that finding it usable later proves the
    // launcher gave it back.
    play->SetInteractable(false);
    std::vector<std::string> failedScenes;
    AddressablesDownLoadManager::OnSceneLoadFailedCallBack.Add(
        [&](const std::string& key, const std::string&) { failedScenes.push_back(key); });
    Debug::ScopedCapture log;

    // Goes straight to the scene load, past the choice between opening and downloading, so the
    // failure comes from the load and not from a download client.
    manager_->LoadScene("GardenFriends");
    EXPECT_TRUE(loadingView_->activeSelf());
    ASSERT_TRUE(StepUntil([&] { return !failedScenes.empty(); }));
    EXPECT_EQ(failedScenes, (std::vector<std::string>{"GardenFriends"}));
    EXPECT_FALSE(loadingView_->activeSelf()) << "the screen under the loading view comes back";
    EXPECT_FALSE(SceneOpen("GardenFriends"));
    EXPECT_TRUE(SceneOpen("SynopsisScene"));
    // A failed handle that stayed here would be carried into the next load.
    EXPECT_EQ(manager_->loadScene, nullptr) << "the failed handle is released";
    EXPECT_GE(log.CountContaining(LogType::Error, "GardenFriends did not load"), 1u) << log.Text();
    EXPECT_TRUE(launcher->sceneLoadFailed);
    EXPECT_TRUE(play->interactable());
    EXPECT_EQ(Events(AddressablesDownLoadManager::kContentPlayEvent).size(), 1u) << "still sent after the load ended";
}

TEST_F(SceneBundleDownloadsTest, SingleModeScenesReplaceTheCurrentScenesAndOthersOpenOnTop) {
    // Version and record are both current, so the title opens instead of downloading.
    Store("DomeOfTheRock_GAME", 1, {0}, "bundle-dome");
    SetServerVersions({{"DomeOfTheRock_GAME", 1}});
    Select("bundle-dome", "Games", "Dome", "DomeOfTheRock_GAME");
    // Set to true beforehand, so the false expected later must come from the load and not from the
    // initial value.
    AddressablesDownLoadManager::SetIsSceneLoadedAdditively(true);

    Launch("bundle-dome", "DomeOfTheRock_GAME");
    // The scene waited for differs from the key: SetUp maps this game key to the StarlitNight
    // scene of another bundle.
    ASSERT_TRUE(Settle("bundle-dome", "StarlitNight"));
    Frames(3);
    EXPECT_FALSE(AddressablesDownLoadManager::IsSceneLoadedAdditively());
    EXPECT_FALSE(SceneOpen("SynopsisScene")) << "the synopsis was replaced";
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "StarlitNight");
    // The manager was created while the synopsis was the active scene, and it must not go down
    // with it.
    EXPECT_EQ(AddressablesDownLoadManager::sharedInstance.Get(), manager_) << "the manager outlives the switch";
}

TEST_F(SceneBundleDownloadsTest, TwoPlaysWithinHalfASecondStartOneLoad) {
    Store(kMoonKey, 3, {0});
    manager_->LoadScene(kMoonKey);
    // Directly after the first call, well within the half second, so it must be ignored. A second
    // load would show as another play event or a reference count of 2.
    manager_->LoadScene(kMoonKey);
    ASSERT_TRUE(StepUntil([&] { return SceneOpen(kMoonKey); }));
    Frames(2);
    EXPECT_EQ(Events(AddressablesDownLoadManager::kContentPlayEvent).size(), 1u);
    EXPECT_EQ(ContentSystem::BundleReferenceCount(kMoonBundle), 1);

    // Later, after a replay's UnloadScene, Play works again.
    Seconds(0.6);
    // Closes the content scene without leaving the synopsis, as a replay does.
    manager_->UnloadScene();
    Frames(3);
    EXPECT_FALSE(SceneOpen(kMoonKey));
    manager_->LoadScene(kMoonKey);
    ASSERT_TRUE(StepUntil([&] { return SceneOpen(kMoonKey); }));
    // The counter covers the whole test: one event for the ignored double tap and one for the
    // replay.
    EXPECT_EQ(Events(AddressablesDownLoadManager::kContentPlayEvent).size(), 2u);
}

// ---------------------------------------------------------------- failures and clients

TEST_F(SceneBundleDownloadsTest, AFailedDownloadIsReportedRecordsNothingAndTheAppGoesOn) {
    // Nothing is stored for this title, so the launch goes to a download, and the missing archive
    // makes it fail.
    Select("bundle-garden-friends", "Interactive", "Garden Friends", "GardenFriends");
    Debug::ScopedCapture log;
    Launch("bundle-garden-friends", "GardenFriends");
    ASSERT_TRUE(Settle("bundle-garden-friends", "GardenFriends"));
    Frames(2);

    EXPECT_EQ(reports_.failed, (std::vector<std::string>{"bundle-garden-friends"}));
    EXPECT_TRUE(reports_.completed.empty());
    EXPECT_TRUE(Downloads(0).empty()) << "no record for a failed download";
    // The entry must go, or a later try would meet the used client again.
    EXPECT_EQ(AddressablesDownLoadManager::DownloadBackGroundClients.count("bundle-garden-friends"), 0u);
    EXPECT_EQ(Runtime::Get().FindObjectsOfType<AddressableDownloadClient>().size(), 0u);
    EXPECT_TRUE(Events(AddressableDownloadClient::kBookDownloadEvent).empty());
    // A failed download is logged as a warning, whereas a failed scene load is logged as an error.
    EXPECT_GE(log.CountContaining(LogType::Warning, "GardenFriends"), 1u) << log.Text();

    // Another title still downloads, and the failed one can be tried again on a fresh client.
    Select(kMoonId, "Interactive", "The Moon Lantern", kMoonKey);
    // A different id, so the failure reported before does not end its Settle early.
    Launch(kMoonId, kMoonKey);
    ASSERT_TRUE(Settle(kMoonId, kMoonKey));
    EXPECT_EQ(reports_.completed, (std::vector<std::string>{kMoonId}));
    Select("bundle-garden-friends", "Interactive", "Garden Friends", "GardenFriends");
    Launch("bundle-garden-friends", "GardenFriends");
    // Again waits for the number of failures, because the first one is still in the list.
    ASSERT_TRUE(StepUntil([&] { return reports_.failed.size() == 2; }));
}

TEST_F(SceneBundleDownloadsTest, AClientChainedTwiceReportsTwiceAndAGoneClientIsReplacedOnce) {
    manager_->Initialize(kMoonId, kMoonKey);
    // Initialize has already connected the client to the static callbacks; this connects it a
    // second time, so each later report arrives twice.
    manager_->RegisterCompletionMethods(kMoonId);
    manager_->RegisterCompletionMethods("unknown");  // nothing to chain
    AddressableDownloadClient* client = AddressablesDownLoadManager::DownloadBackGroundClients[kMoonId].Get();
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(client->gameObject()->name(), AddressableDownloadClient::kObjectName);
    // Starts the client directly, without the version check, so the doubled reports come from the
    // connections alone.
    client->DownlaodAddressables(kMoonId);
    ASSERT_TRUE(Settle(kMoonId, kMoonKey));
    EXPECT_EQ(reports_.completed, (std::vector<std::string>{kMoonId, kMoonId}));
    ASSERT_FALSE(reports_.progress.empty());
    // Every step adds two entries, so the total is even and neighbouring entries are equal.
    EXPECT_EQ(reports_.progress.size() % 2, 0u);
    EXPECT_EQ(reports_.progress[0], reports_.progress[1]) << "each step reported twice";
    // Although the completion is reported twice, the child's record is not doubled.
    EXPECT_EQ(Downloads(0), (std::vector<std::string>{kMoonId})) << "recorded once all the same";

    // A table entry whose client is gone: the start goes to a fresh client, with the two log lines.
    SignIn(5);
    reports_ = {};
    manager_->Initialize(kMoonId, kMoonKey);
    // Destroys the object but leaves the table entry, whose reference then yields null.
    Object::DestroyImmediate(AddressablesDownLoadManager::DownloadBackGroundClients[kMoonId].Get()->gameObject());
    Debug::ScopedCapture log;
    // Must notice the empty reference and build a new client; the single completion afterwards
    // shows it was connected only once.
    manager_->DownloadorPlayAddressables(kMoonId, kMoonKey);
    ASSERT_TRUE(Settle(kMoonId, kMoonKey));
    EXPECT_EQ(reports_.completed, (std::vector<std::string>{kMoonId}));
    EXPECT_EQ(
        log.CountContaining(LogType::Error, "Queued Scene id => bundle-moon-lantern and scene name =>   MoonLantern"),
        1u)
        << log.Text();
    EXPECT_EQ(Downloads(5), (std::vector<std::string>{kMoonId}));
}

TEST_F(SceneBundleDownloadsTest, WithoutAnAccountTheLookupCountsAsNotDownloadedAndIsLogged) {
    // The record exists, so only the missing account can make the first lookup fail.
    Store(kMoonKey, 3, {0});
    PlayerDataManager::PlayerAccountInfo.reset();
    Debug::ScopedCapture log;
    EXPECT_FALSE(AddressablesDownLoadManager::CheckIfDownloaded(DataControllerSynopsisScene::catalogBundle));
    // Checked before the lookup with null, so the single error belongs to the missing account.
    EXPECT_EQ(log.ErrorCount(), 1u) << log.Text();
    EXPECT_FALSE(AddressablesDownLoadManager::CheckIfDownloaded(nullptr));
    SignIn(0);
    EXPECT_TRUE(AddressablesDownLoadManager::CheckIfDownloaded(DataControllerSynopsisScene::catalogBundle));
    EXPECT_TRUE(manager_->CheckVersion(kMoonKey));
    // CheckVersion also leaves the stored version it found in localVersion.
    EXPECT_EQ(manager_->localVersion, 3);
    SetServerVersions({{kMoonKey, 4}});
    EXPECT_FALSE(manager_->CheckVersion(kMoonKey));
    EXPECT_EQ(AddressablesDownLoadManager::GetServerVersion("moonlantern"), -1) << "keys compare exactly";
}

// ---------------------------------------------------------------- the synopsis launcher

TEST_F(SceneBundleDownloadsTest, LauncherWaitsForTheDownloadThenPlaysAndFollowsOnlyItsBundle) {
    GameObject* synopsis = GameObject::Find("SynopsisRoot");
    ASSERT_NE(synopsis, nullptr);
    auto* play = GameObject::Create("Play")->AddComponent<Button>();
    auto* launcher = synopsis->AddComponent<SynopsisButton>();
    launcher->playButton = Ref<Button>(play);
    Frames(1);
    ASSERT_EQ(SynopsisButton::instance.Get(), launcher);

    // Called by hand with a foreign id: the callback is shared by all downloads, so the launcher
    // has to filter by its own bundle.
    AddressablesDownLoadManager::ProgressCallback.Invoke("another-title", 0.5f);
    EXPECT_FLOAT_EQ(launcher->downloadProgress, 0.0f) << "another title's progress is not shown";

    // SetUp stores neither a version nor a record, so this first press downloads and does not open
    // anything.
    launcher->LoadScene();
    EXPECT_FALSE(play->interactable()) << "play waits for the download";
    EXPECT_FALSE(launcher->isDownloadComplete);
    ASSERT_TRUE(Settle(kMoonId, kMoonKey));
    // One frame after the completion, so the launcher has caught up with it.
    Frames(1);
    EXPECT_TRUE(launcher->isDownloadComplete);
    EXPECT_TRUE(play->interactable());
    EXPECT_FLOAT_EQ(launcher->downloadProgress, 1.0f);
    EXPECT_FALSE(SceneOpen(kMoonKey)) << "the finished download offers Play, it does not open by itself";

    EXPECT_EQ(Downloads(0), (std::vector<std::string>{kMoonId})) << "one record for the finished download";

    // The same call now finds version 3 stored and the child's record, so it opens the scene.
    launcher->LoadScene();
    ASSERT_TRUE(StepUntil([&] { return SceneOpen(kMoonKey); }));
    EXPECT_TRUE(AddressablesDownLoadManager::IsSceneLoadedAdditively());
    EXPECT_TRUE(SceneOpen("SynopsisScene")) << "loaded additively over the synopsis";
    EXPECT_EQ(Downloads(0), (std::vector<std::string>{kMoonId})) << "playing adds no record";

    // Destroyed, it stops listening.
    Object::DestroyImmediate(launcher);
    // The static instance must be cleared with the component, or others would reach a destroyed
    // launcher.
    EXPECT_EQ(SynopsisButton::instance.Get(), nullptr);
    AddressablesDownLoadManager::OnCompleteCallBack.Invoke(kMoonId);  // must not reach the dead launcher
}

TEST_F(SceneBundleDownloadsTest, LauncherGivesPlayBackAfterAFailedDownload) {
    Select("bundle-garden-friends", "Interactive", "Garden Friends", "GardenFriends");
    auto* play = GameObject::Create("Play")->AddComponent<Button>();
    auto* launcher = GameObject::Find("SynopsisRoot")->AddComponent<SynopsisButton>();
    launcher->playButton = Ref<Button>(play);
    Frames(1);
    launcher->LoadScene();
    EXPECT_FALSE(play->interactable());
    // Returns on the failure; the scene never opens and nothing completes.
    ASSERT_TRUE(Settle("bundle-garden-friends", "GardenFriends"));
    EXPECT_TRUE(launcher->downloadFailed);
    EXPECT_FALSE(launcher->isDownloadComplete);
    // Without this the button locked by the first press would stay locked.
    EXPECT_TRUE(play->interactable()) << "the child may try again";
}

TEST_F(SceneBundleDownloadsTest, ALauncherOfAFixedTitleSelectsItFromTheLoadedCatalogWhenAButtonCallsIt) {
    // Removes the title SetUp selected, so a selection found later can only come from the
    // launcher.
    DataControllerSynopsisScene::catalogBundle.reset();
    auto* catalog = GameObject::Create("Catalog")->AddComponent<CatalogManager>();
    auto* play = GameObject::Create("Play")->AddComponent<Button>();
    auto* launcher = GameObject::Find("SynopsisRoot")->AddComponent<SynopsisButton>();
    launcher->playButton = Ref<Button>(play);
    Frames(1);
    ASSERT_EQ(CatalogManager::SharedManager(), catalog);

    auto moon = std::make_shared<QX::CatalogBundle>();
    moon->itemId = kMoonId;
    moon->className = "Interactive";
    moon->displayName = "The Moon Lantern";
    moon->customData.sceneName = kMoonKey;
    auto stories = std::make_shared<QX::CatalogContainer>();
    stories->itemId = "container-stories";
    // The container carries both the id list and the resolved records; the launcher is expected to
    // find this very object.
    stories->bundlesIds = {kMoonId};
    stories->bundles = {moon};
    catalog->AssignChildContainersAndCacheIcons({stories});

    // The scene wires a button to the launcher by name, as the test scene of the app does.
    PersistentCall call;
    // The call is found by target and method name at run time, so renaming LoadScene would break
    // the button without a compile error.
    call.target = Ref<Object>(launcher);
    call.method = "LoadScene";
    play->onClick.AddPersistentCall(call);

    {
        // The unknown id is tried first, while nothing is selected or downloading, so the empty
        // selection and table prove it had no effect.
        launcher->bundleItemId = "bundle-nowhere";
        Debug::ScopedCapture log;
        play->onClick.Invoke();
        EXPECT_EQ(log.CountContaining(LogType::Error, "bundle-nowhere is not in the loaded catalog"), 1u) << log.Text();
        EXPECT_EQ(DataControllerSynopsisScene::catalogBundle, nullptr) << "an unknown title selects nothing";
        EXPECT_TRUE(AddressablesDownLoadManager::DownloadBackGroundClients.empty()) << "and starts nothing";
    }

    launcher->bundleItemId = kMoonId;
    play->onClick.Invoke();
    // Compares shared pointers, so a copy with equal fields would fail.
    EXPECT_EQ(DataControllerSynopsisScene::catalogBundle, moon) << "the catalog's own record, as a tile tap selects it";
    EXPECT_FALSE(play->interactable()) << "play waits for the download";
    ASSERT_TRUE(Settle(kMoonId, kMoonKey));
    Frames(1);
    EXPECT_TRUE(launcher->isDownloadComplete);
    EXPECT_EQ(Downloads(0), (std::vector<std::string>{kMoonId}));

    // The second press opens the scene: the finished download has stored the version and the
    // child's record.
    play->onClick.Invoke();
    ASSERT_TRUE(StepUntil([&] { return SceneOpen(kMoonKey); }));
    EXPECT_TRUE(SceneOpen("SynopsisScene"));
    EXPECT_TRUE(AddressablesDownLoadManager::IsSceneLoadedAdditively());
}

// ---------------------------------------------------------------- scene asset references

class SceneAssetReferencesTest : public bundletest::BundleFixture {
protected:
    void SetUp() override {
        BundleFixture::SetUp();
        // The bundle's relative address in the catalog is completed from this base, giving
        // /content/bundles/props.zip, the path under which the archive is put.
        ContentSystem::SetBaseUrl(Url("/content/"));
        bundletest::TestBundle bundle;
        bundle.name = "props";
        bundle.hash = "p1";
        for (const char* name : {"Lamp", "Cloud", "Kite"}) {
            // Links the asset's name to its file in the archive; the file added next must use the
            // same path.
            bundle.assets[name] = std::string("prefabs/") + name + ".json";
            // The smallest usable template: one object with the asset's name and no components.
            bundle.files[std::string("prefabs/") + name + ".json"] =
                json{{"template", name}, {"objects", json::array({{{"name", name}, {"components", json::array()}}})}}
                    .dump();
        }
        const std::string zip = bundle.Zip(Temp() / "build");
        Put("/content/bundles/props.zip", zip);
        json keys = json::object();
        for (const char* name : {"Lamp", "Cloud", "Kite"}) keys[name] = {{"bundle", "props"}, {"id", name}};
        // Written after the archive is built, because the entry states the archive's real size.
        // Each key points to the same bundle and picks its asset by id.
        Put("/content/catalog.json",
            json{{"version", "1"},
                 {"bundles", {{"props", {{"url", "bundles/props.zip"}, {"hash", "p1"}, {"size", zip.size()}}}}},
                 {"keys", keys}}
                .dump());
    }

    // Lists only the top level of the active scene, so a copy placed under a parent would not be
    // found.
    static std::vector<std::string> RootNames() {
        std::vector<std::string> names;
        for (GameObject* root : SceneManager::GetActiveScene().GetRootGameObjects()) names.push_back(root->name());
        return names;
    }
};

TEST_F(SceneAssetReferencesTest, ObjDataInstantiatesItsReferenceOnceAndKeepsAnEmptyEntryForANonTexture) {
    SceneManager::CreateScene("Main");
    GameObject* holder = GameObject::Create("Holder");
    auto* data = holder->AddComponent<AssetRefObjData>();
    // Set before the first frame, in which the component picks up its reference.
    data->assets.key = "Lamp";
    Frame();
    ASSERT_EQ(data->references.size(), 1u);
    ASSERT_TRUE(StepUntil([&] { return data->completedObjs.size() == 1; }));
    // Runs on after the first result to show that neither a second entry nor a second copy
    // follows.
    Runtime::Get().StepFrames(2);
    EXPECT_EQ(data->completedObjs.size(), 1u);
    // The entry is kept though the result is not a texture, so the finished list still has one
    // place per reference.
    EXPECT_EQ(data->completedObjs[0].Get(), nullptr) << "a template's copy is not a texture";
    const auto names = RootNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "Lamp(Clone)"), 1) << "one instance, without a parent";
}

TEST_F(SceneAssetReferencesTest, AListIsInstantiatedStrictlyInOrderAndAFailureGivesAnEmptyEntry) {
    SceneManager::CreateScene("Main");
    auto* host = GameObject::Create("Host")->AddComponent<AssetRefLoader>();
    std::vector<Ref<GameObject>> created;
    // The unknown key stands in the middle, so the test shows both that the failure keeps its
    // place and that later entries still load.
    std::vector<AssetReference> references{{"Kite"}, {"Missing"}, {"Lamp"}, {"Cloud"}};
    // The routine fills created by reference over several frames, so the list has to live until
    // the last wait is over.
    host->StartCoroutine(AssetRefLoader::CreateAssetsAddList<GameObject>(references, created));
    ASSERT_TRUE(StepUntil([&] { return !created.empty(); }));
    EXPECT_EQ(created.size(), 1u) << "the next one starts only when the first is done";
    auto names = RootNames();
    // Counts both later assets together: a loader that started everything at once could already
    // show one of them here.
    EXPECT_EQ(
        std::count(names.begin(), names.end(), "Lamp(Clone)") + std::count(names.begin(), names.end(), "Cloud(Clone)"),
        0);
    // Four entries for four references: the failed one counts too, so positions in the result
    // match positions in the request.
    ASSERT_TRUE(StepUntil([&] { return created.size() == 4; }));
    ASSERT_NE(created[0].Get(), nullptr);
    EXPECT_EQ(created[0]->name(), "Kite(Clone)");
    EXPECT_EQ(created[1].Get(), nullptr) << "an unknown key gives an empty entry and the list goes on";
    ASSERT_NE(created[2].Get(), nullptr);
    EXPECT_EQ(created[2]->name(), "Lamp(Clone)");
    ASSERT_NE(created[3].Get(), nullptr);
    EXPECT_EQ(created[3]->name(), "Cloud(Clone)");
}

}  // namespace
