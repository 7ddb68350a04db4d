// Renderer2D on the headless target: where things land (bottom-left origin), how textures are cut, flipped,
// rotated, sliced and tinted, blending, clipping and masks, and reading the frame back as pixels and PNG.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/render/ImageCodec.h"
#include "tests/render/RenderFixture.h"

namespace rendertest {
namespace {

class Renderer2DTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        auto created = Renderer2D::CreateHeadless(100, 80);
        ASSERT_TRUE(created.ok()) << created.error();
        renderer_ = std::move(created.value());
        renderer_->Clear(Color::Black());
    }
    void TearDown() override {
        renderer_.reset();
        RenderFixture::TearDown();
    }
    Color32 At(int x, int y) { return renderer_->ReadPixel(x, y); }

    // size x size: bottom-left quarter red, bottom-right green, top-left blue, top-right white.
    static Texture* Quadrants(int size = 2) {
        Texture* texture = Texture::Create(size, size);
        const int half = size / 2;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                texture->SetPixel(x, y, y < half ? (x < half ? kRed : kGreen) : (x < half ? kBlue : kWhite));
        texture->SetFilterMode(FilterMode::Point);
        texture->Apply();
        return texture;
    }

    std::unique_ptr<Renderer2D> renderer_;
};

TEST_F(Renderer2DTest, FillRectUsesBottomLeftOriginInReadPixelAndTopRowFirstInReadPixels) {
    renderer_->FillRect(Rect(10, 5, 20, 10), Color::Red());
    EXPECT_TRUE(Near(At(10, 5), kRed));
    EXPECT_TRUE(Near(At(29, 14), kRed));
    EXPECT_TRUE(Near(At(30, 14), kBlack));
    EXPECT_TRUE(Near(At(15, 15), kBlack));
    EXPECT_TRUE(Near(At(15, 70), kBlack));  // the same rows from the top stay empty

    const std::vector<std::uint8_t> pixels = renderer_->ReadPixels();
    ASSERT_EQ(pixels.size(), 100u * 80u * 4u);
    auto rgba = [&](int x, int rowFromTop) {
        const std::uint8_t* p = &pixels[(static_cast<size_t>(rowFromTop) * 100 + x) * 4];
        return Color32(p[0], p[1], p[2], p[3]);
    };
    EXPECT_TRUE(Near(rgba(15, 80 - 1 - 5), kRed));
    EXPECT_TRUE(Near(rgba(15, 5), kBlack));
}

TEST_F(Renderer2DTest, TextureKeepsItsOrientationSourceRectAndFlips) {
    Texture* texture = Quadrants();
    renderer_->DrawTexture(texture, Rect(), Rect(50, 40, 20, 20));
    EXPECT_TRUE(Near(At(55, 45), kRed));
    EXPECT_TRUE(Near(At(65, 45), kGreen));
    EXPECT_TRUE(Near(At(55, 55), kBlue));
    EXPECT_TRUE(Near(At(65, 55), kWhite));

    // A source rectangle is in texture pixels from the bottom-left: (1, 1) is the white pixel.
    renderer_->DrawTexture(texture, Rect(1, 1, 1, 1), Rect(0, 0, 10, 10));
    EXPECT_TRUE(Near(At(5, 5), kWhite));
    renderer_->DrawTexture(texture, Rect(0, 1, 1, 1), Rect(10, 0, 10, 10));
    EXPECT_TRUE(Near(At(15, 5), kBlue));

    renderer_->DrawTexture(texture, Rect(), Rect(0, 40, 20, 20), 0, {}, Color::White(), /*flipX=*/true, false);
    EXPECT_TRUE(Near(At(5, 45), kGreen));
    EXPECT_TRUE(Near(At(15, 55), kBlue));
    renderer_->DrawTexture(texture, Rect(), Rect(25, 40, 20, 20), 0, {}, Color::White(), false, /*flipY=*/true);
    EXPECT_TRUE(Near(At(30, 45), kBlue));
    EXPECT_TRUE(Near(At(40, 55), kGreen));
}

