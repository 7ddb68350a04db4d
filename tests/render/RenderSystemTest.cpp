// RenderSystem with world sprites on the headless target: placement through the camera, sorting, masks,
// culling, passes and overlays, drawing only when something changed, and screenshots.
#include <gtest/gtest.h>

#include "platform/engine/Debug.h"
#include "platform/render/OverlayPass.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/render/RenderFixture.h"

namespace rendertest {
namespace {

// 200x200 screen, camera size 5: 20 screen pixels per world unit, world origin at (100, 100).
class RenderSystemTest : public RenderFixture {
protected:
    // The base SetUp has to run first: it registers the render components and creates the "Main"
    // scene, and MakeCamera needs both. ASSERT_TRUE leaves SetUp on failure, so camera_ stays null
    // if the renderer could not start.
    void SetUp() override {
        RenderFixture::SetUp();
        ASSERT_TRUE(RenderSystem::Initialize(RenderMode::Headless, 200, 200).ok());
        camera_ = MakeCamera(5.0f);
    }

    // A sprite of `pixels` square at 100 pixels per unit, so pixels / 100 world units wide.
    SpriteRenderer* MakeSprite(const std::string& name, Color32 color, Vector3 position, int pixels = 100,
                               Vector2 pivot = {0.5f, 0.5f}) {
        auto* go = GameObject::Create(name);
        go->transform()->SetPosition(position);
        auto* renderer = go->AddComponent<SpriteRenderer>();
        // Solid fills the whole texture and the sprite's Rect covers all of it, so the pivot alone
        // decides where the square lies around `position`. With 100 pixels it is 1 unit, or 20
        // screen pixels, wide.
        Texture* texture = Solid(pixels, pixels, color);
        renderer->SetSprite(Sprite::Create(texture, Rect(0, 0, float(pixels), float(pixels)), pivot));
        return renderer;
    }

    // Coordinates count from the bottom-left corner. The pixel comes from what has already been
    // drawn, so a test runs Frames after a change and before it looks.
    Color32 At(int x, int y) { return RenderSystem::renderer()->ReadPixel(x, y); }

