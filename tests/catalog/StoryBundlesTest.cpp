// The story menu's scene-bundle loader against the local backend serving a copy of the sample story
// bundles ("Release/Standalone/..."): the manifest and its saved bytes, a story bundle downloaded with
// progress into the versioned cache and its scene loaded additively and unloaded, a new manifest hash
// that downloads again, a failed download followed by a retry, dependencies, variants, and the log mode.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "catalog/AssetBundleManager.h"
#include "catalog/AssetBundles/Utility.h"
#include "framework/RegisterFrameworkComponents.h"
#include "platform/anim/RegisterAnimComponents.h"
#include "platform/audio/RegisterAudioComponents.h"
#include "platform/devserver/DevServer.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneManager.h"
#include "platform/physics/RegisterPhysicsComponents.h"
#include "platform/render/RegisterRenderComponents.h"
#include "platform/serial/ComponentRegistry.h"
#include "platform/services/AssetBundle.h"
#include "platform/services/AssetBundleManifest.h"
#include "platform/services/BundleCache.h"
#include "platform/tasks/RegisterTasksComponents.h"
#include "platform/ui/RegisterUiComponents.h"
#include "platform/ui/RegisterUiControls.h"
#include "platform/ui/RegisterUiEffects.h"
#include "story/RegisterStoryComponents.h"
#include "tests/framework/FrameworkFixture.h"
#include "tests/services/BundleFixture.h"
#include "tests/support/SourceTree.h"

namespace {

using namespace engine;
using AssetBundles::AssetBundleLoadOperation;
using AssetBundles::AssetBundleManager;
using nlohmann::json;
namespace fs = std::filesystem;

// SetUp copies this tree into the test's own media folder, so tests may delete or overwrite served
// bundles without touching the sample in the source tree.
const fs::path kSampleStoryBundles = testsupport::SourceTree() / "content" / "media" / "StoryBundles";
// One string serves as manifest key, bundle name, served file name and last part of the URL, so
// Served, UrlOf and the manager's calls must all be given the same spelling.
constexpr const char* kStory = "standalone_moon_lantern";
constexpr const char* kStoryScene = "StandaloneMoonLantern";

// A manifest bundle named after the platform folder, listing `listing`.
std::string ManifestBundleZip(const fs::path& work, const json& listing, const std::string& hash) {
    bundletest::TestBundle bundle;
    bundle.name = "Standalone";
    bundle.hash = hash;
    // The asset table points at a file inside the zip, so the name given here must match the key
    // under which the listing is stored in `files`.
    bundle.assets["AssetBundleManifest"] = "Standalone.manifest.json";
    bundle.files["Standalone.manifest.json"] = listing.dump();
    return bundle.Zip(work);
}

class StoryBundlesTest : public frameworktest::FrameworkFixture {
protected:
    // The order matters: the base fixture comes first because the media and server folders are
    // placed beside DataFolder(), and baseUrl() is read after Start. A failed ASSERT here makes
    // googletest skip the test body but still run TearDown.
    void SetUp() override {
        FrameworkFixture::SetUp();
        // The sample story is a panel story: the story runtime's components and the engine's under them.
        RegisterEngineComponents();
        RegisterRenderComponents();
        RegisterAudioComponents();
        RegisterAnimComponents();
        RegisterPhysicsComponents();
        RegisterTasksComponents();
        RegisterUiComponents();
        RegisterUiControls();
        RegisterUiEffects();
        RegisterFrameworkComponents();
        RegisterStoryComponents();
        // LinuxPlayer maps to the folder "Standalone", which Served and UrlOf have written in.
        // Another platform would send the manager to a different folder, such as "Android", and
        // the sample bundles would not be found there.
        Application::SetPlatform(RuntimePlatform::LinuxPlayer);
        // The media folder is a sibling of the data folder, so served files do not mix with what
        // the loader writes, such as manifest.bytes.
        media_ = DataFolder().parent_path() / "media";
        fs::create_directories(media_);
        fs::copy(kSampleStoryBundles, media_ / "StoryBundles", fs::copy_options::recursive);

        DevServerSettings settings;
        settings.dataDir = DataFolder().parent_path() / "server";
        server_ = std::make_unique<DevServer>(settings);
        auto started = server_->Start(0);
        ASSERT_TRUE(started.ok()) << started.error();
        server_->ServeContent(media_);
        root_ = server_->baseUrl() + "/content/StoryBundles/Release/";

        // This is the active scene that the additive load must leave active; the download test
        // compares against its name.
        SceneManager::CreateScene("Zorla");
        Frames(1);
    }

