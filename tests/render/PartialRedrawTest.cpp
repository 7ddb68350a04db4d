// Partial redraw: a frame drawn over the last one, only where its calls changed, gives the same bytes as
// the same frame drawn whole, for each kind of change a screen makes; and a small change redraws little.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/render/RenderFixture.h"

namespace rendertest {
namespace {

constexpr int kWidth = 160, kHeight = 120;

// What one frame shows; each case changes some of it between two frames.
struct Frame {
    Color background = Color(0.24f, 0.15f, 0.14f, 1.0f);
    Rect glow = Rect(10, 8, 120, 90);
    float glowAlpha = 0.35f;
    Rect box = Rect(100, 70, 30, 20);
    Color boxColour = Color(0.2f, 0.6f, 0.3f, 0.7f);
    Rect sprite = Rect(20, 60, 24, 18);
    float spriteRotation = 0.0f;
    Rect clip = Rect(0, 0, kWidth, kHeight);
    Vector2 tip = Vector2(140, 110);
    Rect additive = Rect(60, 20, 16, 16);
    bool boxFirst = false;
    bool extraCall = false;
};

class PartialRedrawTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        for (auto* slot : {&partial_, &whole_}) {
            auto created = Renderer2D::CreateHeadless(kWidth, kHeight);
            ASSERT_TRUE(created.ok()) << created.error();
            *slot = std::move(created.value());
        }
        partial_->SetPartialRedraw(true);
        whole_->SetPartialRedraw(false);
        glow_ = Glow(48);
        sprite_ = Pattern(12, 9);
    }
    void TearDown() override {
        partial_.reset();
        whole_.reset();
        RenderFixture::TearDown();
    }

    // A radial glow: opaque-ish centre, clear rim and corners, linear filtering.
    static Texture* Glow(int size) {
        Texture* texture = Texture::Create(size, size);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const float d = std::hypot(x + 0.5f - size / 2.0f, y + 0.5f - size / 2.0f) / (size / 2.0f);
                const float a = std::max(0.0f, 1.0f - d);
                texture->SetPixel(
                    x, y, Color32(255, static_cast<std::uint8_t>(200 + x), 120, static_cast<std::uint8_t>(a * 255)));
            }
        texture->Apply();
        return texture;
    }
    static Texture* Pattern(int width, int height) {
        Texture* texture = Texture::Create(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                texture->SetPixel(
                    x, y,
                    Color32(static_cast<std::uint8_t>(x * 20), static_cast<std::uint8_t>(y * 25),
                            static_cast<std::uint8_t>(255 - x * 9), static_cast<std::uint8_t>(120 + x * 10)));
        texture->SetFilterMode(FilterMode::Point);
        texture->Apply();
        return texture;
    }

    void Draw(Renderer2D& out, const Frame& f, const std::function<void(Renderer2D&)>& midFrame = {}) {
        out.Clear(f.background);
        out.FillRect(Rect(0, 0, kWidth, 20), Color(0.18f, 0.1f, 0.08f, 1.0f));
        auto glow = [&] { out.DrawTexture(glow_, Rect(), f.glow, 0.0f, {}, Color(1.0f, 0.88f, 0.5f, f.glowAlpha)); };
        auto box = [&] { out.FillRect(f.box, f.boxColour); };
        if (f.boxFirst)
            box(), glow();
        else
            glow(), box();
        if (midFrame) midFrame(out);
        out.PushClipRect(f.clip);
        out.DrawTexture(sprite_, Rect(), f.sprite, f.spriteRotation, Vector2(f.sprite.width / 2, f.sprite.height / 2));
        out.PopClipRect();
        const Vertex2D triangle[] = {{Vector2(110, 30), Color(1, 0, 0, 0.8f), Vector2(0, 0)},
                                     {Vector2(150, 35), Color(0, 1, 0, 0.8f), Vector2(1, 0)},
                                     {f.tip, Color(0, 0, 1, 0.8f), Vector2(0.5f, 1)}};
        out.DrawGeometry(sprite_, triangle);
        out.DrawLine(Vector2(5, 115), Vector2(70, 100), Color(1, 1, 1, 1));
        out.SetBlendMode(BlendMode::Additive);
        out.DrawTexture(sprite_, Rect(), f.additive, 0.0f, {}, Color(1, 1, 1, 0.5f));
        out.SetBlendMode(BlendMode::Alpha);
        if (f.extraCall) out.FillRect(Rect(70, 90, 12, 12), Color(0.9f, 0.9f, 0.1f, 0.6f));
        out.Present();
    }

    std::unique_ptr<Renderer2D> partial_, whole_;
    Texture* glow_ = nullptr;
    Texture* sprite_ = nullptr;
};

