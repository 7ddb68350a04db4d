// The keyed content system against a loopback content server: catalog, locations and download sizes,
// downloads with progress, scene loads from bundles and their unloading, instances of bundle templates,
// cache clearing, catalog updates, the saved catalog when offline, and a corrupt bundle.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/services/ContentSystem.h"
#include "tests/services/BundleFixture.h"
#include "tests/support/DeepJson.h"

namespace bundletest {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Serves two bundles, "book-lion" and its dependency "shared-art", and a catalog that lists them.
// A test that changes the server's content calls Publish for the bundle and then PublishCatalog,
// since neither does the other's work.
class ContentSystemTest : public BundleFixture {
protected:
    void SetUp() override {
        // Has to run first: the lines after it use the base fixture's server and temporary folder.
        BundleFixture::SetUp();
        // The catalog is served right under this URL, and its bundle entries are relative to it:
        // "bundles/book-lion.zip" becomes "/content/bundles/book-lion.zip", the path Publish uses.
        ContentSystem::SetBaseUrl(Url("/content/"));

        TestBundle art;
        art.name = "shared-art";
        art.hash = "a1";
        art.assets["Star"] = "images/star.png";
        art.files["images/star.png"] = TinyPng();
        Publish(art);

        TestBundle book = TestBundle::WithScene("book-lion", "b1", "LionBook");
        // Set before Publish, which copies the list into the record the catalog is built from.
        book.dependencies = {"shared-art"};
        // A template whose picture lives in the dependency.
        book.assets["Page"] = "prefabs/Page.json";
        // "images/star" is not among this bundle's own files, so the reference resolves only if
        // "shared-art" is loaded as well.
        book.files["prefabs/Page.json"] =
            json{{"template", "Page"},
                 {"objects",
                  json::array(
                      {{{"name", "Page"},
                        {"components", json::array({{{"type", "BundleTestBadge"}, {"picture", "@images/star"}}})}}})}}
                .dump();
        Publish(book);
        // Comes after both bundles are published, because it writes down whatever is recorded at
        // that moment.
        PublishCatalog();
    }

    // What the catalog says about one bundle. The tests take their expected sizes and hashes from
    // the same record, so no number has to be written out twice.
    struct Published {
        std::string hash;
        std::int64_t size = 0;
        std::vector<std::string> dependencies;
    };

    // Serves the zip and records its real size, so that the size the catalog announces matches
    // what the server sends. Publishing a name again replaces both, but the served catalog stays
    // as it was until PublishCatalog runs.
    void Publish(const TestBundle& bundle) {
        const std::string zip = bundle.Zip(Temp() / "build");
        Put("/content/bundles/" + bundle.name + ".zip", zip);
        published_[bundle.name] = Published{bundle.hash, static_cast<std::int64_t>(zip.size()), bundle.dependencies};
    }

    // The keys show the three accepted shapes: a plain bundle name, where the key itself is the
    // id; an object with bundle and id; and a list of bundles. "NoPicture" names an asset, "Moon",
    // that "shared-art" does not have. The version stays "1" on every call, so a catalog change
    // has to be noticed without it.
    void PublishCatalog() {
        json bundles = json::object();
        for (const auto& [name, p] : published_)
            bundles[name] = {{"url", "bundles/" + name + ".zip"},
                             {"hash", p.hash},
                             {"size", p.size},
                             {"dependencies", p.dependencies}};
        json catalog = {{"version", "1"},
                        {"bundles", bundles},
                        {"keys",
                         {{"LionBook", "book-lion"},
                          {"LionPage", {{"bundle", "book-lion"}, {"id", "Page"}}},
                          {"StarPicture", {{"bundle", "shared-art"}, {"id", "Star"}}},
                          {"NoPicture", {{"bundle", "shared-art"}, {"id", "Moon"}}},
                          {"books", json::array({"book-lion"})}}}};
        Put("/content/catalog.json", catalog.dump());
    }