    // The base fixture is torn down while the server is still alive, so a request still running at
    // that point has something to talk to. Resetting the server first would reverse that.
    void TearDown() override {
        FrameworkFixture::TearDown();
        server_.reset();
    }

    // This is the disk side of UrlOf: Served("story_two") is the file behind root_ +
    // "Standalone/story_two". Writing or removing it changes what the next request for that URL
    // gets.
    fs::path Served(const std::string& name) const { return media_ / "StoryBundles" / "Release" / "Standalone" / name; }
    std::string UrlOf(const std::string& name) const { return root_ + "Standalone/" + name; }

    // The manifest loaded from the server, as the story menu starts.
    void InitializeFromServer() {
        // The source URL has to be set before Initialize, which fetches the manifest from it. The
        // URL stops at "Release/" because the manager appends the platform folder itself.
        AssetBundleManager::SetSourceAssetBundleURL(root_);
        auto manifest = AssetBundleManager::Initialize();
        // A failed ASSERT leaves this helper but not the calling test, so a test may go on without
        // a manifest and report further failures after this one.
        ASSERT_TRUE(StepUntil([&] { return manifest->IsDone(); }));
        ASSERT_NE(AssetBundleManager::AssetBundleManifestObject(), nullptr);
        // The extra frame lets the manager drop the finished manifest operation; the manifest test
        // then expects no operation in progress.
        Frames(1);
    }

    // Story "Download": a fresh progress list handed to the loader, then the bundle fetched (no scene).
    std::shared_ptr<AssetBundles::DownloadList> StartStoryDownload(const std::string& bundle) {
        // The list must be installed before the load call, because the download is added to it
        // during that call: callers read its size straight afterwards, with no frame in between.
        auto list = std::make_shared<AssetBundles::DownloadList>();
        AssetBundleManager::currentStoryWWWs = list;
        // With the third argument false there is no scene to wait for, so null is the normal
        // result here and not a sign of failure. Callers follow the download through the list or
        // IsDownloading.
        EXPECT_EQ(AssetBundleManager::LoadLevelAsync(bundle, kStoryScene, false, true), nullptr);
        return list;
    }

    // Waits for a level operation the way the story's routine does.
    static bool WaitFor(const std::shared_ptr<AssetBundleLoadOperation>& operation) {
        // True means the operation ended, not that it succeeded: a failed download ends its
        // operation as well. Callers have to look at the errors or at the loaded scenes to tell
        // the two apart.
        return StepUntil([&] { return operation->IsDone(); });
    }

    // Counting, instead of asking GetSceneByName for one scene, is what exposes a scene that was
    // opened twice under the same name.
    static int LoadedScenesNamed(const std::string& name) {
        int count = 0;
        for (int i = 0; i < SceneManager::sceneCount(); ++i)
            if (SceneManager::GetSceneAt(i).name() == name && SceneManager::GetSceneAt(i).isLoaded()) ++count;
        return count;
    }

