// Animation data in content bundles: clips and animator controllers load as the bundle's assets, a
// controller's clips are the bundle's own files, a scene's animator plays them, and a broken clip or
// controller logs one line and leaves an empty one in its place while the scene still loads.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/RegisterAnimComponents.h"
#include "tests/services/BundleFixture.h"
#include "tests/support/SourceTree.h"

namespace bundletest {
namespace {

using ::testing::HasSubstr;

// Pip's scale grows from 1 to 3 over the 2 s of "Wave".
json WaveClip() {
    // Each key is a time and value pair, so x is 1 + t for t from 0 to 2, and a test can work out
    // the scale expected at any moment. The empty path addresses the object that carries the
    // Animator.
    return {{"length", 2},
            {"curves", json::array({{{"path", ""},
                                     {"property", "localScale.x"},
                                     {"interpolation", "Linear"},
                                     {"keys", json::array({{0, 1}, {2, 3}})}}})}};
}

json Controller(const std::string& state, const std::string& clip) {
    // One layer with one state, and neither a default state nor transitions. The clip string is
    // written as given, so the caller chooses between "@anim/Wave" and a bare "anim/Loop".
    return {{"layers",
             json::array({{{"name", "Base Layer"}, {"states", json::array({{{"name", state}, {"clip", clip}}})}}})}};
}

json AnimatedObject(const std::string& name, const std::string& controller) {
    return {{"name", name},
            {"components", json::array({{{"type", "Transform"}}, {{"type", "Animator"}, {"controller", controller}}})}};
}

class BundleAnimationTest : public BundleFixture {
protected:
    void SetUp() override {
        // Must come first: it creates the folder that Temp() returns and resets the engine.
        BundleFixture::SetUp();
        RegisterAnimComponents();
        // No test here writes into this folder, so whatever loads by a bundle path has to come
        // from the bundle.
        Application::SetStreamingAssetsPath(Temp() / "shipped");
    }

    // The "pip" bundle: a clip, a controller playing it, a controller and a clip that are not what they
    // claim, and a scene of one animated object per controller.
    static TestBundle Pip() {
        // WithScene also lists the scene in the manifest. The scene document it wrote is replaced
        // further down under the same key, so the manifest entry stays valid.
        TestBundle pip = TestBundle::WithScene("pip", "v1", "PipScene");
        pip.files["anim/Wave.anim.json"] = WaveClip().dump();
        pip.files["anim/Pip.controller.json"] = Controller("Wave", "@anim/Wave").dump();
        // The two broken files fail at different stages: this text stops in the middle and does
        // not parse, while Bad.anim.json is valid JSON but an array instead of an object.
        pip.files["anim/Broken.controller.json"] = R"({"layers": [ {"states": )";
        pip.files["anim/Bad.anim.json"] = "[1, 2, 3]";
        pip.files["scenes/PipScene.json"] =
            json{
                {"scene", "PipScene"},
                {"objects", json::array({AnimatedObject("Pip", "@anim/Pip"), AnimatedObject("Still", "@anim/Broken")})}}
                .dump();
        return pip;
    }

    // The bundle is read from a plain folder, with no zip involved. A failed load is recorded by
    // EXPECT and gives null, so callers check with ASSERT_NE before using the result.
    std::shared_ptr<AssetBundle> Load(const TestBundle& bundle) {
        bundle.WriteFolder(Temp() / ("bundle-" + bundle.name));
        auto loaded = AssetBundle::LoadFromFile(Temp() / ("bundle-" + bundle.name));
        EXPECT_TRUE(loaded.ok()) << loaded.error();
        return loaded.ok() ? *loaded : nullptr;
    }

