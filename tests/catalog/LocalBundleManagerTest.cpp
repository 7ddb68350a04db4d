// The local bundle manager: asset-reference strings and keys (pure), and the manager over bundles shipped
// in the read-only files folder ("AssetBundles/Standalone" and the bundles it lists): load counts,
// dependencies, de-duplicated pending loads, missing files, held scene activation, variants.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "catalog/marvolt/AssetBundleManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/serial/ComponentRegistry.h"
#include "tests/framework/FrameworkFixture.h"
#include "tests/services/BundleFixture.h"

namespace {

using namespace engine;
using marvolt::AssetBundleManager;
using nlohmann::json;
using std::nullopt;
using std::optional;
using std::string;
namespace fs = std::filesystem;

// A reference is bundle, path and guid joined by colons. Building drops "Assets/" from the path
// and writes an absent part as empty text; splitting puts "Assets/" back in front. The parts may
// therefore come back different, but the text built from them again must not change.
TEST(AssetReferenceStrings, BuildAndSplitRoundTrip) {
    struct Case {
        optional<string> bundle, path, guid;
        string ref;
        // What splitting `ref` gives back.
        optional<string> bundleBack, assetBack, guidBack;
    };
    // The third row shows that "Assets/" is removed wherever it occurs, not just at the front:
    // "Assets/x/Assets/y.png" becomes "x/y.png" and comes back as "Assets/x/y.png". In the last
    // row the absent path leaves "b::", which splits into a bare "Assets/" and an empty guid, not
    // into absent values.
    const Case cases[] = {
        {"ui", "Assets/Icons/Star.png", "G", "ui:Icons/Star.png:G", "ui", "Assets/Icons/Star.png", "G"},
        {nullopt, "Assets/a/b", nullopt, ":a/b:", "", "Assets/a/b", ""},
        {"b", "Assets/x/Assets/y.png", "1", "b:x/y.png:1", "b", "Assets/x/y.png", "1"},
        {"b", nullopt, nullopt, "b::", "b", "Assets/", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ref);
        EXPECT_EQ(AssetBundleManager::BundleAndAssetToRef(c.bundle, c.path, c.guid), c.ref);
        optional<string> bundle, asset, guid;
        AssetBundleManager::RefToBundleAssetGUID(c.ref, bundle, asset, guid);
        EXPECT_EQ(bundle, c.bundleBack);
        EXPECT_EQ(asset, c.assetBack);
        EXPECT_EQ(guid, c.guidBack);
        EXPECT_EQ(AssetBundleManager::RefToAsset(c.ref), c.assetBack);
        EXPECT_EQ(AssetBundleManager::RefToGUID(c.ref), c.guidBack);
        // Built again from what it split into, the reference is the same text.
        EXPECT_EQ(AssetBundleManager::BundleAndAssetToRef(bundle, asset, guid), c.ref);
    }
}

// Here the colons themselves are missing, which is different from an empty part between colons.
// Text without a colon is all bundle, even when empty, and leaves the asset absent; one colon
// gives bundle and asset but an absent guid, where "b::" above gives an empty one.
TEST(AssetReferenceStrings, MissingPartsReadAsAbsent) {
    struct Case {
        string ref;
        optional<string> bundle, asset, guid;
    };
    const Case cases[] = {
        {"whole-text", "whole-text", nullopt, nullopt},
        {"", "", nullopt, nullopt},
        {"ui:Icons/Star.png", "ui", "Assets/Icons/Star.png", nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ref);
        // Declared inside the loop, so a value left by the previous row cannot pass for this row's
        // answer.
        optional<string> bundle, asset;
        AssetBundleManager::RefToBundleAndAsset(c.ref, bundle, asset);
        EXPECT_EQ(bundle, c.bundle);
        EXPECT_EQ(asset, c.asset);
        EXPECT_EQ(AssetBundleManager::RefToGUID(c.ref), c.guid);
    }
}

// Keys, unlike references, keep the "Assets/" prefix. A key for all assets of a type puts the type
// name in the middle and ends in "*".
TEST(AssetReferenceStrings, KeysAndPlatformFolders) {
    EXPECT_EQ(AssetBundleManager::AssetToKey("ui", "Assets/Icons/Star.png"), "ui:Assets/Icons/Star.png");
    EXPECT_EQ(AssetBundleManager::AllAssetsToKey("ui", "Texture"), "ui:Texture:*");
    EXPECT_EQ(AssetBundleManager::GetPlatformFolderForAssetBundles(RuntimePlatform::LinuxPlayer), "Standalone");
    EXPECT_EQ(AssetBundleManager::GetPlatformFolderForAssetBundles(RuntimePlatform::WindowsPlayer), "Standalone");
    EXPECT_EQ(AssetBundleManager::GetPlatformFolderForAssetBundles(RuntimePlatform::OSXPlayer), "Standalone");
    EXPECT_EQ(AssetBundleManager::GetPlatformFolderForAssetBundles(RuntimePlatform::IPhonePlayer), "iOS");
    EXPECT_EQ(AssetBundleManager::GetPlatformFolderForAssetBundles(RuntimePlatform::Android), "Android");
    // The editor has no folder of its own and gets empty text, so callers have to cope with an
    // empty name.
    EXPECT_EQ(AssetBundleManager::GetPlatformFolderForAssetBundles(RuntimePlatform::LinuxEditor), "");
}

// A template asset "Star" in a bundle.
bundletest::TestBundle StarBundle(const string& name, const string& sceneName) {
    // The hash is the name plus "-hash", the same pattern that the manifest listing in SetUp
    // writes out by hand for each bundle.
    auto bundle = bundletest::TestBundle::WithScene(name, name + "-hash", sceneName);
    bundle.assets["Star"] = "prefabs/Star.json";
    // The key has to equal the path given for the "Star" asset just above. The template's root
    // carries a Transform, which the typed load of a component relies on later.
    bundle.files["prefabs/Star.json"] =
        json{{"template", "Star"},
             {"objects", json::array({{{"name", "Star"}, {"components", json::array({{{"type", "Transform"}}})}}})}}
            .dump();
    return bundle;
}

// Each test gets a running manager over four shipped bundles: "icons", which depends on "shared",
// and the "hd" and "sd" variants of "art". The files are written before the manager is created,
// because it reads the manifest in its first frame.
class LocalBundleManagerTest : public frameworktest::FrameworkFixture {
protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        RegisterEngineComponents();
        Application::SetPlatform(RuntimePlatform::LinuxPlayer);
        const fs::path shipped = AssetsFolder() / "AssetBundles";
        // Scratch space for zipping, kept out of the shipped folder so that only finished bundles
        // land there.
        const fs::path work = DataFolder() / "work";
        auto icons = StarBundle("icons", "IconsScene");
        icons.dependencies = {"shared"};
        bundletest::WriteFile(shipped / "icons", icons.Zip(work));
        bundletest::WriteFile(shipped / "shared", StarBundle("shared", "SharedScene").Zip(work));
        bundletest::WriteFile(shipped / "art.hd", StarBundle("art.hd", "ArtHd").Zip(work));
        bundletest::WriteFile(shipped / "art.sd", StarBundle("art.sd", "ArtSd").Zip(work));

