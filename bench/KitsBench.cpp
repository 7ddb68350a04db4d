// The platform kits' costs on the headless 1280 x 720 software target: a frame of the page curl in the
// middle of a flip (goal: under 8 ms), a frame with a two-pass camera image effect, and the upload of a
// 512 x 512 painting texture after a 20-texel stamp (beside a whole-texture upload for scale).
#include <benchmark/benchmark.h>

#include "platform/book/PageCurlBook.h"
#include "platform/book/RegisterBookComponents.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Redraw.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/EffectPasses.h"
#include "platform/render/MaterialImageEffect.h"
#include "platform/render/RegisterRenderComponents.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer2D.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/tasks/RegisterTasksComponents.h"

namespace {

using namespace engine;

// The engine state a benchmark needs, set up on construction and taken down on destruction. Clock,
// runtime and render system are global, so only one Stage may be alive at a time. Each benchmark
// declares it first, so it outlives the other locals.
struct Stage {
    VirtualClock clock;
    Camera* camera = nullptr;
    Stage() {
        // The stage's own clock takes over before time is reset and before any object exists, so
        // nothing in the scene starts on another clock.
        SetActiveClock(&clock);
        Time::Reset();
        Runtime::Get().Reset();
        RegisterRenderComponents();
        RegisterTasksComponents();
        RegisterBookComponents();
        RenderSystem::Initialize(RenderMode::Headless, 1280, 720);
        GameObject* go = GameObject::Create("Camera");
        go->SetTag("MainCamera");
        go->transform()->SetPosition({0, 0, -10});
        camera = go->AddComponent<Camera>();
        // Half the view's height in units: 2 x 3.6 = 7.2 units over 720 pixels.
        camera->SetOrthographicSize(3.6f);  // 100 pixels per unit
        camera->SetBackgroundColor(Color(0.8f, 0.9f, 1.0f, 1.0f));
    }
    ~Stage() {
        // Objects go while the render system is still up, and the clock is let go last, just
        // before this member is destroyed.
        Runtime::Get().Reset();
        RenderSystem::Shutdown();
        SetActiveClock(nullptr);
    }
};

// A page picture with some detail, so texture sampling is not of one colour.
Sprite* Page(int width, int height, int seed) {
    // The casts wrap on purpose, repeating the ramps every 256 pixels: x = 300 with seed 1 gives
    // red 340 - 256 = 84. The seed shifts red and blue, so the pages differ from one another.
    Texture* t = Texture::Create(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            t->SetPixel(x, y,
                        Color32(static_cast<std::uint8_t>(x + seed * 40), static_cast<std::uint8_t>(y),
                                static_cast<std::uint8_t>((x ^ y) + seed), 255));
    t->Apply();
    return Sprite::Create(t, Rect(0, 0, static_cast<float>(width), static_cast<float>(height)));
}

void BM_PageCurlFrame(benchmark::State& state) {
    Stage stage;
    auto* book = GameObject::Create("Book")->AddComponent<PageCurlBook>();
    // At 100 pixels a unit one page is 520 x 640 pixels, and two side by side make the 1040.
    book->pageSize = {5.2f, 6.4f};  // a 1040 x 640 pixel spread
    // Paper p carries pictures 2p and 2p + 1 on its two sides, so ten papers use twenty different
    // textures.
    for (int p = 0; p < 10; ++p)
        book->papers.push_back({Ref<Sprite>(Page(512, 640, 2 * p)), Ref<Sprite>(Page(512, 640, 2 * p + 1))});
    book->currentPaper = 3;
    Runtime::Get().StepFrames(1);
    book->FlipRightPage();
    // The loop below draws without stepping the runtime, so every timed frame shows the curl at
    // this same point.
    book->SetFlipProgressForTests(0.4f);
    // One draw before timing, so that first-use work such as texture uploads stays out of the
    // loop.
    RenderSystem::DrawNow();
    for (auto _ : state) {
        // Nothing in the scene changes between iterations, so a redraw is asked for each time and
        // not left to a change to bring about.
        Redraw::Request();
        RenderSystem::DrawNow();
    }
    // A rate counter divides the iterations by the elapsed CPU time; the 8 ms goal corresponds to
    // 125 fps.
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PageCurlFrame)->Unit(benchmark::kMillisecond);

void BM_TwoPassImageEffectFrame(benchmark::State& state) {
    Stage stage;
    auto* picture = GameObject::Create("Picture")->AddComponent<SpriteRenderer>();
    picture->SetSprite(Page(1280, 720, 1));
    auto* effect = stage.camera->gameObject()->AddComponent<MaterialImageEffect>();
    EffectMaterial* material = EffectMaterial::Create("bench", {EffectPasses::Tint(), EffectPasses::Vignette()});
    material->SetVector("_Color", {1.0f, 0.95f, 0.9f, 1.0f});
    effect->material = Ref<EffectMaterial>(material);
    // Indices into the material's pass list above: 0 is the tint, 1 the vignette.
    effect->passes = {0, 1};
    RenderSystem::DrawNow();
    for (auto _ : state) {
        Redraw::Request();
        RenderSystem::DrawNow();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TwoPassImageEffectFrame)->Unit(benchmark::kMillisecond);

// Stamp 20 texels (a 5 x 4 brush dab), apply, and refresh the renderer's copy; range(0) = 1 repaints the
// whole texture instead, for comparison.
void BM_Upload512AfterStamp(benchmark::State& state) {
    Stage stage;
    const bool whole = state.range(0) == 1;
    Texture* canvas = Texture::Create(512, 512);
    canvas->Fill(Color::White());
    canvas->Apply();
    Renderer2D& renderer = *RenderSystem::renderer();
    // The first, full upload happens here, before the counter is read, so it is not charged to the
    // stamps.
    canvas->GpuTextureFor(renderer);
    int dab = 0;
    const std::uint64_t before = canvas->uploadedTexels();
    for (auto _ : state) {
        // Moves the dab about the canvas. Taking the remainder by 500 keeps it inside: the
        // furthest texel is 499 + 4 = 503 across and 499 + 3 = 502 down, below 512. Dab 14 starts
        // at x = 518 - 500 = 18 and y = 742 - 500 = 242.
        const int x0 = (dab * 37) % 500, y0 = (dab * 53) % 500;
        ++dab;
        if (whole) {
            canvas->Fill(Color(0.9f, 0.5f, 0.3f, 1.0f));
        } else {
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < 5; ++x) canvas->SetPixel(x0 + x, y0 + y, Color(0.9f, 0.5f, 0.3f, 1.0f));
        }
        canvas->Apply();
        benchmark::DoNotOptimize(canvas->GpuTextureFor(renderer));
    }
    // Average texels sent an iteration: 20 means that only the dab travelled, 262,144 that the
    // whole 512 x 512 texture did. The max guards against dividing by zero iterations.
    state.counters["texels_uploaded"] = static_cast<double>(canvas->uploadedTexels() - before) /
                                        static_cast<double>(std::max<std::int64_t>(state.iterations(), 1));
    state.SetLabel(whole ? "whole texture" : "20-texel stamp");
}
BENCHMARK(BM_Upload512AfterStamp)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
