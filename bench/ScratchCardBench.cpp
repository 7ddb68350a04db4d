// The names-of-God scratch card being rubbed, on the headless 1280 x 720 software target: a 640 x 360 texel
// gold card over the name, five birds on it, the game following the card's progress reports, and one frame
// per rubbing step (the finger, the erase and its texture upload, the game's checks and the drawing).
// Goal: under 16.7 ms a frame (the 60 fps budget).
#include <benchmark/benchmark.h>

#include <cmath>

#include "names_game/BirdController.h"
#include "names_game/RegisterNamesGameComponents.h"
#include "names_game/ScratchGame.h"
#include "names_game/SoundsManager.h"
#include "page/RegisterPageComponents.h"
#include "page/Sprite_ClearAlphaDraw.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/RegisterAudioComponents.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Redraw.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/RegisterPhysicsComponents.h"
#include "platform/render/Camera.h"
#include "platform/render/RegisterRenderComponents.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/serial/ComponentRegistry.h"
#include "platform/tween/RegisterTweenComponents.h"

namespace {

using namespace engine;

// Makes an opaque card with diagonal bands: the shade depends on x + y alone, so it is equal along
// each diagonal.
Sprite* Gold(int width, int height) {
    Texture* t = Texture::Create(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The sum is 200 plus or minus 30, so it stays within 170 to 230 and fits the byte
            // without wrapping. A full wave takes 2 pi / 0.05, about 126 texels of x + y.
            const auto shine = static_cast<std::uint8_t>(170 + 60 * std::sin((x + y) * 0.05f) * 0.5f + 30);
            t->SetPixel(x, y, Color32(240, shine, 60, 255));
        }
    // Called once after all pixels are set, not per pixel.
    t->Apply();
    return Sprite::Create(t, Rect(0, 0, static_cast<float>(width), static_cast<float>(height)));
}

void BM_RubbingTheScratchCard(benchmark::State& state) {
    VirtualClock clock;
    SetActiveClock(&clock);
    Time::Reset();
    Runtime::Get().Reset();
    RegisterEngineComponents();
    RegisterRenderComponents();
    RegisterPhysicsComponents();
    RegisterAudioComponents();
    RegisterTweenComponents();
    RegisterPageComponents();
    RegisterNamesGameComponents();
    RenderSystem::Initialize(RenderMode::Headless, 1280, 720);
    GameObject* cameraObject = GameObject::Create("Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform()->SetPosition({0, 0, -10});
    // The size is half the height of the view: 7.2 units over 720 pixels, and 12.8 units over
    // 1280.
    cameraObject->AddComponent<Camera>()->SetOrthographicSize(3.6f);  // 100 pixels per unit

    GameObject* root = GameObject::Create("Scratch");
    // The tree is put together while inactive and switched on in one go below, so the game's
    // references are filled in before its components go live.
    root->SetActive(false);
    GameObject* cardObject = GameObject::Create("Card");
    cardObject->transform()->SetParent(root->transform(), false);
    cardObject->AddComponent<SpriteRenderer>()->SetSprite(Gold(640, 360));
    // The collider matches the picture, 640 x 360 texels at 100 per unit. Centred on the screen,
    // the card covers x from 320 to 960 and y from 180 to 540.
    cardObject->AddComponent<BoxCollider2D>()->SetSize({6.4f, 3.6f});
    auto* card = cardObject->AddComponent<Sprite_ClearAlphaDraw>();
    card->erSize = 24;
    // A share of the card can't pass 100 percent, so this threshold is out of reach and the card
    // never counts as finished.
    card->requiredCompletePercent = 101.0f;  // the rubbing goes on for the whole run
    GameObject* sounds = GameObject::Create("Sounds");
    sounds->transform()->SetParent(root->transform(), false);
    sounds->AddComponent<AudioSource>();
    sounds->AddComponent<ZQD::NamesOfAllah::SoundsManager>();
    GameObject* rub = GameObject::Create("Rub");
    rub->transform()->SetParent(root->transform(), false);
    auto* rubSource = rub->AddComponent<AudioSource>();
    auto* game = root->AddComponent<ZQD::NamesOfAllah::ScratchGame>();
    // Both of the game's fields refer to the one card: the progress it follows and the card it
    // shows are the same component.
    game->eraseProgress = Ref<Sprite_ClearAlphaDraw>(card);
    game->scratchCard = Ref<Sprite_ClearAlphaDraw>(card);
    game->scratchSource = Ref<AudioSource>(rubSource);
    for (int i = 0; i < 5; ++i) {
        GameObject* bird = GameObject::Create("Bird");
        bird->SetTag("Bird");
        bird->transform()->SetParent(root->transform(), false);
        // The birds stand at x = -2.5, -1.3, -0.1, 1.1 and 2.3. Their z of -0.1 puts them slightly
        // nearer to the camera at -10 than the card at 0.
        bird->transform()->SetPosition({-2.5f + 1.2f * static_cast<float>(i), 1.4f, -0.1f});
        bird->AddComponent<BoxCollider2D>()->SetSize({0.5f, 0.5f});
        bird->AddComponent<ZQD::NamesOfAllah::BirdController>();
    }
    root->SetActive(true);
    // Two frames let the new components start up before the finger comes down, and keep that work
    // out of the timing.
    Runtime::Get().StepFrames(2);

    Input::FeedPointerDown(Input::kMousePointerId, {640, 420});
    // The press gets a frame of its own, so the first move arrives with the pointer already down.
    Runtime::Get().StepFrames(1);
    int step = 0;
    for (auto _ : state) {
        // The finger swings over x from 340 to 940 and y from 260 to 540, which stays on the card.
        // A sweep there and back takes about 79 steps across and 212 up and down, so the strokes
        // keep shifting instead of retracing one line. The largest sideways move in a step is
        // about 300 * 0.08 = 24 pixels.
        const float phase = static_cast<float>(step++) * 0.08f;
        Input::FeedPointerMove(Input::kMousePointerId,
                               {640 + 300 * std::sin(phase), 400 + 140 * std::sin(phase * 0.37f)});
        // The move is fed before the frame and the drawing comes after it, so each measured step
        // shows the result of its own move.
        Runtime::Get().StepFrames(1);
        Redraw::Request();
        RenderSystem::DrawNow();
    }
    Input::FeedPointerUp(Input::kMousePointerId, {640, 420});
    // Read before the reset below, which takes the card with it.
    state.counters["erased"] = card->ErasedShare();
    // A rate counter is divided by the measured time: 100 iterations in 0.5 s are reported as 200.
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    // The objects go first, then the renderer they draw with, and last the clock, which is local
    // to this function.
    Runtime::Get().Reset();
    RenderSystem::Shutdown();
    SetActiveClock(nullptr);
}
BENCHMARK(BM_RubbingTheScratchCard)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
