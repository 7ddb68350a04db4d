// The picture-book magnifier: the lens effect's radii and passes, the panel's lens and sound buttons, and the
// volume given back when the content closes.
#include <gtest/gtest.h>

#include <cmath>

#include "framework/DataManager.h"
#include "page/MagnifierModule.h"
#include "page/MagnifyingGlass.h"
#include "page/MagnifyingUIManager.h"
#include "page/TempDraggable.h"
#include "platform/audio/AudioListener.h"
#include "platform/book/PageCurlBook.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/EffectPasses.h"
#include "platform/render/Screen.h"
#include "platform/ui/RegisterUiControls.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/TranslucentImageSource.h"
#include "story/HideBookFilter.h"
#include "story/InGameScreen.h"
#include "story/StoryBase.h"
#include "tests/support/SourceTree.h"
#include "tests/page/PuzzleFixture.h"

namespace {

using engine::GameObject;

// Shares a lens effect on a sleeping camera and small icon sprites between the tests. Other tests
// build the module, panel and canvas around them, up to the complete set that StoryBase makes.
class Magnifier : public pagetest::PuzzleFixture {
protected:
    void SetUp() override {
        PuzzleFixture::SetUp();
        engine::RegisterUiControls();  // the module's panel has buttons
    }
    void TearDown() override {
        // Resolution, volume and the filter flag are global and outlive the scene, so they are put
        // back here even when a test stops early.
        engine::Screen::SetResolution(1280, 720);
        engine::AudioListener::SetVolume(1.0f);
        DataManager::ShouldRemoveFilter = false;
        PuzzleFixture::TearDown();
    }