        // What the manager knows of dependencies and variants: a variant's name carries it as a
        // suffix and its entry repeats it under "variant". A bundle added above needs an entry
        // here too.
        const json listing = {{"bundles",
                               {{"icons", {{"hash", "icons-hash"}, {"dependencies", {"shared"}}}},
                                {"shared", {{"hash", "shared-hash"}}},
                                {"art.hd", {{"hash", "art.hd-hash"}, {"variant", "hd"}}},
                                {"art.sd", {{"hash", "art.sd-hash"}, {"variant", "sd"}}}}}};
        bundletest::TestBundle manifest;
        // The manifest is itself a bundle, named after the platform folder that LinuxPlayer maps
        // to, with the listing stored as its "AssetBundleManifest" asset.
        manifest.name = "Standalone";
        manifest.hash = "m1";
        manifest.assets["AssetBundleManifest"] = "Standalone.manifest.json";
        manifest.files["Standalone.manifest.json"] = listing.dump();
        bundletest::WriteFile(shipped / "Standalone", manifest.Zip(work));

        SceneManager::CreateScene("Menu");
        manager_ = GameObject::Create("Bundles")->AddComponent<AssetBundleManager>();
        Frames(2);
        ASSERT_EQ(AssetBundleManager::Instance(), manager_);
        ASSERT_TRUE(manager_->IsInitialized()) << "the shipped manifest loads at the first frame";
    }

    // Not owned: the component lives on the "Bundles" object, so this must not be used once that
    // object is destroyed.
    AssetBundleManager* manager_ = nullptr;
};

TEST_F(LocalBundleManagerTest, TwoRequestsForOneAssetShareAnOperationAndCountTheBundleOnce) {
    EXPECT_EQ(manager_->BaseDownloadingURL(), AssetsFolder().string() + "/AssetBundles//");
    auto first = manager_->LoadAssetAsync("icons", "Star");
    auto second = manager_->LoadAssetAsync("icons", "Star");
    ASSERT_NE(first, nullptr);
    // The second call joins the operation still pending instead of starting one, which is why the
    // count below is 1 and not 2.
    EXPECT_EQ(first, second);
    EXPECT_EQ(manager_->ReferencedCount("icons"), 1);
    EXPECT_EQ(manager_->ReferencedCount("shared"), 1) << "its dependency loads with it";
    Frames(1);
    ASSERT_TRUE(first->IsDone());
    auto* star = first->GetAsset<GameObject>();
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->name(), "Star");
    EXPECT_EQ(manager_->PendingOperationCount(), 0u);
    EXPECT_NE(manager_->LoadAssetAsync("icons", "Star"), first) << "a finished operation is not handed out again";
}

