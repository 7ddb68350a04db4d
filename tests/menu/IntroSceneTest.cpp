// The shipped intro scene on its own art: the door's rig idles and opens on a tap, and the child is routed
// only once the opening has played and the cover has faded in; the character behind the door comes out
// and leaves when its animation ends; the tap hint ripples while it shows; the lamp's animator starts
// with the ambience. Loaded from assets/scenes with the shipped resources, on the virtual clock.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "backend/TitleDataManager.h"
#include "framework/RegisterFrameworkComponents.h"
#include "framework/SceneSwitcher.h"
#include "framework/ZorlaAppManager.h"
#include "menu/IntroAnim.h"
#include "menu/Intro_UI_ControllerScript.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationBindings.h"
#include "platform/anim/Animator.h"
#include "platform/anim/RegisterAnimComponents.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/SkeletonData.h"
#include "platform/audio/RegisterAudioComponents.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/ImageCodec.h"
#include "platform/render/RegisterRenderComponents.h"
#include "platform/serial/ComponentRegistry.h"
#include "platform/serial/SceneDocument.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RegisterUiComponents.h"
#include "platform/ui/RegisterUiControls.h"
#include "tests/framework/FrameworkFixture.h"
#include "tests/menu/StartSceneTypes.h"
#include "tests/support/SourceTree.h"

using namespace engine;

namespace {

// Shared ground for the scene tests. SetUp registers the bindings and two scenes and creates the
// title data and the switcher; Open then loads the intro, and each test steps the clock through
// Seconds and Frames. Because every check is placed by elapsed time, changing one wait shifts all
// the later ones in that test.
class IntroSceneTest : public frameworktest::FrameworkFixture {
protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        Application::SetStreamingAssetsPath(testsupport::SourceTree() / "assets");
        menutest::RegisterStartSceneTypes();
        // As the app binds them: the tap hint's ripple fades through its image colour.
        AnimationBindings::Register(
            "Image.color",
            [](GameObject& go) -> std::optional<Color> {
                // Looks the colour up through Graphic. An object without one yields nullopt, which
                // tells "no colour here" apart from any real colour.
                if (auto* graphic = go.GetComponent<Graphic>()) return graphic->color();
                return std::nullopt;
            },
            [](GameObject& go, Color color) {
                if (auto* graphic = go.GetComponent<Graphic>()) graphic->SetColor(color);
            });

        SceneSource intro;
        intro.name = "IntroAnimationScene";
        intro.buildIndex = 0;
        intro.build = [](Scene scene) -> Status {
            const auto file = testsupport::SourceTree() / "assets" / "scenes" / "IntroAnimationScene.json";
            auto loaded = SceneDocument::LoadIntoScene(file, scene);
            // A load failure is handed back as the scene's own Status, carrying the document's
            // error.
            if (!loaded.ok()) return Error(loaded.error());
            return {};
        };
        SceneManager::RegisterScene(std::move(intro));
        SceneSource home;
        home.name = "HomeScene";
        home.buildIndex = 1;
        home.build = [](Scene scene) -> Status {
            // One bare object is enough: the tests only ask for this scene's name once the intro
            // has routed to it.
            GameObject::CreateInScene("Home", scene);
            return {};
        };
        SceneManager::RegisterScene(std::move(home));

        GameObject* titleHost = GameObject::Create("TitleDataManager");
        titleData_ = Ref<TitleDataManager>(titleHost->AddComponent<TitleDataManager>());
        GameObject* navigatorHost = GameObject::Create("SceneSwitcher");
        navigatorHost->AddComponent<SceneSwitcher>();
        // A frame passes with both hosts in place before any test opens the intro.
        Frames(1);
    }

    // Opens the shipped scene with this order behind the door and runs its first frames.
    IntroAnim* Open(const std::string& order) {
        // Set before the load, so the order is already there when the intro's first frames run.
        titleData_.Get()->SetIntroAnimationOrder(order);
        SceneManager::LoadScene("IntroAnimationScene");
        Frames(2);
        EXPECT_EQ(SceneSwitcher::CurrentScene(), "IntroAnimationScene");
        const auto intros = Runtime::Get().FindObjectsOfType<IntroAnim>();
        // Null unless there is exactly one intro, so callers assert on the result before using it.
        // The check above has to be an EXPECT, as gtest's ASSERT macros can't be used in a
        // function that returns a value.
        return intros.size() == 1 ? intros.front() : nullptr;
    }