    MagnifyingGlass* Glass() {
        auto* camera = GameObject::Create("Camera");
        // Asleep so that the material and radii can be set before the effect first runs. Tests
        // that only ask for Pass() never need to wake it.
        camera->SetActive(false);
        camera->AddComponent<engine::Camera>();
        auto* glass = camera->AddComponent<MagnifyingGlass>();
        glass->m_Mat = engine::Ref<engine::EffectMaterial>(engine::EffectPasses::MakeLensMaterial());
        return glass;
    }
    // A new sprite on each call, so the on and off icons can be told apart by pointer.
    static engine::Sprite* Icon() {
        auto* texture = engine::Texture::Create(2, 2);
        return engine::Sprite::Create(texture, engine::Rect(0, 0, 2, 2));
    }
};

// The 4:3 screen (1024 x 768) uses the fixed radii 0.18 and 0.25 and disregards X and Y; the 16:9
// screen (1280 x 720) takes X and Y as set.
TEST_F(Magnifier, TheLensRadiiFollowTheScreenShape) {
    struct Case {
        int width, height;
        float x, y;
    };
    for (const Case& c : {Case{1024, 768, 0.18f, 0.25f}, Case{1280, 720, 0.16f, 0.31f}}) {
        engine::Screen::SetResolution(c.width, c.height);
        auto* glass = Glass();
        glass->X = 0.16f;
        glass->Y = 0.31f;
        Wake(glass);
        Frames(1);
        EXPECT_FLOAT_EQ(glass->m_RadiusX[7], c.x) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(glass->m_RadiusY[0], c.y) << c.width << "x" << c.height;
        // Material slots are numbered from 1, so index 7 of the arrays is slot 8. It packs the
        // centre in x and y and the radii in z and w.
        const engine::Vector4 slot = glass->m_Mat->GetVector("_SimpleCenterRadial8");
        EXPECT_FLOAT_EQ(slot.x, 0.3f);
        EXPECT_FLOAT_EQ(slot.y, 0.2f);
        EXPECT_FLOAT_EQ(slot.z, c.x);
        EXPECT_FLOAT_EQ(slot.w, c.y);
        // The next screen size gets a lens of its own, woken after the resolution has changed.
        GameObject::DestroyImmediate(glass->gameObject());
    }
}

// The two flags together choose the pass: complicated alone gives 2, and adding multiple gives 3.
TEST_F(Magnifier, TheComplexOneSlotLensIsPassTwo) {
    auto* glass = Glass();
    glass->m_UseComplicated = true;
    EXPECT_EQ(glass->Pass(), 2);
    glass->m_UseMultiple = true;
    EXPECT_EQ(glass->Pass(), 3);
}

TEST_F(Magnifier, TheLensButtonNeedsABookAndTwoClicksRestoreTheStart) {
    auto* glass = Glass();
    Wake(glass);
    // Effect and lens object both start off, so a click that switches them on can be seen on each.
    glass->SetEnabled(false);
    auto* moduleObject = GameObject::Create("magnifierModule");
    auto* module = moduleObject->AddComponent<MagnifierModule>();
    auto* lens = GameObject::Create("Lens");
    lens->SetActive(false);
    module->magniyingGlass = engine::Ref<GameObject>(lens);
    // The panel itself is given only its icon and sprites; the lens object and the effect are
    // referenced by the module alone, so the clicks have to reach them through it.
    module->magniyingController = engine::Ref<MagnifyingGlass>(glass);
    auto* panel = GameObject::Create("Panel")->AddComponent<MagnifyingUIManager>();
    auto* iconObject = GameObject::Create("Icon");
    iconObject->AddComponent<engine::RectTransform>();
    panel->magnifyIcon = engine::Ref<engine::Image>(iconObject->AddComponent<engine::Image>());
    panel->magnifyOn = engine::Ref<engine::Sprite>(Icon());
    panel->magnifyOff = engine::Ref<engine::Sprite>(Icon());

    panel->magnifiyerBtn();
    EXPECT_FALSE(panel->isMagnifierEnable) << "no page-curl book";
    EXPECT_FALSE(lens->activeSelf());

    // The book is not linked to anything. Its presence in the scene is enough for the same click
    // to work now.
    GameObject::Create("Book")->AddComponent<engine::PageCurlBook>();
    panel->magnifiyerBtn();
    EXPECT_TRUE(panel->isMagnifierEnable);
    EXPECT_TRUE(lens->activeSelf());
    EXPECT_TRUE(glass->enabled());
    EXPECT_EQ(panel->magnifyIcon->sprite(), panel->magnifyOn.Get());
    panel->magnifiyerBtn();
    EXPECT_FALSE(panel->isMagnifierEnable);
    EXPECT_FALSE(lens->activeSelf());
    EXPECT_FALSE(glass->enabled());
    EXPECT_EQ(panel->magnifyIcon->sprite(), panel->magnifyOff.Get());
}

TEST_F(Magnifier, TheSoundButtonMutesAndLeavingTheContentGivesTheVolumeBack) {
    // Set before the panel exists, and to a value other than 1, so that restoring it can be told
    // apart from simply unmuting.
    engine::AudioListener::SetVolume(0.8f);
    auto* panel = GameObject::Create("Panel")->AddComponent<MagnifyingUIManager>();
    panel->SoundBtn();
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.0f);
    // The flag reads true while the sound is muted, so it tells that the button is engaged rather
    // than that sound can be heard.
    EXPECT_TRUE(panel->isSoundEnable);
    panel->SoundBtn();
    // Unmuting goes to full volume, not back to the 0.8 from before; that value returns only when
    // the panel is destroyed.
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 1.0f);
    // Muted again first, so the 0.8 below must come from the panel's destruction and cannot be
    // left over from a click.
    panel->SoundBtn();
    GameObject::DestroyImmediate(panel->gameObject());
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.8f) << "the volume the content opened with";
}

// The lens position reaches the effect as a fraction of the screen. The view spans y from -5 to 5,
// so a lens at 2.5 lies at (2.5 + 5) / 10 = 0.75, and x = 0 is the middle, 0.5.
TEST_F(Magnifier, TheLensFollowsTheLensObjectOnTheScreen) {
    auto* cameraObject = GameObject::Create("Main");
    cameraObject->transform()->SetPosition({0, 0, -10});
    cameraObject->AddComponent<engine::Camera>()->SetOrthographicSize(5);
    auto* glass = cameraObject->AddComponent<MagnifyingGlass>();
    glass->m_Mat = engine::Ref<engine::EffectMaterial>(engine::EffectPasses::MakeLensMaterial());
    auto* module = GameObject::Create("magnifierModule")->AddComponent<MagnifierModule>();
    auto* lens = GameObject::Create("Lens");
    auto* centre = GameObject::Create("Centre");
    // The child sits at the lens's own position, so both have the same place on the screen.
    centre->transform()->SetParent(lens->transform(), false);
    module->magniyingGlass = engine::Ref<GameObject>(lens);
    lens->transform()->SetPosition({0, 2.5f, 0});
    Frames(1);
    EXPECT_NEAR(glass->m_MouseX, 0.5f, 1e-4f);
    EXPECT_NEAR(glass->m_MouseY, 0.75f, 1e-4f);
}