// Each synchronous load adds one to the bundle itself, but only the first adds one to its
// dependency. Over the two unloads "icons" goes 2, 1, 0, while "shared" is already at 0 after the
// first.
TEST_F(LocalBundleManagerTest, ABundleLoadedTwiceStaysUntilTheSecondUnload) {
    ASSERT_NE(manager_->LoadAsset<Transform>("icons", "Star"), nullptr)
        << "a component type gives the root's component";
    ASSERT_NE(manager_->LoadAsset("icons", "Star"), nullptr);
    EXPECT_EQ(manager_->ReferencedCount("icons"), 2);
    manager_->UnloadAssetBundle("icons");
    EXPECT_EQ(manager_->ReferencedCount("icons"), 1);
    EXPECT_NE(AssetBundle::GetLoaded("icons"), nullptr);
    EXPECT_EQ(manager_->ReferencedCount("shared"), 0) << "the dependency was counted once, at the first load";
    manager_->UnloadAssetBundle("icons");
    EXPECT_EQ(manager_->ReferencedCount("icons"), 0);
    EXPECT_EQ(AssetBundle::GetLoaded("icons"), nullptr);
}

TEST_F(LocalBundleManagerTest, AMissingBundleIsRecordedOnceAndItsOperationsEnd) {
    Debug::ScopedCapture log;
    auto asset = manager_->LoadAssetAsync("nothing", "Star");
    auto level = manager_->LoadLevelAsync("nothing", "NoScene", true, true);
    Frames(1);
    EXPECT_TRUE(asset->IsDone());
    EXPECT_TRUE(level->IsDone());
    EXPECT_EQ(manager_->PendingOperationCount(), 0u);
    const string message = "Asset Bundle Not Found: " + manager_->BaseDownloadingURL() + "nothing";
    // Checked before the synchronous load below, so the two messages come from the two
    // asynchronous requests alone.
    EXPECT_EQ(log.CountContaining(LogType::Error, message), 2u) << log.Text();
    EXPECT_EQ(manager_->LoadAsset("nothing", "Star"), nullptr);
    EXPECT_TRUE(log.Contains("The asset bundle wasn't loaded"));
}

TEST_F(LocalBundleManagerTest, ASceneWaitsForActivationAndVariantsFollowThePreferredOrder) {
    // The last argument holds activation back; the one before it makes the load additive, so
    // "Menu" is still the active scene at the end.
    auto level = manager_->LoadLevelAsync("icons", "IconsScene", true, false);
    ASSERT_NE(level, nullptr);
    Frames(3);
    ASSERT_NE(level->Request(), nullptr);
    EXPECT_FALSE(level->IsDone()) << "activation is held";
    level->SetAllowSceneActivation(true);
    ASSERT_TRUE(StepUntil([&] { return level->IsDone(); }));
    EXPECT_TRUE(SceneManager::GetSceneByName("IconsScene").isLoaded());
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Menu");

    // The order of the list decides, not the variant asked for: with "sd" first, "art.hd" becomes
    // "art.sd". A bundle without variants, like "icons", keeps its name.
    manager_->SetVariants({"sd", "hd"});
    EXPECT_EQ(manager_->RemapVariantName("art.hd"), "art.sd");
    manager_->SetVariants({"hd"});
    EXPECT_EQ(manager_->RemapVariantName("art.sd"), "art.hd");
    manager_->SetVariants({"xl"});
    EXPECT_EQ(manager_->RemapVariantName("art.sd"), "art.sd") << "no usable candidate keeps the name";
    EXPECT_EQ(manager_->RemapVariantName("icons"), "icons");
}

TEST_F(LocalBundleManagerTest, DestroyingTheManagerUnloadsItsBundlesButKeepsLoadedObjects) {
    GameObject* star = manager_->LoadAsset<GameObject>("icons", "Star");
    ASSERT_NE(star, nullptr);
    // A Ref reads as null once its object is destroyed, so it can show that the star survived,
    // which the raw pointer could not.
    Ref<GameObject> kept(star);
    // Destroyed at once rather than at the end of a frame, so the checks can follow without
    // stepping.
    Object::DestroyImmediate(manager_->gameObject());
    EXPECT_EQ(AssetBundleManager::Instance(), nullptr);
    EXPECT_EQ(AssetBundle::GetLoaded("icons"), nullptr);
    EXPECT_EQ(AssetBundle::GetLoaded("shared"), nullptr);
    EXPECT_NE(kept.Get(), nullptr);
}

}  // namespace
