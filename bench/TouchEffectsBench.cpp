// What the finger-driven page effects cost on the headless 1280 x 720 software target (goal: each under
// 4 ms): one painter stamp into a 512 x 512 letter mask with coverage counting, one frame of scratching off a
// 512 x 512 card (the erase, the region upload and the drawn frame), and one lens pass over a 1280 x 720 frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "page/LetterMask.h"
#include "page/MagnifyingGlass.h"
#include "page/Sprite_ClearAlphaDraw.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Redraw.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/EffectPasses.h"
#include "platform/render/RegisterRenderComponents.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"

namespace {

using namespace engine;

struct Stage {
    VirtualClock clock;
    Stage() {
        SetActiveClock(&clock);
        Time::Reset();
        Runtime::Get().Reset();
        RegisterRenderComponents();
        RenderSystem::Initialize(RenderMode::Headless, 1280, 720);
        GameObject* go = GameObject::Create("Camera");
        go->SetTag("MainCamera");
        go->transform()->SetPosition({0, 0, -10});
        go->AddComponent<Camera>()->SetOrthographicSize(3.6f);  // 100 pixels per unit
    }
    ~Stage() {
        Runtime::Get().Reset();
        RenderSystem::Shutdown();
        SetActiveClock(nullptr);
    }
};

Texture* Solid(int width, int height, Color32 colour) {
    Texture* texture = Texture::Create(width, height);
    texture->SetPixels32(std::vector<Color32>(static_cast<std::size_t>(width) * height, colour));
    texture->Apply();
    return texture;
}

// One 32 x 32 brush stamp, walking across a 512 x 512 letter so most stamps paint new pixels.
void BM_PainterStamp512(benchmark::State& state) {
    Stage stage;
    Texture* fill = Texture::Create(512, 512);
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 512; ++x) fill->SetPixel(x, y, Color32(0, 0, 0, ((x / 32 + y / 32) % 3) ? 255 : 0));
    fill->Apply();
    LetterMask mask;
    mask.Initialise(Sprite::Create(fill, Rect(0, 0, 512, 512)), 512, 512);
    Texture* brush = Solid(32, 32, {255, 255, 255, 255});
    int step = 0;
    long painted = 0;
    for (auto _ : state) {
        const float u = static_cast<float>(step % 32) / 16.0f, v = static_cast<float>((step / 32) % 32) / 16.0f;
        painted += mask.Stamp(brush, {u, v});
        if (++step % 1024 == 0) mask.Clear();
    }
    benchmark::DoNotOptimize(painted);
}
BENCHMARK(BM_PainterStamp512)->Unit(benchmark::kMicrosecond);

// A frame of scratching: a 60-texel stroke segment erased with radius 20, uploaded and drawn.
void BM_ScratchOffFrame512(benchmark::State& state) {
    Stage stage;
    GameObject* card = GameObject::Create("Card");
    card->SetActive(false);
    card->AddComponent<SpriteRenderer>()->SetSprite(
        Sprite::Create(Solid(512, 512, {230, 190, 120, 255}), Rect(0, 0, 512, 512)));
    card->AddComponent<BoxCollider2D>()->SetSize({5.12f, 5.12f});
    auto* scratch = card->AddComponent<Sprite_ClearAlphaDraw>();
    scratch->erSize = 20;
    card->SetActive(true);
    Runtime::Get().StepFrames(1);
    RenderSystem::DrawNow();
    int step = 0;
    for (auto _ : state) {
        const int x = (step * 37) % 452, y = (step * 53) % 452;
        scratch->EraseSegment({x, y}, {x + 60, y});
        RenderSystem::DrawNow();
        ++step;
    }
}
BENCHMARK(BM_ScratchOffFrame512)->Unit(benchmark::kMillisecond);

// The lens pass over a 1280 x 720 picture: the simple and the complex one-slot passes.
void BM_LensPass1280x720(benchmark::State& state) {
    Stage stage;
    GameObject* go = GameObject::Create("LensCamera");
    go->SetActive(false);
    auto* glass = go->AddComponent<MagnifyingGlass>();
    glass->m_Mat = Ref<EffectMaterial>(EffectPasses::MakeLensMaterial());
    glass->m_UseComplicated = state.range(0) == 1;
    glass->X = 0.16f;
    glass->Y = 0.31f;
    go->SetActive(true);
    Runtime::Get().StepFrames(1);
    glass->m_MouseX = 0.5f;
    glass->m_MouseY = 0.5f;
    EffectImage source;
    source.width = 1280;
    source.height = 720;
    source.pixels.resize(1280 * 720);
    for (int y = 0; y < 720; ++y)
        for (int x = 0; x < 1280; ++x)
            source.pixels[static_cast<std::size_t>(y) * 1280 + x] = Color32(
                static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), static_cast<std::uint8_t>(x ^ y), 255);
    EffectImage destination = source;
    for (auto _ : state) {
        glass->ProcessImage(source, destination);
        benchmark::DoNotOptimize(destination.pixels.data());
    }
    state.SetLabel(glass->m_UseComplicated ? "complex lens" : "simple lens");
}
BENCHMARK(BM_LensPass1280x720)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