    // Meant for published names only: operator[] adds an empty entry for an unknown one, and the
    // next PublishCatalog would list it.
    std::int64_t Size(const std::string& bundle) { return published_[bundle].size; }
    std::string BundleUrl(const std::string& bundle) { return Url("/content/bundles/" + bundle + ".zip"); }
    // Asks about the hash published last, so after a new version is published an older cached file
    // does not count.
    bool Cached(const std::string& bundle) {
        return BundleCache::IsVersionCached(BundleUrl(bundle), published_[bundle].hash);
    }

    // A template because the operations carry different result types. The ASSERT macros return
    // from this helper and not from the test that called it, which is also why it returns void.
    template <class Op>
    void ExpectSucceeded(const std::shared_ptr<Op>& op) {
        ASSERT_TRUE(StepUntilDone(op));
        ASSERT_EQ(op->status(), ContentOperationStatus::Succeeded) << op->operationException();
    }

    // Keyed by bundle name; the one source for the catalog and for the sizes and hashes the tests
    // expect.
    std::map<std::string, Published> published_;
};

TEST_F(ContentSystemTest, CatalogLocatesKeysAndSizesTheirDownloads) {
    // No InitializeAsync first: the first call starts it.
    auto locations = ContentSystem::LoadResourceLocationsAsync("LionBook");
    EXPECT_FALSE(locations->isDone()) << "never done inside the call";
    ExpectSucceeded(locations);
    EXPECT_TRUE(ContentSystem::IsInitialized());
    ASSERT_EQ(locations->result().size(), 1u);
    const ContentLocation& lion = locations->result()[0];
    EXPECT_EQ(lion.bundleName, "book-lion");
    EXPECT_EQ(lion.internalId, "LionBook");
    // Dependencies come first and the bundle itself last, so loading in this order finds
    // "shared-art" in place before "book-lion" refers to it.
    EXPECT_THAT(lion.bundles, ElementsAre("shared-art", "book-lion"));

    // All five calls are made before a frame is stepped, so they are pending together and still
    // must not cause a second read of the catalog.
    auto page = ContentSystem::LoadResourceLocationsAsync("LionPage");
    auto unknown = ContentSystem::LoadResourceLocationsAsync("nope");
    auto size = ContentSystem::GetDownloadSizeAsync("LionBook");
    // The catalog's key table has no "shared-art"; a bundle's own name works as a key too.
    auto artSize = ContentSystem::GetDownloadSizeAsync("shared-art");
    auto badSize = ContentSystem::GetDownloadSizeAsync("nope");
    ExpectSucceeded(page);
    ExpectSucceeded(unknown);
    ExpectSucceeded(size);
    ExpectSucceeded(artSize);
    // Stepped by hand because this one is expected to fail, which ExpectSucceeded would report as
    // an error.
    ASSERT_TRUE(StepUntilDone(badSize));
    ASSERT_EQ(page->result().size(), 1u);
    EXPECT_EQ(page->result()[0].internalId, "Page");
    // An unknown key is a valid question when asking for locations, and the answer is an empty
    // list. Asking for its download size fails instead, as checked below.
    EXPECT_THAT(unknown->result(), IsEmpty());
    // Nothing is cached yet, so the size covers the bundle and its dependency.
    EXPECT_EQ(size->result(), Size("shared-art") + Size("book-lion"));
    EXPECT_EQ(artSize->result(), Size("shared-art"));
    EXPECT_EQ(badSize->status(), ContentOperationStatus::Failed);
    EXPECT_THAT(badSize->operationException(), HasSubstr("unknown key 'nope'"));
    EXPECT_EQ(Hits("/content/catalog.json"), 1) << "the catalog is read once";
}

TEST_F(ContentSystemTest, DownloadDependenciesReportsProgressThenSucceedsAndCachedBundlesCostNothing) {
    ExpectSucceeded(ContentSystem::InitializeAsync());
    // Stops the server partway through this bundle, which gives the test a steady moment to look
    // at a running download.
    HoldHalfway("/content/bundles/book-lion.zip");
    const std::int64_t total = Size("shared-art") + Size("book-lion");

    auto download = ContentSystem::DownloadDependenciesAsync("LionBook");
    std::vector<float> seen;
    // Waits for all of "shared-art" and half of "book-lion". The division rounds down, so for a
    // bundle of 1001 bytes 500 are enough. Progress is noted every time the condition is tried.
    ASSERT_TRUE(StepUntil([&] {
        seen.push_back(download->percentComplete());
        return download->GetDownloadStatus().downloadedBytes >= Size("shared-art") + Size("book-lion") / 2;
    }));
    const DownloadStatus halfway = download->GetDownloadStatus();
    EXPECT_FALSE(download->isDone());
    EXPECT_FALSE(halfway.isDone);
    EXPECT_EQ(halfway.totalBytes, total);
    EXPECT_GT(halfway.Percent(), 0.0f);
    EXPECT_LT(halfway.Percent(), 1.0f);
    // None is the status of an operation that is still running; it changes only at the end.
    EXPECT_EQ(download->status(), ContentOperationStatus::None);

    // Lets the held response go on; without it the download could not finish.
    gate().Open();
    // Goes on filling the same list, so the order check below also covers the step from the held
    // part to the rest.
    ASSERT_TRUE(StepUntil([&] {
        seen.push_back(download->percentComplete());
        return download->isDone();
    }));
    ASSERT_EQ(download->status(), ContentOperationStatus::Succeeded) << download->operationException();
    const DownloadStatus done = download->GetDownloadStatus();
    EXPECT_TRUE(done.isDone);
    EXPECT_EQ(done.downloadedBytes, total);
    EXPECT_EQ(done.totalBytes, total);
    EXPECT_FLOAT_EQ(download->percentComplete(), 1.0f);
    // is_sorted accepts equal neighbours, so steps in which no byte arrives are fine; only a fall
    // fails.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end())) << "progress never goes back";
    EXPECT_TRUE(Cached("shared-art"));
    EXPECT_TRUE(Cached("book-lion"));

    // Counts requests for any path, so a second read of the catalog would show up as well as a
    // bundle download.
    const int requests = TotalHits();
    auto again = ContentSystem::DownloadDependenciesAsync("LionBook");
    auto size = ContentSystem::GetDownloadSizeAsync("LionBook");
    ExpectSucceeded(again);
    ExpectSucceeded(size);
    EXPECT_EQ(TotalHits(), requests) << "cached versions are not fetched again";
    // With nothing to fetch the total is 0, and Percent must give 1 and not divide zero by zero. A
    // progress bar then shows a finished download.
    EXPECT_EQ(again->GetDownloadStatus().totalBytes, 0);
    EXPECT_FLOAT_EQ(again->GetDownloadStatus().Percent(), 1.0f);
    EXPECT_EQ(size->result(), 0);
}

TEST_F(ContentSystemTest, SceneLoadsAdditivelyFromItsBundleAndUnloadingGivesTheBundlesBack) {
    SceneManager::CreateScene("Main");
    // Nothing is prepared beforehand: this one handle covers reading the catalog, downloading and
    // loading both bundles, and loading the scene.
    auto handle = ContentSystem::LoadSceneAsync("LionBook", LoadSceneMode::Additive);
    ExpectSucceeded(handle);
    Frame();

    Scene scene = handle->result().scene();
    ASSERT_TRUE(scene.IsValid());
    EXPECT_EQ(scene.name(), "LionBook");
    EXPECT_EQ(scene.buildIndex(), -1);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Main");
    auto roots = scene.GetRootGameObjects();
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_EQ(roots[0]->name(), "LionBookRoot");
    EXPECT_TRUE(roots[0]->activeInHierarchy());
    // The scene's handle holds one reference on each bundle it needs. These counts are what keeps
    // the bundles loaded, and the unload below has to bring both back to zero.
    EXPECT_EQ(ContentSystem::BundleReferenceCount("book-lion"), 1);
    EXPECT_EQ(ContentSystem::BundleReferenceCount("shared-art"), 1) << "dependencies are loaded and held too";
    EXPECT_NE(AssetBundle::GetLoaded("shared-art"), nullptr);

    // Ends the handle as well as the scene: the handle turns invalid, and with its references gone
    // both bundles are unloaded.
    auto unload = ContentSystem::UnloadSceneAsync(handle);
    ExpectSucceeded(unload);
    EXPECT_FALSE(SceneManager::GetSceneByName("LionBook").IsValid());
    EXPECT_FALSE(handle->IsValid());
    EXPECT_EQ(AssetBundle::GetLoaded("book-lion"), nullptr);
    EXPECT_EQ(AssetBundle::GetLoaded("shared-art"), nullptr);
    EXPECT_FALSE(SceneManager::HasScene("LionBook"));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Main");

    // Nothing of the load outlives its handles (the scene state, its load operation and their handlers).
    std::weak_ptr<SceneInstance::State> state = handle->result().state();
    // Makes sure the state is still alive while the handles are, since the check after the resets
    // would mean nothing if it had expired before.
    ASSERT_FALSE(state.expired());
    // The test's own pointers must go first. If the state, its load operation and their handlers
    // then held each other in a circle, the weak pointer would never expire.
    handle.reset();
    unload.reset();
    Frame();
    EXPECT_TRUE(state.expired());
}

TEST_F(ContentSystemTest, HeldSceneIsBuiltOnlyWhenActivated) {
    SceneManager::CreateScene("Main");
    // The last argument turns off activation, so the load stops short of building the scene.
    auto handle = ContentSystem::LoadSceneAsync("LionBook", LoadSceneMode::Additive, false);
    // The handle succeeds although there is no scene yet: success here means ready to activate.
    ExpectSucceeded(handle);
    // Gives the scene several frames in which it could wrongly activate by itself.
    Runtime::Get().StepFrames(3);
    EXPECT_FALSE(handle->result().isActivated());
    EXPECT_FALSE(SceneManager::GetSceneByName("LionBook").IsValid());

    auto activation = handle->result().ActivateAsync();
    ASSERT_NE(activation, nullptr);
    ASSERT_TRUE(StepUntilDone(activation));
    // Read only after the activation is done, because there is no valid scene before that.
    Scene scene = handle->result().scene();
    ASSERT_TRUE(scene.IsValid());
    EXPECT_EQ(scene.buildIndex(), -1);
    ASSERT_EQ(scene.rootCount(), 1);
    EXPECT_TRUE(scene.GetRootGameObjects()[0]->activeInHierarchy());

    std::weak_ptr<SceneInstance::State> state = handle->result().state();
    ContentSystem::Release(handle);
    // Unloading the scene takes frames and its bundles are let go after it, so the test steps
    // until the bundle is gone.
    ASSERT_TRUE(StepUntil([] { return AssetBundle::GetLoaded("book-lion") == nullptr; }));
    EXPECT_FALSE(scene.IsValid()) << "releasing a scene handle unloads the scene";
    handle.reset();
    // The activation operation belongs to the same load, so it is dropped too before the state is
    // expected to expire.
    activation.reset();
    Frame();
    EXPECT_TRUE(state.expired()) << "the released load keeps nothing alive";
}

TEST_F(ContentSystemTest, InstantiateCopiesABundleTemplateAndReleasingTheInstanceUnloadsItsBundles) {
    SceneManager::CreateScene("Main");
    GameObject* shelf = GameObject::Create("Shelf");
    auto handle = ContentSystem::InstantiateAsync("LionPage", shelf->transform());
    ExpectSucceeded(handle);

    GameObject* page = handle->result().Get();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->name(), "Page(Clone)");
    EXPECT_EQ(page->transform()->parent(), shelf->transform());
    auto* badge = page->GetComponent<Badge>();
    ASSERT_NE(badge, nullptr);
    EXPECT_TRUE(badge->awake);
    // The test never asked for "shared-art"; it is loaded only because "book-lion" depends on it.
    auto art = AssetBundle::GetLoaded("shared-art");
    ASSERT_NE(art, nullptr);
    EXPECT_EQ(badge->picture.Get(), art->LoadAsset<Texture>("Star")) << "a reference into a dependency";
    // Drops the test's own share so that it holds no part of the bundle when the instance is
    // released.
    art.reset();