    // Set anew in SetUp for each test and not owned here; the camera is a component of the object
    // MakeCamera creates.
    Camera* camera_ = nullptr;
};

TEST_F(RenderSystemTest, SpritesLandWhereTheCameraPutsThem) {
    MakeSprite("Centre", kRed, {0, 0, 0});                   // 1 unit: screen 90..110
    MakeSprite("Corner", kGreen, {2, -3, 0}, 100, {0, 0});   // from (140, 40) to (160, 60)
    // Its centre is at 100 - 3 * 20 = 40 across and 100 + 3 * 20 = 160 up. The scale set on the
    // next line makes it 40 pixels wide, which gives the ranges noted here.
    auto* scaled = MakeSprite("Scaled", kBlue, {-3, 3, 0});  // 2x: screen 20..60 by 140..180
    scaled->transform()->SetLocalScale({2, 2, 1});
    Frames(1);
    EXPECT_TRUE(Near(At(100, 100), kRed));
    EXPECT_TRUE(Near(At(91, 91), kRed));
    EXPECT_TRUE(Near(At(85, 100), kBlack));
    EXPECT_TRUE(Near(At(141, 41), kGreen));
    EXPECT_TRUE(Near(At(158, 58), kGreen));
    EXPECT_TRUE(Near(At(138, 41), kBlack));
    EXPECT_TRUE(Near(At(25, 145), kBlue));
    EXPECT_TRUE(Near(At(55, 175), kBlue));
    EXPECT_TRUE(Near(At(65, 145), kBlack));

    // World bounds include the scale: 2 units wide around (-3, 3) gives a left edge of -3 - 1 = -4
    // and a top edge of 3 + 1 = 4.
    const Bounds bounds = scaled->bounds();
    EXPECT_NEAR(bounds.min().x, -4, 1e-4);
    EXPECT_NEAR(bounds.max().y, 4, 1e-4);
}

TEST_F(RenderSystemTest, SortingLayerThenOrderThenDistanceDecideWhatIsOnTop) {
    // Layers are listed from back to front. "Default" sits in the middle so that the cases can
    // place a sprite both below and above it.
    SortingLayer::SetLayers({"Background", "Default", "Foreground"});
    struct Case {
        const char* name;
        std::string redLayer;
        int redOrder;
        float redZ;
        std::string blueLayer;
        int blueOrder;
        float blueZ;
        Color32 top;
    };
    // Each row differs in the key it tests. In the distance row the camera stands at z = -10
    // looking along +z, so blue at z = 1 is 11 units away and red at z = 5 is 15, and blue ends on
    // top.
    const Case cases[] = {
        {"later layer wins over order", "Foreground", -5, 0, "Default", 10, 0, kRed},
        {"earlier layer loses", "Background", 50, 0, "Default", 0, 0, kBlue},
        {"same layer, higher order", "Default", 2, 0, "Default", 1, 0, kRed},
        {"same layer and order, nearer wins", "Default", 0, 5, "Default", 0, 1, kBlue},
        {"unknown layer sorts as Default", "Nowhere", 1, 0, "Default", 0, 0, kRed},
    };
    for (const Case& c : cases) {
        SpriteRenderer* red = MakeSprite("Red", kRed, {0, 0, c.redZ});
        // The shift of 0.2 units is 4 screen pixels: red covers 90..110 and blue 94..114. Both
        // reach x = 103, while x = 92 shows that red was drawn even when it loses. Blue is created
        // last, so red can win only through its sort keys.
        SpriteRenderer* blue = MakeSprite("Blue", kBlue, {0.2f, 0, c.blueZ});
        red->SetSortingLayerName(c.redLayer);
        red->SetSortingOrder(c.redOrder);
        blue->SetSortingLayerName(c.blueLayer);
        blue->SetSortingOrder(c.blueOrder);
        Frames(1);
        EXPECT_TRUE(Near(At(103, 100), c.top)) << c.name;
        EXPECT_TRUE(Near(At(92, 100), kRed)) << c.name;  // only red reaches here
        // Removed at once rather than at the end of a frame, so the next case starts without these
        // two sprites.
        Object::DestroyImmediate(red->gameObject());
        Object::DestroyImmediate(blue->gameObject());
    }
}

TEST_F(RenderSystemTest, EqualSortKeysDrawInHierarchyOrder) {
    MakeSprite("First", kRed, {0, 0, 0});
    SpriteRenderer* second = MakeSprite("Second", kGreen, {0, 0, 0});
    Frames(1);
    EXPECT_TRUE(Near(At(100, 100), kGreen));
    // Both sprites share layer, order and distance, so only sibling order is left. As first
    // sibling the green one is drawn first and red covers it.
    second->transform()->SetAsFirstSibling();
    Frames(1);
    EXPECT_TRUE(Near(At(100, 100), kRed));
}

// The renderers a frame draws are walked again only after the hierarchy changed: every kind of change shows
// on the next frame, and a destroyed renderer is never reached (the sanitizer build would catch it).
TEST_F(RenderSystemTest, EveryChangeToTheHierarchyShowsOnTheNextFrame) {
    SpriteRenderer* red = MakeSprite("Red", kRed, {0, 0, 0});
    Frames(1);
    ASSERT_TRUE(Near(At(100, 100), kRed));

    SpriteRenderer* green = MakeSprite("Green", kGreen, {0, 0, 0});
    Frames(1);
    EXPECT_TRUE(Near(At(100, 100), kGreen)) << "a new object's renderer";

    auto* holder = GameObject::Create("Holder");
    auto* blue = holder->AddComponent<SpriteRenderer>();
    blue->SetSprite(Sprite::Create(Solid(100, 100, kBlue), Rect(0, 0, 100, 100), {0.5f, 0.5f}));
    Frames(1);
    EXPECT_TRUE(Near(At(100, 100), kBlue)) << "a renderer added to an object already there";

    // A parent is drawn before its children, so the order becomes green, blue (the holder), red.
    // All three sit at the origin, so the centre pixel shows whichever was drawn last.
    red->transform()->SetParent(holder->transform());
    Frames(1);
    EXPECT_TRUE(Near(At(100, 100), kRed)) << "moved under the last object, so drawn after it";

    holder->transform()->SetAsFirstSibling();
    Frames(1);
    EXPECT_TRUE(Near(At(100, 100), kGreen)) << "the holder and its child moved before the green one";

    // The holder takes its child along. Before this the order was blue, red, green; now it is
    // green, then blue and red from the kept scene.
    Object::DontDestroyOnLoad(holder);
    Frames(1);
    EXPECT_TRUE(Near(At(100, 100), kRed)) << "the kept-on-load scene is drawn after the loaded ones";

    // This destroys only the renderer component; its object stays under the holder. The removal
    // waits for the end of the first frame, so the second frame is the one that must show blue.
    Object::Destroy(red);  // at the frame's end
    Frames(2);
    EXPECT_TRUE(Near(At(100, 100), kBlue)) << "a destroyed renderer";

    green->gameObject()->SetActive(false);
    // Turning off the holder also turns off everything below it, so with green off as well nothing
    // is left but the background.
    holder->SetActive(false);
    Frames(1);
    EXPECT_TRUE(Near(At(100, 100), kBlack)) << "inactive objects";

    green->gameObject()->SetActive(true);
    Frames(1);
    EXPECT_TRUE(Near(At(100, 100), kGreen)) << "active again";

    Object::Destroy(green->gameObject());
    holder->SetActive(true);
    Frames(2);
    EXPECT_TRUE(Near(At(100, 100), kBlue)) << "a destroyed object";
}

TEST_F(RenderSystemTest, DrawsOnlyWhenSomethingVisibleChanged) {
    SpriteRenderer* sprite = MakeSprite("Mover", kWhite, {0, 0, 0});
    Frames(1);
    // Later checks compare with this count instead of a fixed number, since setup may have caused
    // draws of its own.
    const auto drawn = RenderSystem::framesDrawn();
    EXPECT_GE(drawn, 1u);
    EXPECT_FALSE(Redraw::Pending());

    Frames(10);
    EXPECT_EQ(RenderSystem::framesDrawn(), drawn);

    sprite->transform()->SetPosition({2, 0, 0});
    Frames(1);
    EXPECT_EQ(RenderSystem::framesDrawn(), drawn + 1);
    EXPECT_TRUE(Near(At(140, 100), kWhite));
    EXPECT_TRUE(Near(At(100, 100), kBlack));

    // Three frames run but only one may draw: the colour change asks for a single redraw and the
    // two idle frames add none. The texture is white, so the tint shows as pure green.
    sprite->SetColor(Color::Green());
    Frames(3);
    EXPECT_EQ(RenderSystem::framesDrawn(), drawn + 2);
    EXPECT_TRUE(Near(At(140, 100), kGreen));

    Runtime& runtime = Runtime::Get();
    // An infinite wait means that nothing is scheduled, so a still scene does not keep waking the
    // loop.
    EXPECT_TRUE(std::isinf(runtime.SecondsUntilDue()));
}

TEST_F(RenderSystemTest, FlipMirrorsAboutThePivotAndSlicedKeepsBordersInWorldUnits) {
    // Pivot at the left edge: flipped, the sprite extends to the left of its position.
    SpriteRenderer* flipped = MakeSprite("Flipped", kRed, {0, 0, 0}, 100, {0, 0.5f});
    // Unflipped, the square would cover 100..120. Mirrored about its left-edge pivot it covers
    // 80..100, so x = 90 turns red and x = 110 stays empty.
    flipped->SetFlipX(true);
    Frames(1);
    EXPECT_TRUE(Near(At(90, 100), kRed));
    EXPECT_TRUE(Near(At(110, 100), kBlack));
    Object::DestroyImmediate(flipped->gameObject());

    // 30 px texture with 10 px green borders and a blue centre, 10 px per unit: borders stay 1 unit
    // (20 screen px) when sliced to 6 x 4 units.
    Texture* texture = Texture::Create(30, 30);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) texture->SetPixel(x, y, (x < 10 || x >= 20 || y < 10 || y >= 20) ? kGreen : kBlue);
    texture->SetFilterMode(FilterMode::Point);
    texture->Apply();
    auto* go = GameObject::Create("Panel");
    auto* panel = go->AddComponent<SpriteRenderer>();
    panel->SetSprite(Sprite::Create(texture, Rect(0, 0, 30, 30), {0.5f, 0.5f}, 10.0f, Vector4(10, 10, 10, 10)));
    panel->SetDrawMode(SpriteDrawMode::Sliced);
    panel->SetSize({6, 4});
    Frames(1);
    // Spans x 40..160, y 60..140; the border is 20 px thick.
    EXPECT_TRUE(Near(At(45, 100), kGreen));
    // The left border ends at 40 + 20 = 60, so 65 is already in the centre. Had the border
    // stretched with the panel it would be a third of 120 pixels, reach x = 80, and make this
    // pixel green.
    EXPECT_TRUE(Near(At(65, 100), kBlue));
    EXPECT_TRUE(Near(At(155, 100), kGreen));
    EXPECT_TRUE(Near(At(100, 85), kBlue));
    EXPECT_TRUE(Near(At(100, 65), kGreen));
    EXPECT_TRUE(Near(At(35, 100), kBlack));
}

// Unrotated sprites take the rectangle copy, rotated ones the triangles; both must put each texel in the
// same place, flips included.
TEST_F(RenderSystemTest, HalvesLandOnTheRightSidesWhetherFlippedOrRotated) {
    Texture* texture = Texture::Create(100, 100);
    // Three colours in an uneven layout let a flip on either axis and a quarter turn each give a
    // different picture, so one cannot pass for another.
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) texture->SetPixel(x, y, x < 50 ? kRed : (y < 50 ? kGreen : kBlue));
    texture->SetFilterMode(FilterMode::Point);
    texture->Apply();
    auto* go = GameObject::Create("Halves");
    auto* sprite = go->AddComponent<SpriteRenderer>();
    sprite->SetSprite(Sprite::Create(texture, Rect(0, 0, 100, 100), {0.5f, 0.5f}));  // screen 90..110
    Frames(1);
    EXPECT_TRUE(Near(At(93, 100), kRed));
    EXPECT_TRUE(Near(At(107, 93), kGreen));  // right half, bottom
    EXPECT_TRUE(Near(At(107, 107), kBlue));  // right half, top

