// The bundle picture loader against a loopback content server: by address or by asset reference, what a
// failed load leaves, and that the picture is let go with the loader.
#include <gtest/gtest.h>

#include <string>

#include "framework/SpriteAssetLoader.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/services/ContentSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/services/BundleFixture.h"

namespace {

using namespace engine;
using bundletest::TestBundle;
using nlohmann::json;

class SpriteAssetLoaderTest : public bundletest::BundleFixture {
protected:
    // The base is set up first, because Url, Temp and Put below rely on it. After this each test
    // has a catalog with one good key and one key that names an asset its bundle does not hold.
    void SetUp() override {
        BundleFixture::SetUp();
        ContentSystem::SetBaseUrl(Url("/content/"));
        TestBundle art;
        art.name = "cover-art";
        art.hash = "c1";
        // The asset id "Cover" leads to a path inside the bundle, and the file under that path
        // holds the picture. The catalog entries below refer to the id, not to the path.
        art.assets["Cover"] = "images/cover.png";
        art.files["images/cover.png"] = bundletest::TinyPng();
        const std::string zip = art.Zip(Temp() / "build");
        Put("/content/bundles/cover-art.zip", zip);
        // The bundle address is relative to the base address: "bundles/cover-art.zip" under
        // "/content/" is the path the zip was put at. "CoverMissing" passes the catalog and the
        // bundle and fails only at the asset, since the bundle has no "Back".
        const json catalog = {{"version", "1"},
                              {"bundles", {{"cover-art", {{"url", "bundles/cover-art.zip"}, {"hash", "c1"}}}}},
                              {"keys",
                               {{"CoverPicture", {{"bundle", "cover-art"}, {"id", "Cover"}}},
                                {"CoverMissing", {{"bundle", "cover-art"}, {"id", "Back"}}}}}};
        Put("/content/catalog.json", catalog.dump());
        SceneManager::CreateScene("Main");
    }

    // An image object with a placeholder sprite and a loader set up by `configure`.
    template <class Configure>
    SpriteAssetLoader* MakeLoader(Configure configure) {
        GameObject* object = GameObject::Create("Cover");
        object->AddComponent<RectTransform>();
        image_ = Ref<Image>(object->AddComponent<Image>());
        // A 1 x 1 placeholder differs from the 2 x 2 bundle picture both as an object and in
        // width, so a test can tell which one is shown.
        placeholder_ = Ref<Sprite>(Sprite::Create(Texture::Create(1, 1), {0, 0, 1, 1}));
        image_->SetSprite(placeholder_.Get());
        auto* loader = object->AddComponent<SpriteAssetLoader>();
        // The fields are set after the component exists but before the next frame is stepped, so
        // the loader must not read them while it is being added.
        configure(*loader);
        return loader;
    }

    // Waits for either outcome. A sprite that became null also counts as a change, which is why
    // the success test checks for null afterwards.
    bool Settled() {
        return StepUntil([&] { return image_->sprite() != placeholder_.Get() || failures_(); });
    }

    Ref<Image> image_;
    Ref<Sprite> placeholder_;
    // Answers no by default, so a test that expects success can end its wait only through a new
    // sprite. The failure test puts in its own check.
    std::function<bool()> failures_ = [] { return false; };
};

TEST_F(SpriteAssetLoaderTest, ShowsTheBundlePictureByAddressOrByReferenceAndLetsItGoWithTheLoader) {
    struct Case {
        const char* label;
        std::string spriteAddress;
        bool useAddress;
        std::string referenceKey;
    };
    // The field that is not meant to be used holds the key that fails. Reading the wrong one would
    // log an error and leave the placeholder instead of passing by chance.
    for (const Case& c : {Case{"by address", "CoverPicture", true, "CoverMissing"},
                          Case{"by reference", "CoverMissing", false, "CoverPicture"}}) {
        SCOPED_TRACE(c.label);
        Debug::ScopedCapture log;
        SpriteAssetLoader* loader = MakeLoader([&](SpriteAssetLoader& l) {
            l.spriteAddress = c.spriteAddress;
            l.useAddress = c.useAddress;
            l.newSprite.key = c.referenceKey;
        });
        ASSERT_TRUE(Settled());
        Sprite* shown = image_->sprite();
        ASSERT_NE(shown, nullptr);
        ASSERT_NE(shown->texture(), nullptr);
        EXPECT_EQ(shown->texture()->width(), 2) << "the bundle's 2 x 2 picture, shown whole";
        EXPECT_EQ(log.ErrorCount(), 0u) << log.Text();
        EXPECT_EQ(ContentSystem::BundleReferenceCount("cover-art"), 1);

        // Two frames pass for the destruction and the release. A count of 0 also means that the
        // next case starts without a reference left over from this one.
        Object::Destroy(loader->gameObject());
        Runtime::Get().StepFrames(2);
        EXPECT_EQ(ContentSystem::BundleReferenceCount("cover-art"), 0) << "the picture is let go with the loader";
    }
}

TEST_F(SpriteAssetLoaderTest, AFailedLoadLogsOnceAndKeepsTheOldPicture) {
    struct Case {
        const char* label;
        std::string key;
    };
    // The three keys fail at different points: one is not in the catalog, one is in the catalog
    // but not in its bundle, and one is empty.
    for (const Case& c : {Case{"unknown key", "Nowhere"}, Case{"asset missing from its bundle", "CoverMissing"},
                          Case{"no key at all", ""}}) {
        SCOPED_TRACE(c.label);
        Debug::ScopedCapture log;
        MakeLoader([&](SpriteAssetLoader& l) {
            l.useAddress = true;
            l.spriteAddress = c.key;
        });
        // Ends the wait at the first failure message. The two frames after it give a second
        // message time to appear, so the count of exactly 1 means something.
        failures_ = [&] { return log.CountContaining(LogType::Error, SpriteAssetLoader::kFailedMessage) > 0; };
        ASSERT_TRUE(Settled());
        Runtime::Get().StepFrames(2);
        EXPECT_EQ(log.CountContaining(LogType::Error, SpriteAssetLoader::kFailedMessage), 1u) << log.Text();
        EXPECT_EQ(image_->sprite(), placeholder_.Get());
        // The check above refers to this round's log, which ends with the round, so it must be
        // replaced before the next one.
        failures_ = [] { return false; };
    }
}

TEST_F(SpriteAssetLoaderTest, WithoutAnImageItLogsAndLoadsNothing) {
    Debug::ScopedCapture log;
    GameObject::Create("NoImage")->AddComponent<SpriteAssetLoader>()->spriteAddress = "CoverPicture";
    // A fixed number of frames is stepped instead of calling Settled, which would read image_, and
    // this test never sets it.
    Runtime::Get().StepFrames(3);
    EXPECT_EQ(log.CountContaining(LogType::Error, SpriteAssetLoader::kFailedMessage), 1u) << log.Text();
    // Not even the catalog was requested, so the missing image is noticed before any loading
    // starts.
    EXPECT_EQ(Hits("/content/catalog.json"), 0);
}

}  // namespace
