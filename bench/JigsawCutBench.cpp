// Cutting a 2048 x 2048 picture into the largest jigsaw size, 7 x 5 = 35 tabbed pieces, as a puzzle scene
// does when it opens: the cut itself, and the cut plus the pieces' textures and objects (JigsawPuzzle::Init).
// Goal: under 100 ms for either.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/jigsaw/JigsawCut.h"
#include "platform/jigsaw/JigsawPuzzle.h"
#include "platform/render/Texture.h"

namespace {

using namespace engine;

constexpr int kSide = 2048;

// Fills the picture with two ramps that just fit a byte: the last column gives 2047 / 8 = 255 in
// red and the last row the same in green, so nothing wraps and pixels 8 or more apart along either
// axis differ.
std::vector<Color32> Picture() {
    std::vector<Color32> pixels(static_cast<std::size_t>(kSide) * kSide);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            pixels[static_cast<std::size_t>(y) * kSide + x] =
                Color32(static_cast<std::uint8_t>(x / 8), static_cast<std::uint8_t>(y / 8), 180, 255);
    return pixels;
}

// The picture is made before the loop, so only the cut is timed. The result is freed inside the
// loop, so releasing the pieces counts too.
void BM_Cut2048Into35(benchmark::State& state) {
    const std::vector<Color32> picture = Picture();
    for (auto _ : state) {
        JigsawCutResult cut = CutJigsaw(picture, kSide, kSide, 7, 5, 1);
        benchmark::DoNotOptimize(cut.pieces.data());
    }
    state.SetLabel("goal: under 100 ms");
}
BENCHMARK(BM_Cut2048Into35)->Unit(benchmark::kMillisecond);

void BM_PuzzleInit2048Into35(benchmark::State& state) {
    VirtualClock clock;
    SetActiveClock(&clock);
    Time::Reset();
    const std::vector<Color32> picture = Picture();
    for (auto _ : state) {
        state.PauseTiming();
        // Clearing out the last iteration's scene happens while the timer is paused, as do the new
        // texture's fill and the object's creation.
        Runtime::Get().Reset();
        Texture* texture = Texture::Create(kSide, kSide);
        texture->SetPixels32(picture);
        texture->Apply();
        GameObject* object = GameObject::Create("Puzzle");
        // The object is never switched on here: Init is called by hand, so that one call is all
        // that is timed.
        object->SetActive(false);
        auto* puzzle = object->AddComponent<JigsawPuzzle>();
        puzzle->image = texture;
        puzzle->size = {7, 5};
        state.ResumeTiming();
        puzzle->Init();
        benchmark::DoNotOptimize(puzzle->pieces.data());
    }
    // The clock is a local, so it must stop being the active one before the function returns. The
    // runtime is reset first, while the clock is still in place.
    Runtime::Get().Reset();
    SetActiveClock(nullptr);
    state.SetLabel("goal: under 100 ms");
}
BENCHMARK(BM_PuzzleInit2048Into35)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