    sprite->SetFlipX(true);
    Frames(1);
    EXPECT_TRUE(Near(At(107, 100), kRed));
    EXPECT_TRUE(Near(At(93, 93), kGreen));

    sprite->SetFlipX(false);
    sprite->SetFlipY(true);
    Frames(1);
    EXPECT_TRUE(Near(At(107, 107), kGreen));
    EXPECT_TRUE(Near(At(107, 93), kBlue));

    sprite->SetFlipY(false);
    // A quarter turn takes an offset (x, y) from the centre to (-y, x). The green texels around
    // (7, -7) move to (7, 7), screen (107, 107), and the blue ones around (7, 7) move to (-7, 7),
    // screen (93, 107).
    go->transform()->SetLocalEulerAngles({0, 0, 90});  // counter-clockwise: the left half goes to the bottom
    Frames(1);
    EXPECT_TRUE(Near(At(93, 93), kRed));
    EXPECT_TRUE(Near(At(107, 93), kRed));
    EXPECT_TRUE(Near(At(107, 107), kGreen));
    EXPECT_TRUE(Near(At(93, 107), kBlue));
}

TEST_F(RenderSystemTest, MasksLimitSpritesInsideOrOutside) {
    auto* maskObject = GameObject::Create("Mask");
    auto* mask = maskObject->AddComponent<SpriteMask>();
    mask->SetSprite(Sprite::Create(Solid(100, 100, kWhite), Rect(0, 0, 100, 100)));  // 1 unit: 90..110
    SpriteRenderer* inside = MakeSprite("Inside", kRed, {0, 0, 0}, 300);             // 3 units: 70..130
    inside->SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
    Frames(1);
    EXPECT_TRUE(Near(At(100, 100), kRed));
    // x = 80 lies within the sprite (70..130) but outside the mask (90..110), so black here is the
    // mask's work and not the sprite's edge.
    EXPECT_TRUE(Near(At(80, 100), kBlack));

    inside->SetMaskInteraction(SpriteMaskInteraction::VisibleOutsideMask);
    Frames(1);
    EXPECT_TRUE(Near(At(100, 100), kBlack));
    EXPECT_TRUE(Near(At(80, 100), kRed));
    EXPECT_TRUE(Near(At(100, 125), kRed));

    // A custom range that leaves the sprite out: unmasked.
    mask->SetIsCustomRangeActive(true);
    mask->SetBackSortingOrder(5);
    mask->SetFrontSortingOrder(10);
    Frames(1);
    EXPECT_TRUE(Near(At(100, 100), kRed));
    // The sprite's order was 0, outside the mask's range of 5 to 10. At 7 the mask applies again,
    // and as VisibleOutsideMask is still set, the centre is hidden.
    inside->SetSortingOrder(7);
    Frames(1);
    EXPECT_TRUE(Near(At(100, 100), kBlack));
}

