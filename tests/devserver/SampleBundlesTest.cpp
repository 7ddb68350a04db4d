// The sample content bundles (tools/make-sample-bundles) as the local backend serves them: every scene
// a sample catalog item names loads through the content system from <server>/content/bundles, and the
// story menu's "Standalone" manifest bundle lists a story bundle whose version and scene are what it says.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "platform/engine/ResetRegistry.h"
#include "platform/ui/RegisterUiComponents.h"
#include "platform/ui/RegisterUiControls.h"
#include "platform/devserver/DevServer.h"
#include "platform/engine/Application.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/net/MainThreadDispatcher.h"
#include "platform/net/NetworkThread.h"
#include "platform/serial/ComponentRegistry.h"
#include "platform/serial/Resources.h"
#include "platform/services/AssetBundle.h"
#include "platform/services/AssetBundleManifest.h"
#include "platform/services/ContentSystem.h"
#include "platform/store/JsonText.h"
#include "tests/support/SourceTree.h"
#include "tests/support/Wait.h"

namespace {

using namespace engine;
using nlohmann::json;
namespace fs = std::filesystem;

const fs::path kContentDir = testsupport::SourceTree() / "content";
const fs::path kStoryFolder = kContentDir / "media" / "StoryBundles" / "Release" / "Standalone";

// The Release catalog's items, parsed.
json CatalogItems() {
    std::ifstream in(kContentDir / "catalog_Release.json");
    return json::parse(in, nullptr, false);
}

// The scene names the catalog front end opens for the Release catalog's items, by item class: a bundle's
// "sceneDataV2" entries when it has them, else CustomData "sceneName" (the story menu reads only the
// latter, which may name a story-menu scene).
std::map<std::string, std::set<std::string>> CatalogSceneNames() {
    const json items = CatalogItems();
    std::map<std::string, std::set<std::string>> names;
    if (!items.is_array()) return names;
    for (const json& item : items) {
        auto custom = JsonText::Parse(item.value("CustomData", ""));
        if (!custom || item.value("ItemClass", "") == "Bundle") continue;
        if (auto versions = JsonText::Parse(custom->value("sceneDataV2", "")); versions && versions->is_array()) {
            for (const json& entry : *versions)
                if (entry.is_object() && entry.contains("sceneName"))
                    names[item.value("ItemClass", "")].insert(entry.value("sceneName", ""));
        } else if (custom->contains("sceneName")) {
            names[item.value("ItemClass", "")].insert(custom->value("sceneName", ""));
        }
    }
    return names;
}

class SampleBundlesTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterEngineComponents();
        // The sample scenes are UI: a title and a back control.
        RegisterUiComponents();
        RegisterUiControls();
        SetActiveClock(&clock_);
        ResetAll();
        MainThreadDispatcher::Install();
        std::string pattern = (fs::temp_directory_path() / "sample-bundles-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        temp_ = pattern;
        Application::SetPersistentDataPath(temp_ / "app");

        DevServerSettings settings;
        settings.dataDir = temp_ / "server";
        server_ = std::make_unique<DevServer>(settings);
        auto started = server_->Start(0);
        ASSERT_TRUE(started.ok()) << started.error();
        auto loaded = server_->LoadSampleContent(kContentDir);
        ASSERT_TRUE(loaded.ok()) << loaded.error();
        ContentSystem::SetBaseUrl(server_->baseUrl() + "/content/bundles");
    }

    void TearDown() override {
        NetworkThread::Get().Shutdown();
        server_.reset();
        ResetAll();
        SetActiveClock(nullptr);
        std::error_code error;
        fs::remove_all(temp_, error);
    }

    static void ResetAll() { engine::ResetRegistry::RunAll(); }

    static bool StepUntil(const std::function<bool()>& done) { return testsupport::StepFramesUntil(done); }

    template <class Op>
    static void ExpectSucceeded(const std::shared_ptr<Op>& op) {
        ASSERT_TRUE(op && StepUntil([&] { return op->isDone(); }));
        ASSERT_EQ(op->status(), ContentOperationStatus::Succeeded) << op->operationException();
    }

    VirtualClock clock_;
    fs::path temp_;
    std::unique_ptr<DevServer> server_;
};

