// SoftwareBlitter against SDL's own software renderer, which it stands in for: the same texture drawn the
// same way over the same noisy background must give the same pixels (to the bit unscaled, within rounding
// scaled), on both target layouts the app meets (RGB888 windows, RGBA32 offscreen surfaces); its triangles
// the same pixels under any clip. Plus the two general Renderer2D shortcuts built on it: one-texel textures
// as fills and straight quads as copies.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/SoftwareBlitter.h"
#include "tests/render/RenderFixture.h"

namespace rendertest {
namespace {

constexpr int kWidth = 64, kHeight = 48;

// A texture with every channel varying and alpha from clear to opaque (bottom row first).
std::vector<Color32> Pattern(int width, int height) {
    std::vector<Color32> pixels(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels[static_cast<size_t>(y) * width + x] =
                Color32(static_cast<std::uint8_t>(x * 37 + y * 11), static_cast<std::uint8_t>(x * 5 + y * 29),
                        static_cast<std::uint8_t>(255 - x * 13),
                        static_cast<std::uint8_t>((x + y * width) * 255 / (width * height - 1)));
    return pixels;
}

SDL_Surface* NoisyTarget(Uint32 format) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, format);
    auto* pixels = static_cast<Uint32*>(surface->pixels);
    for (int i = 0; i < kWidth * kHeight; ++i)
        pixels[i] = SDL_MapRGBA(surface->format, static_cast<Uint8>(i * 7), static_cast<Uint8>(i * 3 + 50),
                                static_cast<Uint8>(i * 11), static_cast<Uint8>(i * 5));
    return surface;
}

struct Case {
    std::string name;
    int textureSize;
    BlitRect source;       // bottom-left origin
    BlitRect destination;  // target pixels, top-left origin
    bool flipX, flipY;
    Color32 tint;
    bool blend, linear;
    int tolerance;
};

class SoftwareBlitterTest : public ::testing::TestWithParam<Uint32> {};

TEST_P(SoftwareBlitterTest, MatchesSdlsSoftwareRenderer) {
    const Case cases[] = {
        // Untinted and unscaled, SDL blends with its own shortcut formula, which rounds up to two levels apart.
        {"unscaled, untinted", 16, {0, 0, 16, 16}, {5, 7, 16, 16}, false, false, {255, 255, 255, 255}, true, false, 2},
        {"unscaled, tinted", 16, {0, 0, 16, 16}, {5, 7, 16, 16}, false, false, {255, 224, 130, 89}, true, true, 0},
        {"opaque copy, tinted", 16, {0, 0, 16, 16}, {3, 2, 16, 16}, false, false, {200, 100, 50, 128}, false, false, 0},
        {"part of the texture", 16, {4, 2, 9, 7}, {10, 10, 9, 7}, false, false, {255, 255, 255, 255}, true, false, 2},
        {"mirrored both ways", 16, {0, 0, 16, 16}, {20, 5, 16, 16}, true, true, {255, 255, 255, 200}, true, false, 0},
        {"partly off the target",
         16,
         {0, 0, 16, 16},
         {-5, 40, 16, 16},
         false,
         false,
         {255, 255, 255, 254},
         true,
         false,
         0},
        {"nearest, enlarged", 8, {0, 0, 8, 8}, {2, 3, 29, 21}, false, false, {255, 200, 255, 230}, true, false, 0},
        {"nearest, shrunk", 16, {0, 0, 16, 16}, {30, 20, 11, 7}, false, false, {255, 255, 255, 255}, true, false, 0},
        {"linear, enlarged", 8, {0, 0, 8, 8}, {2, 3, 37, 29}, false, false, {255, 224, 130, 150}, true, true, 3},
        {"linear, slightly shrunk",
         16,
         {0, 0, 16, 16},
         {30, 20, 15, 14},
         false,
         false,
         {255, 255, 255, 255},
         true,
         true,
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Color32> pixels = Pattern(c.textureSize, c.textureSize);
        SDL_Surface* expected = NoisyTarget(GetParam());
        SDL_Surface* actual = NoisyTarget(GetParam());

        // SDL's way: a texture of the same pixels (top row first) drawn by its software renderer.
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(expected);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        SDL_Texture* texture =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, c.textureSize, c.textureSize);
        std::vector<Color32> topFirst(pixels.size());
        for (int row = 0; row < c.textureSize; ++row)
            std::copy_n(&pixels[static_cast<size_t>(row) * c.textureSize], c.textureSize,
                        &topFirst[static_cast<size_t>(c.textureSize - 1 - row) * c.textureSize]);
        SDL_UpdateTexture(texture, nullptr, topFirst.data(), c.textureSize * 4);
        SDL_SetTextureScaleMode(texture, c.linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        SDL_SetTextureBlendMode(texture, c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(texture, c.tint.r, c.tint.g, c.tint.b);
        SDL_SetTextureAlphaMod(texture, c.tint.a);
        const SDL_Rect source{c.source.x, c.textureSize - c.source.y - c.source.h, c.source.w, c.source.h};
        const SDL_Rect destination{c.destination.x, c.destination.y, c.destination.w, c.destination.h};
        const int flip = (c.flipX ? SDL_FLIP_HORIZONTAL : 0) | (c.flipY ? SDL_FLIP_VERTICAL : 0);
        SDL_RenderCopyEx(renderer, texture, &source, &destination, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
        SDL_RenderFlush(renderer);

        SoftwareBlitter::Copy(actual, BlitRect{0, 0, kWidth, kHeight}, pixels.data(), c.textureSize, c.textureSize,
                              c.source, c.destination, c.flipX, c.flipY, c.tint,
                              c.blend ? SoftwareBlitter::Mode::Blend : SoftwareBlitter::Mode::Opaque, c.linear);

        int worst = 0, worstX = 0, worstY = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                Uint8 e[4], a[4];
                const Uint32 ep = static_cast<Uint32*>(expected->pixels)[y * kWidth + x];
                const Uint32 ap = static_cast<Uint32*>(actual->pixels)[y * kWidth + x];
                SDL_GetRGBA(ep, expected->format, &e[0], &e[1], &e[2], &e[3]);
                SDL_GetRGBA(ap, actual->format, &a[0], &a[1], &a[2], &a[3]);
                for (int k = 0; k < 4; ++k)
                    if (std::abs(e[k] - a[k]) > worst) worst = std::abs(e[k] - a[k]), worstX = x, worstY = y;
            }
        EXPECT_LE(worst, c.tolerance) << "at " << worstX << "," << worstY;
        SDL_DestroyTexture(texture);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(expected);
        SDL_FreeSurface(actual);
    }
}

TEST_P(SoftwareBlitterTest, BlendedFillMatchesSdlsAndClipsAndClearDrawsNothing) {
    SDL_Surface* expected = NoisyTarget(GetParam());
    SDL_Surface* actual = NoisyTarget(GetParam());
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(expected);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    const SDL_Rect clip{8, 4, 30, 20};
    SDL_RenderSetClipRect(renderer, &clip);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, 200, 120, 40, 99);
    const SDL_Rect rect{3, 2, 50, 40};
    SDL_RenderFillRect(renderer, &rect);
    SDL_RenderFlush(renderer);

    const BlitRect clipRect{8, 4, 30, 20}, into{3, 2, 50, 40};
    SoftwareBlitter::Fill(actual, clipRect, into, Color32(200, 120, 40, 99), SoftwareBlitter::Mode::Blend);
    SoftwareBlitter::Fill(actual, clipRect, into, Color32(1, 2, 3, 0), SoftwareBlitter::Mode::Blend);  // nothing
    EXPECT_EQ(0, std::memcmp(expected->pixels, actual->pixels, static_cast<size_t>(kWidth) * kHeight * 4));
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(expected);
    SDL_FreeSurface(actual);
}

// The linear stretch against its arithmetic written out plainly (the taps around each pixel centre, rows
// mixed across, then the two rows down, each (p * (256 - w) + q * w + 128) >> 8): the vector paths, eight
// or four columns a step, give the same bytes, at widths that leave every kind of tail.
TEST(SoftwareBlitterStretchTest, VectorStretchesGiveThePlainArithmeticsBytes) {
    struct Tap {
        int i0, i1, weight;
    };
    auto tapOf = [](int at, int sourceLength, int destinationLength) {
        const double f = (at + 0.5) * sourceLength / destinationLength - 0.5;
        const double base = std::floor(f);
        Tap t{static_cast<int>(base), static_cast<int>(base) + 1, static_cast<int>(std::lround((f - base) * 256.0))};
        if (t.weight == 256) t.i0 = t.i1, t.weight = 0;
        t.i0 = std::clamp(t.i0, 0, sourceLength - 1), t.i1 = std::clamp(t.i1, 0, sourceLength - 1);
        return t;
    };
    auto mix = [](int p, int q, int weight) { return (p * (256 - weight) + q * weight + 128) >> 8; };
    constexpr int kSource = 24;
    const std::vector<Color32> pixels = Pattern(kSource, kSource);
    for (const BlitRect destination : {BlitRect{0, 0, 61, 45}, BlitRect{1, 2, 57, 40}, BlitRect{0, 0, 19, 13}}) {
        {
            SCOPED_TRACE(std::to_string(destination.w) + "x" + std::to_string(destination.h));
            SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
            SoftwareBlitter::Copy(target, BlitRect{0, 0, kWidth, kHeight}, pixels.data(), kSource, kSource,
                                  BlitRect{0, 0, kSource, kSource}, destination, false, false,
                                  Color32(255, 255, 255, 255), SoftwareBlitter::Mode::Opaque, true);
            int worst = 0;
            for (int y = 0; y < destination.h; ++y) {
                const Tap row = tapOf(y, kSource, destination.h);
                for (int x = 0; x < destination.w; ++x) {
                    const Tap column = tapOf(x, kSource, destination.w);
                    // Source indices are top-first; the pixels bottom row first.
                    auto texel = [&](int topFirst, int i) {
                        return pixels[static_cast<size_t>(kSource - 1 - topFirst) * kSource + i];
                    };
                    const Uint8* out = static_cast<const Uint8*>(target->pixels) + (destination.y + y) * target->pitch +
                                       (destination.x + x) * 4;
                    for (int k = 0; k < 4; ++k) {
                        auto channel = [&](int topFirst) {
                            const Color32 p = texel(topFirst, column.i0), q = texel(topFirst, column.i1);
                            const Uint8 a[4] = {p.r, p.g, p.b, p.a}, b[4] = {q.r, q.g, q.b, q.a};
                            return mix(a[k], b[k], column.weight);
                        };
                        const int expected = mix(channel(row.i0), channel(row.i1), row.weight);
                        worst = std::max(worst, std::abs(expected - out[k]));
                    }
                }
            }
            EXPECT_EQ(worst, 0);
            SDL_FreeSurface(target);
        }
    }
}

// A copy over a known colour writes that colour and the picture over it in one pass: the same bytes as the
// opaque fill of the clip followed by the copy, at every tail width of the vector paths, scaled or not, with
// clear rows and columns the blend skips, the clip wider than the picture or cutting it, and nothing left
// to draw; pixels outside the clip are not touched.
TEST_P(SoftwareBlitterTest, CopyOverAColourGivesTheFillThenTheCopysBytes) {
    constexpr int kSource = 20;
    std::vector<Color32> pixels = Pattern(kSource, kSource);
    for (int i = 0; i < kSource; ++i) {  // a clear rim, as a soft glow has
        pixels[static_cast<size_t>(i)].a = 0;
        pixels[static_cast<size_t>(kSource - 1) * kSource + i].a = 0;
        pixels[static_cast<size_t>(i) * kSource].a = 0;
        pixels[static_cast<size_t>(i) * kSource + kSource - 1].a = 0;
    }
    const Color32 under(61, 38, 36, 255);
    struct Shape {
        BlitRect source, clip;
        Color32 tint;
        bool linear;
    };
    const Shape shapes[] = {
        {BlitRect{0, 0, kSource, kSource}, BlitRect{0, 0, kWidth, kHeight}, Color32(255, 224, 128, 90), true},
        {BlitRect{0, 0, kSource, kSource}, BlitRect{3, 5, 40, 30}, Color32(255, 255, 255, 255), true},
        {BlitRect{2, 3, 12, 9}, BlitRect{0, 0, kWidth, kHeight}, Color32(200, 255, 180, 200), false},
        {BlitRect{0, 0, kSource, kSource}, BlitRect{0, 0, kWidth, kHeight}, Color32(255, 255, 255, 0), true},
    };
    for (const Shape& shape : shapes) {
        for (int width = 1; width <= 26; ++width) {
            for (const bool sameSize : {false, true}) {
                const BlitRect destination =
                    sameSize ? BlitRect{2, 1, shape.source.w, shape.source.h} : BlitRect{1, 2, width, 7 + width % 9};
                if (sameSize && width > 1) continue;
                SCOPED_TRACE("width " + std::to_string(destination.w) + " linear " + std::to_string(shape.linear) +
                             " clip " + std::to_string(shape.clip.w) + " alpha " + std::to_string(shape.tint.a));
                SDL_Surface* expected = NoisyTarget(GetParam());
                SDL_Surface* actual = NoisyTarget(GetParam());
                SoftwareBlitter::Fill(expected, shape.clip, shape.clip, under, SoftwareBlitter::Mode::Opaque);
                SoftwareBlitter::Copy(expected, shape.clip, pixels.data(), kSource, kSource, shape.source, destination,
                                      false, false, shape.tint, SoftwareBlitter::Mode::Blend, shape.linear);
                SoftwareBlitter::Copy(actual, shape.clip, pixels.data(), kSource, kSource, shape.source, destination,
                                      false, false, shape.tint, SoftwareBlitter::Mode::Blend, shape.linear, &under);
                EXPECT_EQ(0, std::memcmp(expected->pixels, actual->pixels, static_cast<size_t>(kWidth) * kHeight * 4));
                SDL_FreeSurface(expected);
                SDL_FreeSurface(actual);
            }
        }
    }
}

// Scaled pictures kept between copies: every copy through the cache gives the bytes of the same copy made
// without it, whatever changed since the picture was kept (its pixels under a new version, its size, place,
// source rectangle, mirroring, tint, clip, what lies below, or a picture of another id), and a copy of the
// same picture at the same size (another clipped piece, a new tint) draws from the kept texels.
TEST_P(SoftwareBlitterTest, KeptScaledPicturesNeverShowAStalePictureOrSize) {
    constexpr int kSource = 16;
    std::vector<Color32> first = Pattern(kSource, kSource), second = first;
    for (Color32& texel : second) texel = Color32(texel.b, texel.r, texel.g, static_cast<std::uint8_t>(255 - texel.a));
    for (int i = 0; i < kSource; ++i) first[static_cast<size_t>(i)].a = 0;  // a clear row the blend skips
    const Color32 under(61, 38, 36, 255);
    struct Draw {
        const std::vector<Color32>* pixels;
        PictureId picture;
        BlitRect source, destination, clip;
        bool flipX, flipY;
        Color32 tint;
        bool blend;
        const Color32* under;
    };
    const Draw before{&first, {7, 1}, {0, 0, kSource, kSource}, {3, 2, 50, 40}, {0, 0, kWidth, kHeight},
                      false,  false,  {255, 224, 130, 150},     true,           nullptr};
    auto with = [&](auto change) {
        Draw d = before;
        change(d);
        return d;
    };
    const Draw offTheEdge = with([](Draw& d) { d.destination.x = -20; });
    struct Case {
        std::string name;
        Draw after;
        bool fromKept;                // drawn from the kept texels (no scaling)
        const Draw* first = nullptr;  // what was kept, when not before
        bool repaint = false;         // the kept picture's pixels rewritten in place before the draw
    };
    const Case cases[] = {
        {"the same draw again", before, true},
        {"a new tint", with([](Draw& d) { d.tint = Color32(90, 255, 255, 40); }), true},
        {"another clipped piece", with([](Draw& d) {
             d.clip = BlitRect{20, 10, 17, 23};
         }),
         true},
        {"over a known colour", with([&](Draw& d) { d.under = &under; }), true},
        {"stored, not blended", with([](Draw& d) { d.blend = false; }), true},
        {"moved, partly off the target", with([](Draw& d) { d.destination.x = -9, d.destination.y = 20; }), true},
        {"moved back onto the target", before, false, &offTheEdge},
        {"new pixels in place, new version", with([](Draw& d) { d.picture.version = 2; }), false, nullptr, true},
        {"another picture's id", with([&](Draw& d) { d.pixels = &second, d.picture.id = 8; }), false},
        {"one pixel wider", with([](Draw& d) { d.destination.w += 1; }), false},
        {"one pixel taller", with([](Draw& d) { d.destination.h += 1; }), false},
        {"another source rectangle", with([](Draw& d) {
             d.source = BlitRect{2, 1, 13, 14};
         }),
         false},
        {"mirrored across", with([](Draw& d) { d.flipX = true; }), false},
        {"mirrored upside down", with([](Draw& d) { d.flipY = true; }), false},
    };
    auto copy = [](SDL_Surface* target, const Draw& d, ScaledPictureCache* cache) {
        SoftwareBlitter::Copy(target, d.clip, d.pixels->data(), kSource, kSource, d.source, d.destination, d.flipX,
                              d.flipY, d.tint, d.blend ? SoftwareBlitter::Mode::Blend : SoftwareBlitter::Mode::Opaque,
                              true, d.under, cache, d.picture);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScaledPictureCache cache;
        SDL_Surface* scratch = NoisyTarget(GetParam());
        copy(scratch, c.first ? *c.first : before, &cache);
        ASSERT_EQ(cache.pictures(), 1u);
        ASSERT_EQ(cache.misses(), 1u);
        const std::vector<Color32> kept = first;
        if (c.repaint) std::copy(second.begin(), second.end(), first.begin());
        SDL_Surface* expected = NoisyTarget(GetParam());
        SDL_Surface* actual = NoisyTarget(GetParam());
        copy(expected, c.after, nullptr);
        copy(actual, c.after, &cache);
        std::copy(kept.begin(), kept.end(), first.begin());
        EXPECT_EQ(0, std::memcmp(expected->pixels, actual->pixels, static_cast<size_t>(kWidth) * kHeight * 4));
        EXPECT_EQ(cache.hits(), c.fromKept ? 1u : 0u);
        EXPECT_LE(cache.pictures(), 2u);
        SDL_FreeSurface(scratch);
        SDL_FreeSurface(expected);
        SDL_FreeSurface(actual);
    }
}

// A glow (one colour at many alphas, clear texels of another colour around it, a rim where the two mix,
// and a few texels of their own colour) blended over a known colour from the kept texels, where each texel
// of the glow's colour is looked up by its alpha: the bytes of the same copy made without the cache, for
// tints that dim, colour and clear it, pictures the middle row's colour does not stand for, and a copy with
// another tint or over another colour than the one that kept the picture.
TEST_P(SoftwareBlitterTest, AGlowOverAKnownColourFromKeptTexelsGivesThePlainCopysBytes) {
    constexpr int kSource = 24;
    std::vector<Color32> glow(static_cast<size_t>(kSource) * kSource);
    for (int y = 0; y < kSource; ++y)
        for (int x = 0; x < kSource; ++x) {
            const double d = std::hypot(x - 11.5, y - 11.5) / 11.0;
            const int alpha = std::clamp(static_cast<int>(255 * (1 - d)), 0, 255);
            Color32& texel = glow[static_cast<size_t>(y) * kSource + x];
            texel = alpha > 0 ? Color32(255, 250, 240, static_cast<std::uint8_t>(alpha)) : Color32(0, 0, 0, 0);
        }
    glow[5 * kSource + 9] = Color32(10, 200, 30, 180);  // spots of another colour
    glow[13 * kSource + 12] = Color32(255, 250, 241, 255);
    std::vector<Color32> pattern = Pattern(kSource, kSource);
    const Color32 under(61, 38, 36, 255);
    const BlitRect source{0, 0, kSource, kSource}, clip{0, 0, kWidth, kHeight};
    struct Draw {
        std::string name;
        const std::vector<Color32>* pixels;
        BlitRect destination;
        Color32 tint;
        BlitRect piece = {0, 0, kWidth, kHeight};  // the second copy's clip
        // The first copy's (which keeps the picture) when it differs from the second's.
        std::optional<Color32> firstTint = std::nullopt, firstUnder = std::nullopt;
    };
    const Draw draws[] = {
        {"a dimmed, coloured glow", &glow, {4, -6, 57, 57}, {255, 224, 130, 104}},
        {"at full strength", &glow, {-3, 2, 61, 50}, {255, 255, 255, 255}},
        {"nearly clear", &glow, {4, -6, 57, 57}, {255, 224, 130, 1}},
        {"a piece of it, starting between eights", &glow, {4, -6, 57, 57}, {255, 224, 130, 104}, {13, 9, 29, 21}},
        {"a picture of many colours", &pattern, {1, 1, 60, 44}, {200, 255, 90, 170}},
        {"brighter than when kept",
         &glow,
         {4, -6, 57, 57},
         {255, 224, 130, 150},
         {13, 9, 29, 21},
         {{255, 224, 130, 104}}},
        {"over another colour than when kept",
         &glow,
         {4, -6, 57, 57},
         {255, 224, 130, 104},
         {13, 9, 29, 21},
         std::nullopt,
         {{20, 60, 120, 255}}},
    };
    auto copy = [&](SDL_Surface* target, const Draw& d, BlitRect into, ScaledPictureCache* cache, bool first) {
        const Color32 tint = first && d.firstTint ? *d.firstTint : d.tint;
        const Color32 below = first && d.firstUnder ? *d.firstUnder : under;
        SoftwareBlitter::Copy(target, into, d.pixels->data(), kSource, kSource, source, d.destination, false, false,
                              tint, SoftwareBlitter::Mode::Blend, true, &below, cache, PictureId{3, 1});
    };
    for (const Draw& d : draws) {
        SCOPED_TRACE(d.name);
        ScaledPictureCache cache;
        SDL_Surface* scratch = NoisyTarget(GetParam());
        copy(scratch, d, clip, &cache, true);
        SDL_Surface* expected = NoisyTarget(GetParam());
        SDL_Surface* actual = NoisyTarget(GetParam());
        copy(expected, d, d.piece, nullptr, false);
        copy(actual, d, d.piece, &cache, false);
        EXPECT_EQ(cache.hits(), 1u);
        EXPECT_EQ(0, std::memcmp(expected->pixels, actual->pixels, static_cast<size_t>(kWidth) * kHeight * 4));
        SDL_FreeSurface(scratch);
        SDL_FreeSurface(expected);
        SDL_FreeSurface(actual);
    }
}

// A small picture copied again and again with one cache (moved, resized, cut to a piece, its pixels grown
// under a new version) gives the bytes of the copy made without it: where each of its rows' texels with
// some alpha begin and end is kept for that picture and version only.
TEST_P(SoftwareBlitterTest, ASmallPictureCopiedAgainWithACacheGivesTheUncachedBytes) {
    constexpr int kSource = 16;
    std::vector<Color32> blob(static_cast<size_t>(kSource) * kSource);
    auto paint = [&](double radius) {
        for (int y = 0; y < kSource; ++y)
            for (int x = 0; x < kSource; ++x) {
                const double d = std::hypot(x - 7.5, y - 7.5);
                blob[static_cast<size_t>(y) * kSource + x] =
                    d < radius ? Color32(200, 90, 40, static_cast<std::uint8_t>(255 - 20 * d)) : Color32(0, 0, 0, 0);
            }
    };
    struct Step {
        const char* name;
        BlitRect source;
        BlitRect destination;
        double radius;
        std::uint64_t version;
    };
    const Step steps[] = {
        {"the first copy", {0, 0, 16, 16}, {5, 7, 11, 10}, 4.0, 1},
        {"moved and resized", {0, 0, 16, 16}, {30, 20, 9, 13}, 4.0, 1},
        {"a piece of the picture", {2, 3, 12, 10}, {12, 30, 10, 9}, 4.0, 1},
        {"grown, under a new version", {0, 0, 16, 16}, {30, 20, 9, 13}, 7.5, 2},
    };
    const BlitRect clip{0, 0, kWidth, kHeight};
    const Color32 tint(255, 240, 200, 220);
    ScaledPictureCache cache;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        paint(s.radius);
        SDL_Surface* expected = NoisyTarget(GetParam());
        SDL_Surface* actual = NoisyTarget(GetParam());
        SoftwareBlitter::Copy(expected, clip, blob.data(), kSource, kSource, s.source, s.destination, false, false,
                              tint, SoftwareBlitter::Mode::Blend, true);
        SoftwareBlitter::Copy(actual, clip, blob.data(), kSource, kSource, s.source, s.destination, false, false, tint,
                              SoftwareBlitter::Mode::Blend, true, nullptr, &cache, PictureId{7, s.version});
        EXPECT_EQ(0, std::memcmp(expected->pixels, actual->pixels, static_cast<size_t>(kWidth) * kHeight * 4));
        EXPECT_EQ(cache.pictures(), 0u);  // too small to keep scaled
        SDL_FreeSurface(expected);
        SDL_FreeSurface(actual);
    }
}

// What the cache keeps: only copies large on the target, at most two of them (the least recently used
// goes), nothing of a picture once forgotten.
TEST(ScaledPictureCacheTest, KeepsFewLargePicturesAndForgetsAPictureThatWentAway) {
    constexpr int kSource = 8;
    const std::vector<Color32> pixels = Pattern(kSource, kSource);
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
    ScaledPictureCache cache;
    auto copy = [&](int id, BlitRect destination) {
        SoftwareBlitter::Copy(target, BlitRect{0, 0, kWidth, kHeight}, pixels.data(), kSource, kSource,
                              BlitRect{0, 0, kSource, kSource}, destination, false, false, Color32(255, 255, 255, 200),
                              SoftwareBlitter::Mode::Blend, true, nullptr, &cache, PictureId{id, 1});
    };
    copy(1, BlitRect{0, 0, 12, 12});  // under a sixteenth of the target: not kept
    EXPECT_EQ(cache.pictures(), 0u);
    copy(1, BlitRect{0, 0, 40, 30});
    copy(2, BlitRect{5, 5, 40, 30});
    copy(1, BlitRect{0, 0, 40, 30});  // kept: now the most recently used
    EXPECT_EQ(cache.hits(), 1u);
    copy(3, BlitRect{0, 0, 41, 30});  // pushes picture 2 out
    EXPECT_EQ(cache.pictures(), 2u);
    copy(2, BlitRect{5, 5, 40, 30});
    EXPECT_EQ(cache.hits(), 1u);
    EXPECT_LE(cache.bytes(), 2u * (40 + 16) * 31 * 4 + 4096);
    cache.Forget(2);
    cache.Forget(3);
    EXPECT_EQ(cache.pictures(), 0u);
    SDL_FreeSurface(target);
}

// ---------------------------------------------------------------- triangles

// A rectangle's corners (w x h about its centre, turned counter-clockwise on the screen by degrees) over
// a whole texture of the given size, in the blitter's terms: bottom-left, bottom-right, top-right, top-left.
std::vector<BlitVertex> TurnedRectangle(float cx, float cy, float w, float h, float degrees, int texture,
                                        Color32 tint) {
    const float radians = degrees * 3.14159265f / 180.0f, c = std::cos(radians), s = std::sin(radians);
    const float dx[4] = {-w / 2, w / 2, w / 2, -w / 2}, dy[4] = {-h / 2, -h / 2, h / 2, h / 2};
    const float u[4] = {0, 1, 1, 0}, v[4] = {0, 0, 1, 1};
    std::vector<BlitVertex> corners;
    for (int i = 0; i < 4; ++i)  // y up about the centre, then the target's y down
        corners.push_back(BlitVertex{cx + dx[i] * c - dy[i] * s, cy - (dx[i] * s + dy[i] * c), tint,
                                     u[i] * static_cast<float>(texture), v[i] * static_cast<float>(texture)});
    return corners;
}

// A small mesh: a 4 x 3 grid of corners, jittered, each with its own colour, two triangles a cell.
void Mesh(int texture, std::vector<BlitVertex>& corners, std::vector<int>& indices) {
    corners.clear();
    indices.clear();
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 4; ++i) {
            const float jitter = static_cast<float>((i * 7 + j * 3) % 5) * 0.61f - 1.2f;
            corners.push_back(BlitVertex{
                6.3f + static_cast<float>(i) * 17.1f + jitter, 4.7f + static_cast<float>(j) * 19.4f - jitter,
                Color32(static_cast<std::uint8_t>(255 - i * 40), static_cast<std::uint8_t>(120 + j * 60),
                        static_cast<std::uint8_t>(90 + i * 30), static_cast<std::uint8_t>(255 - (i + j) * 30)),
                static_cast<float>(i) / 3.0f * static_cast<float>(texture),
                static_cast<float>(2 - j) / 2.0f * static_cast<float>(texture)});
        }
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 3; ++i) {
            const int a = j * 4 + i, b = a + 1, c = a + 4, d = a + 5;
            for (int index : {a, b, d, a, d, c}) indices.push_back(index);
        }
}

