// Texture: pixel access from the bottom-left, PNG round trips, loading from files and bytes (including
// broken ones), and Apply as the only way a change reaches the screen.
#include <gtest/gtest.h>

#include "platform/engine/Debug.h"
#include "platform/render/ImageCodec.h"
#include "tests/render/RenderFixture.h"

namespace rendertest {
namespace {

class TextureTest : public RenderFixture {};

// 3x2 with a distinct colour per pixel.
Texture* Labelled() {
    Texture* texture = Texture::Create(3, 2);
    // The four channels depend on x and y in different ways, so a swapped axis, a flipped row or a
    // lost alpha shows up as a wrong colour. Pixel (2, 1), for example, becomes (90, 105, 21,
    // 253); alpha runs from 255 down to 253 and stays within a byte.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            texture->SetPixel(x, y,
                              Color32(static_cast<std::uint8_t>(40 * x + 10), static_cast<std::uint8_t>(100 * y + 5),
                                      static_cast<std::uint8_t>(7 * (x + y)), static_cast<std::uint8_t>(255 - x)));
    return texture;
}

TEST_F(TextureTest, PixelsAreAddressedFromTheBottomLeftAndStoredBottomRowFirst) {
    Texture* texture = Texture::Create(3, 2);
    // A new texture starts out as transparent black, before anything has been written or applied.
    EXPECT_EQ(texture->GetPixel32(1, 1), Color32(0, 0, 0, 0));
    texture->SetPixel(0, 0, kRed);
    texture->SetPixel(2, 1, Color(0, 0, 1, 1));
    EXPECT_EQ(texture->GetPixels32()[0], kRed);
    // The flat index is y * width + x, so pixel (2, 1) of a 3-wide texture sits at 1 * 3 + 2 = 5,
    // the last of six.
    EXPECT_EQ(texture->GetPixels32()[5], kBlue);
    EXPECT_EQ(texture->GetPixel(2, 1), Color::Blue());

    // Outside: reads clamp to the edge, writes are ignored.
    EXPECT_EQ(texture->GetPixel32(-5, -5), kRed);
    EXPECT_EQ(texture->GetPixel32(9, 9), kBlue);
    // Without a range check x = 3 in row 0 would give index 3, which is pixel (0, 1). The loop
    // below therefore looks at the whole texture for a stray green pixel, not just near the edge.
    texture->SetPixel(3, 0, kGreen);
    texture->SetPixel(0, -1, kGreen);
    for (Color32 p : texture->GetPixels32()) EXPECT_NE(p, kGreen);

    texture->Fill(Color::White());
    for (Color32 p : texture->GetPixels32()) EXPECT_EQ(p, kWhite);
}

TEST_F(TextureTest, SetPixelsNeedsExactlyOnePixelEach) {
    Texture* texture = Texture::Create(2, 2);
    std::vector<Color32> three(3, kRed);
    Debug::ScopedCapture capture;
    // Three colours for four pixels are refused as a whole: one error is logged and pixel (0, 0)
    // keeps its initial value instead of taking the first red.
    EXPECT_FALSE(texture->SetPixels32(three));
    EXPECT_EQ(capture.ErrorCount(), 1u);
    EXPECT_EQ(texture->GetPixel32(0, 0), Color32(0, 0, 0, 0));
    std::vector<Color32> four{kRed, kGreen, kBlue, kWhite};
    EXPECT_TRUE(texture->SetPixels32(four));
    EXPECT_EQ(texture->GetPixel32(1, 1), kWhite);
    // Index 1 is pixel (1, 0), the second colour given. GetPixels returns the same pixels as
    // Color, GetPixels32 as Color32.
    EXPECT_EQ(texture->GetPixels()[1], Color::Green());
}

TEST_F(TextureTest, PngRoundTripIsExactAndTheFileIsTopRowFirst) {
    Texture* texture = Labelled();
    const std::vector<std::uint8_t> png = texture->EncodeToPNG();
    ASSERT_FALSE(png.empty());

    auto decoded = Texture::Decode(png);
    ASSERT_TRUE(decoded.ok()) << decoded.error();
    EXPECT_EQ(decoded.value()->width(), 3);
    EXPECT_EQ(decoded.value()->height(), 2);
    EXPECT_EQ(decoded.value()->GetPixels32(), texture->GetPixels32());

    // The image file's first pixel is the texture's top-left one.
    auto raw = ImageCodec::Decode(png);
    ASSERT_TRUE(raw.ok());
    // With two rows the top one is y = 1, and Labelled puts (10, 105, 7, 255) at (0, 1).
    // ImageCodec hands rows over in file order, while Texture::Decode above already matched the
    // bottom-first order.
    const Color32 topLeft = texture->GetPixel32(0, 1);
    EXPECT_EQ(Color32(raw.value().rgba[0], raw.value().rgba[1], raw.value().rgba[2], raw.value().rgba[3]), topLeft);
}

TEST_F(TextureTest, ResourcesLoadsImagesAndRefusesBrokenOnesWithOneLine) {
    WriteBytes(Temp() / "resources/Art/Labelled.png", Labelled()->EncodeToPNG());
    // The file starts with a valid PNG signature followed by plain text, so looking at the
    // signature alone is not enough to refuse it.
    WriteBytes(Temp() / "resources/Art/Broken.png", std::string("\x89PNG\r\n\x1a\nnot really a picture"));

    auto* loaded = Resources::Load<Texture>("Art/Labelled");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetPixels32(), Labelled()->GetPixels32());
    // The second load must return the very same object, not an equal copy.
    EXPECT_EQ(Resources::Load<Texture>("Art/Labelled"), loaded);