::testing::AssertionResult SamePixels(Renderer2D& a, Renderer2D& b) {
    const std::vector<std::uint8_t> pa = a.ReadPixels(), pb = b.ReadPixels();
    for (size_t i = 0; i < pa.size(); i += 4)
        if (std::memcmp(&pa[i], &pb[i], 4) != 0)
            return ::testing::AssertionFailure()
                   << "pixel " << (i / 4) % kWidth << "," << (i / 4) / kWidth << " (from the top-left) differs";
    return ::testing::AssertionSuccess();
}

TEST_F(PartialRedrawTest, EachKindOfChangeGivesTheWholeFramesBytes) {
    struct Case {
        std::string name;
        std::function<void(Frame&)> change;
        double mostShareRedrawn;  // of the output, in the second frame
    };
    const Case cases[] = {
        {"nothing changes", [](Frame&) {}, 0.0},
        // What is drawn is rounded to whole pixels and 8-bit colour: nothing to draw again.
        {"the glow and a box move and fade by less than a pixel and a colour step",
         [](Frame& f) { f.glow = Rect(10.3f, 8, 120.2f, 90), f.glowAlpha = 0.3505f, f.box.x += 0.3f; }, 0.0},
        {"the glow pulses: larger and brighter", [](Frame& f) { f.glow = Rect(8, 7, 123, 92), f.glowAlpha = 0.4f; },
         1.0},
        {"a sprite moves a little", [](Frame& f) { f.sprite.x += 3; }, 0.1},
        {"a sprite turns", [](Frame& f) { f.spriteRotation = 20.0f; }, 0.15},
        {"a sprite moves under a clip that cuts it", [](Frame& f) { f.clip = Rect(25, 0, 100, 70), f.sprite.x += 1; },
         0.2},
        // The box overlaps the triangle, which the blitter draws too: only the box is drawn again.
        {"a translucent box changes colour", [](Frame& f) { f.boxColour.a = 0.3f; }, 0.05},
        {"a triangle's corner moves", [](Frame& f) { f.tip = Vector2(120, 100); }, 0.2},
        {"an additive sprite moves", [](Frame& f) { f.additive.y += 5; }, 0.1},
        {"two calls swap their order", [](Frame& f) { f.boxFirst = true; }, 1.0},
        {"a call is added", [](Frame& f) { f.extraCall = true; }, 1.0},
        {"the background colour changes", [](Frame& f) { f.background = Color(0.1f, 0.1f, 0.3f, 1.0f); }, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Frame first, second;
        c.change(second);
        for (Renderer2D* out : {partial_.get(), whole_.get()}) Draw(*out, first);
        EXPECT_TRUE(SamePixels(*partial_, *whole_)) << "after the first frame";
        for (Renderer2D* out : {partial_.get(), whole_.get()}) Draw(*out, second);
        EXPECT_TRUE(SamePixels(*partial_, *whole_));
        EXPECT_LE(partial_->pixelsRedrawnLastFrame(), c.mostShareRedrawn * kWidth * kHeight);
        // And back: what the change drew over is restored.
        for (Renderer2D* out : {partial_.get(), whole_.get()}) Draw(*out, first);
        EXPECT_TRUE(SamePixels(*partial_, *whole_)) << "after changing back";
    }
}

// A door drawn opaque over a pulsing glow: what lies under it (the background, the glow) is not drawn again
// there, and the picture is still the whole frame's. The door comes as each kind of opaque call: a fill, a
// one-texel texture and a texture copied without blending, some under a clip; a translucent panel over it
// hides nothing.
TEST_F(PartialRedrawTest, AnOpaqueCallHidesWhatLiesUnderItFromTheRedraw) {
    Texture* texel = Texture::Create(1, 1);
    texel->SetPixel(0, 0, Color32(120, 80, 60, 255));
    texel->Apply();
    Texture* panel = Pattern(6, 5);
    struct Door {
        std::string name;
        std::function<void(Renderer2D&)> draw;
        int drawnPixels;   // the door's own bounds (two pixels of margin round it), cut by its clip
        int hiddenPixels;  // under it, of the background and of the glow each
    };
    const Rect door(50, 30, 40, 50);
    const Door doors[] = {
        {"an opaque fill", [&](Renderer2D& r) { r.FillRect(door, Color(0.4f, 0.3f, 0.2f, 1.0f)); }, 44 * 54, 40 * 50},
        {"a one-texel texture", [&](Renderer2D& r) { r.DrawTexture(texel, door); }, 44 * 54, 40 * 50},
        {"a texture copied without blending",
         [&](Renderer2D& r) {
             r.SetBlendMode(BlendMode::None);
             r.DrawTexture(panel, door);
             r.SetBlendMode(BlendMode::Alpha);
         },
         44 * 54, 40 * 50},
        {"an opaque fill under a clip",
         [&](Renderer2D& r) {
             r.PushClipRect(Rect(55.4f, 0, 30, kHeight));
             r.FillRect(door, Color(0.4f, 0.3f, 0.2f, 1.0f));
             r.PopClipRect();
         },
         30 * 54, 30 * 50},
        {"a translucent fill", [&](Renderer2D& r) { r.FillRect(door, Color(0.4f, 0.3f, 0.2f, 0.9f)); }, 44 * 54, 0},
    };
    auto frame = [&](Renderer2D& out, int step, const Door* with) {
        out.Clear(Color(0.24f, 0.15f, 0.14f, 1.0f));
        const float grow = static_cast<float>(step);
        out.DrawTexture(glow_, Rect(), Rect(10 - grow, 8 - grow, 120 + 2 * grow, 90 + 2 * grow), 0.0f, {},
                        Color(1.0f, 0.88f, 0.5f, 0.35f + 0.05f * step));
        if (with) with->draw(out);
        out.FillRect(Rect(60, 40, 10, 10), Color(0.9f, 0.9f, 0.1f, 0.6f));  // a knob, over the door
        out.Present();
    };
    for (const Door& d : doors) {
        SCOPED_TRACE(d.name);
        std::int64_t without = 0, with = 0;
        for (int step = 0; step < 4; ++step) {
            frame(*partial_, step, nullptr);
            without = partial_->pixelsPaintedLastFrame();
        }
        for (int step = 0; step < 4; ++step) {
            frame(*partial_, step, &d);
            frame(*whole_, step, &d);
            EXPECT_TRUE(SamePixels(*partial_, *whole_)) << "step " << step;
            with = partial_->pixelsPaintedLastFrame();
        }
        // The door's rim comes in (its bounds' margin over the changing glow); where it is opaque nothing is
        // drawn again at all: the unchanged door hides the glow's change there, so the background, the glow,
        // the door itself and the unchanged knob on it are all left as the last frame drew them.
        const int knob = d.hiddenPixels > 0 ? 14 * 14 : 0;  // its bounds, two pixels of margin round it
        EXPECT_EQ(with, without + (d.drawnPixels - d.hiddenPixels) - 2 * d.hiddenPixels - knob);
    }
}

// A glow straight over the background, the two drawn in one pass where they meet: the same bytes as the whole
// frame as the glow grows and fades, unclipped, under a clip on whole pixels and under one cutting pixels in
// half (drawn as usual there), and with a one-texel texture in its place.
TEST_F(PartialRedrawTest, AGlowStraightOverTheBackgroundGivesTheWholeFramesBytes) {
    Texture* texel = Texture::Create(1, 1);
    texel->SetPixel(0, 0, Color32(250, 220, 140, 160));
    texel->Apply();
    struct Case {
        std::string name;
        Texture* texture;
        bool clipped;
        Rect clip;
    };
    const Case cases[] = {
        {"unclipped", glow_, false, Rect()},
        {"a clip on whole pixels", glow_, true, Rect(0, 0, kWidth, kHeight)},
        {"a clip cutting pixels", glow_, true, Rect(34.3f, 27.6f, 51.5f, 40.2f)},
        {"a one-texel texture", texel, true, Rect(0, 0, kWidth, kHeight)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto frame = [&](Renderer2D& out, int step) {
            out.Clear(Color(0.24f, 0.15f, 0.14f, 1.0f));
            if (c.clipped) out.PushClipRect(c.clip);
            const float grow = static_cast<float>(step) * 1.7f;
            out.DrawTexture(c.texture, Rect(), Rect(30 - grow, 25 - grow, 60 + 2 * grow, 45 + 2 * grow), 0.0f, {},
                            Color(1.0f, 0.88f, 0.5f, 0.3f + 0.07f * static_cast<float>(step)));
            if (c.clipped) out.PopClipRect();
            out.FillRect(Rect(60, 40, 10, 10), Color(0.9f, 0.9f, 0.1f, 1.0f));
            out.Present();
        };
        for (int step = 0; step < 6; ++step) {
            frame(*partial_, step);
            frame(*whole_, step);
            EXPECT_TRUE(SamePixels(*partial_, *whole_)) << "step " << step;
        }
        EXPECT_LT(partial_->pixelsRedrawnLastFrame(), static_cast<std::int64_t>(kWidth) * kHeight);
    }
}

// A large glow pulsing as the intro's lamp does (its size held for a frame or two, its alpha changing every
// frame) is drawn from the renderer's kept scaled picture, and each frame shows what a renderer with no such
// memory draws, also after the glow's pixels change at the same size or its texture is replaced by another.
TEST_F(PartialRedrawTest, AKeptScaledGlowNeverShowsAStalePictureOrSize) {
    auto fresh = [](const std::function<void(Renderer2D&)>& draw) {
        auto created = Renderer2D::CreateHeadless(kWidth, kHeight);
        EXPECT_TRUE(created.ok());
        draw(*created.value());
        return std::move(created.value());
    };
    Texture* glow = glow_;
    auto frame = [&](Renderer2D& out, int step) {
        out.Clear(Color(0.24f, 0.15f, 0.14f, 1.0f));
        const float size = 100.0f + static_cast<float>(step / 2) * 3.0f;
        out.DrawTexture(glow, Rect(), Rect(80 - size / 2, 2, size, size), 0.0f, {},
                        Color(1.0f, 0.88f, 0.5f, 0.3f + 0.05f * static_cast<float>(step % 5)));
        out.FillRect(Rect(60, 30, 40, 30), Color(0.36f, 0.25f, 0.22f, 1.0f));  // the door over it
        out.Present();
    };
    std::unique_ptr<Texture> replacement;
    for (int step = 0; step < 12; ++step) {
        if (step == 5) {  // new pixels at the same size
            for (int x = 0; x < glow->width(); ++x) glow->SetPixel(x, glow->height() / 2, Color32(20, 90, 250, 255));
            glow->Apply();
        }
        if (step == 8) {  // another texture of the same size in its place
            replacement = std::make_unique<Texture>(glow->width(), glow->height());
            replacement->Fill(Color(0.2f, 0.9f, 0.4f, 0.6f));
            replacement->Apply();
            glow = replacement.get();
        }
        frame(*partial_, step);
        frame(*whole_, step);
        auto expected = fresh([&](Renderer2D& out) { frame(out, step); });
        EXPECT_TRUE(SamePixels(*partial_, *expected)) << "step " << step << ", redrawn in part";
        EXPECT_TRUE(SamePixels(*whole_, *expected)) << "step " << step << ", redrawn whole";
    }
    EXPECT_GT(partial_->scaledPictures().hits(), 0u);
    EXPECT_GT(whole_->scaledPictures().hits(), 0u);
}

// A large round glow whose brightness alone changes is drawn again only where it has some alpha: its clear
// corners keep last frame's pixels, and the frame is still the whole frame's, to the byte, also with a door
// drawn opaque over part of it.
TEST_F(PartialRedrawTest, AGlowChangingOnlyItsBrightnessLeavesItsClearCornersAlone) {
    constexpr int kScreenWidth = 640, kScreenHeight = 480;
    std::unique_ptr<Renderer2D> partial, whole;
    for (auto* slot : {&partial, &whole}) {
        auto created = Renderer2D::CreateHeadless(kScreenWidth, kScreenHeight);
        ASSERT_TRUE(created.ok()) << created.error();
        *slot = std::move(created.value());
    }
    partial->SetPartialRedraw(true);
    whole->SetPartialRedraw(false);
    const Rect glow(120, 200, 400, 400);  // cut by the top edge, as the intro's lamp is
    auto frame = [&](Renderer2D& out, float alpha) {
        out.Clear(Color(0.24f, 0.15f, 0.14f, 1.0f));
        out.DrawTexture(glow_, Rect(), glow, 0.0f, {}, Color(1.0f, 0.88f, 0.5f, alpha));
        out.FillRect(Rect(260, 150, 120, 200), Color(0.36f, 0.25f, 0.22f, 1.0f));  // the door over it
        out.Present();
    };
    // The glow's bounds: the door hides a fifth of them, and its clear corners are not drawn again either.
    const std::int64_t shown = 400 * 280;
    for (int step = 0; step < 6; ++step) {
        const float alpha = 0.3f + 0.04f * static_cast<float>(step);
        frame(*partial, alpha);
        frame(*whole, alpha);
        EXPECT_TRUE(partial->ReadPixels() == whole->ReadPixels()) << "step " << step;
        if (step == 0) continue;
        EXPECT_GT(partial->pixelsRedrawnLastFrame(), 0) << "step " << step;
        EXPECT_LT(partial->pixelsRedrawnLastFrame(), shown * 8 / 10) << "step " << step;
    }
}

// A picture turning frame after frame over a background of other turned pictures and a textured,
// shaded mesh, all of which the blitter draws: every partial frame gives the whole frame's bytes, and
// what is drawn again stays within the turning picture's old and new bounds (nothing else is drawn
// whole because it overlaps them), whether the picture is clipped or not.
TEST_F(PartialRedrawTest, ATurningPictureRedrawsOnlyNearItselfAndGivesTheWholeFramesBytes) {
    std::vector<Vertex2D> mesh;
    std::vector<int> indices;
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 5; ++i)
            mesh.push_back(Vertex2D{Vector2(8.0f + static_cast<float>(i) * 36.0f + static_cast<float>(j % 2) * 3.3f,
                                            6.0f + static_cast<float>(j) * 35.0f - static_cast<float>(i % 2) * 2.7f),
                                    Color(1.0f - 0.15f * static_cast<float>(i), 0.6f + 0.1f * static_cast<float>(j),
                                          0.8f, 0.9f - 0.1f * static_cast<float>(j)),
                                    Vector2(static_cast<float>(i) / 4.0f, static_cast<float>(j) / 3.0f)});
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 4; ++i) {
            const int a = j * 5 + i;
            for (int index : {a, a + 1, a + 6, a, a + 6, a + 5}) indices.push_back(index);
        }
    struct Case {
        std::string name;
        bool clipped;
    };
    const Case cases[] = {{"unclipped", false}, {"under a clip cutting it", true}};
    const Rect picture(68, 50, 24, 18);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto frame = [&](Renderer2D& out, int step) {
            out.Clear(Color(0.24f, 0.15f, 0.14f, 1.0f));
            out.DrawTexture(glow_, Rect(), Rect(10, 8, 120, 90), 0.0f, {}, Color(1.0f, 0.88f, 0.5f, 0.35f));
            out.DrawGeometry(glow_, mesh, indices);
            out.DrawTexture(sprite_, Rect(), Rect(30, 20, 90, 70), 31.0f, Vector2(40, 30), Color(1, 1, 1, 0.8f));
            if (c.clipped) out.PushClipRect(Rect(72.4f, 40.6f, 30.3f, 19.9f));
            out.DrawTexture(sprite_, Rect(), picture, 7.5f * static_cast<float>(step),
                            Vector2(picture.width / 2, picture.height / 2), Color(1, 0.9f, 0.8f, 0.9f));
            if (c.clipped) out.PopClipRect();
            out.DrawLine(Vector2(5, 115), Vector2(70, 100), Color(1, 1, 1, 1));  // SDL's, away from the picture
            out.Present();
        };
        for (int step = 0; step < 16; ++step) {
            frame(*partial_, step);
            frame(*whole_, step);
            EXPECT_TRUE(SamePixels(*partial_, *whole_)) << "step " << step;
            if (step == 0) continue;
            // The picture turned any way fits a square as wide as its diagonal (30 pixels), plus two
            // pixels of margin round it and one for rounding each side.
            EXPECT_GT(partial_->pixelsRedrawnLastFrame(), 0) << "step " << step;
            EXPECT_LE(partial_->pixelsRedrawnLastFrame(), 36 * 36) << "step " << step;
        }
    }
}