// A speed of 10 times a 0.02 s step is the fifth in the name. Each step closes 0.2 of the
// remaining distance, so the lens nears the target ever more slowly.
TEST_F(Magnifier, TheDraggedLensMovesAFifthOfTheWayEachPhysicsStep) {
    auto* cameraObject = GameObject::Create("Main");
    cameraObject->transform()->SetPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(5);
    auto* lens = GameObject::Create("Lens")->AddComponent<TempDraggable>();
    lens->movingSpeed = 10;
    // The camera stands at z = -10, so an offset of 10 puts the dragged point on the z = 0 plane,
    // where the target lies.
    lens->zOffset = 10;
    const engine::Vector3 target{2, 1, 0};
    const engine::Vector3 screen = camera->WorldToScreenPoint(target);
    engine::Input::FeedPointerDown(engine::Input::kMousePointerId, {screen.x, screen.y});
    lens->dragging = true;
    // However many 0.02 s steps fell into the frames so far, the distance left is 0.8 to that power.
    for (int frame = 0; frame < 6; ++frame) {
        Frames(1);
        const float left = (target - lens->transform()->position()).Magnitude() / target.Magnitude();
        // Solves 0.8^n = left for n. With 0.64 of the distance left, n is 2; a move that depended
        // on frame time instead of whole physics steps would give a fraction.
        const double steps = std::log(left) / std::log(0.8);
        EXPECT_NEAR(steps, std::round(steps), 1e-3) << "frame " << frame;
    }
    // Zero steps would also count as a whole number above, so this makes sure that the lens really
    // moved, and by more than a single step.
    EXPECT_LT((target - lens->transform()->position()).Magnitude(), target.Magnitude() * 0.8f);
    engine::Input::FeedPointerUp(engine::Input::kMousePointerId, {screen.x, screen.y});
    Frames(1);
}

// The lens on the overlay's canvas follows the finger and stays where it is let go, whether that canvas is a
// screen canvas or, once the magnifier is set up, drawn through the magnifier's own camera.
TEST_F(Magnifier, TheDraggedLensOnACanvasEndsUnderTheFinger) {
    auto* mainObject = GameObject::Create("Main");
    mainObject->transform()->SetPosition({0, 0, -10});
    // Half of 7.2 world units: at a screen height of 720 pixels, one unit is 100 pixels. Both
    // cameras share the position and size, so they see the same area.
    mainObject->AddComponent<engine::Camera>()->SetOrthographicSize(3.6f);
    auto* magnifierObject = GameObject::Create("MagnifierCamera");
    magnifierObject->transform()->SetPosition({0, 0, -10});
    auto* magnifierCamera = magnifierObject->AddComponent<engine::Camera>();
    magnifierCamera->SetOrthographicSize(3.6f);
    magnifierCamera->SetDepth(2);
    // The second round differs only in how the canvas is drawn. World positions on it then belong
    // to the magnifier camera's view instead of being screen pixels.
    for (const bool throughCamera : {false, true}) {
        auto* canvasObject = GameObject::Create("Overlay");
        canvasObject->AddComponent<engine::RectTransform>();
        auto* canvas = canvasObject->AddComponent<engine::Canvas>();
        if (throughCamera) {
            canvas->SetRenderMode(engine::CanvasRenderMode::ScreenSpaceCamera);
            canvas->SetWorldCamera(magnifierCamera);
        }
        auto* module = GameObject::Create("magnifierModule");
        auto* moduleRect = module->AddComponent<engine::RectTransform>();
        // Stretched over the whole canvas, so the module's area does not limit where the lens can
        // be dragged.
        moduleRect->SetAnchorMin({0, 0});
        moduleRect->SetAnchorMax({1, 1});
        module->transform()->SetParent(canvasObject->transform(), false);
        auto* lensObject = GameObject::Create("Lens");
        lensObject->AddComponent<engine::RectTransform>()->SetSizeDelta({240, 240});
        lensObject->transform()->SetParent(module->transform(), false);
        auto* lens = lensObject->AddComponent<TempDraggable>();
        // Lays the new canvas out before the drag begins, so the lens starts from settled
        // positions.
        engine::Canvas::ForceUpdateCanvases();
        Frames(1);

        const engine::Vector2 finger{900, 200};
        engine::Input::FeedPointerDown(engine::Input::kMousePointerId, finger);
        lens->dragging = true;
        Seconds(1.0);
        // No camera for the screen canvas, whose world positions already are pixels; the other
        // canvas must be projected through the camera that draws it.
        const engine::Camera* seenThrough = throughCamera ? magnifierCamera : nullptr;
        const engine::Vector2 at =
            engine::RectTransformUtility::WorldToScreenPoint(seenThrough, lensObject->transform()->position());
        EXPECT_NEAR(at.x, finger.x, 2.0f) << (throughCamera ? "through the magnifier camera" : "screen canvas");
        EXPECT_NEAR(at.y, finger.y, 2.0f) << (throughCamera ? "through the magnifier camera" : "screen canvas");
        // Let go (the flag is cleared by the pointer-up event, which this test does not send): it stays put.
        const engine::Vector3 letGo = lensObject->transform()->position();
        engine::Input::FeedPointerUp(engine::Input::kMousePointerId, finger);
        Seconds(0.5);
        EXPECT_LT((lensObject->transform()->position() - letGo).Magnitude(), 1e-3f)
            << (throughCamera ? "through the magnifier camera" : "screen canvas");
        // The flag is cleared by hand before the round ends. Destroy takes effect with the frame,
        // so one more frame runs to keep this overlay and its lens out of the next round.
        lens->dragging = false;
        engine::Object::Destroy(canvasObject);
        Frames(1);
    }
}

