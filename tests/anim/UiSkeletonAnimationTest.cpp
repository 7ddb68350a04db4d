// UiSkeletonAnimation: a rig drawn inside a canvas, in the canvas's order, posed by its animations.
#include <gtest/gtest.h>

#include "platform/anim/SkeletonData.h"
#include "platform/anim/UiSkeletonAnimation.h"
#include "platform/engine/Assets.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer2D.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/Texture.h"
#include "platform/serial/Resources.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RegisterUiComponents.h"
#include "tests/anim/AnimFixture.h"

namespace animtest {
namespace {

// A 2 x 2 unit red torso on a body bone 1 unit above the root; "jump" lifts the body to 2 in 0.5 s.
constexpr const char* kRig = R"({
  "bones": [ {"name": "root"}, {"name": "body", "parent": "root", "y": 1} ],
  "slots": [ {"name": "torso", "bone": "body", "attachment": "torso"} ],
  "skins": { "default": { "torso": { "torso": {"sprite": "Parts:red", "width": 2, "height": 2} } } },
  "animations": {
    "Idle": { "bones": { "body": { "translate": [ {"time": 0, "y": 0}, {"time": 1, "y": 0} ] } } },
    "jump": { "bones": { "body": { "translate": [ {"time": 0, "y": 0}, {"time": 0.5, "y": 1} ] } } } } })";

// Poses a small rig inside a 200 x 200 headless canvas and reads single pixels back to check where
// it lands, what covers it and how an animation moves it. SetUp writes the rig as a resource,
// registers the atlas its torso comes from, starts the renderer and puts the rig on the canvas
// through Place. Each test then changes hero or its siblings and calls Pixel, which draws again
// before it reads. Is accepts a difference of 3 per colour channel and leaves alpha out of the
// comparison.
bool Is(Color32 actual, Color expected) {
    const Color32 e(expected);
    return std::abs(actual.r - e.r) <= 3 && std::abs(actual.g - e.g) <= 3 && std::abs(actual.b - e.b) <= 3;
}

class UiSkeletonAnimationTest : public AnimFixture {
protected:
    void SetUp() override {
        AnimFixture::SetUp();
        RegisterUiComponents();
        WriteResource("Rigs/Hero.rig.json", kRig);
        // One red texel fills the whole torso, so a point anywhere inside it reads as plain red.
        auto* texture = Texture::Create(1, 1);
        texture->SetPixel(0, 0, Color::Red());
        texture->Apply();
        // The rig asks for "Parts:red", so the atlas name and the sprite name given here must
        // match the two halves of that reference.
        auto* atlas = Assets::Create<SpriteAtlas>("Parts", texture);
        atlas->AddSprite("red", Rect(0, 0, 1, 1));
        SpriteAtlasManager::Register(atlas);
        ASSERT_TRUE(RenderSystem::Initialize(RenderMode::Headless, 200, 200).ok());

        canvas = RectTransform::Create("Canvas")->gameObject()->AddComponent<Canvas>();
        // The rig's root at (100, 50) on screen; at a scale of 0.1 one rig unit is 10 pixels, so the torso
        // spans x 90..110 and y 50..70.
        RectTransform* rect = Place("Hero", {100, 50}, {10, 10});
        rect->SetLocalScale({0.1f, 0.1f, 1});
        hero = rect->gameObject()->AddComponent<UiSkeletonAnimation>();
        hero->SetSkeletonData(Resources::Load<SkeletonData>("Rigs/Hero"));
        ASSERT_TRUE(hero->valid());
    }
    void TearDown() override {
        RenderSystem::Shutdown();
        AnimFixture::TearDown();
    }

    RectTransform* Place(std::string name, Vector2 position, Vector2 size) {
        RectTransform* rect = RectTransform::Create(std::move(name), canvas->transform());
        // Anchors and pivot all sit at the lower left corner, so position and size read directly
        // as canvas coordinates with y going up: {100, 0} with size {100, 200} covers x 100..200
        // and y 0..200.
        rect->SetAnchorsAndPivot({0, 0}, {0, 0}, {0, 0});
        rect->SetAnchoredPosition(position);
        rect->SetSizeDelta(size);
        return rect;
    }
    Color32 Pixel(int x, int y) {
        // A fresh draw before each read, so a change made just before the call shows in the pixel
        // without running a frame.
        RenderSystem::DrawNow();
        return RenderSystem::renderer()->ReadPixel(x, y);
    }

    Canvas* canvas = nullptr;
    UiSkeletonAnimation* hero = nullptr;
};

TEST_F(UiSkeletonAnimationTest, TheRigIsDrawnAtThePivotInCanvasUnits) {
    EXPECT_TRUE(Is(Pixel(100, 60), Color::Red()));
    EXPECT_TRUE(Is(Pixel(92, 52), Color::Red()));
    EXPECT_FALSE(Is(Pixel(100, 45), Color::Red())) << "nothing below the torso";
    EXPECT_FALSE(Is(Pixel(115, 60), Color::Red())) << "nothing right of the torso";
    // Local bounds are taken before the 0.1 scale, so one rig unit is 100 here: the torso's x
    // -1..1 and y 0..2 become -100..100 and 0..200.
    const Rect bounds = hero->LocalBounds();
    EXPECT_NEAR(bounds.XMin(), -100, 0.01);
    EXPECT_NEAR(bounds.YMin(), 0, 0.01);
    EXPECT_NEAR(bounds.XMax(), 100, 0.01);
    EXPECT_NEAR(bounds.YMax(), 200, 0.01);
}

TEST_F(UiSkeletonAnimationTest, ItDrawsInTheCanvasOrderAndFadesWithItsGroup) {
    // The cover starts at x 100, halfway across the torso's 90..110: x 95 sees only the skeleton,
    // while at x 105 the two overlap and the order decides.
    auto* cover = Place("Cover", {100, 0}, {100, 200})->gameObject()->AddComponent<Image>();
    cover->SetColor(Color::Green());
    EXPECT_TRUE(Is(Pixel(95, 60), Color::Red()));
    EXPECT_TRUE(Is(Pixel(105, 60), Color::Green())) << "a later sibling covers the skeleton";

    cover->transform()->SetSiblingIndex(0);
    EXPECT_TRUE(Is(Pixel(105, 60), Color::Red())) << "an earlier sibling is covered by it";

    // The group sits on the hero's own object, so the cover, a sibling, keeps its colour.
    hero->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0);
    EXPECT_TRUE(Is(Pixel(95, 60), Color::Black())) << "a transparent group hides it";
    EXPECT_TRUE(Is(Pixel(105, 60), Color::Green()));
}

TEST_F(UiSkeletonAnimationTest, AnimationsPoseTheDrawnParts) {
    hero->animationState().SetAnimation(0, "jump", false);
    // Goes past the last key at 0.5 s; the animation does not loop, so the body should still be at
    // its top.
    Seconds(0.6);
    // The body rose by 1 unit (10 pixels): the torso spans y 60..80.
    EXPECT_TRUE(Is(Pixel(100, 76), Color::Red()));
    EXPECT_FALSE(Is(Pixel(100, 55), Color::Red()));
    EXPECT_EQ(hero->animationName(), "jump");

    hero->Clear();
    EXPECT_FALSE(hero->valid());
    EXPECT_FALSE(Is(Pixel(100, 76), Color::Red())) << "a cleared rig draws nothing";
}

}  // namespace
}  // namespace animtest
