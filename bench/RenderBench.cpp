// Drawing: frames per second for 2,000 world sprites, and for 500 text labels on a canvas, on the headless
// 1280 x 720 software target (the same draw path as the window); and the time a pixel of a turned picture
// (a character's head, about 24,000 pixels) takes drawn by the blitter, beside SDL's own triangles.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Redraw.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/RegisterRenderComponents.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer2D.h"
#include "platform/render/SoftwareBlitter.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RegisterUiComponents.h"
#include "platform/ui/Text.h"

namespace {

using namespace engine;

// Sets up the global clock, runtime and render system for one benchmark and undoes them in the
// destructor, objects first and the clock last. Only one may be alive at a time.
struct Stage {
    VirtualClock clock;
    Stage() {
        SetActiveClock(&clock);
        Time::Reset();
        Runtime::Get().Reset();
        RegisterRenderComponents();
        RegisterUiComponents();
        RenderSystem::Initialize(RenderMode::Headless, 1280, 720);
        GameObject* camera = GameObject::Create("Camera");
        camera->SetTag("MainCamera");
        // Half the view's height: 10 units over 720 pixels, so 72 pixels a unit and a view
        // reaching about 8.89 units to either side.
        camera->AddComponent<Camera>()->SetOrthographicSize(5.0f);
    }
    ~Stage() {
        Runtime::Get().Reset();
        RenderSystem::Shutdown();
        SetActiveClock(nullptr);
    }
};

void BM_Draw2000Sprites(benchmark::State& state) {
    Stage stage;
    Texture* texture = Texture::Create(32, 32);
    texture->Fill(Color(0.9f, 0.4f, 0.2f, 1.0f));
    texture->Apply();
    Sprite* sprite = Sprite::Create(texture, Rect(0, 0, 32, 32), Vector2(0.5f, 0.5f), 100.0f);
    for (int i = 0; i < 2000; ++i) {
        GameObject* go = GameObject::Create("Sprite" + std::to_string(i));
        // A grid of 50 columns and 40 rows that stays wholly in view, so no sprite is saved by
        // culling. Centres run from -8.5 to 8.65 across and from -4.5 to 4.47 up; a sprite is 32 /
        // 100 = 0.32 units wide, so the last column ends at 8.81. Rows are 0.23 apart, so they
        // overlap.
        go->transform()->SetPosition(Vector3(-8.5f + (i % 50) * 0.35f, -4.5f + (i / 50) * 0.23f, 0));
        auto* renderer = go->AddComponent<SpriteRenderer>();
        renderer->SetSprite(sprite);
        // Neighbours get different orders, so the creation order is not the drawing order and
        // sorting has real work to do.
        renderer->SetSortingOrder(i % 7);
    }
    Runtime::Get().StepFrames(1);
    for (auto _ : state) {
        Redraw::Request();
        RenderSystem::DrawNow();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Draw2000Sprites)->Unit(benchmark::kMillisecond);

void BM_Draw500TextLabels(benchmark::State& state) {
    Stage stage;
    GameObject* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<RectTransform>();
    canvasObject->AddComponent<Canvas>();
    for (int i = 0; i < 500; ++i) {
        RectTransform* rect = RectTransform::Create("Label" + std::to_string(i), canvasObject->transform());
        // With anchors and pivot all at (0, 0), the position below is the distance from the
        // canvas's corner to the label's own corner.
        rect->SetAnchorsAndPivot(Vector2(0, 0), Vector2(0, 0), Vector2(0, 0));
        // Ten columns by fifty rows. The last label ends at 10 + 9 x 125 + 120 = 1255 across and
        // 10 + 49 x 14 + 14 = 710 up, inside 1280 x 720 at one unit a pixel.
        rect->SetAnchoredPosition(Vector2(10.0f + (i % 10) * 125.0f, 10.0f + (i / 10) * 14.0f));
        rect->SetSizeDelta(Vector2(120, 14));
        auto* text = rect->gameObject()->AddComponent<Text>();
        text->SetFontSize(11);
        // Each label's text is unique because of its number, and it mixes left-to-right with
        // right-to-left script, so both directions must be laid out.
        text->SetText("Label " + std::to_string(i) + " كتاب");
    }
    Runtime::Get().StepFrames(1);
    RenderSystem::DrawNow();  // lays the labels out and renders their glyphs once
    for (auto _ : state) {
        Redraw::Request();
        RenderSystem::DrawNow();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Draw500TextLabels)->Unit(benchmark::kMillisecond);

// A 180 x 135 picture (24,300 pixels) turned a little more each time, linear and translucent, as a turned
// head is drawn. Goal: at most a third of SDL's triangles' time a pixel (they take about 12 ns).
constexpr float kTurnedWidth = 180.0f, kTurnedHeight = 135.0f;

// The colours stay within a byte (red to 215, green to 232). Two edges, four texels wide, are
// fully clear and the rest has alpha 230, so the blitter meets both empty and translucent texels.
Texture* TurnedPicture() {
    Texture* texture = Texture::Create(96, 72);
    for (int y = 0; y < 72; ++y)
        for (int x = 0; x < 96; ++x)
            texture->SetPixel(x, y,
                              Color32(static_cast<std::uint8_t>(120 + x), static_cast<std::uint8_t>(90 + y * 2), 140,
                                      static_cast<std::uint8_t>(x < 4 || y < 4 ? 0 : 230)));
    texture->Apply();
    return texture;
}

void BM_TurnedPictureByTheBlitter(benchmark::State& state) {
    Stage stage;
    auto created = Renderer2D::CreateHeadless(1280, 720);
    if (!created.ok()) return state.SkipWithError(created.error().c_str());
    Renderer2D& renderer = *created.value();
    // Makes each iteration a whole frame, so the cost does not depend on what changed since the
    // one before.
    renderer.SetPartialRedraw(false);
    Texture* texture = TurnedPicture();
    float degrees = 3.0f;
    for (auto _ : state) {
        // The pivot is half the drawn size, so the picture turns about its own middle. The 96 x 72
        // texture is enlarged 1.875 times both ways, and the 0.9 tint brings alpha 230 down to
        // about 207.
        renderer.DrawTexture(texture, Rect(), Rect(550, 290, kTurnedWidth, kTurnedHeight), degrees,
                             Vector2(kTurnedWidth / 2, kTurnedHeight / 2), Color(1, 1, 1, 0.9f));
        renderer.Present();
        // A new angle every time, so a result kept for the last angle cannot stand in for the
        // drawing. A full turn takes about 514 iterations.
        degrees += 0.7f;
    }
    // The rate is pixels a second over all iterations, and the invert flag turns it into seconds a
    // pixel: 97.2 us an iteration over 24,300 pixels would show as 4 ns.
    state.counters["s_per_pixel"] = benchmark::Counter(
        kTurnedWidth * kTurnedHeight, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.SetLabel("goal: at most a third of SDL's triangles' time a pixel");
}
BENCHMARK(BM_TurnedPictureByTheBlitter)->Unit(benchmark::kMicrosecond);

// Uses SDL alone, with no Stage: a software renderer drawing into a surface of the same size as
// the blitter's target, with the same picture size, angles and tint.
void BM_TurnedPictureBySdlsTriangles(benchmark::State& state) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) return state.SkipWithError(SDL_GetError());
    std::vector<Color32> pixels(96 * 72);
    for (int i = 0; i < 96 * 72; ++i)
        pixels[static_cast<size_t>(i)] =
            Color32(static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i / 3), 140, 230);
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 96, 72);
    // The pitch is in bytes: 96 texels of four bytes each, which relies on Color32 being laid out
    // as red, green, blue, alpha.
    SDL_UpdateTexture(texture, nullptr, pixels.data(), 96 * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    float degrees = 3.0f;
    // Two triangles sharing the diagonal from corner 0 to corner 2.
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    for (auto _ : state) {
        // The corners are turned by hand about (640, 360). dy points up while SDL's y points down,
        // hence the 360 minus; corners with negative dy are therefore the lower ones and take v =
        // 1. Unturned, corner 0 lands at (550, 427.5).
        const float radians = degrees * 3.14159265f / 180.0f, c = std::cos(radians), s = std::sin(radians);
        const float dx[4] = {-kTurnedWidth / 2, kTurnedWidth / 2, kTurnedWidth / 2, -kTurnedWidth / 2};
        const float dy[4] = {-kTurnedHeight / 2, -kTurnedHeight / 2, kTurnedHeight / 2, kTurnedHeight / 2};
        const float u[4] = {0, 1, 1, 0}, v[4] = {1, 1, 0, 0};
        SDL_Vertex corners[4];
        for (int i = 0; i < 4; ++i)
            corners[i] = SDL_Vertex{SDL_FPoint{640 + dx[i] * c - dy[i] * s, 360 - (dx[i] * s + dy[i] * c)},
                                    SDL_Color{255, 255, 255, 230}, SDL_FPoint{u[i], v[i]}};
        SDL_RenderGeometry(renderer, texture, corners, 4, indices, 6);
        // SDL may queue geometry and draw it later; flushing makes the drawing happen inside the
        // iteration that is timed.
        SDL_RenderFlush(renderer);
        degrees += 0.7f;
    }
    state.counters["s_per_pixel"] = benchmark::Counter(
        kTurnedWidth * kTurnedHeight, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    // The texture goes before the renderer that made it, and the surface last because the renderer
    // draws into it.
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_TurnedPictureBySdlsTriangles)->Unit(benchmark::kMicrosecond);

// A soft white glow (256 x 256, alpha falling off from the middle) scaled to 834 x 561 over a known
// background colour, as the intro's lamp light is drawn each time its brightness steps: the scaled texels
// are kept, so a copy is the blend alone.
void BM_GlowOverAKnownColour(benchmark::State& state) {
    constexpr int kSide = 256, kWidth = 834, kHeight = 561;
    std::vector<Color32> glow(kSide * kSide);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            // Texel centres mapped to -1..1. Near the middle, x = y = 128 gives a distance of
            // about 0.0055 and alpha 253; in the corners the distance is about 1.41, and the max
            // holds alpha at 0, since converting a negative float to a byte is undefined.
            const float dx = (x + 0.5f) / kSide * 2 - 1, dy = (y + 0.5f) / kSide * 2 - 1;
            const float alpha = std::max(0.0f, 1.0f - std::sqrt(dx * dx + dy * dy));
            glow[static_cast<size_t>(y) * kSide + x] =
                alpha > 0 ? Color32(255, 255, 255, static_cast<std::uint8_t>(alpha * 255)) : Color32(0, 0, 0, 0);
        }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_RGB888);
    if (!surface) return state.SkipWithError(SDL_GetError());
    // Lives outside the loop and is used with one unchanging picture id, so texels scaled by the
    // first copy can serve the later ones.
    ScaledPictureCache cache;
    const Color32 background(40, 60, 90, 255);
    // Centred across the surface: (1280 - 834) / 2 = 223.
    const BlitRect into{223, 0, kWidth, kHeight};
    int step = 0;
    for (auto _ : state) {
        // Runs through 90 to 153 and starts over at step 64. Only the tint's strength changes
        // between copies; picture, size and place stay the same, so the scaled texels remain
        // usable.
        const auto alpha = static_cast<std::uint8_t>(90 + step++ % 64);
        SoftwareBlitter::Copy(surface, into, glow.data(), kSide, kSide, BlitRect{0, 0, kSide, kSide}, into, false,
                              false, Color32(255, 255, 255, alpha), SoftwareBlitter::Mode::Blend, true, &background,
                              &cache, PictureId{1, 1});
        benchmark::DoNotOptimize(surface->pixels);
    }
    state.counters["s_per_pixel"] = benchmark::Counter(
        kWidth * kHeight, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_GlowOverAKnownColour)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