TEST_F(Renderer2DTest, PositiveRotationTurnsCounterClockwiseAboutThePivot) {
    // Turned a quarter counter-clockwise about its centre, the top-left (blue) quadrant comes to the
    // bottom-left and the bottom-left (red) one to the bottom-right.
    renderer_->DrawTexture(Quadrants(), Rect(), Rect(40, 30, 20, 20), 90.0f, Vector2(10, 10));
    EXPECT_TRUE(Near(At(45, 35), kBlue));
    EXPECT_TRUE(Near(At(55, 35), kRed));
    EXPECT_TRUE(Near(At(55, 45), kGreen));
    EXPECT_TRUE(Near(At(45, 45), kWhite));
}

// Triangles of a turned quad show every texel where it belongs, even of a 2x2 texture (SDL's own triangle
// filler samples one as a single texel) and a quarter turn (which SDL's mirrors).
TEST_F(Renderer2DTest, TurnedTrianglesShowEachTexelOfATinyTextureInItsPlace) {
    Texture* quadrants = Quadrants();
    for (const float degrees : {30.0f, 90.0f, 200.0f}) {
        SCOPED_TRACE(std::to_string(degrees) + " degrees");
        renderer_->Clear(Color::Black());
        const float radians = degrees * 3.14159265f / 180.0f, c = std::cos(radians), s = std::sin(radians);
        auto turned = [&](float x, float y) { return Vector2(50 + x * c - y * s, 40 + x * s + y * c); };
        const Vertex2D corners[4] = {{turned(-15, -15), Color::White(), Vector2(0, 0)},
                                     {turned(15, -15), Color::White(), Vector2(1, 0)},
                                     {turned(15, 15), Color::White(), Vector2(1, 1)},
                                     {turned(-15, 15), Color::White(), Vector2(0, 1)}};
        const int halves[6] = {0, 1, 2, 0, 2, 3};
        renderer_->DrawGeometry(quadrants, corners, halves);
        auto at = [&](float x, float y) {
            const Vector2 p = turned(x, y);
            return At(static_cast<int>(p.x), static_cast<int>(p.y));
        };
        EXPECT_TRUE(Near(at(-7, -7), kRed));
        EXPECT_TRUE(Near(at(7, -7), kGreen));
        EXPECT_TRUE(Near(at(-7, 7), kBlue));
        EXPECT_TRUE(Near(at(7, 7), kWhite));
    }
}

TEST_F(Renderer2DTest, TintAndBlendModes) {
    renderer_->FillRect(Rect(0, 0, 100, 80), Color::White());
    renderer_->FillRect(Rect(0, 0, 10, 10), Color(1, 0, 0, 0.5f));  // alpha over white
    EXPECT_TRUE(Near(At(5, 5), Color32(255, 128, 128, 255), 4));

    renderer_->DrawTexture(Solid(4, 4, kWhite), Rect(20, 0, 10, 10), Color(0, 1, 0, 1));  // tinted green
    EXPECT_TRUE(Near(At(25, 5), kGreen));

    renderer_->FillRect(Rect(40, 0, 10, 10), Color::Blue());
    renderer_->SetBlendMode(BlendMode::Additive);
    renderer_->FillRect(Rect(40, 0, 10, 10), Color::Red());
    EXPECT_TRUE(Near(At(45, 5), Color32(255, 0, 255, 255)));
}