    Debug::ScopedCapture capture;
    EXPECT_EQ(Resources::Load<Texture>("Art/Broken"), nullptr);
    // The repeated request fails again but must not log again, which is why the count below stays
    // at one for two calls.
    EXPECT_EQ(Resources::Load<Texture>("Art/Broken"), nullptr);
    EXPECT_EQ(capture.ErrorCount(), 1u) << capture.Text();
    EXPECT_TRUE(capture.Contains("Art/Broken"));
}

TEST_F(TextureTest, BrokenBytesGiveNullptrOrLeaveTheTextureAsItWas) {
    const std::vector<std::uint8_t> garbage{0xFF, 0xD8, 0xFF, 0x00, 0x01, 0x02};
    Debug::ScopedCapture capture;
    EXPECT_EQ(Texture::CreateFromImage(garbage, "downloaded"), nullptr);
    EXPECT_EQ(capture.ErrorCount(), 1u);

    Texture* texture = Labelled();
    // Holds the pixels from before the failed load, to show that LoadImage decodes successfully
    // before it replaces anything.
    const auto before = texture->GetPixels32();
    EXPECT_FALSE(texture->LoadImage(garbage));
    EXPECT_EQ(texture->GetPixels32(), before);
    // The capture has been open since the start of the test, so this total covers both refusals:
    // one from CreateFromImage and one from LoadImage.
    EXPECT_EQ(capture.ErrorCount(), 2u);

    // A good image replaces the size along with the pixels: 3 x 2 becomes 4 x 5, and (3, 4) is the
    // new top-right corner.
    EXPECT_TRUE(texture->LoadImage(Solid(4, 5, kGreen)->EncodeToPNG()));
    EXPECT_EQ(texture->size(), Vector2Int(4, 5));
    EXPECT_EQ(texture->GetPixel32(3, 4), kGreen);
}

TEST_F(TextureTest, ChangesReachTheRendererOnlyAfterApply) {
    auto created = Renderer2D::CreateHeadless(10, 10);
    ASSERT_TRUE(created.ok());
    Renderer2D& renderer = *created.value();
    Texture* texture = Solid(1, 1, kRed);
    renderer.DrawTexture(texture, Rect(0, 0, 10, 10));
    EXPECT_TRUE(Near(renderer.ReadPixel(5, 5), kRed));

    // This edits the texture's own pixels. The renderer keeps drawing the red it took at the first
    // draw until Apply is called.
    texture->SetPixel(0, 0, kBlue);
    renderer.DrawTexture(texture, Rect(0, 0, 10, 10));
    EXPECT_TRUE(Near(renderer.ReadPixel(5, 5), kRed));

    // Clears whatever asked for a redraw earlier, so that a pending one below can only come from
    // Apply.
    Redraw::Clear();
    texture->Apply();
    EXPECT_TRUE(Redraw::Pending());
    renderer.DrawTexture(texture, Rect(0, 0, 10, 10));
    EXPECT_TRUE(Near(renderer.ReadPixel(5, 5), kBlue));
}

TEST_F(TextureTest, DestroyingEitherSideFirstIsSafe) {
    auto created = Renderer2D::CreateHeadless(4, 4);
    ASSERT_TRUE(created.ok());
    Texture* kept = Solid(1, 1, kRed);
    Texture* dropped = Solid(1, 1, kGreen);
    created.value()->DrawTexture(kept, Rect(0, 0, 4, 4));
    created.value()->DrawTexture(dropped, Rect(0, 0, 4, 4));
    // First order: the texture goes while the renderer that drew it lives on, and drawing another
    // texture must still work afterwards.
    Object::DestroyImmediate(dropped);
    created.value()->DrawTexture(kept, Rect(0, 0, 4, 4));
    // Second order: the renderer goes first while the kept texture, already drawn by it, stays
    // alive.
    created.value().reset();
    // The texture outlives the renderer and can be drawn by a new one.
    auto again = Renderer2D::CreateHeadless(4, 4);
    ASSERT_TRUE(again.ok());
    again.value()->DrawTexture(kept, Rect(0, 0, 4, 4));
    EXPECT_TRUE(Near(again.value()->ReadPixel(1, 1), kRed));
}

}  // namespace
}  // namespace rendertest
