// Writable textures and frame capture: a changed texel reaches the screen with only its own upload, whole
// changes upload everything, and a captured frame reads back a test pattern exactly, bottom row first.
#include "platform/render/FrameCapture.h"
#include "tests/render/RenderFixture.h"

namespace rendertest {
namespace {

// Runs on a 64 x 32 headless screen. A test fills a texture, registers it with DrawEachFrame and
// then draws frames, checking the texture's upload counter or the captured pixels.
class WritableTextureTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // Capture requests and the last frame are static state, so they are cleared both before
        // and after a test to keep one test from seeing another's.
        FrameCapture::Reset();
        ASSERT_TRUE(RenderSystem::Initialize(RenderMode::Headless, 64, 32).ok());
    }
    void TearDown() override {
        FrameCapture::Reset();
        RenderFixture::TearDown();
    }
    // Every pixel of a w x h pattern differs from every other.
    static Color32 Pattern(int x, int y) {
        // On the 64 x 32 screen the products peak at 252 and 248, so no byte overflows, and red
        // alone gives x while green gives y. Pixel (10, 20) becomes (40, 160, 74, 255), its blue
        // being 330 & 0xff.
        return Color32(static_cast<std::uint8_t>(x * 4), static_cast<std::uint8_t>(y * 8),
                       static_cast<std::uint8_t>((x * 7 + y * 13) & 0xff), 255);
    }
    // Draws texture 1:1 at the bottom-left of the screen on every frame.
    static void DrawEachFrame(Texture* texture) {
        // The pass keeps the raw pointer, so the texture has to outlive the registered pass.
        // Blending is off so that texels replace what is on screen, and Alpha is set again for
        // whatever draws next.
        RenderSystem::AddPass(0, [texture](Renderer2D& r) {
            r.SetBlendMode(BlendMode::None);
            r.DrawTexture(texture,
                          Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())));
            r.SetBlendMode(BlendMode::Alpha);
        });
    }
};

TEST_F(WritableTextureTest, AOneTexelEditUploadsThatTexelAloneAndShowsOnlyThere) {
    Texture* canvas = Solid(16, 16, kWhite);
    canvas->SetFilterMode(FilterMode::Point);
    DrawEachFrame(canvas);
    RenderSystem::DrawNow();
    // The counter adds up over the texture's life: 16 * 16 = 256 here, and the later expectations
    // add to that sum.
    EXPECT_EQ(canvas->uploadedTexels(), 256u) << "the first draw uploads the whole texture";

    canvas->SetPixel(5, 9, Color(kRed));
    canvas->Apply();
    RenderSystem::DrawNow();
    EXPECT_EQ(canvas->uploadedTexels(), 257u) << "the edit uploads one texel";
    Renderer2D& out = *RenderSystem::renderer();
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            ASSERT_TRUE(Near(out.ReadPixel(x, y), x == 5 && y == 9 ? kRed : kWhite)) << x << "," << y;

    // Two texels: their bounding rectangle goes up, 3 x 4 texels.
    canvas->SetPixel(1, 1, Color(kBlue));
    // The changed columns are 1 to 3 and the rows 1 to 4, hence 12 texels for two edits.
    canvas->SetPixel(3, 4, Color(kBlue));
    canvas->Apply();
    RenderSystem::DrawNow();
    EXPECT_EQ(canvas->uploadedTexels(), 257u + 12u);
    EXPECT_TRUE(Near(out.ReadPixel(3, 4), kBlue));

    canvas->Fill(Color(kGreen));
    canvas->Apply();
    RenderSystem::DrawNow();
    EXPECT_EQ(canvas->uploadedTexels(), 257u + 12u + 256u) << "a fill replaces everything";
    EXPECT_TRUE(Near(out.ReadPixel(5, 9), kGreen));

    // The changed area must be forgotten once uploaded; otherwise this Apply would send the fill
    // again and the total would pass 525.
    canvas->Apply();
    RenderSystem::DrawNow();
    EXPECT_EQ(canvas->uploadedTexels(), 257u + 12u + 256u) << "an apply with no change uploads nothing";
}

TEST_F(WritableTextureTest, ACapturedTestPatternReadsBackExactlyBottomRowFirst) {
    Texture* pattern = Texture::Create(64, 32);
    pattern->SetFilterMode(FilterMode::Point);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x) pattern->SetPixel(x, y, Pattern(x, y));
    pattern->Apply();
    DrawEachFrame(pattern);

    int calls = 0;
    FrameCapture::RequestAtFrameEnd([&](const CapturedFrame& frame) {
        // Counted before the assertions, because a failing ASSERT returns from this lambda alone
        // and the count checked later would otherwise be wrong too.
        ++calls;
        ASSERT_EQ(frame.width, 64);
        ASSERT_EQ(frame.height, 32);
        ASSERT_EQ(frame.pixels.size(), 64u * 32u);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 64; ++x) {
                // Row y starts at y * 64, with row 0 at the bottom. The channels are compared
                // exactly, without the tolerance Near allows.
                const Color32 got = frame.pixels[static_cast<size_t>(y) * 64 + x], want = Pattern(x, y);
                ASSERT_TRUE(got.r == want.r && got.g == want.g && got.b == want.b && got.a == want.a) << x << "," << y;
            }
    });
    EXPECT_TRUE(FrameCapture::pending());
    EXPECT_TRUE(Redraw::Pending()) << "a request asks for a frame";
    Frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(FrameCapture::pending());
    // The last frame stays readable after the callback has returned; green at row 20 is 20 * 8 =
    // 160.
    EXPECT_EQ(FrameCapture::lastFrame().At(10, 20).g, 160);
    RenderSystem::DrawNow();
    EXPECT_EQ(calls, 1) << "one capture per request";
}

}  // namespace
}  // namespace rendertest