SDL_Surface* Duplicate(const SDL_Surface* surface) {
    return SDL_ConvertSurface(const_cast<SDL_Surface*>(surface), surface->format, 0);
}

bool SameBytes(const SDL_Surface* a, const SDL_Surface* b) {
    return std::memcmp(a->pixels, b->pixels, static_cast<size_t>(a->pitch) * a->h) == 0;
}

// Triangles are exact: drawn in pieces (tiles of every width from 1 up, so rows start and end anywhere),
// each clipped to its own piece, they give the bytes of the same draw unclipped, turned any way, sampled
// nearest or linear, tinted or shaded per corner, blended or stored, partly off the target.
TEST_P(SoftwareBlitterTest, TrianglesDrawnPieceByPieceGiveTheUnclippedBytes) {
    // A large picture of unrelated texels: the least drift in a texture coordinate shows in the bytes.
    constexpr int kTexture = 128;
    std::vector<Color32> pixels(static_cast<size_t>(kTexture) * kTexture);
    std::uint32_t seed = 12345;
    for (Color32& texel : pixels) {
        seed = seed * 1664525u + 1013904223u;
        texel = Color32(static_cast<std::uint8_t>(seed >> 24), static_cast<std::uint8_t>(seed >> 16),
                        static_cast<std::uint8_t>(seed >> 8), static_cast<std::uint8_t>(seed >> 4));
    }
    const Color32 white(255, 255, 255, 255), tint(255, 200, 150, 170);
    std::vector<BlitVertex> mesh;
    std::vector<int> meshIndices;
    Mesh(kTexture, mesh, meshIndices);
    const std::vector<int> halves = {0, 1, 2, 0, 2, 3};
    struct Case {
        std::string name;
        std::vector<BlitVertex> corners;
        const std::vector<int>* indices;
        bool textured, linear, blend;
    };
    const Case cases[] = {
        {"unturned, half a pixel off", TurnedRectangle(31.5f, 24.5f, 30, 22, 0, kTexture, tint), &halves, true, true,
         true},
        {"turned 17 degrees, nearest, blended", TurnedRectangle(32, 24, 30, 22, 17, kTexture, tint), &halves, true,
         false, true},
        {"turned 45 degrees, linear, blended", TurnedRectangle(30.3f, 22.8f, 34, 25, 45, kTexture, white), &halves,
         true, true, true},
        {"a quarter turn, linear, stored", TurnedRectangle(32, 24, 30, 22, 90, kTexture, white), &halves, true, true,
         false},
        {"turned 133 degrees, nearest, stored, tinted", TurnedRectangle(20.2f, 30.9f, 28, 28, 133, kTexture, tint),
         &halves, true, false, false},
        {"turned 251 degrees, shrunk, off the edge", TurnedRectangle(58, 40, 12, 9, 251, kTexture, tint), &halves, true,
         true, true},
        {"a shaded mesh, linear, blended", mesh, &meshIndices, true, true, true},
        {"a shaded mesh, nearest, stored", mesh, &meshIndices, true, false, false},
        {"a shaded mesh in plain colour, blended", mesh, &meshIndices, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto mode = c.blend ? SoftwareBlitter::Mode::Blend : SoftwareBlitter::Mode::Opaque;
        auto draw = [&](SDL_Surface* target, BlitRect clip) {
            SoftwareBlitter::Triangles(target, clip, c.textured ? pixels.data() : nullptr, kTexture, kTexture, {},
                                       c.corners, *c.indices, mode, c.linear);
        };
        SDL_Surface* background = NoisyTarget(GetParam());
        SDL_Surface* whole = Duplicate(background);
        draw(whole, BlitRect{0, 0, kWidth, kHeight});
        ASSERT_FALSE(SameBytes(whole, background)) << "nothing drawn";
        for (const int tile : {1, 3, 7, 13}) {
            SDL_Surface* pieces = Duplicate(background);
            for (int y = 0, row = 0; y < kHeight; y += tile + row % 3, ++row)
                for (int x = 0, column = row % 4; x < kWidth; x += column + 1, column = (column + tile) % 11)
                    draw(pieces, BlitRect{x, y, column + 1, tile + row % 3});
            EXPECT_TRUE(SameBytes(whole, pieces)) << "tiles of " << tile;
            SDL_FreeSurface(pieces);
        }
        SDL_FreeSurface(whole);
        SDL_FreeSurface(background);
    }
}

// A translucent quad of two triangles blends each pixel of their shared edge once. Unturned on whole
// pixels it is the straight copy, to the byte, scaled or not, nearest or linear (the copy steps its taps
// from the rectangle's edge, the triangles interpolate them from the corners: they agree on every weight).
// Turned, a one-colour picture over one colour shows only that colour or the colour blended once, never
// twice.
TEST_P(SoftwareBlitterTest, AQuadsTwoTrianglesBlendTheirSharedEdgeOnce) {
    constexpr int kTexture = 16;
    const std::vector<Color32> pixels = Pattern(kTexture, kTexture);
    const std::vector<int> halves = {0, 1, 2, 0, 2, 3}, otherDiagonal = {0, 1, 3, 1, 2, 3};
    struct Straight {
        std::string name;
        BlitRect destination;
        bool linear;
        const std::vector<int>* indices;
    };
    const Straight straights[] = {
        {"unscaled, nearest", {5, 7, 16, 16}, false, &halves},
        {"unscaled, nearest, the other diagonal", {5, 7, 16, 16}, false, &otherDiagonal},
        {"unscaled, linear", {20, 3, 16, 16}, true, &halves},
        {"enlarged, linear", {2, 3, 37, 29}, true, &halves},
        {"shrunk, linear", {30, 20, 15, 14}, true, &otherDiagonal},
        {"enlarged a lot, linear", {1, 1, 61, 45}, true, &otherDiagonal},
    };
    for (const Straight& c : straights) {
        SCOPED_TRACE(c.name);
        const Color32 tint(255, 224, 130, 150);
        SDL_Surface* expected = NoisyTarget(GetParam());
        SDL_Surface* actual = NoisyTarget(GetParam());
        SoftwareBlitter::Copy(expected, BlitRect{0, 0, kWidth, kHeight}, pixels.data(), kTexture, kTexture,
                              BlitRect{0, 0, kTexture, kTexture}, c.destination, false, false, tint,
                              SoftwareBlitter::Mode::Blend, c.linear);
        const float x0 = static_cast<float>(c.destination.x),
                    x1 = static_cast<float>(c.destination.x + c.destination.w);
        const float y0 = static_cast<float>(c.destination.y),
                    y1 = static_cast<float>(c.destination.y + c.destination.h);
        const float k = static_cast<float>(kTexture);
        const std::vector<BlitVertex> corners = {
            {x0, y1, tint, 0, 0}, {x1, y1, tint, k, 0}, {x1, y0, tint, k, k}, {x0, y0, tint, 0, k}};
        SoftwareBlitter::Triangles(actual, BlitRect{0, 0, kWidth, kHeight}, pixels.data(), kTexture, kTexture, {},
                                   corners, *c.indices, SoftwareBlitter::Mode::Blend, c.linear);
        int worst = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const auto* e = static_cast<const Uint8*>(expected->pixels) + y * expected->pitch + x * 4;
                const auto* a = static_cast<const Uint8*>(actual->pixels) + y * actual->pitch + x * 4;
                for (int channel = 0; channel < 4; ++channel)
                    worst = std::max(worst, std::abs(e[channel] - a[channel]));
            }
        EXPECT_EQ(worst, 0);
        SDL_FreeSurface(expected);
        SDL_FreeSurface(actual);
    }
    // Turned, one colour over one colour.
    const std::vector<Color32> solid(static_cast<size_t>(kTexture) * kTexture, Color32(250, 40, 90, 255));
    for (const float degrees : {17.0f, 45.0f, 90.0f, 161.0f, 300.0f}) {
        SCOPED_TRACE(std::to_string(degrees) + " degrees");
        SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, GetParam());
        const Uint32 under = SDL_MapRGBA(target->format, 20, 200, 60, 255);
        SDL_FillRect(target, nullptr, under);
        SoftwareBlitter::Triangles(
            target, BlitRect{0, 0, kWidth, kHeight}, solid.data(), kTexture, kTexture, {},
            TurnedRectangle(31.7f, 23.2f, 33, 27, degrees, kTexture, Color32(255, 255, 255, 128)), halves,
            SoftwareBlitter::Mode::Blend, true);
        SDL_Surface* once = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, GetParam());
        SDL_FillRect(once, nullptr, under);
        SoftwareBlitter::Fill(once, BlitRect{0, 0, 1, 1}, BlitRect{0, 0, 1, 1}, Color32(250, 40, 90, 128),
                              SoftwareBlitter::Mode::Blend);
        const Uint32 blendedOnce = *static_cast<const Uint32*>(once->pixels);
        int drawn = 0, other = 0;
        for (int i = 0; i < kWidth * kHeight; ++i) {
            const Uint32 pixel = static_cast<const Uint32*>(target->pixels)[i];
            drawn += pixel == blendedOnce;
            other += pixel != blendedOnce && pixel != under;
        }
        EXPECT_EQ(other, 0);
        EXPECT_NEAR(drawn, 33 * 27, 33 + 27);  // the area, give or take its rim
        SDL_FreeSurface(once);
        SDL_FreeSurface(target);
    }
}