TEST_F(RenderSystemTest, CullingMaskSkipsLayersAndBackgroundComesFromTheMainCamera) {
    SpriteRenderer* hidden = MakeSprite("Hidden", kRed, {0, 0, 0});
    hidden->gameObject()->SetLayer(5);
    // Every layer bit is set except bit 5, the sprite's layer. The value -1 used further down has
    // all bits set and lets it through again.
    camera_->SetCullingMask(~(1 << 5));
    camera_->SetBackgroundColor(Color(0, 0, 1, 0));  // alpha is ignored: the screen is opaque
    Frames(1);
    EXPECT_TRUE(Near(At(100, 100), kBlue));
    EXPECT_FALSE(hidden->isVisible());
    camera_->SetCullingMask(-1);
    Frames(1);
    EXPECT_TRUE(Near(At(100, 100), kRed));
    EXPECT_TRUE(hidden->isVisible());
}

TEST_F(RenderSystemTest, PassesRunByOrderAroundTheWorldAndOverlaysLast) {
    MakeSprite("World", kRed, {0, 0, 0});
    // The callbacks hold this vector by reference, so it must outlive every frame drawn while they
    // are registered.
    std::vector<std::string> calls;
    // Registered first yet run after the others, because the order number decides; passes with
    // equal numbers keep the order they were added in.
    RenderSystem::AddPass(10, [&](Renderer2D& r) {
        calls.push_back("ui");
        r.FillRect(Rect(95, 95, 10, 10), Color::Green());
    });
    const auto background = RenderSystem::AddPass(-1, [&](Renderer2D& r) {
        calls.push_back("background");
        r.FillRect(Rect(0, 0, 200, 200), Color::Blue());
    });
    RenderSystem::AddPass(0, [&](Renderer2D&) { calls.push_back("first at 0"); });
    RenderSystem::AddPass(0, [&](Renderer2D&) { calls.push_back("second at 0"); });
    OverlayPass::Add([&](Renderer2D& r) {
        calls.push_back("overlay");
        r.FillRect(Rect(99, 99, 2, 2), Color::White());
    });
    Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"background", "first at 0", "second at 0", "ui", "overlay"}));
    // The painted areas shrink from layer to layer, so each pixel shows one of them: the
    // background alone at 50, the sprite (90..110) at 92, the ui square (95..105) at 96 and the
    // overlay (99..101) at 100.
    EXPECT_TRUE(Near(At(50, 50), kBlue));
    EXPECT_TRUE(Near(At(92, 92), kRed));
    EXPECT_TRUE(Near(At(96, 96), kGreen));
    EXPECT_TRUE(Near(At(100, 100), kWhite));

    calls.clear();
    EXPECT_TRUE(RenderSystem::RemovePass(background));
    Frames(1);
    EXPECT_EQ(calls.front(), "first at 0");
    EXPECT_TRUE(Near(At(50, 50), kBlack));

    // Reset drops the overlays (scene state) but keeps the passes (library registrations).
    Runtime::Get().Reset();
    SceneManager::CreateScene("Main");
    // Entries from the earlier frame must go, or the exact comparison below would fail.
    calls.clear();
    Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first at 0", "second at 0", "ui"}));
}

