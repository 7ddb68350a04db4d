// A page with a part being dragged, on the headless 1280 x 720 software target: 300 sprites, 50 of them with
// 2D colliders, a basket zone that notices the part by trigger overlaps, and one frame per drag step (the drag
// handling, the physics step and the drawing). Goal: under 4 ms a frame.
#include <benchmark/benchmark.h>

#include <cmath>

#include "page/DraggableObject.h"
#include "page/RegisterPageComponents.h"
#include "page/TriggerZoneMovable.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Redraw.h"
#include "platform/serial/ComponentRegistry.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/RegisterPhysicsComponents.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/RegisterRenderComponents.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/ui/PointerEventData.h"

namespace {

using namespace engine;

// Paints a disc on a transparent square, with alpha 0 outside it. The seed only shifts the red
// channel: 1 gives 133 and 4 gives 172, and from seed 11 on (263) the cast to eight bits would
// wrap.
Sprite* Blob(int size, int seed) {
    Texture* t = Texture::Create(size, size);
    const float c = size / 2.0f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Comparing squared distances avoids a square root. The test is strict: at size 64 the
            // centre is 32, so on row 32 the pixel at x = 0 is out and those at 1 to 63 are in.
            const bool inside = (x - c) * (x - c) + (y - c) * (y - c) < c * c;
            t->SetPixel(x, y,
                        Color32(static_cast<std::uint8_t>(120 + seed * 13), static_cast<std::uint8_t>(180 + y / 4), 220,
                                inside ? 255 : 0));
        }
    t->Apply();
    return Sprite::Create(t, Rect(0, 0, static_cast<float>(size), static_cast<float>(size)));
}

// The benchmark library may call this several times while it settles on an iteration count, so
// each call builds the whole page and tears it down again; only the loop over state is timed.
void BM_DragOverABusyPage(benchmark::State& state) {
    VirtualClock clock;
    SetActiveClock(&clock);
    Time::Reset();
    Runtime::Get().Reset();
    RegisterEngineComponents();
    RegisterRenderComponents();
    RegisterPhysicsComponents();
    RegisterPageComponents();
    RenderSystem::Initialize(RenderMode::Headless, 1280, 720);
    GameObject* cameraObject = GameObject::Create("Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform()->SetPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->SetOrthographicSize(3.6f);  // 100 pixels per unit

    Sprite* small = Blob(64, 1);
    for (int i = 0; i < 300; ++i) {
        GameObject* go = GameObject::Create("Sprite");
        // Twenty columns by fifteen rows: sprite 299 lands in column 19, row 14, at about (5.78,
        // 3.1), still inside the view of 12.8 by 7.2 units.
        go->transform()->SetPosition(
            {-6.0f + static_cast<float>(i % 20) * 0.62f, -3.2f + static_cast<float>(i / 20) * 0.45f, 0});
        auto* renderer = go->AddComponent<SpriteRenderer>();
        renderer->SetSprite(small);
        renderer->SetSortingOrder(i % 7);
        // Indices 0, 6, up to 294 get a collider, which makes the 50.
        if (i % 6 == 0) go->AddComponent<BoxCollider2D>()->SetSize({0.6f, 0.6f});
    }
    GameObject* basket = GameObject::Create("Basket");
    basket->transform()->SetPosition({3, -1, 0});
    auto* trigger = basket->AddComponent<BoxCollider2D>();
    trigger->SetSize({2, 1.5f});
    trigger->SetIsTrigger(true);
    basket->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    auto* zone = basket->AddComponent<TriggerZoneMovable>();

    GameObject* pieceObject = GameObject::Create("Piece");
    pieceObject->transform()->SetPosition({-3, 0, 0});
    pieceObject->AddComponent<SpriteRenderer>()->SetSprite(Blob(128, 4));
    pieceObject->AddComponent<BoxCollider2D>()->SetSize({1.2f, 1.2f});
    auto* piece = pieceObject->AddComponent<DraggableObject>();
    piece->BringToFront = true;
    piece->BiggerOnTouch = true;
    zone->Target.emplace_back(pieceObject);
    Runtime::Get().StepFrames(2);

    PointerEventData data;
    // The press lands on the piece: it stands at x = -3, and 640 - 3 * 100 = 340, with y = 0 at
    // the middle row, 360.
    data.position = {340, 360};
    piece->OnPointerDown(data);
    piece->OnBeginDrag(data);
    int step = 0;
    for (auto _ : state) {
        const float phase = static_cast<float>(step++) * 0.05f;
        // The pointer sweeps x from 240 to 1040 and y from 150 to 450. The two rates differ, about
        // 126 steps a round for x and 180 for y, so the path keeps changing while it goes in and
        // out of the basket's columns, 840 to 1040.
        data.position = {640 + 400 * std::sin(phase), 300 + 150 * std::cos(phase * 0.7f)};
        piece->OnDrag(data);
        Runtime::Get().StepFrames(1);
        // The request comes before the draw so that drawing is part of the timed work even on a
        // step that changed little.
        Redraw::Request();
        RenderSystem::DrawNow();
    }
    piece->OnPointerUp(data);
    // A rate counter divides the iterations by the elapsed time, so the goal of 4 ms a frame reads
    // as 250 here.
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    // The objects go before the renderer they draw with, and the clock is detached last because it
    // is a local that dies on return.
    Runtime::Get().Reset();
    RenderSystem::Shutdown();
    SetActiveClock(nullptr);
}
BENCHMARK(BM_DragOverABusyPage)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