TEST_F(Renderer2DTest, NineSliceKeepsCornersUnscaledAndShrinksThemWhenTheyDoNotFit) {
    // 30x30 with 10-pixel borders: red corners, green edges, blue centre.
    Texture* texture = Texture::Create(30, 30);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) {
            const bool edgeX = x < 10 || x >= 20, edgeY = y < 10 || y >= 20;
            texture->SetPixel(x, y, edgeX && edgeY ? kRed : (edgeX || edgeY) ? kGreen : kBlue);
        }
    texture->SetFilterMode(FilterMode::Point);
    texture->Apply();

    renderer_->DrawNineSlice(texture, Rect(), Vector4(10, 10, 10, 10), Rect(0, 0, 100, 60));
    EXPECT_TRUE(Near(At(9, 9), kRed));     // bottom-left corner stays 10x10
    EXPECT_TRUE(Near(At(12, 12), kBlue));  // scaled corners would still be red here
    EXPECT_TRUE(Near(At(50, 5), kGreen));  // bottom edge stretched
    EXPECT_TRUE(Near(At(5, 30), kGreen));  // left edge
    EXPECT_TRUE(Near(At(50, 30), kBlue));  // centre
    EXPECT_TRUE(Near(At(95, 55), kRed));   // top-right corner
    EXPECT_TRUE(Near(At(88, 55), kGreen));

    renderer_->Clear(Color::Black());
    renderer_->DrawNineSlice(texture, Rect(), Vector4(10, 10, 10, 10), Rect(0, 0, 10, 10));
    EXPECT_TRUE(Near(At(2, 2), kRed));
    EXPECT_TRUE(Near(At(7, 7), kRed));
    EXPECT_TRUE(Near(At(12, 2), kBlack));

    renderer_->Clear(Color::Black());
    renderer_->DrawNineSlice(texture, Rect(), Vector4(10, 10, 10, 10), Rect(0, 0, 100, 60), Color::White(),
                             /*fillCenter=*/false);
    EXPECT_TRUE(Near(At(50, 30), kBlack));
    EXPECT_TRUE(Near(At(50, 5), kGreen));
}

TEST_F(Renderer2DTest, GeometryDrawsTrianglesWithColourAndTexture) {
    const Vertex2D triangle[] = {
        {{0, 0}, Color::Green(), {}}, {{40, 0}, Color::Green(), {}}, {{0, 40}, Color::Green(), {}}};
    renderer_->DrawGeometry(nullptr, triangle);
    EXPECT_TRUE(Near(At(5, 5), kGreen));
    EXPECT_TRUE(Near(At(35, 35), kBlack));

    // A textured quad with UVs from the bottom-left: the bottom-left texel shows at the bottom-left.
    // (4x4: SDL's software triangle filler samples a 2x2 texture as a single texel.)
    const Vertex2D quad[] = {{{50, 40}, Color::White(), {0, 0}},
                             {{90, 40}, Color::White(), {1, 0}},
                             {{90, 80}, Color::White(), {1, 1}},
                             {{50, 80}, Color::White(), {0, 1}}};
    const int indices[] = {0, 1, 2, 0, 2, 3};
    renderer_->DrawGeometry(Quadrants(4), quad, indices);
    EXPECT_TRUE(Near(At(55, 45), kRed));
    EXPECT_TRUE(Near(At(85, 45), kGreen));
    EXPECT_TRUE(Near(At(55, 75), kBlue));
    EXPECT_TRUE(Near(At(85, 75), kWhite));

    Debug::ScopedCapture capture;
    const int bad[] = {0, 1, 7};
    renderer_->DrawGeometry(nullptr, triangle, bad);
    renderer_->DrawGeometry(nullptr, triangle, bad);
    EXPECT_EQ(capture.ErrorCount(), 1u);

    // A corner that is not a number drops the call too, logged once; the frame stays as it was.
    const std::vector<std::uint8_t> before = renderer_->ReadPixels();
    Vertex2D broken[3] = {triangle[0], triangle[1], triangle[2]};
    broken[1].position.x = std::nanf("");
    renderer_->DrawGeometry(nullptr, broken);
    broken[1].position.x = triangle[1].position.x;
    broken[2].uv.y = INFINITY;
    renderer_->DrawGeometry(Quadrants(4), broken);
    EXPECT_EQ(capture.ErrorCount(), 2u);
    EXPECT_EQ(before, renderer_->ReadPixels());
}