TEST_F(RenderSystemTest, ScreenshotDrawsAFreshFrameAndHeadlessFollowsScreenSize) {
    MakeSprite("Sprite", kRed, {0, 0, 0});
    const auto before = RenderSystem::framesDrawn();
    const auto path = Temp() / "shot.png";
    // No Frames call comes before this, so the screenshot has to draw the scene itself; that is
    // the one extra frame counted next.
    ASSERT_TRUE(RenderSystem::SaveScreenshot(path).ok());
    EXPECT_EQ(RenderSystem::framesDrawn(), before + 1);
    auto shot = DecodeFile(path);
    ASSERT_TRUE(shot.ok());
    EXPECT_TRUE(Near(shot.value()->GetPixel32(100, 100), kRed));
    EXPECT_TRUE(Near(shot.value()->GetPixel32(10, 10), kBlack));

    Screen::SetResolution(300, 150);
    // The surface follows the new size at once, before another frame runs.
    EXPECT_EQ(RenderSystem::renderer()->outputSize(), Vector2Int(300, 150));
    Frames(1);
    // At 15 pixels per unit the sprite spans 67.5..82.5 in height around the new centre (150, 75),
    // so y = 85 falls just above it.
    EXPECT_TRUE(Near(At(150, 75), kRed));  // 150 / 10 = 15 px per unit now
    EXPECT_TRUE(Near(At(150, 85), kBlack));
}