    // Taken before the release, because the raw pointer must not be followed once the object is
    // destroyed, while the Ref then simply turns false.
    Ref<GameObject> instance(page);
    EXPECT_TRUE(ContentSystem::ReleaseInstance(page));
    EXPECT_FALSE(ContentSystem::ReleaseInstance(page)) << "released already";
    Frame();
    EXPECT_FALSE(instance);
    EXPECT_EQ(AssetBundle::GetLoaded("book-lion"), nullptr);
    EXPECT_EQ(AssetBundle::GetLoaded("shared-art"), nullptr);
}

TEST_F(ContentSystemTest, LoadAssetHandsOutABundleAssetThatLivesUntilTheHandleIsReleased) {
    auto handle = ContentSystem::LoadAssetAsync("StarPicture");
    EXPECT_FALSE(handle->isDone()) << "never done inside the call";
    ExpectSucceeded(handle);
    auto art = AssetBundle::GetLoaded("shared-art");
    ASSERT_NE(art, nullptr);
    Ref<Object> star = handle->result();
    ASSERT_TRUE(star);
    EXPECT_EQ(star.Get(), art->LoadAsset<Texture>("Star"));
    // The handle is the only holder. The LoadAsset call on the bundle itself, one line up, adds no
    // reference.
    EXPECT_EQ(ContentSystem::BundleReferenceCount("shared-art"), 1);
    art.reset();

    // Takes the count from 1 to 0, which unloads the bundle and destroys the star with it. Whoever
    // keeps an asset has to keep its handle.
    ContentSystem::Release(handle);
    Frame();
    EXPECT_EQ(AssetBundle::GetLoaded("shared-art"), nullptr);
    EXPECT_FALSE(star) << "the asset went with its bundle";

    struct Case {
        const char* key;
        const char* because;
    };
    // The two keys fail at different stages. "nope" is not in the catalog, so no bundle is
    // involved; "NoPicture" is, and the failure shows only when "shared-art" is searched for
    // "Moon". The second case is the one that could leave a bundle loaded.
    for (const Case& c : {Case{"nope", "unknown key 'nope'"}, Case{"NoPicture", "has no asset 'Moon'"}}) {
        SCOPED_TRACE(c.key);
        auto failed = ContentSystem::LoadAssetAsync(c.key);
        ASSERT_TRUE(StepUntilDone(failed));
        EXPECT_EQ(failed->status(), ContentOperationStatus::Failed);
        EXPECT_THAT(failed->operationException(), HasSubstr(c.because));
        EXPECT_FALSE(failed->result());
    }
    Frame();
    EXPECT_EQ(AssetBundle::GetLoaded("shared-art"), nullptr) << "a failed load holds nothing";
}