    // Looks at root objects only. Null means either that no root has the name or that the first
    // one with it has no Animator.
    static Animator* AnimatorOf(Scene scene, const std::string& name) {
        for (GameObject* root : scene.GetRootGameObjects())
            if (root->name() == name) return root->GetComponent<Animator>();
        return nullptr;
    }
};

TEST_F(BundleAnimationTest, AControllerAndItsClipLoadFromTheBundleAndTheScenesAnimatorPlaysThem) {
    std::shared_ptr<AssetBundle> bundle = Load(Pip());
    ASSERT_NE(bundle, nullptr);

    Debug::ScopedCapture capture;
    // The controller is loaded first, so its reference is what brings in the clip. The direct load
    // of "anim/Wave" must then give the same object, which the pointer comparison below checks.
    auto* controller = bundle->LoadAsset<AnimatorController>("anim/Pip");
    auto* wave = bundle->LoadAsset<AnimationClip>("anim/Wave");
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(wave, nullptr);
    EXPECT_EQ(capture.Count(), 0u) << capture.Text();
    // The name is the file name without its folder and without ".controller.json" or ".anim.json".
    EXPECT_EQ(controller->name(), "Pip");
    EXPECT_EQ(wave->name(), "Wave");
    EXPECT_FLOAT_EQ(wave->length(), 2.0f);
    EXPECT_EQ(controller->animationClips(), std::vector<AnimationClip*>{wave}) << "the state plays the bundle's clip";
    EXPECT_EQ(Resources::LoadObject("anim/Wave"), nullptr) << "nothing of the bundle enters the shipped cache";

    SceneManager::CreateScene("Main");
    auto load = SceneManager::LoadSceneAsync("PipScene", LoadSceneMode::Additive);
    ASSERT_TRUE(StepUntilDone(load));
    Scene scene = SceneManager::GetSceneByName("PipScene");
    Animator* pip = AnimatorOf(scene, "Pip");
    ASSERT_NE(pip, nullptr);
    EXPECT_EQ(pip->runtimeAnimatorController(), controller);
    // Restarts the state at its beginning, so that the time counted from start matches the time on
    // the curve.
    pip->Play("Wave", 0, 0.0f);
    const double start = Time::time();
    // Stops at the first frame at or past one second. That can be slightly over, so the check
    // below computes the scale from the time really passed: 1.0 s gives 2.0, and 1.02 s gives
    // 2.02.
    ASSERT_TRUE(StepUntil([&] { return Time::time() - start >= 1.0f; }));
    EXPECT_TRUE(pip->GetCurrentAnimatorStateInfo(0).IsName("Wave"));
    EXPECT_NEAR(pip->transform()->localScale().x, 1.0 + (Time::time() - start), 0.05) << "halfway through Wave";
}

TEST_F(BundleAnimationTest, ABrokenControllerOrClipLogsOneLineAndAnEmptyOneStandsIn) {
    std::shared_ptr<AssetBundle> bundle = Load(Pip());
    ASSERT_NE(bundle, nullptr);

    // In a scene: the scene loads all the same, and the animator holds an empty controller.
    Debug::ScopedCapture capture;
    SceneManager::CreateScene("Main");
    auto load = SceneManager::LoadSceneAsync("PipScene", LoadSceneMode::Additive);
    ASSERT_TRUE(StepUntilDone(load));
    Frame();
    Scene scene = SceneManager::GetSceneByName("PipScene");
    Animator* still = AnimatorOf(scene, "Still");
    ASSERT_NE(still, nullptr);
    AnimatorController* broken = still->runtimeAnimatorController();
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(broken->name(), "Broken");
    EXPECT_TRUE(broken->animationClips().empty());
    // Even the empty controller has a layer 0, so code that indexes the first layer keeps working.
    EXPECT_TRUE(broken->layers()[0].states.empty());
    ASSERT_NE(AnimatorOf(scene, "Pip"), nullptr) << "the rest of the scene is there";
    // The scene does not refer to anim/Bad, so that file is still unread and the single line
    // belongs to Broken.controller.json.
    EXPECT_EQ(capture.Count(), 1u) << capture.Text();
    EXPECT_THAT(capture.Text(),
                HasSubstr("BundleAssetLoaders: pip/anim/Broken.controller.json: not valid JSON: JSON parse error"));
    EXPECT_THAT(capture.Text(), HasSubstr("; an empty one stands in"));

    // Asked for directly: the same, once per file.
    capture.Clear();
    auto* bad = bundle->LoadAsset<AnimationClip>("anim/Bad");
    ASSERT_NE(bad, nullptr);
    EXPECT_EQ(bad->name(), "Bad");
    EXPECT_FLOAT_EQ(bad->length(), 0.0f);
    EXPECT_EQ(bundle->LoadAsset<AnimationClip>("anim/Bad"), bad);
    EXPECT_EQ(capture.Count(), 1u) << capture.Text();
    EXPECT_THAT(capture.Text(),
                HasSubstr("BundleAssetLoaders: pip/anim/Bad.anim.json: the document is not a JSON object"));
}

TEST_F(BundleAnimationTest, AControllerNamingItselfAsAClipLoadsWithoutThatClip) {
    TestBundle loop = TestBundle::WithScene("loop", "v1", "LoopScene");
    // The clip path is the controller's own file, so loading it as a clip would lead back into the
    // load in progress. The load has to end, keeping the state "Spin" but giving it no clip.
    loop.files["anim/Loop.controller.json"] = Controller("Spin", "anim/Loop").dump();
    std::shared_ptr<AssetBundle> bundle = Load(loop);
    ASSERT_NE(bundle, nullptr);

    Debug::ScopedCapture capture;
    auto* controller = bundle->LoadAsset<AnimatorController>("anim/Loop");
    ASSERT_NE(controller, nullptr);
    ASSERT_EQ(controller->layers()[0].states.size(), 1u);
    EXPECT_EQ(controller->layers()[0].states[0].name, "Spin");
    EXPECT_TRUE(controller->animationClips().empty());
}

TEST_F(BundleAnimationTest, TheSampleBirdsControllerAndClipsLoadFromTheSampleBundleWithoutAWord) {
    // Reads the real sample bundle from the source tree, so changing the bird's states, clip
    // length or transitions there means changing the numbers here.
    auto loaded =
        AssetBundle::LoadFromFile(testsupport::SourceTree() / "content" / "media" / "bundles" / "sample_panels.zip");
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    std::shared_ptr<AssetBundle> bundle = *loaded;

    Debug::ScopedCapture capture;
    auto* bird = bundle->LoadAsset<AnimatorController>("anim/Bird");
    ASSERT_NE(bird, nullptr);
    EXPECT_EQ(capture.Count(), 0u) << capture.Text();
    ASSERT_EQ(bird->layers()[0].states.size(), 2u);
    // defaultState is an index into the layer's states, not a name.
    EXPECT_EQ(bird->layers()[0].states[bird->layers()[0].defaultState].name, "Idle");
    const int hop = bird->FindState(0, "Hop");
    // hop indexes states below, so a negative result has to end the test here.
    ASSERT_GE(hop, 0);
    AnimationClip* clip = bird->layers()[0].states[hop].clip.Get();
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "Hop") << "PlayAnimationAndAudio finds the clip by the state's name";
    EXPECT_FLOAT_EQ(clip->length(), 1.6f);
    EXPECT_EQ(bird->layers()[0].states[hop].transitions.size(), 1u) << "back to Idle when the hop is over";
    // Comes last because bird and clip belong to the bundle and are not used after it is unloaded.
    bundle->Unload(true);
}

}  // namespace
}  // namespace bundletest