TEST_F(RenderSystemTest, BrightnessAndContrastChangeTheSpriteBeforeItsTint) {
    struct Case {
        const char* name;
        float brightness, contrast;
        Color tint;
        Color32 expected;
    };
    // Brightness adds its share of 255: 100 + 0.2 * 255 = 151. Contrast scales the distance from
    // mid grey: doubled, 100 becomes 127.5 - 2 * 27.5 = 72.5. Results are clamped before the tint
    // multiplies them: 151 * 0.5 is about 75, whereas tinting first would give 50 + 51 = 101.
    const Case cases[] = {
        {"untouched", 0.0f, 1.0f, Color::White(), Color32(100, 150, 200, 255)},
        {"brighter", 0.2f, 1.0f, Color::White(), Color32(151, 201, 251, 255)},
        {"brightness clamps", 0.5f, 1.0f, Color::White(), Color32(228, 255, 255, 255)},
        {"no contrast is mid grey", 0.0f, 0.0f, Color::White(), Color32(128, 128, 128, 255)},
        {"double contrast", 0.0f, 2.0f, Color::White(), Color32(72, 172, 255, 255)},
        {"then the tint", 0.2f, 1.0f, Color(0.5f, 0.5f, 0.5f, 1.0f), Color32(75, 100, 125, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Adjust takes no tint, so its result equals the expected screen colour only in the rows
        // with a white one.
        if (c.tint == Color::White()) {
            EXPECT_TRUE(
                Near(SpriteRenderer::Adjust(Color32(100, 150, 200, 255), c.brightness, c.contrast), c.expected));
        }
        SpriteRenderer* sprite = MakeSprite("Sprite", Color32(100, 150, 200, 255), {0, 0, 0});
        sprite->SetBrightness(c.brightness);
        sprite->SetContrast(c.contrast);
        sprite->SetColor(c.tint);
        Frames(1);
        EXPECT_TRUE(Near(At(100, 100), c.expected));
        Object::DestroyImmediate(sprite->gameObject());
    }
}

TEST_F(RenderSystemTest, ABrightenedSpriteFollowsItsTexturesNewPixels) {
    SpriteRenderer* sprite = MakeSprite("Sprite", Color32(100, 100, 100, 255), {0, 0, 0});
    sprite->SetBrightness(0.2f);
    Frames(1);
    EXPECT_TRUE(Near(At(100, 100), Color32(151, 151, 151, 255)));
    // Fill and Apply change the texture while the sprite and its brightness stay as they are. The
    // next frame must adjust the new pixels, 0 + 51 = 51, and not show the earlier 151.
    sprite->sprite()->texture()->Fill(Color(Color32(0, 0, 0, 255)));
    sprite->sprite()->texture()->Apply();
    Frames(1);
    EXPECT_TRUE(Near(At(100, 100), Color32(51, 51, 51, 255)));
    // With no brightness the texture's own black must return; 51 here would mean that the adjusted
    // pixels were still in use.
    sprite->SetBrightness(0.0f);
    Frames(1);
    EXPECT_TRUE(Near(At(100, 100), kBlack));
}

}  // namespace
}  // namespace rendertest