TEST_F(ContentSystemTest, ClearDependencyCacheRemovesTheFilesExceptOfLoadedBundles) {
    ExpectSucceeded(ContentSystem::DownloadDependenciesAsync("LionBook"));
    // One file for the book and one for its dependency.
    EXPECT_EQ(CachedBundleFiles().size(), 2u);

    // Clearing by key reaches the dependencies as well, so both files go and the download size is
    // back to the full sum.
    auto clear = ContentSystem::ClearDependencyCacheAsync("LionBook");
    ExpectSucceeded(clear);
    EXPECT_TRUE(clear->result());
    EXPECT_THAT(CachedBundleFiles(), IsEmpty());
    EXPECT_FALSE(Cached("book-lion"));
    auto size = ContentSystem::GetDownloadSizeAsync("LionBook");
    ExpectSucceeded(size);
    EXPECT_EQ(size->result(), Size("shared-art") + Size("book-lion"));

    SceneManager::CreateScene("Main");
    // Downloads both bundles again and keeps them loaded, which sets up the refusal below.
    auto scene = ContentSystem::LoadSceneAsync("LionBook", LoadSceneMode::Additive);
    ExpectSucceeded(scene);
    Debug::ScopedCapture capture;
    // The operation itself succeeds and its result is false: a bundle in use is an ordinary
    // answer, told by one warning and not by a failed status.
    auto busy = ContentSystem::ClearDependencyCacheAsync("shared-art");
    ExpectSucceeded(busy);
    EXPECT_FALSE(busy->result());
    EXPECT_TRUE(Cached("shared-art")) << "a loaded bundle keeps its file";
    EXPECT_EQ(capture.CountContaining(LogType::Warning, "'shared-art'"), 1u) << capture.Text();
}

