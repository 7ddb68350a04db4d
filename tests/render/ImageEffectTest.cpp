// Camera image effects: a multi-pass material reworks the camera's picture in pass order, per-slot lens
// parameters move the lens, a disabled effect leaves the picture alone, and the anti-aliasing setting.
#include "platform/engine/GameObject.h"
#include "platform/render/EffectPasses.h"
#include "platform/render/MaterialImageEffect.h"
#include "platform/render/RenderQuality.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/render/RenderFixture.h"

namespace rendertest {
namespace {

// Each test draws through a headless 100 by 100 renderer with a white background, adds an effect
// to the shared camera's object, calls DrawNow and reads single pixels of the finished picture.
// Material and pass changes between draws must show in the next one.
class ImageEffectTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        ASSERT_TRUE(RenderSystem::Initialize(RenderMode::Headless, 100, 100).ok());
        // The whole 100 pixel height covers one world unit, which keeps positions in the tests
        // easy to work out.
        camera = MakeCamera(0.5f);  // 100 pixels per unit
        camera->SetBackgroundColor(Color(kWhite));
    }
    void TearDown() override { RenderFixture::TearDown(); }
    Color32 At(int x, int y) { return RenderSystem::renderer()->ReadPixel(x, y); }

    Camera* camera = nullptr;
};

TEST_F(ImageEffectTest, PassesRunInTheListedOrderOnTheCamerasPicture) {
    auto* effect = camera->gameObject()->AddComponent<MaterialImageEffect>();
    EffectMaterial* m = EffectMaterial::Create(
        "twoPass", {EffectPasses::Tint(), [](const EffectMaterial&, const EffectImage& s, EffectImage& d) {
                        // keeps the red channel, halved: shows what came before it
                        for (size_t i = 0; i < s.pixels.size(); ++i)
                            d.pixels[i] = Color32(s.pixels[i].r / 2, 0, 0, 255);
                    }});
    m->SetVector("_Color", {0.5f, 1, 1, 1});
    // The pass list is left unset here, and both passes of the material run in their own order;
    // either one alone would leave red near 128.
    effect->material = Ref<EffectMaterial>(m);
    RenderSystem::DrawNow();
    EXPECT_TRUE(Near(At(50, 50), Color32(64, 0, 0, 255))) << "tint (255 -> 128) then halve (-> 64)";

    // The entries are indices into the material's passes, so this runs the halving lambda first
    // and the tint second.
    effect->passes = {1, 0};
    RenderSystem::DrawNow();
    EXPECT_TRUE(Near(At(50, 50), Color32(64, 0, 0, 255))) << "halve (-> 127, 0, 0) then tint (-> 64, 0, 0)";
    // With the tint left out, integer division gives 255 / 2 = 127, and the lambda clears green
    // and blue.
    effect->passes = {1};
    RenderSystem::DrawNow();
    EXPECT_TRUE(Near(At(50, 50), Color32(127, 0, 0, 255)));

    effect->SetEnabled(false);
    RenderSystem::DrawNow();
    EXPECT_TRUE(Near(At(50, 50), kWhite)) << "a disabled effect leaves the picture as drawn";
}

TEST_F(ImageEffectTest, ALensSlotEnlargesThePictureAroundItsCentre) {
    // A red square of 20 pixels in the middle of the white background.
    auto* square = GameObject::Create("Square")->AddComponent<SpriteRenderer>();
    // Centred in the picture, the square covers x from 40 to 60, so x = 63 is background until
    // something enlarges it.
    square->SetSprite(Sprite::Create(Solid(20, 20, kRed), Rect(0, 0, 20, 20)));
    auto* effect = camera->gameObject()->AddComponent<MaterialImageEffect>();
    EffectMaterial* lens = EffectPasses::MakeLensMaterial();
    effect->material = Ref<EffectMaterial>(lens);
    effect->passes = {0};
    RenderSystem::DrawNow();
    EXPECT_TRUE(Near(At(63, 50), kWhite)) << "no slot set: nothing moves";

    // Centre and reach are fractions of the picture: the centre is at pixel 50 and 0.3 reaches 30
    // pixels. x = 63 is 13 away and inside, while x = 90 is 40 away and outside.
    lens->SetVector("_SimpleCenterRadial1", {0.5f, 0.5f, 0.3f, 0.3f});
    lens->SetFloat("_SimpleAmount1", 0.5f);
    RenderSystem::DrawNow();
    EXPECT_TRUE(Near(At(63, 50), kRed)) << "the square grows past its edge at x = 60";
    EXPECT_TRUE(Near(At(90, 50), kWhite)) << "outside the lens nothing changes";

    // The amount stays at 0.5 and only the slot's place and reach change. The lens now covers
    // about 5 to 15 pixels in each direction, clear of the square, so its edge is back at 60.
    lens->SetVector("_SimpleCenterRadial1", {0.1f, 0.1f, 0.05f, 0.05f});
    RenderSystem::DrawNow();
    EXPECT_TRUE(Near(At(58, 50), kRed));
    EXPECT_TRUE(Near(At(63, 50), kWhite)) << "the lens moved away with its slot's centre";
}

TEST_F(ImageEffectTest, AnUnknownPassLeavesThePictureAndAnEffectNeverAsksForFrames) {
    auto* effect = camera->gameObject()->AddComponent<MaterialImageEffect>();
    effect->material = Ref<EffectMaterial>(EffectMaterial::Create("one", {EffectPasses::Tint()}));
    // The material has a single pass, index 0, so 3 names none and must be skipped without
    // spoiling the picture.
    effect->passes = {3};
    RenderSystem::DrawNow();
    EXPECT_TRUE(Near(At(10, 10), kWhite));
    // An effect that asked for a frame whenever it was drawn would keep a still screen redrawing
    // without end.
    EXPECT_FALSE(Redraw::Pending()) << "drawing the effect requests no further frame";
}

TEST_F(ImageEffectTest, AntiAliasingTakesTheSupportedSampleCounts) {
    // Each pair is the requested count and the one kept. Requests fall to the nearest supported
    // count below, so 3 becomes 2 and 16 becomes 8, while 1 and negative values turn it off.
    const int cases[][2] = {{8, 8}, {0, 0}, {4, 4}, {3, 2}, {16, 8}, {-1, 0}, {1, 0}};
    for (const auto& c : cases) {
        RenderQuality::SetAntiAliasing(c[0]);
        EXPECT_EQ(RenderQuality::antiAliasing(), c[1]) << c[0];
    }
}

}  // namespace
}  // namespace rendertest