TEST_F(SampleBundlesTest, EverySceneTheCatalogNamesIsAKeyAndEachContentTypeLoadsOne) {
    ExpectSucceeded(ContentSystem::InitializeAsync());
    const ContentCatalog* catalog = ContentSystem::Catalog();
    ASSERT_NE(catalog, nullptr);

    const auto scenes = CatalogSceneNames();
    for (const char* type : {"Interactive", "Picture", "Games"}) {
        SCOPED_TRACE(type);
        ASSERT_TRUE(scenes.count(type)) << "no catalog item of this type names a scene";
        int keyed = 0;
        for (const std::string& name : scenes.at(type)) keyed += catalog->HasKey(name) ? 1 : 0;
        EXPECT_GT(keyed, 0) << "no scene of this type has a bundle";
    }

    SceneManager::CreateScene("Main");
    for (const auto& [key, _] : catalog->document().at("keys").items()) {
        // The story runtime's samples and the mini games are made of the app's own components, which this
        // platform test does not link; their scripted runs (tests/e2e/sample-*.script, word-fun.script,
        // memory-match.script, mini-games.script, names-game.script, names-game-wadud.script) open them.
        static const std::set<std::string> kAppComponentSamples = {
            "SamplePanels", "SampleBook",   "SampleGame",         "SampleWordFun",    "MemoryMatch",
            "SampleJigsaw", "MiniGamesHub", "NamesOfGodAlHaadiy", "NamesOfGodAlWadud"};
        if (kAppComponentSamples.count(key) > 0) continue;
        SCOPED_TRACE(key);
        auto handle = ContentSystem::LoadSceneAsync(key, LoadSceneMode::Additive);
        ExpectSucceeded(handle);
        Runtime::Get().StepFrames(1);
        Scene scene = handle->result().scene();
        ASSERT_TRUE(scene.IsValid());
        EXPECT_EQ(scene.name(), key);
        EXPECT_EQ(scene.buildIndex(), -1);
        auto roots = scene.GetRootGameObjects();
        ASSERT_EQ(roots.size(), 1u);
        EXPECT_EQ(roots[0]->name(), key + "Root");
        EXPECT_TRUE(roots[0]->activeInHierarchy());
        EXPECT_GT(roots[0]->transform()->childCount(), 0);
        EXPECT_EQ(SceneManager::GetActiveScene().name(), "Main");
        ExpectSucceeded(ContentSystem::UnloadSceneAsync(handle));
        EXPECT_FALSE(SceneManager::GetSceneByName(key).IsValid());
    }
}

TEST_F(SampleBundlesTest, StoryMenuManifestBundleListsItsStoryBundleWithTheVersionItCarries) {
    auto plain = AssetBundleManifest::LoadFromFile(kStoryFolder / "Standalone.manifest.json");
    ASSERT_TRUE(plain.ok()) << plain.error();

    auto manifestBundle = AssetBundle::LoadFromFile(kStoryFolder / "Standalone");
    ASSERT_TRUE(manifestBundle.ok()) << manifestBundle.error();
    auto* listing = (*manifestBundle)->LoadAsset<AssetBundleManifest>("AssetBundleManifest");
    ASSERT_NE(listing, nullptr);
    EXPECT_EQ(listing->ToJson(), (*plain)->ToJson()) << "the plain file and the bundled one agree";

    const auto names = listing->GetAllAssetBundles();
    ASSERT_EQ(names.size(), 1u);
    auto story = AssetBundle::LoadFromFile(kStoryFolder / names[0]);
    ASSERT_TRUE(story.ok()) << story.error();
    EXPECT_EQ((*story)->name(), names[0]);
    EXPECT_EQ((*story)->versionHash(), listing->GetAssetBundleHash(names[0]));

    const auto sceneNames = (*story)->GetAllSceneNames();
    ASSERT_EQ(sceneNames.size(), 1u);
    EXPECT_FALSE(CatalogSceneNames()["Interactive"].count(sceneNames[0])) << "scene names are unique in the app";
    // The story is a panel story made of the story runtime's components, which this platform test does not
    // link; tests/catalog/StoryBundlesTest.cpp opens its scene (and tests/e2e/story-menu-story-end.script
    // plays it).
}

// The story menu opens a story (a catalog bundle) from the story bundle and scene its CustomData
// "sceneBundleName" and "sceneName" name; the interactive sample names the shipped one.
TEST_F(SampleBundlesTest, TheStoryMenusInteractiveSampleNamesItsShippedStoryBundleAndScene) {
    auto listing = AssetBundleManifest::LoadFromFile(kStoryFolder / "Standalone.manifest.json");
    ASSERT_TRUE(listing.ok()) << listing.error();
    const json items = CatalogItems();
    ASSERT_TRUE(items.is_array());
    int shipped = 0;
    for (const json& item : items) {
        if (!item.contains("Bundle")) continue;
        auto custom = JsonText::Parse(item.value("CustomData", ""));
        ASSERT_TRUE(custom) << item.value("ItemId", "");
        const std::string bundleName = custom->value("sceneBundleName", "");
        const auto names = (*listing)->GetAllAssetBundles();
        if (std::find(names.begin(), names.end(), bundleName) == names.end()) continue;
        SCOPED_TRACE(item.value("ItemId", ""));
        auto story = AssetBundle::LoadFromFile(kStoryFolder / bundleName);
        ASSERT_TRUE(story.ok()) << story.error();
        const auto scenes = (*story)->GetAllSceneNames();
        EXPECT_NE(std::find(scenes.begin(), scenes.end(), custom->value("sceneName", "")), scenes.end())
            << "the story names a scene its bundle does not hold";
        ++shipped;
    }
    EXPECT_EQ(shipped, 1) << "one story of the sample catalog is the story menu's interactive sample";
}

}  // namespace