TEST_F(ContentSystemTest, CatalogUpdatesReportWhatChanged) {
    ExpectSucceeded(ContentSystem::InitializeAsync());
    auto unchanged = ContentSystem::CheckForCatalogUpdates();
    ExpectSucceeded(unchanged);
    EXPECT_THAT(unchanged->result(), IsEmpty());

    TestBundle book = TestBundle::WithScene("book-lion", "b2", "LionBook");
    book.dependencies = {"shared-art"};
    // The new version needs both calls: the first replaces the zip and the recorded hash, the
    // second serves a catalog that mentions them.
    Publish(book);
    PublishCatalog();
    auto check = ContentSystem::CheckForCatalogUpdates();
    ExpectSucceeded(check);
    // A check reports the URLs of changed catalogs, while the update below reports the names of
    // changed bundles.
    EXPECT_THAT(check->result(), ElementsAre(ContentSystem::CatalogUrl()));
    EXPECT_EQ(ContentSystem::Catalog()->FindBundle("book-lion")->hash, "b1") << "checking changes nothing";

    auto update = ContentSystem::UpdateCatalogs();
    ExpectSucceeded(update);
    // "shared-art" keeps its hash "a1" and so is not listed.
    EXPECT_THAT(update->result(), ElementsAre("book-lion"));
    EXPECT_EQ(ContentSystem::Catalog()->FindBundle("book-lion")->hash, "b2");
}