TEST_F(PartialRedrawTest, ATextureChangedOrDestroyedAfterItsCallStillGivesTheWholeFramesBytes) {
    const Frame frame;
    for (Renderer2D* out : {partial_.get(), whole_.get()}) Draw(*out, frame);
    // Changed and applied after it was drawn in the same frame.
    for (Renderer2D* out : {partial_.get(), whole_.get()}) {
        Draw(*out, frame, [&](Renderer2D&) {
            sprite_->SetPixel(2, 2, Color32(9, 9, 9, 255));
            sprite_->Apply();
        });
    }
    EXPECT_TRUE(SamePixels(*partial_, *whole_)) << "texture changed";
    // Destroyed while its call waits: the call draws what it held.
    for (Renderer2D* out : {partial_.get(), whole_.get()}) {
        auto doomed = std::make_unique<Texture>(4, 4);
        doomed->Fill(Color(0.9f, 0.2f, 0.2f, 0.8f));
        doomed->Apply();
        Draw(*out, frame, [&](Renderer2D& r) {
            r.DrawTexture(doomed.get(), Rect(30, 30, 40, 40));
            doomed.reset();
        });
    }
    EXPECT_TRUE(SamePixels(*partial_, *whole_)) << "texture destroyed";
    for (Renderer2D* out : {partial_.get(), whole_.get()}) Draw(*out, frame);
    EXPECT_TRUE(SamePixels(*partial_, *whole_)) << "the frame after";
}