// Against SDL's own triangles (SDL_RenderGeometry on its software renderer): the same mesh, shaded, over
// the same background gives the same picture within a few levels away from the edges, where the two
// may sample a neighbouring texel (a smooth texture: neighbours differ by four levels) and round the
// colours' interpolation apart.
TEST_P(SoftwareBlitterTest, TrianglesMatchSdlsOwnAwayFromTheEdges) {
    constexpr int kTexture = 16;
    std::vector<Color32> smooth(static_cast<size_t>(kTexture) * kTexture);
    for (int y = 0; y < kTexture; ++y)
        for (int x = 0; x < kTexture; ++x)
            smooth[static_cast<size_t>(y) * kTexture + x] =
                Color32(static_cast<std::uint8_t>(60 + x * 4), static_cast<std::uint8_t>(100 + y * 4),
                        static_cast<std::uint8_t>(160 - x * 2 - y * 2), static_cast<std::uint8_t>(140 + x * 2 + y * 2));
    std::vector<BlitVertex> mesh;
    std::vector<int> indices;
    Mesh(kTexture, mesh, indices);
    SDL_Surface* expected = NoisyTarget(GetParam());
    SDL_Surface* actual = NoisyTarget(GetParam());
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(expected);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, kTexture, kTexture);
    std::vector<Color32> topFirst(smooth.size());
    for (int row = 0; row < kTexture; ++row)
        std::copy_n(&smooth[static_cast<size_t>(row) * kTexture], kTexture,
                    &topFirst[static_cast<size_t>(kTexture - 1 - row) * kTexture]);
    SDL_UpdateTexture(texture, nullptr, topFirst.data(), kTexture * 4);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    std::vector<SDL_Vertex> converted;
    for (const BlitVertex& v : mesh)
        converted.push_back(SDL_Vertex{SDL_FPoint{v.x, v.y}, SDL_Color{v.color.r, v.color.g, v.color.b, v.color.a},
                                       SDL_FPoint{v.s / kTexture, 1.0f - v.t / kTexture}});
    ASSERT_EQ(0, SDL_RenderGeometry(renderer, texture, converted.data(), static_cast<int>(converted.size()),
                                    indices.data(), static_cast<int>(indices.size())))
        << SDL_GetError();
    SDL_RenderFlush(renderer);
    SoftwareBlitter::Triangles(actual, BlitRect{0, 0, kWidth, kHeight}, smooth.data(), kTexture, kTexture, {}, mesh,
                               indices, SoftwareBlitter::Mode::Blend, false);
    // A pixel centre at least two pixels inside the mesh's outline: inside one of its triangles, and
    // that far from every outer edge (the grid's border).
    auto distanceToSegment = [](float px, float py, const BlitVertex& a, const BlitVertex& b) {
        const float dx = b.x - a.x, dy = b.y - a.y;
        const float t = std::clamp(((px - a.x) * dx + (py - a.y) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
        return std::hypot(px - (a.x + t * dx), py - (a.y + t * dy));
    };
    auto inside = [&](float px, float py) {
        for (size_t k = 0; k < indices.size(); k += 3) {
            const BlitVertex& a = mesh[static_cast<size_t>(indices[k])];
            const BlitVertex& b = mesh[static_cast<size_t>(indices[k + 1])];
            const BlitVertex& c = mesh[static_cast<size_t>(indices[k + 2])];
            auto side = [&](const BlitVertex& p, const BlitVertex& q) {
                return (q.x - p.x) * (py - p.y) - (q.y - p.y) * (px - p.x);
            };
            const float s0 = side(a, b), s1 = side(b, c), s2 = side(c, a);
            if ((s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0)) return true;
        }
        return false;
    };
    const int outline[] = {0, 1, 2, 3, 7, 11, 10, 9, 8, 4, 0};
    int worst = 0, compared = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            if (!inside(px, py)) continue;
            bool nearEdge = false;
            for (size_t k = 0; k + 1 < std::size(outline); ++k)
                nearEdge = nearEdge || distanceToSegment(px, py, mesh[static_cast<size_t>(outline[k])],
                                                         mesh[static_cast<size_t>(outline[k + 1])]) < 2.0f;
            if (nearEdge) continue;
            ++compared;
            Uint8 e[4], a[4];
            SDL_GetRGBA(static_cast<Uint32*>(expected->pixels)[y * kWidth + x], expected->format, &e[0], &e[1], &e[2],
                        &e[3]);
            SDL_GetRGBA(static_cast<Uint32*>(actual->pixels)[y * kWidth + x], actual->format, &a[0], &a[1], &a[2],
                        &a[3]);
            for (int k = 0; k < 4; ++k) worst = std::max(worst, std::abs(e[k] - a[k]));
        }
    EXPECT_GT(compared, 1000);
    EXPECT_LE(worst, 6);
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(expected);
    SDL_FreeSurface(actual);
}