TEST_F(ContentSystemTest, OfflineTheSavedCatalogIsUsedAndWithoutItCallsFail) {
    ExpectSucceeded(ContentSystem::InitializeAsync());
    ASSERT_TRUE(std::filesystem::exists(ContentSystem::SavedCatalogPath()));
    // Clears what is in memory but leaves the saved catalog on disk. The base URL is not set
    // again, so it outlasts the reset.
    Runtime::Get().Reset();  // as a fresh start of the app
    Remove("/content/catalog.json");
    {
        // Lives in its own block so that it counts only the messages of this start.
        Debug::ScopedCapture capture;
        auto init = ContentSystem::InitializeAsync();
        ExpectSucceeded(init);
        EXPECT_EQ(capture.CountContaining(LogType::Warning, "saved copy"), 1u) << capture.Text();
        EXPECT_NE(ContentSystem::Catalog()->FindBundle("book-lion"), nullptr);
    }

    std::filesystem::remove(ContentSystem::SavedCatalogPath());
    // The catalog read from the saved copy is still in memory, so removing the file is not enough;
    // the reset makes the next call look for it again.
    Runtime::Get().Reset();
    auto init = ContentSystem::InitializeAsync();
    // Started while the initialization is still pending. It has to wait for that and then fail for
    // the same reason, not hang or report something else.
    auto load = ContentSystem::LoadSceneAsync("LionBook", LoadSceneMode::Additive);
    ASSERT_TRUE(StepUntilDone(init));
    ASSERT_TRUE(StepUntilDone(load));
    EXPECT_EQ(init->status(), ContentOperationStatus::Failed);
    EXPECT_THAT(init->operationException(), HasSubstr("/content/catalog.json"));
    EXPECT_THAT(init->operationException(), HasSubstr("404"));
    EXPECT_EQ(load->status(), ContentOperationStatus::Failed);
    EXPECT_THAT(load->operationException(), HasSubstr("404"));
}