TEST_F(PartialRedrawTest, AResizeOrDrawingOutsideAFrameRedrawsTheNextFrameWhole) {
    const Frame frame;
    Draw(*partial_, frame);
    Draw(*partial_, frame);
    EXPECT_EQ(partial_->pixelsRedrawnLastFrame(), 0);
    partial_->FillRect(Rect(0, 0, 10, 10), Color(1, 0, 0, 1));  // after Present, before the next Clear
    Draw(*partial_, frame);
    EXPECT_EQ(partial_->pixelsRedrawnLastFrame(), kWidth * kHeight);
    ASSERT_TRUE(partial_->Resize(kWidth, kHeight + 10).ok());
    Draw(*partial_, frame);
    EXPECT_EQ(partial_->pixelsRedrawnLastFrame(), kWidth * (kHeight + 10));
    partial_->InvalidateFrame();
    Draw(*partial_, frame);
    EXPECT_EQ(partial_->pixelsRedrawnLastFrame(), kWidth * (kHeight + 10));
}

TEST_F(PartialRedrawTest, ReadingPixelsMidFrameShowsWhatWasDrawnSoFar) {
    const Frame frame;
    Draw(*partial_, frame);
    Draw(*whole_, frame);
    for (Renderer2D* out : {partial_.get(), whole_.get()}) {
        out->Clear(Color(0.3f, 0.3f, 0.3f, 1.0f));
        out->FillRect(Rect(10, 10, 20, 20), Color(0, 0, 1, 1));
    }
    EXPECT_TRUE(SamePixels(*partial_, *whole_));
    EXPECT_TRUE(Near(partial_->ReadPixel(15, 15), kBlue, 0));
    for (Renderer2D* out : {partial_.get(), whole_.get()}) {
        out->FillRect(Rect(12, 12, 4, 4), Color(1, 0, 0, 1));
        out->Present();
    }
    EXPECT_TRUE(SamePixels(*partial_, *whole_));
}

}  // namespace
}  // namespace rendertest
