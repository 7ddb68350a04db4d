// Content bundles: loading from a folder, a zip file or zip bytes; their scenes under SceneManager with no
// build index; "@path" references that find the bundle's own files; the versioned download cache; and
// corrupt bundles, which are refused by name and never cached.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/services/AssetBundleManifest.h"
#include "tests/services/BundleFixture.h"

namespace bundletest {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Adds nothing to the fixture; TEST_F takes the suite name from the class, so the tests below
// report under their own name.
class BundleTest : public BundleFixture {};

// All three sources run through one set of checks. Each pass has to end with the bundle unloaded,
// because a bundle name can be loaded only once at a time and the next pass loads the same name.
TEST_F(BundleTest, FolderZipFileAndZipBytesLoadTheSameBundle) {
    const TestBundle book = TestBundle::WithScene("book-lion", "v1", "LionBook");
    book.WriteFolder(Temp() / "unpacked");
    // The archive is built once and kept as bytes. The "zip file" case reads these bytes from disk
    // and the "zip bytes" case gets them directly, so the two differ only in where the data comes
    // from.
    const std::string zip = book.Zip(Temp());
    WriteFile(Temp() / "book.zip", zip);

    struct Case {
        const char* what;
        // A callable and not a ready result, since each pass loads twice: once for the real checks
        // and once more to provoke the duplicate error.
        std::function<Result<std::shared_ptr<AssetBundle>>()> load;
    };
    const Case cases[] = {
        {"folder", [&] { return AssetBundle::LoadFromFile(Temp() / "unpacked"); }},
        {"zip file", [&] { return AssetBundle::LoadFromFile(Temp() / "book.zip"); }},
        {"zip bytes", [&] { return AssetBundle::LoadFromMemory(zip); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto loaded = c.load();
        ASSERT_TRUE(loaded.ok()) << loaded.error();
        std::shared_ptr<AssetBundle> bundle = *loaded;
        EXPECT_EQ(bundle->name(), "book-lion");
        EXPECT_EQ(bundle->versionHash(), "v1");
        EXPECT_TRUE(bundle->isStreamedSceneAssetBundle());
        EXPECT_THAT(bundle->GetAllScenePaths(), ElementsAre("scenes/LionBook.json"));
        EXPECT_THAT(bundle->GetAllSceneNames(), ElementsAre("LionBook"));
        EXPECT_EQ(AssetBundle::GetLoaded("book-lion"), bundle);
        EXPECT_TRUE(SceneManager::HasScene("LionBook"));

        // Three spellings reach one asset: its key, its path without extension and its full path.
        // The pointer comparisons below show that they share one object and that no second texture
        // is made.
        Texture* dot = bundle->LoadAsset<Texture>("Dot");
        ASSERT_NE(dot, nullptr);
        EXPECT_EQ(dot->width(), 2);
        EXPECT_EQ(bundle->LoadAsset<Texture>("images/dot"), dot);
        EXPECT_EQ(bundle->LoadAsset<Texture>("images/dot.png"), dot);
        // The right key with the wrong type gives null, so callers must check the pointer even
        // when the key exists.
        EXPECT_EQ(bundle->LoadAsset<GameObject>("Dot"), nullptr);
        // The count is 1 after three lookups under different spellings, and the bundle's scene is
        // not counted as an asset.
        EXPECT_EQ(bundle->LoadAllAssets().size(), 1u);
        // The raw pointer must not be used after the unload. The Ref can still be asked, and it
        // turns false once the texture is destroyed.
        Ref<Texture> held(dot);

        // The second load has to come while the first is still in place; after the unload it would
        // succeed.
        auto twice = c.load();
        ASSERT_FALSE(twice.ok());
        EXPECT_THAT(twice.error(), HasSubstr("'book-lion' is already loaded"));

        // The test still holds a shared_ptr to the bundle here, so it is the Unload call, and not
        // the loss of the last reference, that destroys the asset, drops the scene and frees the
        // name for the next case.
        bundle->Unload(true);
        EXPECT_FALSE(held) << "Unload(true) destroys what was loaded from the bundle";
        EXPECT_FALSE(SceneManager::HasScene("LionBook"));
        EXPECT_EQ(AssetBundle::GetLoaded("book-lion"), nullptr);
    }
}

TEST_F(BundleTest, SceneLoadsAdditivelyWithoutBuildIndexAndWakesWithTheBundlesOwnFiles) {
    TestBundle book = TestBundle::WithScene("book-lion", "v1", "LionBook");
    // A template that refers to the bundle's picture by asset key, and a scene object that refers to the
    // picture by path and to the template.
    book.files["prefabs/Page.json"] =
        json{{"template", "Page"},
             {"objects",
              json::array({{{"name", "Page"},
                            {"components", json::array({{{"type", "BundleTestBadge"}, {"picture", "@Dot"}}})}}})}}
            .dump();
    // Replaces the scene text that WithScene put under the same path, so the scene keeps its name
    // and place in the bundle. The badge here uses a path, "@images/dot", where the template uses
    // the key, "@Dot"; both must end at one texture.
    book.files["scenes/LionBook.json"] =
        json{
            {"scene", "LionBook"},
            {"objects", json::array({{{"id", 1},
                                      {"name", "Lion"},
                                      {"components", json::array({{{"type", "Transform"}, {"localPosition", {1, 2, 0}}},
                                                                  {{"type", "BundleTestBadge"},
                                                                   {"picture", "@images/dot"},
                                                                   {"prefab", "@prefabs/Page"},
                                                                   {"label", "lion"}}})},
                                      {"children", json::array({{{"name", "Cub"}}})}}})}}
            .dump();
    WriteFile(Temp() / "book.zip", book.Zip(Temp()));
    auto loaded = AssetBundle::LoadFromFile(Temp() / "book.zip");
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    std::shared_ptr<AssetBundle> bundle = *loaded;

    // Gives the additive load an active scene to leave alone; the active scene is checked to be
    // "Main" afterwards.
    SceneManager::CreateScene("Main");
    // The scene is found by name alone, which works only because loading the bundle has registered
    // it. Started before LoadFromFile, this call would have no such scene to find.
    auto load = SceneManager::LoadSceneAsync("LionBook", LoadSceneMode::Additive);
    ASSERT_NE(load, nullptr);
    ASSERT_TRUE(StepUntilDone(load));
    Frame();

    Scene scene = SceneManager::GetSceneByName("LionBook");
    ASSERT_TRUE(scene.IsValid());
    // -1 marks a scene that has no slot in the build list.
    EXPECT_EQ(scene.buildIndex(), -1);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Main");
    auto roots = scene.GetRootGameObjects();
    ASSERT_EQ(roots.size(), 1u);
    GameObject* lion = roots[0];
    EXPECT_EQ(lion->name(), "Lion");
    EXPECT_TRUE(lion->activeInHierarchy());
    EXPECT_EQ(lion->transform()->localPosition(), Vector3(1, 2, 0));
    // "Cub" has no components in the JSON, not even a Transform, yet it must become a child with a
    // working transform and be active along with its parent.
    ASSERT_EQ(lion->transform()->childCount(), 1);
    EXPECT_TRUE(lion->transform()->GetChild(0)->gameObject()->activeInHierarchy());

    auto* badge = lion->GetComponent<Badge>();
    ASSERT_NE(badge, nullptr);
    EXPECT_TRUE(badge->awake);
    EXPECT_TRUE(badge->pictureAtAwake) << "references are in place before Awake";
    EXPECT_EQ(badge->label, "lion");
    Texture* dot = bundle->LoadAsset<Texture>("Dot");
    // Comparing pointers proves that the reference leads to the bundle's own texture and not to a
    // second copy of the picture.
    EXPECT_EQ(badge->picture.Get(), dot);
    // The test adds no asset key for the template, so it is fetched by its path without the
    // extension, the same form the scene's "@prefabs/Page" uses.
    GameObject* page = bundle->LoadAsset<GameObject>("prefabs/Page");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(badge->prefab.Get(), page);
    EXPECT_TRUE(page->IsTemplate());
    ASSERT_NE(page->GetComponent<Badge>(), nullptr);
    // The key in the template and the path in the scene resolve to the same texture.
    EXPECT_EQ(page->GetComponent<Badge>()->picture.Get(), dot);
    EXPECT_FALSE(page->GetComponent<Badge>()->awake) << "templates never wake";
}

TEST_F(BundleTest, DownloadIsCachedByVersionHashAndANewVersionReplacesTheOld) {
    // The served bytes are kept so that the cached file can be compared with them byte for byte.
    const std::string v1 = TestBundle::WithScene("book-lion", "v1", "LionBook").Zip(Temp());
    Put("/bundles/book.zip", v1);
    const std::string url = Url("/bundles/book.zip");
    EXPECT_FALSE(BundleCache::IsVersionCached(url, "v1"));

    // The operation moves only as frames are stepped. A caller can therefore attach to it after
    // the call returns without missing its end.
    auto first = BundleCache::Download(url, "v1");
    EXPECT_FALSE(first->isDone()) << "never done inside the call";
    ASSERT_TRUE(StepUntilDone(first));
    ASSERT_TRUE(first->succeeded()) << first->error();
    EXPECT_FALSE(first->fromCache());
    EXPECT_EQ(Hits("/bundles/book.zip"), 1);
    EXPECT_TRUE(BundleCache::IsVersionCached(url, "v1"));
    EXPECT_EQ(first->cachedPath(), BundleCache::CachedPath(url, "v1"));
    // The cache keeps the archive exactly as served and does not unpack it, so both byte counts
    // equal the size of the zip.
    EXPECT_EQ(ReadFile(first->cachedPath()), v1);
    EXPECT_EQ(first->downloadedBytes(), v1.size());
    EXPECT_EQ(first->totalBytes(), v1.size());

    // A cache hit keeps to the same order as a download: it too is unfinished when the call
    // returns, so callers need no separate path for it.
    auto cached = BundleCache::Download(url, "v1");
    EXPECT_FALSE(cached->isDone());
    ASSERT_TRUE(StepUntilDone(cached));
    EXPECT_TRUE(cached->succeeded());
    EXPECT_TRUE(cached->fromCache());
    EXPECT_EQ(Hits("/bundles/book.zip"), 1) << "a cached version costs no request";

    // The URL stays the same and only the content and the hash change. The hash in the request
    // decides whether the cached file may be used, so asking for "v2" goes to the server although
    // "v1" is on disk.
    Put("/bundles/book.zip", TestBundle::WithScene("book-lion", "v2", "LionBook").Zip(Temp()));
    auto a = BundleCache::Download(url, "v2");
    // Asked for before any frame has been stepped, so the first request cannot have finished. Both
    // callers get the same operation object.
    auto b = BundleCache::Download(url, "v2");
    EXPECT_EQ(a, b) << "one request for the same version in flight";
    ASSERT_TRUE(StepUntilDone(a));
    ASSERT_TRUE(a->succeeded()) << a->error();
    // One request for "v1" plus one shared by a and b makes 2; a separate request for b would make
    // it 3.
    EXPECT_EQ(Hits("/bundles/book.zip"), 2);
    EXPECT_TRUE(BundleCache::IsVersionCached(url, "v2"));
    EXPECT_FALSE(BundleCache::IsVersionCached(url, "v1")) << "one version per URL";
    // The old file itself is gone, not just its entry: one URL leaves one bundle file.
    EXPECT_EQ(CachedBundleFiles().size(), 1u);

    EXPECT_TRUE(BundleCache::ClearCache());
    EXPECT_FALSE(BundleCache::IsVersionCached(url, "v2"));
    EXPECT_THAT(FilesUnder(BundleCache::Root()), IsEmpty());
}

TEST_F(BundleTest, LoadFromCacheOrDownloadReusesTheCacheAndHealsACachedFileThatWentBad) {
    Put("/bundles/book.zip", TestBundle::WithScene("book-lion", "v1", "LionBook").Zip(Temp()));
    // The fields are URL, version hash, expected bundle name and announced size. With a size of 0
    // the real, non-empty archive is accepted, so 0 means that no size is checked.
    const BundleRequest request{Url("/bundles/book.zip"), "v1", "book-lion", 0};

    auto first = BundleCache::LoadFromCacheOrDownload(request);
    ASSERT_TRUE(StepUntilDone(first));
    ASSERT_NE(first->assetBundle(), nullptr) << first->error();
    EXPECT_EQ(first->assetBundle()->name(), "book-lion");
    EXPECT_TRUE(SceneManager::HasScene("LionBook"));

    // Loading the file again would be refused because the name is taken, so the operation has to
    // answer with the bundle that is already there.
    auto whileLoaded = BundleCache::LoadFromCacheOrDownload(request);
    ASSERT_TRUE(StepUntilDone(whileLoaded));
    EXPECT_EQ(whileLoaded->assetBundle(), first->assetBundle()) << "a loaded bundle is handed out again";
    first->assetBundle()->Unload(true);

    // The bundle is now unloaded but its file is still cached. This call must build a new bundle
    // from that file, and the hit count of 1 shows that the server was not asked.
    auto fromCache = BundleCache::LoadFromCacheOrDownload(request);
    ASSERT_TRUE(StepUntilDone(fromCache));
    ASSERT_NE(fromCache->assetBundle(), nullptr) << fromCache->error();
    EXPECT_EQ(Hits("/bundles/book.zip"), 1);
    // Needed before the file is spoiled: while the bundle is loaded, the next request would simply
    // hand it out and never read the bad file.
    fromCache->assetBundle()->Unload(true);

    // Overwrites the file at its cached path, so the cache still has something for "v1", but not
    // something that can be opened.
    WriteFile(BundleCache::CachedPath(request.url, "v1"), "not a zip at all");
    // Starts right before the healing load, so the count below covers that load alone.
    Debug::ScopedCapture capture;
    auto healed = BundleCache::LoadFromCacheOrDownload(request);
    ASSERT_TRUE(StepUntilDone(healed));
    ASSERT_NE(healed->assetBundle(), nullptr) << healed->error();
    EXPECT_EQ(Hits("/bundles/book.zip"), 2) << "the bad cached file was replaced by a fresh download";
    // The load ends well, yet the bad file is still reported, once, with the bundle's name.
    EXPECT_EQ(capture.ErrorCount(), 1u) << capture.Text();
    EXPECT_TRUE(capture.Contains("'book-lion'")) << capture.Text();
    EXPECT_TRUE(capture.Contains("corrupt")) << capture.Text();
}

TEST_F(BundleTest, CorruptBundlesAreRefusedByNameAndLeaveNothingInTheCache) {
    // Each variant below is a copy of this good bundle with one thing broken, so a refusal can
    // only come from that one change.
    const TestBundle good = TestBundle::WithScene("book-lion", "v1", "LionBook");
    const std::string zip = good.Zip(Temp() / "good");
    TestBundle malformed = good;
    malformed.manifestText = R"({ "name": "book-lion", "hash": )";
    TestBundle noManifest = good;
    noManifest.manifestText = "";
    TestBundle missingFile = good;
    // Only the file is taken out. The entry for "Dot" in the manifest stays and now points at
    // nothing.
    missingFile.files.erase("images/dot.png");
    TestBundle otherVersion = good;
    // The archive is sound in itself; it is wrong only against the request, which asks for "v1".
    // The same holds for the name "book-bear" below, where the request expects "book-lion".
    otherVersion.hash = "v0";
    TestBundle otherName = good;
    otherName.name = "book-bear";

    struct Case {
        std::string what;
        std::string bytes;
        std::string problem;
        // Comes last and defaults to 0, so the cases that leave it out run without a size check
        // and fail for their own reason.
        std::int64_t size = 0;
    };
    std::filesystem::create_directories(Temp() / "bad");
    // Each problem text is the part of the error that tells this case from the others. The last
    // case serves the intact zip but announces one byte more than it has, so only the size
    // comparison can refuse it.
    const Case cases[] = {
        {"truncated zip", zip.substr(0, zip.size() / 2), "zip archive"},
        {"not a zip", "hello", "zip archive"},
        {"malformed manifest", malformed.Zip(Temp() / "bad"), "manifest.json is invalid"},
        {"no manifest", noManifest.Zip(Temp() / "bad"), "no manifest.json"},
        {"manifest names a missing file", missingFile.Zip(Temp() / "bad"), "'images/dot.png'"},
        {"another version", otherVersion.Zip(Temp() / "bad"), "hash 'v0'"},
        {"another bundle", otherName.Zip(Temp() / "bad"), "names it 'book-bear'"},
        {"wrong size", zip, "announced", static_cast<std::int64_t>(zip.size()) + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case reuses the same URL and hash. That works only because a refused download is
        // not cached; otherwise a later case would be answered from the cache and never see its
        // own bytes.
        Put("/bundles/book.zip", c.bytes);
        Debug::ScopedCapture capture;
        auto op = BundleCache::Download(BundleRequest{Url("/bundles/book.zip"), "v1", "book-lion", c.size});
        ASSERT_TRUE(StepUntilDone(op));
        EXPECT_FALSE(op->succeeded());
        // The name has to come from the request: "hello" has no manifest to read a name from, and
        // the "another bundle" archive calls itself something else.
        EXPECT_THAT(op->error(), HasSubstr("'book-lion'"));
        EXPECT_THAT(op->error(), HasSubstr("corrupt"));
        EXPECT_THAT(op->error(), HasSubstr(c.problem));
        EXPECT_EQ(capture.ErrorCount(), 1u) << capture.Text();
        EXPECT_FALSE(BundleCache::IsVersionCached(op->request().url, "v1"));
        // Looks at the whole cache folder and not just the final path, so a partly written file
        // would be found as well.
        EXPECT_THAT(FilesUnder(BundleCache::Root()), IsEmpty()) << "no temporary file is left behind";
    }
}

TEST_F(BundleTest, ManifestBundleListsEveryBundleWithHashesAndDependencies) {
    TestBundle content;
    content.name = "content";
    content.hash = "m1";
    // Maps the asset key used by LoadAsset below to the file in the bundle that holds the list.
    content.assets["AssetBundleManifest"] = "content.manifest.json";
    // The dependencies form a chain: "book-lion" needs "shared-art", which needs "fonts". "fonts"
    // leaves out its dependencies, and only "art.hd" has a variant, so both fields may be missing.
    content.files["content.manifest.json"] = R"({ "bundles": {
        "book-lion":  { "hash": "h1", "dependencies": ["shared-art"] },
        "shared-art": { "hash": "h2", "dependencies": ["fonts"] },
        "fonts":      { "hash": "h3" },
        "art.hd":     { "hash": "h4", "variant": "hd" } } })";
    content.WriteFolder(Temp() / "content");
    auto loaded = AssetBundle::LoadFromFile(Temp() / "content");
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    // The bundle holds data and no scene, which is what makes this false.
    EXPECT_FALSE((*loaded)->isStreamedSceneAssetBundle());

    auto* manifest = (*loaded)->LoadAsset<AssetBundleManifest>("AssetBundleManifest");
    ASSERT_NE(manifest, nullptr);
    // ElementsAre also checks the order: the names come back sorted, not in the order of the JSON.
    EXPECT_THAT(manifest->GetAllAssetBundles(), ElementsAre("art.hd", "book-lion", "fonts", "shared-art"));
    EXPECT_THAT(manifest->GetAllAssetBundlesWithVariant(), ElementsAre("art.hd"));
    EXPECT_THAT(manifest->GetDirectDependencies("book-lion"), ElementsAre("shared-art"));
    // "shared-art" is a direct dependency and "fonts" is reached through it. The result is sorted
    // and leaves out "book-lion" itself, so it is no load order; "fonts" is first only by its
    // name.
    EXPECT_THAT(manifest->GetAllDependencies("book-lion"), ElementsAre("fonts", "shared-art"));
    EXPECT_EQ(manifest->GetAssetBundleHash("shared-art"), "h2");
    // An unknown bundle is no error here: it gives an empty hash and an empty list, so callers
    // cannot tell it from a bundle without dependencies by the list alone.
    EXPECT_EQ(manifest->GetAssetBundleHash("nope"), "");
    EXPECT_THAT(manifest->GetAllDependencies("nope"), IsEmpty());

    // "a" needs "b" and "b" needs "a". The loop is refused when the manifest is parsed, before
    // anyone can ask for dependencies.
    auto cycle = AssetBundleManifest::Parse(
        R"({ "bundles": { "a": { "dependencies": ["b"] }, "b": { "dependencies": ["a"] } } })");
    ASSERT_FALSE(cycle.ok());
    EXPECT_THAT(cycle.error(), HasSubstr("cycle"));
}

TEST_F(BundleTest, BundleSceneNeverTakesOverASceneTheAppHas) {
    SceneSource shipped;
    shipped.name = "LionBook";
    shipped.buildIndex = 3;
    // Registered before the bundle is loaded, so the app already owns the name when the bundle
    // brings its own "LionBook".
    SceneManager::RegisterScene(shipped);
    TestBundle book = TestBundle::WithScene("book-lion", "v1", "LionBook");
    book.WriteFolder(Temp() / "book");

    Debug::ScopedCapture capture;
    auto loaded = AssetBundle::LoadFromFile(Temp() / "book");
    // The clash does not fail the load: the bundle is usable, and its scene is reported in one
    // error.
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    EXPECT_EQ(capture.CountContaining(LogType::Error, "scene 'LionBook'"), 1u) << capture.Text();
    (*loaded)->Unload(true);
    // Unloading may take away only scenes that the bundle itself registered. Removing by name
    // alone would drop the app's scene here.
    EXPECT_TRUE(SceneManager::HasScene("LionBook")) << "the app's scene stays registered";
    // One scene is registered with build index 3 and the count is 1, so this counts scenes and is
    // not the highest index plus one.
    EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 1);
}

}  // namespace
}  // namespace bundletest