    // Length of a clip in seconds, or -1 when the rig has no data or no such clip. Callers first
    // require the length to exceed a positive bound, so a missing clip fails there and never
    // becomes a negative wait.
    static float Duration(SkeletonAnimation& skeleton, const char* animation) {
        const SkeletonClip* clip =
            skeleton.skeletonData() ? skeleton.skeletonData()->FindAnimation(animation) : nullptr;
        return clip ? clip->duration : -1.0f;
    }

    Ref<TitleDataManager> titleData_;
};

TEST_F(IntroSceneTest, TheDoorIdlesOnItsRigAndTheRoutingWaitsForTheOpeningAndTheFade) {
    ZorlaAppManager::checkFirstTimeAppRun = true;  // routes home at once, without asking the backend
    // Opened ahead of the load, so the count at the end also covers messages logged while the
    // scene is built.
    Debug::ScopedCapture capture;
    IntroAnim* intro = Open(R"({"Objects":[{"type":"Monkey","priority":1}]})");
    ASSERT_NE(intro, nullptr);
    SkeletonAnimation* door = intro->doorAnimation.Get();
    ASSERT_NE(door, nullptr) << "the door has a rig";
    ASSERT_TRUE(door->valid());
    TrackEntry* idle = door->animationState().GetCurrent(0);
    ASSERT_NE(idle, nullptr);
    EXPECT_EQ(idle->animationName(), "idle");
    EXPECT_TRUE(idle->loop);

    const float opening = Duration(*door, "DoorTapped");
    // Also keeps the waits below positive: at 0.5 s the second one, opening / 2 - 0.1, would be
    // just 0.15 s.
    ASSERT_GT(opening, 0.5f);
    Seconds(0.5);
    // Raises the click on the button directly, with no pointer input involved.
    intro->tapHandButton.Get()->onClick.Invoke();
    // Fetched again, since the tap puts another entry on track 0 and the idle one no longer
    // describes it.
    TrackEntry* tapped = door->animationState().GetCurrent(0);
    ASSERT_NE(tapped, nullptr);
    EXPECT_EQ(tapped->animationName(), "DoorTapped");
    EXPECT_FALSE(tapped->loop);

    Image* cover = intro->FadingImage.Get();
    ASSERT_NE(cover, nullptr);
    Seconds(opening / 2);
    EXPECT_LT(door->skeleton().FindBone("hinge")->scaleX, 0.8f) << "the door is swinging open";
    // Now 0.1 s short of the opening's end, counted from the tap. With a 2 s opening the checks
    // fall at 1.0, 1.9, 2.5 and 3.1 s.
    Seconds(opening / 2 - 0.1);
    EXPECT_FLOAT_EQ(cover->color().a, 0.0f) << "the cover waits for the door";
    EXPECT_EQ(SceneSwitcher::CurrentScene(), "IntroAnimationScene");
    Seconds(0.6);  // the opening is over, the cover half in
    EXPECT_GT(cover->color().a, 0.2f);
    EXPECT_EQ(SceneSwitcher::CurrentScene(), "IntroAnimationScene");
    Seconds(0.6);
    // A few spare frames for the scene change to go through after the fade.
    Frames(8);
    EXPECT_EQ(SceneSwitcher::CurrentScene(), "HomeScene");
    EXPECT_EQ(capture.Count(LogType::Warning) + capture.ErrorCount(), 0u) << capture.Text();
}

