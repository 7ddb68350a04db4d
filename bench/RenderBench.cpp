// Drawing: frames per second for 2,000 world sprites, and for 500 text labels on a canvas, on the headless
// 1280 x 720 software target (the same draw path as the window).
#include <benchmark/benchmark.h>

#include <string>

#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Redraw.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/RegisterRenderComponents.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RegisterUiComponents.h"
#include "platform/ui/Text.h"

namespace {

using namespace engine;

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
        go->transform()->SetPosition(Vector3(-8.5f + (i % 50) * 0.35f, -4.5f + (i / 50) * 0.23f, 0));
        auto* renderer = go->AddComponent<SpriteRenderer>();
        renderer->SetSprite(sprite);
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
        rect->SetAnchorsAndPivot(Vector2(0, 0), Vector2(0, 0), Vector2(0, 0));
        rect->SetAnchoredPosition(Vector2(10.0f + (i % 10) * 125.0f, 10.0f + (i / 10) * 14.0f));
        rect->SetSizeDelta(Vector2(120, 14));
        auto* text = rect->gameObject()->AddComponent<Text>();
        text->SetFontSize(11);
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

}  // namespace

BENCHMARK_MAIN();
