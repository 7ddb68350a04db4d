// The canvas pass, drawn headless and read back: positions and colours, scaling, draw order, canvas
// groups, masks, image types, rotation, and the cross-fades that button transitions use.
#include "platform/engine/Redraw.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectMask2D.h"
#include "tests/ui/UiCoreFixture.h"

namespace uitest {
namespace {

constexpr Color32 kBlack{0, 0, 0, 255};
constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kGreen{0, 255, 0, 255};
constexpr Color32 kBlue{0, 0, 255, 255};

class CanvasDrawTest : public UiCoreFixture {
protected:
    // The target is 200 x 100 pixels with y counted from the bottom. A failed ASSERT in SetUp
    // makes gtest skip the test body, so the tests don't run with canvas_ still null.
    void SetUp() override {
        UiCoreFixture::SetUp();
        ASSERT_TRUE(RenderSystem::Initialize(RenderMode::Headless, 200, 100).ok());
        canvas_ = MakeCanvas();
    }

    // Pixel() reads what the last Draw() left, so a change to the canvas shows only after another
    // Draw().
    Color32 Pixel(int x, int y) { return RenderSystem::renderer()->ReadPixel(x, y); }
    void Draw() { RenderSystem::DrawNow(); }

    Canvas* canvas_ = nullptr;
};

TEST_F(CanvasDrawTest, ImageShowsItsColourWhereItsRectIs) {
    EXPECT_EQ(Screen::width(), 200);
    // The rect covers x 10 to 59 and y 20 to 49. The reads take its first and last pixel and then
    // the first ones outside, so an error of one pixel shows.
    MakeImage(canvas_->transform(), "Red", {10, 20}, {50, 30}, Color::Red());
    Draw();
    EXPECT_TRUE(Near(Pixel(10, 20), kRed));
    EXPECT_TRUE(Near(Pixel(59, 49), kRed));
    EXPECT_TRUE(Near(Pixel(60, 30), kBlack));
    EXPECT_TRUE(Near(Pixel(30, 50), kBlack));
    EXPECT_TRUE(Near(Pixel(9, 30), kBlack));

    // A scaled canvas draws the same layout twice as big.
    auto* scaler = canvas_->gameObject()->AddComponent<CanvasScaler>();
    scaler->SetScaleFactor(2);
    Draw();
    EXPECT_TRUE(Near(Pixel(20, 40), kRed));
    EXPECT_TRUE(Near(Pixel(119, 99), kRed));
    EXPECT_TRUE(Near(Pixel(19, 60), kBlack));
}

TEST_F(CanvasDrawTest, OnlyActiveEnabledGraphicsDrawInHierarchyOrder) {
    Image* back = MakeImage(canvas_->transform(), "Back", {0, 0}, {100, 100}, Color::Red());
    Image* front = MakeImage(canvas_->transform(), "Front", {50, 0}, {100, 100}, Color::Green());
    Image* child = MakeImage(back->transform(), "ChildOfBack", {0, 0}, {20, 20}, Color::Blue());
    Draw();
    EXPECT_TRUE(Near(Pixel(25, 50), kRed));
    EXPECT_TRUE(Near(Pixel(75, 50), kGreen));  // the later sibling covers the earlier
    EXPECT_TRUE(Near(Pixel(5, 5), kBlue));     // children draw over their parent

    // Moving back to the end of the siblings takes its child along and puts red over green where
    // they overlap, from x = 50 to 99.
    back->transform()->SetAsLastSibling();
    Draw();
    EXPECT_TRUE(Near(Pixel(75, 50), kRed));

    back->SetEnabled(false);
    Draw();
    EXPECT_TRUE(Near(Pixel(25, 50), kBlack));
    EXPECT_TRUE(Near(Pixel(5, 5), kBlue));  // a disabled graphic hides only itself
    // SetEnabled turned off one component; SetActive(false) takes the whole object with its
    // children, so the blue child goes as well.
    back->gameObject()->SetActive(false);
    Draw();
    EXPECT_TRUE(Near(Pixel(5, 5), kBlack));
    (void)front;
    (void)child;
}

TEST_F(CanvasDrawTest, CanvasesDrawBySortingOrderThenHierarchy) {
    Canvas* top = canvas_;
    // Bottom is made later and would cover this canvas by hierarchy order, so red on top proves
    // that the sorting order decides first.
    top->SetSortingOrder(5);
    MakeImage(top->transform(), "TopImage", {0, 0}, {100, 100}, Color::Red());
    Canvas* bottom = MakeCanvas("Bottom");
    MakeImage(bottom->transform(), "BottomImage", {0, 0}, {100, 100}, Color::Green());
    Draw();
    EXPECT_TRUE(Near(Pixel(50, 50), kRed));

    // A nested canvas that overrides sorting draws in its own place; one that doesn't stays in line.
    RectTransform* nestedRect = MakeRect(bottom->transform(), "Nested", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    auto* nested = nestedRect->gameObject()->AddComponent<Canvas>();
    MakeImage(nestedRect, "NestedImage", {20, 20}, {20, 20}, Color::Blue());
    Draw();
    EXPECT_TRUE(Near(Pixel(30, 30), kRed));
    // Without the override, Nested draws as part of Bottom and stays under the red canvas. With
    // it, its own order 10 beats 5.
    nested->SetOverrideSorting(true);
    nested->SetSortingOrder(10);
    Draw();
    EXPECT_TRUE(Near(Pixel(30, 30), kBlue));
    EXPECT_TRUE(Near(Pixel(50, 50), kRed));
}

TEST_F(CanvasDrawTest, CanvasGroupAlphaMultipliesDownTheTree) {
    Image* white = MakeImage(canvas_->transform(), "White", {0, 0}, {100, 100}, Color::White());
    auto* group = white->gameObject()->AddComponent<CanvasGroup>();
    group->SetAlpha(0.5f);
    Draw();
    EXPECT_TRUE(Near(Pixel(50, 50), Color32(128, 128, 128, 255), 4));

    Image* inner = MakeImage(white->transform(), "Inner", {0, 0}, {10, 10}, Color::White());
    auto* innerGroup = inner->gameObject()->AddComponent<CanvasGroup>();
    // The alphas multiply to 0.5 * 0.5 = 0.25. Over the grey 128 that gives 128 + 0.25 * (255 -
    // 128) = 160 at (5, 5); the tolerance of 4 takes up rounding.
    innerGroup->SetAlpha(0.5f);
    Image* other = MakeImage(canvas_->transform(), "Other", {150, 0}, {10, 10}, Color::White());
    Draw();
    // 0.5 over the black background, then 0.25 of white over that grey.
    EXPECT_TRUE(Near(Pixel(5, 5), Color32(160, 160, 160, 255), 4));
    EXPECT_TRUE(Near(Pixel(155, 5), Color32(255, 255, 255, 255)));  // outside the group: untouched

    innerGroup->SetIgnoreParentGroups(true);
    innerGroup->SetAlpha(1.0f);
    Draw();
    EXPECT_TRUE(Near(Pixel(5, 5), Color32(255, 255, 255, 255)));

    // Read at (50, 50), away from Inner: Inner ignores its parent groups now, so an alpha of 0
    // here doesn't hide it.
    group->SetAlpha(0.0f);
    Draw();
    EXPECT_TRUE(Near(Pixel(50, 50), kBlack));
    (void)other;
}

TEST_F(CanvasDrawTest, RectMask2DAndMaskClipTheirChildren) {
    RectTransform* viewport = MakeRect(canvas_->transform(), "Viewport", {0, 0}, {0, 0}, {0, 0}, {10, 10}, {50, 40});
    auto* rectMask = viewport->gameObject()->AddComponent<RectMask2D>();
    // The content spans (0, 0) to (149, 79) on the canvas, larger than the viewport's 10 to 59 by
    // 10 to 49, so a black pixel inside the content's area is the mask's work.
    MakeImage(viewport, "Content", {-10, -10}, {150, 80}, Color::Red());
    Draw();
    EXPECT_TRUE(Near(Pixel(10, 10), kRed));
    EXPECT_TRUE(Near(Pixel(59, 49), kRed));
    EXPECT_TRUE(Near(Pixel(60, 30), kBlack));
    EXPECT_TRUE(Near(Pixel(30, 50), kBlack));
    EXPECT_TRUE(Near(Pixel(5, 5), kBlack));

    // The left edge moves from 10 to 15 and the top from 50 to 40, so x = 12 and y = 45 are now
    // cut off and x = 16 is not.
    rectMask->SetPadding({5, 0, 0, 10});  // left, bottom, right, top
    Draw();
    EXPECT_TRUE(Near(Pixel(12, 20), kBlack));
    EXPECT_TRUE(Near(Pixel(16, 20), kRed));
    EXPECT_TRUE(Near(Pixel(30, 45), kBlack));

    // A Mask clips to its graphic; with showMaskGraphic off the graphic itself is not drawn.
    rectMask->SetEnabled(false);
    Image* frame = MakeImage(canvas_->transform(), "Frame", {150, 0}, {40, 40}, Color::Green());
    auto* mask = frame->gameObject()->AddComponent<Mask>();
    // Inside spans x 170 to 229 and y 20 to 79, of which the 40 x 40 frame leaves x 170 to 189 and
    // y 20 to 39. (195, 30) would be blue without the mask.
    MakeImage(frame->transform(), "Inside", {20, 20}, {60, 60}, Color::Blue());
    Draw();
    EXPECT_TRUE(Near(Pixel(180, 30), kBlue));
    EXPECT_TRUE(Near(Pixel(160, 10), kGreen));
    EXPECT_TRUE(Near(Pixel(195, 30), kBlack));
    EXPECT_TRUE(Near(Pixel(70, 70), kRed));  // the disabled RectMask2D no longer clips
    // The frame goes on clipping while its green isn't drawn, so blue must stay where it was.
    mask->SetShowMaskGraphic(false);
    Draw();
    EXPECT_TRUE(Near(Pixel(160, 10), kBlack));
    EXPECT_TRUE(Near(Pixel(180, 30), kBlue));
}

TEST_F(CanvasDrawTest, ImageTypesDrawTheSprite) {
    // Left half red, right half green; a 2-pixel blue border all round.
    Texture* texture = Texture::Create(20, 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            const bool border = x < 2 || y < 2 || x >= 18 || y >= 18;
            texture->SetPixel(x, y, border ? Color32(kBlue) : (x < 10 ? Color32(kRed) : Color32(kGreen)));
        }
    texture->Apply();
    // Point filtering keeps neighbouring texels from blending; the texture is stretched five
    // times, and the reads expect pure colours.
    texture->SetFilterMode(FilterMode::Point);
    Sprite* sprite = Sprite::Create(texture, Rect(0, 0, 20, 20), {0.5f, 0.5f}, 100.0f, Vector4(2, 2, 2, 2));

    Image* image = MakeImage(canvas_->transform(), "Image", {0, 0}, {100, 100}, Color::White());
    image->SetSprite(sprite);
    Draw();
    EXPECT_TRUE(Near(Pixel(25, 50), kRed));  // simple: stretched, the border 10 pixels wide
    EXPECT_TRUE(Near(Pixel(5, 50), kBlue));

    // Stretched, the 2-texel border was 10 pixels wide and x = 5 was blue. Sliced keeps the
    // border's width and stretches the middle, so x = 5 is red.
    image->SetType(ImageType::Sliced);
    Draw();
    EXPECT_TRUE(Near(Pixel(1, 50), kBlue));  // the border keeps its 2 pixels
    EXPECT_TRUE(Near(Pixel(5, 50), kRed));

    image->SetType(ImageType::Filled);
    image->SetFillMethod(FillMethod::Horizontal);
    // A fill of 0.3 shows 30 of the 100 pixels: x 0 to 29 from the left, and x 70 to 99 once the
    // origin is 1, where x = 80 is texel 16, still green.
    image->SetFillAmount(0.3f);
    Draw();
    EXPECT_TRUE(Near(Pixel(25, 50), kRed));
    EXPECT_TRUE(Near(Pixel(35, 50), kBlack));
    image->SetFillOrigin(1);
    Draw();
    EXPECT_TRUE(Near(Pixel(25, 50), kBlack));
    EXPECT_TRUE(Near(Pixel(80, 50), kGreen));

    // Radial 360 from the bottom, clockwise, a quarter: the bottom-left quadrant.
    image->SetFillMethod(FillMethod::Radial360);
    image->SetFillAmount(0.25f);
    Draw();
    EXPECT_TRUE(Near(Pixel(25, 25), kRed));
    EXPECT_TRUE(Near(Pixel(75, 25), kBlack));
    EXPECT_TRUE(Near(Pixel(25, 75), kBlack));
    image->SetFillClockwise(false);
    Draw();
    EXPECT_TRUE(Near(Pixel(75, 25), kGreen));
    EXPECT_TRUE(Near(Pixel(25, 25), kBlack));

    image->SetType(ImageType::Simple);
    image->SetPreserveAspect(true);
    image->rectTransform()->SetSizeDelta({100, 50});
    Draw();
    // A 50 x 50 square, placed in the 100 x 50 rect by the pivot (the bottom-left corner here).
    EXPECT_TRUE(Near(Pixel(20, 25), kRed));
    EXPECT_TRUE(Near(Pixel(35, 25), kGreen));
    EXPECT_TRUE(Near(Pixel(65, 25), kBlack));

    auto* raw = MakeRect(canvas_->transform(), "Raw", {0, 0}, {0, 0}, {0, 0}, {100, 0}, {100, 100})
                    ->gameObject()
                    ->AddComponent<RawImage>();
    raw->SetTexture(texture);
    // x = 120 is a fifth of the way across, so u = 0.5 + 0.2 * 0.5 = 0.6, texel 12, green. With
    // the whole texture it would be texel 4, red.
    raw->SetUvRect(Rect(0.5f, 0, 0.5f, 1));  // the right half only
    Draw();
    EXPECT_TRUE(Near(Pixel(120, 50), kGreen));
}

TEST_F(CanvasDrawTest, RotatedImagesDrawRotated) {
    RectTransform* bar = MakeRect(canvas_->transform(), "Bar", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {80, 10});
    bar->gameObject()->AddComponent<Image>()->SetColor(Color::Red());
    Draw();
    EXPECT_TRUE(Near(Pixel(130, 50), kRed));
    EXPECT_TRUE(Near(Pixel(100, 80), kBlack));
    bar->SetLocalEulerAngles({0, 0, 90});
    Draw();
    EXPECT_TRUE(Near(Pixel(130, 50), kBlack));
    EXPECT_TRUE(Near(Pixel(100, 80), kRed));

    // Sliced and rotated takes the piecewise path.
    Texture* texture = Solid(8, 8, kGreen);
    bar->GetComponent<Image>()->SetSprite(
        Sprite::Create(texture, Rect(0, 0, 8, 8), {0.5f, 0.5f}, 100, Vector4(2, 2, 2, 2)));
    bar->GetComponent<Image>()->SetType(ImageType::Sliced);
    // The colour tints the sprite, and the red set earlier would turn the green sprite black.
    bar->GetComponent<Image>()->SetColor(Color::White());
    bar->SetLocalEulerAngles({0, 0, 45});
    Draw();
    // A turn of 45 degrees counterclockwise runs the bar up to the right. (120, 70) is 28 pixels
    // from the centre, within its half length of 40, and the mirrored point below is off the bar.
    EXPECT_TRUE(Near(Pixel(100 + 20, 50 + 20), kGreen));
    EXPECT_TRUE(Near(Pixel(100 + 20, 50 - 20), kBlack));
}

TEST_F(CanvasDrawTest, CrossFadesRunOnTheFrameClock) {
    Image* image = MakeImage(canvas_->transform(), "Image", {0, 0}, {100, 100}, Color::White());
    image->CrossFadeAlpha(0.0f, 0.5f, true);
    EXPECT_TRUE(image->isCrossFading());
    // A running fade has to ask for frames, or an app that sleeps between events would leave it
    // half way.
    EXPECT_TRUE(Runtime::Get().NeedsFrameNow());
    Runtime::Get().StepFor(0.25);
    EXPECT_NEAR(image->canvasRendererAlpha(), 0.5f, 0.05f);
    EXPECT_EQ(image->color(), Color::White());  // the fade never touches color
    Runtime::Get().StepFor(0.3);
    EXPECT_FLOAT_EQ(image->canvasRendererAlpha(), 0.0f);
    EXPECT_FALSE(image->isCrossFading());
    Draw();
    EXPECT_TRUE(Near(Pixel(50, 50), kBlack));

    // Colour fades keep alpha unless asked; zero duration applies at once.
    image->SetCanvasRendererAlpha(1.0f);
    // The last false leaves alpha alone, so 0.2 is ignored, and with a duration of 0 the colour is
    // there before a frame runs.
    image->CrossFadeColor(Color(1, 0, 0, 0.2f), 0.0f, false, false);
    EXPECT_EQ(image->canvasRendererColor(), Color(1, 0, 0, 1));
    // Scaled time: a paused game does not advance a fade that respects time scale.
    Time::SetTimeScale(0.0f);
    image->CrossFadeColor(Color(0, 0, 1, 1), 1.0f, false, false);
    Runtime::Get().StepFor(0.5);
    EXPECT_EQ(image->canvasRendererColor(), Color(1, 0, 0, 1));
    Time::SetTimeScale(1.0f);
    // The frozen half second used none of the 1 s fade, so 1.1 s from here finishes it.
    Runtime::Get().StepFor(1.1);
    EXPECT_EQ(image->canvasRendererColor(), Color(0, 0, 1, 1));
    Draw();
    EXPECT_TRUE(Near(Pixel(50, 50), kBlue));
}

TEST_F(CanvasDrawTest, CameraAndWorldCanvasesDrawThroughTheirCamera) {
    auto* cameraObject = GameObject::Create("Camera");
    cameraObject->transform()->SetPosition({4, -3, -10});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->SetOrthographicSize(5);  // 100 pixels show 10 units
    camera->SetBackgroundColor(Color::Black());
    // Tied to the camera's view, the canvas keeps its pixel layout although the camera stands off
    // the origin at (4, -3).
    canvas_->SetRenderMode(CanvasRenderMode::ScreenSpaceCamera);
    canvas_->SetWorldCamera(camera);
    MakeImage(canvas_->transform(), "Red", {10, 20}, {50, 30}, Color::Red());
    Draw();
    EXPECT_TRUE(Near(Pixel(12, 22), kRed));
    EXPECT_TRUE(Near(Pixel(58, 48), kRed));
    EXPECT_TRUE(Near(Pixel(62, 30), kBlack));

    // A world canvas 2 units across, centred on the world origin: 20 pixels on screen.
    Canvas* world = MakeCanvas("World");
    world->SetRenderMode(CanvasRenderMode::WorldSpace);
    world->SetWorldCamera(camera);
    world->SetSortingOrder(1);
    world->rectTransform()->SetSizeDelta({100, 100});
    // 100 units of layout * 0.02 are 2 world units, and at 100 pixels for 10 units that is 20
    // pixels, 10 to each side of the centre.
    world->rectTransform()->SetLocalScale({0.02f, 0.02f, 1});
    world->rectTransform()->SetPosition({0, 0, 0});
    MakeRect(world->transform(), "Fill", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {})
        ->gameObject()
        ->AddComponent<Image>()
        ->SetColor(Color::Blue());
    Draw();
    // The camera's offset of (4, -3) at 10 pixels a unit moves the origin 40 pixels left and 30 up
    // from the screen centre, to (60, 80).
    const int cx = 100 - 40, cy = 50 + 30;  // the world origin on screen
    EXPECT_TRUE(Near(Pixel(cx, cy), kBlue));
    EXPECT_TRUE(Near(Pixel(cx + 8, cy - 8), kBlue));
    EXPECT_TRUE(Near(Pixel(cx + 12, cy), kBlack));
}

}  // namespace
}  // namespace uitest