TEST_F(Magnifier, APictureBookGetsItsMagnifierFromTheStoryBase) {
    engine::Application::SetStreamingAssetsPath(testsupport::SourceTree() / "assets");
    // Asks for the book filter to be removed. The flag is a one-time request: after the first
    // frame it is false again and a HideBookFilter exists.
    DataManager::ShouldRemoveFilter = true;
    auto* sourceCamera = GameObject::Create("PageCamera");
    sourceCamera->AddComponent<engine::Camera>();
    sourceCamera->AddComponent<engine::TranslucentImageSource>();
    auto* canvas = GameObject::Create("OverlayCanvas");
    canvas->AddComponent<engine::RectTransform>();
    auto* overlayCanvas = canvas->AddComponent<engine::Canvas>();
    auto* overlay = GameObject::Create("InGameScreen");
    overlay->AddComponent<engine::RectTransform>();
    overlay->transform()->SetParent(canvas->transform(), false);
    overlay->AddComponent<InGameScreen>();

    auto* base = GameObject::Create("StoryBase")->AddComponent<StoryBase>();
    // Checked before any frame has run, so the effect must already exist when adding StoryBase
    // returns. It sits on the page camera, the one with the translucent image source.
    ASSERT_TRUE(base->magnifyingGlass);
    EXPECT_FALSE(base->magnifyingGlass->enabled()) << "the magnifier starts off";
    EXPECT_EQ(base->magnifyingGlass->gameObject(), sourceCamera);
    Frames(1);
    EXPECT_FALSE(DataManager::ShouldRemoveFilter);
    EXPECT_TRUE(engine::FindObjectOfType<HideBookFilter>());
    ASSERT_TRUE(MagnifierModule::instance);
    // The module is placed directly under the overlay's canvas, beside the InGameScreen object and
    // not inside it.
    EXPECT_EQ(MagnifierModule::instance->transform()->parent(), canvas->transform());
    // The search includes inactive children, so the panel is found even if it starts hidden.
    EXPECT_TRUE(MagnifierModule::instance->GetComponentInChildren<MagnifyingUIManager>(true))
        << "the module brings its on/off and sound buttons";
    // Effect and module must share one material instance, not two equal ones.
    EXPECT_EQ(base->magnifyingGlass->m_Mat.Get(), MagnifierModule::instance->magnifyingMaterial.Get());
    EXPECT_FLOAT_EQ(base->magnifyingGlass->X, 0.16f);
    EXPECT_FLOAT_EQ(base->magnifyingGlass->Y, 0.31f);
    // The canvas is now drawn through a camera made for the magnifier, the arrangement that the
    // canvas drag test rebuilds by hand in its second round.
    EXPECT_EQ(overlayCanvas->renderMode(), engine::CanvasRenderMode::ScreenSpaceCamera);
    ASSERT_TRUE(overlayCanvas->worldCamera());
    EXPECT_EQ(overlayCanvas->worldCamera()->gameObject()->name(), "MagnifierCamera");
    DataManager::ShouldRemoveFilter = false;
}

}  // namespace