    fs::path media_;
    // Ends with a slash and leaves out the platform folder, as SetSourceAssetBundleURL expects;
    // UrlOf adds "Standalone/" for the full address of a bundle.
    std::string root_;
    std::unique_ptr<DevServer> server_;
};

TEST_F(StoryBundlesTest, ManifestLoadsFromThePlatformFolderAndItsBytesAreSavedForOfflineStarts) {
    InitializeFromServer();
    const auto* manifest = AssetBundleManager::AssetBundleManifestObject();
    EXPECT_EQ(manifest->GetAllAssetBundles(), std::vector<std::string>{kStory});
    EXPECT_EQ(manifest->GetAssetBundleHash(kStory), "9ac4426f3cf67614");

    // The saved file is the manifest bundle exactly as served, and opens to the same listing.
    const std::string saved = ReadText(DataFolder() / "manifest.bytes");
    EXPECT_EQ(saved, ReadText(Served("Standalone")));
    // Nothing in this test creates the object, so finding it shows that Initialize made the host.
    // The dependency test skips Initialize and has to create it by hand.
    GameObject* host = GameObject::Find("AssetBundleManager");
    ASSERT_NE(host, nullptr);
    EXPECT_NE(host->GetComponent<AssetBundleManager>(), nullptr);
    EXPECT_EQ(AssetBundleManager::InProgressOperationCount(), 0u);
}

TEST_F(StoryBundlesTest, StoryBundleDownloadsWithProgressIntoTheVersionedCacheThenItsSceneLoadsAdditivelyAndUnloads) {
    InitializeFromServer();
    // The cache must start without the story, or the later cache checks would pass even if nothing
    // had been downloaded.
    ASSERT_FALSE(AssetBundleManager::IsBundleInCache(kStory));

    auto list = StartStoryDownload(kStory);
    ASSERT_EQ(list->size(), 1u) << "the story's progress list receives the bundle download";
    const auto download = list->front();
    EXPECT_EQ(download->url(), UrlOf(kStory));
    std::vector<float> progress;
    ASSERT_TRUE(StepUntil([&] {
        // A sample is taken before the end is tested, so the list holds at least one value and
        // includes the pass on which the download is seen to finish.
        progress.push_back(download->progress());
        return !AssetBundleManager::IsDownloading(kStory);
    }));
    // Equal neighbours are allowed, since steps can pass without new bytes arriving; what must not
    // happen is a value lower than the one before it.
    for (std::size_t i = 1; i < progress.size(); ++i) EXPECT_LE(progress[i - 1], progress[i]);
    EXPECT_FLOAT_EQ(download->progress(), 1.0f);
    EXPECT_TRUE(download->error().empty()) << download->error();
    EXPECT_NE(download->assetBundle(), nullptr) << "a story's finished download is kept for its display";
    EXPECT_TRUE(AssetBundleManager::IsBundleInCache(kStory));
    // The cached file is found by URL and manifest hash together, which is why a changed hash
    // counts as a different version in the next test.
    EXPECT_TRUE(fs::exists(BundleCache::CachedPath(UrlOf(kStory), "9ac4426f3cf67614")));

    // The same bundle is now asked for with a scene, so an operation comes back. The bundle is
    // already loaded, and this call raises its count from 1 to 2.
    auto level = AssetBundleManager::LoadLevelAsync(kStory, kStoryScene, true, true);
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(WaitFor(level));
    Frames(1);
    Scene story = SceneManager::GetSceneByName(kStoryScene);
    ASSERT_TRUE(story.IsValid());
    EXPECT_TRUE(story.isLoaded());
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Zorla") << "additive: the menu scene stays active";
    EXPECT_EQ(story.buildIndex(), -1) << "a scene from a bundle has no build index";
    EXPECT_EQ(story.GetRootGameObjects().size(), 1u);
    EXPECT_EQ(AssetBundleManager::InProgressOperationCount(), 0u) << "dropped once the scene load started";
    EXPECT_EQ(AssetBundleManager::ReferencedCount(kStory), 2) << "loading a loaded bundle counts it again";

    auto unloadScene = SceneManager::UnloadSceneAsync(story);
    // A null operation is taken as nothing left to wait for; otherwise the wait goes on until the
    // unload reports that it is done.
    ASSERT_TRUE(StepUntil([&] { return !unloadScene || unloadScene->isDone(); }));
    AssetBundleManager::UnloadAssetBundle(kStory);
    EXPECT_EQ(AssetBundleManager::ReferencedCount(kStory), 0) << "one unload unloads at once";
    EXPECT_EQ(AssetBundle::GetLoaded(kStory), nullptr);
    EXPECT_FALSE(SceneManager::HasScene(kStoryScene));
    EXPECT_TRUE(AssetBundleManager::IsBundleInCache(kStory)) << "unloading keeps the cached file";

    // Opening it again comes from the cache, even with the server gone.
    server_->ServeContent({});
    // The server was just given an empty content path, so a new download could not succeed and the
    // scene has to come from the cached file. The manifest set at the start still supplies the
    // bundle's hash.
    auto again = AssetBundleManager::LoadLevelAsync(kStory, kStoryScene, true, true);
    ASSERT_TRUE(WaitFor(again));
    Frames(1);
    // The earlier copy of the scene was unloaded above, so the one counted here is the reopened
    // one.
    EXPECT_EQ(LoadedScenesNamed(kStoryScene), 1);
}

TEST_F(StoryBundlesTest, ANewManifestHashDownloadsTheStoryAgain) {
    InitializeFromServer();
    StartStoryDownload(kStory);
    ASSERT_TRUE(StepUntil([] { return !AssetBundleManager::IsDownloading(kStory); }));
    ASSERT_TRUE(AssetBundleManager::IsBundleInCache(kStory));
    AssetBundleManager::UnloadAssetBundle(kStory);
    // The manifest is itself a bundle, loaded under the platform folder's name. Loading a loaded
    // bundle just counts it again, so both old bundles must go before the second Initialize can
    // bring in the new builds.
    AssetBundleManager::UnloadAssetBundle("Standalone");

    // The content server publishes a new build of the story and a manifest naming its hash.
    const fs::path work = DataFolder().parent_path() / "work";
    // The hash built into the bundle and the one in the listing below have to agree: the cache
    // path follows the manifest, while versionHash at the end is read from the loaded bundle.
    auto story = bundletest::TestBundle::WithScene(kStory, "0000aaaa1111bbbb", kStoryScene);
    bundletest::WriteFile(Served(kStory), story.Zip(work));
    // In nlohmann::json a list of pairs that start with a string becomes an object, so this is
    // {"bundles": {"standalone_moon_lantern": {"hash": "0000aaaa1111bbbb"}}}.
    const json listing = {{"bundles", {{kStory, {{"hash", "0000aaaa1111bbbb"}}}}}};
    bundletest::WriteFile(Served("Standalone"), ManifestBundleZip(work, listing, "cccc2222dddd3333"));

    InitializeFromServer();
    EXPECT_EQ(AssetBundleManager::AssetBundleManifestObject()->GetAssetBundleHash(kStory), "0000aaaa1111bbbb");
    // The cache answer depends on the manifest in force: the story was in the cache under the old
    // hash a moment ago, and naming a new hash is enough to turn the answer to false.
    EXPECT_FALSE(AssetBundleManager::IsBundleInCache(kStory)) << "the cached build is not the current one";

    auto list = StartStoryDownload(kStory);
    ASSERT_EQ(list->size(), 1u);
    ASSERT_TRUE(StepUntil([] { return !AssetBundleManager::IsDownloading(kStory); }));
    EXPECT_TRUE(list->front()->error().empty()) << list->front()->error();
    EXPECT_TRUE(AssetBundleManager::IsBundleInCache(kStory));
    EXPECT_TRUE(fs::exists(BundleCache::CachedPath(UrlOf(kStory), "0000aaaa1111bbbb")));
    EXPECT_FALSE(fs::exists(BundleCache::CachedPath(UrlOf(kStory), "9ac4426f3cf67614"))) << "one version per URL";
    EXPECT_EQ(AssetBundle::GetLoaded(kStory)->versionHash(), "0000aaaa1111bbbb");
}

TEST_F(StoryBundlesTest, AFailedDownloadEndsItsOperationAndARetryOpensTheStoryOnce) {
    InitializeFromServer();
    // The bytes are kept before the file is removed, so that the retry can be served exactly the
    // bundle that was missing the first time.
    const std::string bytes = ReadText(Served(kStory));
    fs::remove(Served(kStory));

    auto list = std::make_shared<AssetBundles::DownloadList>();
    AssetBundleManager::currentStoryWWWs = list;
    // The call still returns an operation, because the missing file is not discovered until the
    // request is answered during the wait below.
    auto failed = AssetBundleManager::LoadLevelAsync(kStory, kStoryScene, true, true);
    {
        // The capture must be open before the wait, since the failure is logged while the frames
        // are being stepped.
        Debug::ScopedCapture log;
        ASSERT_TRUE(WaitFor(failed));
        EXPECT_TRUE(log.Contains("Failed downloading bundle standalone_moon_lantern from " + UrlOf(kStory)))
            << log.Text();
    }
    ASSERT_EQ(list->size(), 1u);
    EXPECT_FALSE(list->front()->error().empty()) << "the story sees the error and marks a lost connection";
    EXPECT_EQ(AssetBundleManager::DownloadingErrors().count(kStory), 1u);
    Frames(1);
    EXPECT_EQ(AssetBundleManager::InProgressOperationCount(), 0u) << "the failed operation is over";
    EXPECT_FALSE(SceneManager::GetSceneByName(kStoryScene).IsValid());

    // The network is back; the user taps download again.
    bundletest::WriteFile(Served(kStory), bytes);
    // A fresh list keeps the retry apart from the failed download, which stays in the old list
    // with its error; the size check below then counts the retry alone.
    auto retryList = std::make_shared<AssetBundles::DownloadList>();
    AssetBundleManager::currentStoryWWWs = retryList;
    auto retry = AssetBundleManager::LoadLevelAsync(kStory, kStoryScene, true, true);
    // This is checked before any frame runs, so it is the load call itself that clears the old
    // error, not the later success.
    EXPECT_EQ(AssetBundleManager::DownloadingErrors().count(kStory), 0u) << "a new download clears the old error";
    ASSERT_TRUE(WaitFor(retry));
    // If the failed operation were still queued, it would find the bundle loaded by the retry and
    // open the scene too. These frames give such a second load time to show in the count.
    Frames(2);
    EXPECT_TRUE(retry->downloadingError().empty()) << retry->downloadingError();
    ASSERT_EQ(retryList->size(), 1u);
    EXPECT_TRUE(retryList->front()->error().empty());
    EXPECT_EQ(LoadedScenesNamed(kStoryScene), 1) << "the story opens once, not also through the failed operation";
}

TEST_F(StoryBundlesTest, WithoutAManifestNormalBundlesAreRefusedAndNothingIsSaved) {
    fs::remove(Served("Standalone"));
    AssetBundleManager::SetSourceAssetBundleURL(root_);
    auto manifest = AssetBundleManager::Initialize();
    {
        Debug::ScopedCapture log;
        ASSERT_TRUE(StepUntil([&] { return manifest->IsDone(); }));
    }
    Frames(1);
    EXPECT_EQ(AssetBundleManager::AssetBundleManifestObject(), nullptr);
    EXPECT_FALSE(fs::exists(DataFolder() / "manifest.bytes"));
    EXPECT_EQ(AssetBundleManager::InProgressOperationCount(), 0u);

    // This second capture starts after the manifest's own failure has been logged, so the count of
    // 1 belongs to the refused load call alone.
    Debug::ScopedCapture log;
    EXPECT_EQ(AssetBundleManager::LoadLevelAsync(kStory, kStoryScene, false, true), nullptr);
    EXPECT_EQ(log.CountContaining(LogType::Error,
                                  "[AssetBundleManager] Please initialize AssetBundleManifest by calling "
                                  "AssetBundleManager.Initialize()"),
              1u);
    // The refusal comes before any request is made: null alone would not show this, since a call
    // without a scene returns null when its download starts as well.
    EXPECT_FALSE(AssetBundleManager::IsDownloading(kStory));
    EXPECT_FALSE(AssetBundleManager::IsBundleInCache(kStory));
}

// Story bundles with shared dependencies, from a manifest installed directly (as the offline start does).
TEST_F(StoryBundlesTest, DependenciesJoinTheStoryListAndCountForTheCacheCheck) {
    const fs::path work = DataFolder().parent_path() / "work";
    auto story = bundletest::TestBundle::WithScene("story_two", "22222222", "StoryTwo");
    story.dependencies = {"shared_art"};
    bundletest::WriteFile(Served("story_two"), story.Zip(work));
    bundletest::TestBundle art;
    art.name = "shared_art";
    art.hash = "aaaaaaaa";
    art.assets["Dot"] = "images/dot.png";
    art.files["images/dot.png"] = bundletest::TinyPng();
    // The shared bundle is zipped now but not yet written to the served folder, which makes the
    // first attempt fail on the dependency while the story bundle itself arrives.
    const std::string artBytes = art.Zip(work);

    // Names, hashes and the dependency repeat those of the two test bundles and must stay in step
    // with them. The single-string list {"shared_art"} becomes a JSON array with one element.
    auto manifest = AssetBundleManifest::Parse(json{
        {"bundles",
         {{"story_two", {{"hash", "22222222"}, {"dependencies", {"shared_art"}}}},
          {"shared_art", {{"hash", "aaaaaaaa"}}}}}}.dump());
    ASSERT_TRUE(manifest.ok()) << manifest.error();
    // With the manifest set directly, Initialize is not called, so the source URL and the
    // component that drives the operations have to be supplied here as well.
    AssetBundleManager::SetAssetBundleManifestObject(manifest->get());
    AssetBundleManager::SetSourceAssetBundleURL(root_);
    GameObject::Create("AssetBundleManager")->AddComponent<AssetBundleManager>();

    // The shared bundle is missing on the server: the story's download fails through it.
    auto list = std::make_shared<AssetBundles::DownloadList>();
    AssetBundleManager::currentStoryWWWs = list;
    auto first = AssetBundleManager::LoadLevelAsync("story_two", "StoryTwo", true, true);
    ASSERT_EQ(list->size(), 2u) << "scene bundle and dependency both join the story's list";
    {
        Debug::ScopedCapture log;
        ASSERT_TRUE(WaitFor(first));
    }
    Frames(1);
    // The two cache questions differ. IsVersionCached looks at one URL and hash, and story_two is
    // there; IsBundleInCache also wants the dependencies, and shared_art did not arrive, so it
    // says no.
    EXPECT_TRUE(BundleCache::IsVersionCached(UrlOf("story_two"), "22222222"));
    EXPECT_FALSE(AssetBundleManager::IsBundleInCache("story_two")) << "a dependency is not cached";
    EXPECT_EQ(AssetBundleManager::InProgressOperationCount(), 0u);

    // Retrying fetches what failed, and the scene opens.
    AssetBundleManager::UnloadAssetBundle("story_two");
    bundletest::WriteFile(Served("shared_art"), artBytes);
    auto retry = AssetBundleManager::LoadLevelAsync("story_two", "StoryTwo", true, true);
    ASSERT_TRUE(WaitFor(retry));
    Frames(1);
    EXPECT_TRUE(AssetBundleManager::IsBundleInCache("story_two"));
    EXPECT_EQ(LoadedScenesNamed("StoryTwo"), 1);

    AssetBundleManager::UnloadAssetBundle("story_two");
    EXPECT_EQ(AssetBundle::GetLoaded("story_two"), nullptr);
    EXPECT_EQ(AssetBundle::GetLoaded("shared_art"), nullptr) << "its dependencies unload with it";
}

TEST_F(StoryBundlesTest, VariantRemappingPrefersTheBestActiveVariant) {
    auto manifest = AssetBundleManifest::Parse(json{
        {"bundles",
         {{"scene.sd", {{"hash", "1"}, {"variant", "sd"}}},
          {"scene.hd", {{"hash", "2"}, {"variant", "hd"}}},
          {"plain", {{"hash", "3"}}}}}}.dump());
    ASSERT_TRUE(manifest.ok()) << manifest.error();
    AssetBundleManager::SetAssetBundleManifestObject(manifest->get());

    // `active` is in order of preference, first entry best. `warns` is set where candidates exist
    // but none of their variants is active.
    struct Case {
        std::vector<std::string> active;
        std::string name;
        std::string expected;
        bool warns;
    };
    // Take the second row: "scene.hd" is reduced to "scene", whose candidates are scene.hd and
    // scene.sd. With {"sd", "hd"} active, sd stands at 0 and hd at 1, so scene.sd wins although hd
    // was asked for by name. Names without variants, listed or not, come back unchanged.
    const Case cases[] = {
        {{"hd", "sd"}, "scene", "scene.hd", false},
        {{"sd", "hd"}, "scene.hd", "scene.sd", false},
        {{"xl"}, "scene", "scene.hd", true},  // entries come sorted: scene.hd is the first candidate
        {{}, "plain", "plain", false},
        {{"hd"}, "other", "other", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AssetBundleManager::SetActiveVariants(c.active);
        Debug::ScopedCapture log;
        EXPECT_EQ(AssetBundleManager::RemapVariantName(c.name), c.expected);
        EXPECT_EQ(log.CountContaining(LogType::Warning, "Ambigious asset bundle variant chosen"), 0u)
            << "warnings are not errors: the default log mode hides them";
        // The same call is repeated with everything logged, under the same capture. The count of 0
        // just before shows that any warning found now comes from this second call.
        AssetBundleManager::SetLogMode(AssetBundleManager::LogMode::All);
        AssetBundleManager::RemapVariantName(c.name);
        EXPECT_EQ(log.Contains("Ambigious asset bundle variant chosen because there was no matching active variant: "),
                  c.warns);
        // The mode is static and would carry over into the next row, whose first check relies on
        // warnings being hidden.
        AssetBundleManager::SetLogMode(AssetBundleManager::LogMode::JustErrors);
    }
}

TEST_F(StoryBundlesTest, PlatformFoldersAndTheBaseUrl) {
    struct Case {
        RuntimePlatform platform;
        std::string folder;
    };
    for (const Case& c : {Case{RuntimePlatform::Android, "Android"}, Case{RuntimePlatform::IPhonePlayer, "iOS"},
                          Case{RuntimePlatform::OSXPlayer, "OSX"}, Case{RuntimePlatform::WindowsPlayer, "Windows"},
                          Case{RuntimePlatform::LinuxPlayer, "Standalone"}}) {
        SCOPED_TRACE(c.folder);
        EXPECT_EQ(AssetBundles::Utility::GetPlatformForAssetBundles(c.platform), c.folder);
        // The platform has to be current before the source URL is set, because the platform's
        // folder becomes part of the base URL: for IPhonePlayer "iOS/" is appended.
        Application::SetPlatform(c.platform);
        AssetBundleManager::SetSourceAssetBundleURL("https://cdn.example/Release/");
        EXPECT_EQ(AssetBundleManager::BaseDownloadingURL(), "https://cdn.example/Release/" + c.folder + "/");
    }
}

}  // namespace