// Corners no picture has: not a number, far off the target, a sliver whose texture runs across thousands of
// texels in a fraction of a pixel, texture coordinates far outside the picture, indices out of range. Each
// draws within the clip only, reads no texel outside the picture (the sanitizer build would stop), and the
// triangle of no sense draws nothing.
TEST_P(SoftwareBlitterTest, TrianglesOfCornersNoPictureHasStayInsideTheClip) {
    constexpr int kTexture = 8;
    const std::vector<Color32> pixels = Pattern(kTexture, kTexture);
    const Color32 white(255, 255, 255, 255);
    const float nan = std::nanf("");
    struct Case {
        std::string name;
        std::vector<BlitVertex> corners;
        std::vector<int> indices;
        std::optional<bool> drawsSomething;  // none: it may or may not reach a pixel centre
    };
    const Case cases[] = {
        {"a corner not a number", {{10, 10, white, 0, 0}, {nan, 30, white, 8, 0}, {20, 40, white, 8, 8}}, {}, false},
        {"a texture coordinate not a number",
         {{10, 10, white, 0, 0}, {50, 30, white, nan, 0}, {20, 40, white, 8, 8}},
         {},
         false},
        {"corners far off the target",
         {{-1e30f, -1e30f, white, 0, 0}, {1e30f, -3e29f, white, 8, 0}, {20, 1e30f, white, 8, 8}},
         {},
         true},
        {"a thin triangle across millions of texels",
         {{5, 5, white, 0, 0}, {60, 41.5f, white, 1e7f, -1e7f}, {60, 40.0f, white, -1e7f, 1e7f}},
         {},
         true},
        {"a sliver across them in a fiftieth of a pixel",
         {{5, 5, white, 0, 0}, {60, 40.02f, white, 1e9f, -1e9f}, {60, 40.0f, white, -1e9f, 1e9f}},
         {},
         std::nullopt},
        {"coordinates far outside the picture",
         {{3, 3, white, -1e20f, 1e20f}, {60, 3, white, 1e20f, -1e20f}, {30, 45, white, 1e9f, 3e9f}},
         {},
         true},
        {"indices out of range",
         {{10, 10, white, 0, 0}, {50, 10, white, 8, 0}, {30, 40, white, 8, 8}},
         {0, 1, 7, 0, -1, 2, 2, 1},
         false},
    };
    const BlitRect clip{6, 4, 40, 30};
    for (const Case& c : cases) {
        for (const bool linear : {false, true}) {
            SCOPED_TRACE(c.name + (linear ? ", linear" : ", nearest"));
            SDL_Surface* before = NoisyTarget(GetParam());
            SDL_Surface* after = Duplicate(before);
            SoftwareBlitter::Triangles(after, clip, pixels.data(), kTexture, kTexture, {}, c.corners, c.indices,
                                       SoftwareBlitter::Mode::Opaque, linear);
            bool outside = false, inside = false;
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < kWidth; ++x) {
                    const bool changed = static_cast<Uint32*>(before->pixels)[y * kWidth + x] !=
                                         static_cast<Uint32*>(after->pixels)[y * kWidth + x];
                    const bool inClip = x >= clip.x && x < clip.x + clip.w && y >= clip.y && y < clip.y + clip.h;
                    (inClip ? inside : outside) |= changed;
                }
            EXPECT_FALSE(outside);
            if (c.drawsSomething) {
                EXPECT_EQ(inside, *c.drawsSomething);
            }
            SDL_FreeSurface(before);
            SDL_FreeSurface(after);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, SoftwareBlitterTest,
                         ::testing::Values(SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_ARGB8888),
                         [](const auto& info) { return std::string(SDL_GetPixelFormatName(info.param) + 16); });

// Renderer2D's shortcuts keep what is drawn: a one-texel texture becomes a fill of texel times tint, a
// texture under a straight two-triangle quad becomes a copy (mirrored where the coordinates run backwards),
// and a draw whose alpha is zero leaves the frame alone.
class Renderer2DShortcutTest : public RenderFixture {};

TEST_F(Renderer2DShortcutTest, OneTexelStraightQuadsAndClearDrawsKeepThePicture) {
    auto created = Renderer2D::CreateHeadless(40, 30);
    ASSERT_TRUE(created.ok()) << created.error();
    Renderer2D& renderer = *created.value();
    renderer.Clear(Color(Color32(10, 20, 30, 255)));

    Texture* texel = Texture::Create(1, 1);
    texel->SetPixel(0, 0, Color32(200, 100, 50, 255));
    texel->Apply();
    renderer.DrawTexture(texel, Rect(2, 2, 10, 8), Color(Color32(255, 128, 255, 255)));
    EXPECT_TRUE(Near(renderer.ReadPixel(6, 5), Color32(200, 50, 50, 255), 1));
    EXPECT_TRUE(Near(renderer.ReadPixel(13, 5), Color32(10, 20, 30, 255), 0));

    // Left half red, right half green; drawn with u running right to left, so green lands on the left.
    Texture* halves = Texture::Create(2, 1);
    halves->SetPixel(0, 0, kRed);
    halves->SetPixel(1, 0, kGreen);
    halves->SetFilterMode(FilterMode::Point);
    halves->Apply();
    const Vertex2D quad[4] = {{{20, 10}, Color::White(), {1, 0}},
                              {{36, 10}, Color::White(), {0, 0}},
                              {{36, 20}, Color::White(), {0, 1}},
                              {{20, 20}, Color::White(), {1, 1}}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    renderer.DrawGeometry(halves, quad, indices);
    EXPECT_TRUE(Near(renderer.ReadPixel(22, 15), kGreen, 0));
    EXPECT_TRUE(Near(renderer.ReadPixel(34, 15), kRed, 0));

    // Alpha zero, from a texture or a plain-colour quad: nothing changes.
    const std::vector<std::uint8_t> before = renderer.ReadPixels();
    renderer.DrawTexture(halves, Rect(0, 0, 40, 30), Color(1, 1, 1, 0));
    Vertex2D clear[4] = {quad[0], quad[1], quad[2], quad[3]};
    for (Vertex2D& v : clear) v.color = Color(1, 0, 0, 0);
    renderer.DrawGeometry(nullptr, clear, indices);
    EXPECT_EQ(before, renderer.ReadPixels());

    // A change not yet applied is not drawn (the software path reads the CPU pixels only once applied).
    halves->SetPixel(0, 0, kBlue);
    renderer.DrawTexture(halves, Rect(0, 0, 2, 1));
    EXPECT_TRUE(Near(renderer.ReadPixel(0, 0), kRed, 0));
}

}  // namespace
}  // namespace rendertest