// A content server can hand out anything: a catalog, a saved copy or a bundle's scene nested 100,000 levels
// deep used to run the app out of stack. Each is refused like any unreadable document: the saved copy
// stands in for the catalog, and the scene's load fails with nothing left loaded.
TEST_F(ContentSystemTest, DocumentsNestedTooDeepAreRefusedAndTheLoadsFallBack) {
    ExpectSucceeded(ContentSystem::InitializeAsync());  // leaves a good saved copy
    const std::string deep = testsupport::NestedJson(100'000);
    Runtime::Get().Reset();
    // Well formed except for the depth of "notes". Its bundle list is empty, so finding
    // "book-lion" afterwards proves that the saved copy is in use and not this catalog.
    Put("/content/catalog.json", R"({"version":"2","bundles":{},"keys":{},"notes":)" + deep + "}");
    {
        Debug::ScopedCapture capture;
        ExpectSucceeded(ContentSystem::InitializeAsync());
        EXPECT_EQ(capture.CountContaining(LogType::Warning, "nested deeper than 512 levels"), 1u) << capture.Text();
        EXPECT_NE(ContentSystem::Catalog()->FindBundle("book-lion"), nullptr) << "the saved copy";
    }

    // Carries the right catalog URL, so the copy cannot be turned down as belonging to another
    // server; only the depth is wrong with it.
    WriteFile(ContentSystem::SavedCatalogPath(),
              R"({"url":)" + json(ContentSystem::CatalogUrl()).dump() + R"(,"catalog":)" + deep + "}");
    Runtime::Get().Reset();
    // With the catalog gone from the server the saved copy is the only source left, and the error
    // must say why that failed too.
    Remove("/content/catalog.json");
    auto init = ContentSystem::InitializeAsync();
    ASSERT_TRUE(StepUntilDone(init));
    EXPECT_EQ(init->status(), ContentOperationStatus::Failed);
    EXPECT_THAT(init->operationException(), HasSubstr("the saved copy is unreadable: JSON parse error: nested deeper"));

    // A bundle whose scene is that deep.
    Runtime::Get().Reset();
    TestBundle book = TestBundle::WithScene("book-lion", "b-deep", "LionBook");
    book.dependencies = {"shared-art"};
    // The zip, its manifest and its announced size all agree, so the bundle downloads and loads.
    // The failure comes later, when the scene's text is parsed.
    book.files["scenes/LionBook.json"] = testsupport::NestedSceneJson(100'000, "LionBook");
    Publish(book);
    PublishCatalog();
    // The reset above came before this, so the main scene is created anew for the additive load.
    SceneManager::CreateScene("Main");
    Debug::ScopedCapture capture;
    auto handle = ContentSystem::LoadSceneAsync("LionBook", LoadSceneMode::Additive);
    ASSERT_TRUE(StepUntilDone(handle));
    EXPECT_EQ(handle->status(), ContentOperationStatus::Failed);
    // The message gives the bundle and the path inside it. The call names no log type, so a repeat
    // at another level would be counted too.
    EXPECT_EQ(capture.CountContaining("book-lion/scenes/LionBook.json: JSON parse error: nested deeper"), 1u)
        << capture.Text();
    EXPECT_FALSE(SceneManager::GetSceneByName("LionBook").IsValid());
    EXPECT_EQ(ContentSystem::BundleReferenceCount("book-lion"), 0);
}

TEST_F(ContentSystemTest, CorruptBundleFailsTheLoadByNameAndNothingStaysLoaded) {
    const std::string zip = TestBundle::WithScene("book-lion", "b1", "LionBook").Zip(Temp() / "cut");
    // A zip file keeps its index at the end, with a closing record of at least 22 bytes. Cutting
    // 40 bytes damages that part while the start of the file still looks like a zip.
    const std::string truncated = zip.substr(0, zip.size() - 40);
    Put("/content/bundles/book-lion.zip", truncated);
    // Announces the shortened length, so the size check passes and the archive itself has to be
    // found broken.
    published_["book-lion"].size = static_cast<std::int64_t>(truncated.size());
    PublishCatalog();

    SceneManager::CreateScene("Main");
    auto handle = ContentSystem::LoadSceneAsync("LionBook", LoadSceneMode::Additive);
    ASSERT_TRUE(StepUntilDone(handle));
    EXPECT_EQ(handle->status(), ContentOperationStatus::Failed);
    EXPECT_THAT(handle->operationException(), HasSubstr("'book-lion'"));
    EXPECT_THAT(handle->operationException(), HasSubstr("corrupt"));
    EXPECT_FALSE(Cached("book-lion"));
    // "shared-art" is intact and only its dependent fails. Its reference must still be given back,
    // or it would stay loaded with no handle left to release it.
    EXPECT_EQ(ContentSystem::BundleReferenceCount("shared-art"), 0);
    EXPECT_EQ(AssetBundle::GetLoaded("shared-art"), nullptr) << "the dependency is let go again";
    EXPECT_FALSE(SceneManager::GetSceneByName("LionBook").IsValid());
}

}  // namespace
}  // namespace bundletest