TEST_F(IntroSceneTest, TheCharacterComesOutOnItsRigAndASingleOneLeavesWhenItsAnimationEnds) {
    IntroAnim* intro = Open(R"({"Objects":[{"type":"Ferrisa","priority":1}]})");
    ASSERT_NE(intro, nullptr);
    const auto stages = Runtime::Get().FindObjectsOfType<Intro_UI_ControllerScript>();
    ASSERT_EQ(stages.size(), 1u);
    Intro_UI_ControllerScript* stage = stages.front();
    // Checks all twelve characters, not just the one in the order, so a broken rig is caught
    // whichever character an order names.
    for (GameObject* character :
         {stage->al_qaswa.Get(), stage->Bus.Get(), stage->Hedgy.Get(), stage->HedgyWife.Get(), stage->Quelmar.Get(),
          stage->Ferrisa.Get(), stage->HeadgySon.Get(), stage->Kangaroo.Get(), stage->Monkey.Get(), stage->MrRat.Get(),
          stage->LadyRat.Get(), stage->Brontal.Get()}) {
        ASSERT_NE(character, nullptr);
        SCOPED_TRACE(character->name());
        auto* skeleton = character->GetComponent<SkeletonAnimation>();
        ASSERT_NE(skeleton, nullptr) << "every character has a rig";
        EXPECT_EQ(skeleton->animationName(), "idle");
        EXPECT_FALSE(skeleton->loop()) << "an idle that ends, so a single character can leave";
        // Keeps the later wait of the length minus 1.3 s above 0.7 s.
        EXPECT_GT(Duration(*skeleton, "idle"), 2.0f);
    }

    GameObject* ferrisa = stage->Ferrisa.Get();
    ASSERT_TRUE(ferrisa->activeSelf());
    auto* skeleton = ferrisa->GetComponent<SkeletonAnimation>();
    // Sampled right after the opening frames, while the character is still low; a larger y later
    // means it has risen.
    const float rising = skeleton->skeleton().rootBone()->y;
    Seconds(1.0);
    EXPECT_LT(rising, skeleton->skeleton().rootBone()->y) << "it comes up into view";
    // Together with the second already waited this stops 0.3 s before the idle ends. For a 3 s
    // idle the checks fall at 2.7 s, still active, and 3.2 s, gone.
    Seconds(Duration(*skeleton, "idle") - 1.3);
    EXPECT_TRUE(ferrisa->activeSelf());
    Seconds(0.5);
    EXPECT_FALSE(ferrisa->activeSelf()) << "a single character leaves when its animation completes";
}

TEST_F(IntroSceneTest, TheTapHintRipplesWhileShownAndTheLampStartsWithTheAmbience) {
    // An empty order, so this test names no character and looks only at the lamp and the hint.
    IntroAnim* intro = Open("");
    ASSERT_NE(intro, nullptr);
    auto* lamp = intro->GetComponent<Animator>();
    ASSERT_NE(lamp, nullptr) << "the scene's animator, on the intro's own object";
    EXPECT_FALSE(lamp->enabled());
    Seconds(2.2);
    EXPECT_TRUE(lamp->enabled());
    // States are compared by the hash of their short name, here on layer 0.
    EXPECT_EQ(lamp->GetCurrentAnimatorStateInfo(0).shortNameHash, Animator::StringToHash("Glow"));

    GameObject* hand = intro->tapHand.Get();
    ASSERT_NE(hand, nullptr);
    EXPECT_FALSE(hand->activeSelf());
    Seconds(3.0);  // 5.2 s: the hint shows
    ASSERT_TRUE(hand->activeSelf());
    auto* ripple = hand->GetComponentInChildren<Animation>();
    ASSERT_NE(ripple, nullptr);
    EXPECT_TRUE(ripple->isPlaying());
    // Compared for inequality only, so the check doesn't depend on which part of the ripple the
    // two samples, 0.3 s apart, fall in.
    const float before = ripple->transform()->localScale().x;
    Seconds(0.3);
    EXPECT_NE(before, ripple->transform()->localScale().x) << "the ripple grows";
    // The fade reaches the image through the "Image.color" binding made in SetUp.
    EXPECT_LT(ripple->GetComponent<Image>()->color().a, 0.9f) << "and fades";
}

}  // namespace

// The intro's white shapes, tinted by the scene, are white in every texel, the clear ones too: scaled, an
// edge texel mixes with its clear neighbours, and a black one there would darken the edge.
TEST(IntroArtTest, TheWhiteShapesAreWhiteInEveryTexelSoTheirScaledEdgesDoNotDarken) {
    for (const char* name : {"disc", "glow", "ring", "body"}) {
        SCOPED_TRACE(name);
        std::ifstream in(testsupport::SourceTree() / "assets/resources/Intro" / (std::string(name) + ".png"),
                         std::ios::binary);
        // A file that can't be opened gives an empty vector here, with no error of its own.
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        auto image = engine::ImageCodec::Decode(bytes);
        ASSERT_TRUE(image.ok()) << image.error();
        int clear = 0, notWhite = 0;
        // Four bytes to a texel, in the order red, green, blue, alpha.
        for (size_t i = 0; i < image.value().rgba.size(); i += 4) {
            const std::uint8_t* texel = &image.value().rgba[i];
            clear += texel[3] == 0;
            // Alpha plays no part here: 255,255,255,0 counts as clear and passes, while 0,0,0,0
            // counts as clear and as not white.
            notWhite += texel[0] != 255 || texel[1] != 255 || texel[2] != 255;
        }
        // Without a clear texel the whiteness check would say nothing about the clear ones; this
        // also fails an image with no texels, for which the loop never runs.
        EXPECT_GT(clear, 0);
        EXPECT_EQ(notWhite, 0);
    }
}