TEST_F(Renderer2DTest, ClipRectsNestByIntersectionAndPopRestores) {
    renderer_->PushClipRect(Rect(0, 0, 50, 50));
    renderer_->PushClipRect(Rect(25, 25, 50, 50));
    EXPECT_EQ(renderer_->currentClipRect(), Rect(25, 25, 25, 25));
    renderer_->FillRect(Rect(0, 0, 100, 80), Color::Red());
    EXPECT_TRUE(Near(At(30, 30), kRed));
    EXPECT_TRUE(Near(At(10, 10), kBlack));
    EXPECT_TRUE(Near(At(60, 60), kBlack));

    renderer_->PopClipRect();
    renderer_->DrawTexture(Solid(2, 2, kGreen), Rect(0, 0, 100, 80));
    EXPECT_TRUE(Near(At(10, 10), kGreen));
    EXPECT_TRUE(Near(At(30, 30), kGreen));
    EXPECT_TRUE(Near(At(60, 60), kBlack));

    // Disjoint clips leave nothing to draw into, not "no clip".
    renderer_->PushClipRect(Rect(90, 70, 5, 5));
    EXPECT_TRUE(renderer_->clipIsEmpty());
    renderer_->FillRect(Rect(0, 0, 100, 80), Color::Blue());
    renderer_->PopClipRect();
    renderer_->PopClipRect();
    EXPECT_TRUE(Near(At(10, 10), kGreen));
    EXPECT_TRUE(Near(At(92, 72), kBlack));
}

TEST_F(Renderer2DTest, MaskedDrawingInsideAndOutsideARectangle) {
    renderer_->DrawMasked(Rect(20, 20, 20, 20), true, [&] { renderer_->FillRect(Rect(0, 0, 100, 80), Color::Red()); });
    EXPECT_TRUE(Near(At(30, 30), kRed));
    EXPECT_TRUE(Near(At(10, 30), kBlack));

    renderer_->Clear(Color::Black());
    renderer_->DrawMasked(Rect(20, 20, 20, 20), false, [&] { renderer_->FillRect(Rect(0, 0, 100, 80), Color::Red()); });
    EXPECT_TRUE(Near(At(30, 30), kBlack));
    for (auto [x, y] : {std::pair{10, 30}, {50, 30}, {30, 10}, {30, 50}, {5, 5}, {95, 75}})
        EXPECT_TRUE(Near(At(x, y), kRed)) << x << ", " << y;
}

TEST_F(Renderer2DTest, PngOfTheFrameDecodesToTheSamePicture) {
    renderer_->FillRect(Rect(0, 0, 10, 10), Color::Red());
    const auto path = Temp() / "shots" / "frame.png";
    ASSERT_TRUE(renderer_->SavePNG(path).ok());
    auto decoded = DecodeFile(path);
    ASSERT_TRUE(decoded.ok()) << decoded.error();
    EXPECT_EQ(decoded.value()->width(), 100);
    EXPECT_EQ(decoded.value()->height(), 80);
    EXPECT_TRUE(Near(decoded.value()->GetPixel32(5, 5), kRed));
    EXPECT_TRUE(Near(decoded.value()->GetPixel32(5, 75), kBlack));
}

TEST_F(Renderer2DTest, ResizeReplacesTheSurfaceAndTexturesUploadAgain) {
    Texture* texture = Solid(2, 2, kGreen);
    renderer_->DrawTexture(texture, Rect(0, 0, 10, 10));
    ASSERT_TRUE(renderer_->Resize(40, 30).ok());
    EXPECT_EQ(renderer_->outputSize(), Vector2Int(40, 30));
    renderer_->Clear(Color::Black());
    renderer_->DrawTexture(texture, Rect(0, 0, 10, 10));
    EXPECT_TRUE(Near(At(5, 5), kGreen));
}

}  // namespace
}  // namespace rendertest
