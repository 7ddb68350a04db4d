// Video decoding into textures: a 5 s 1280x720 H.264 test clip (made with ffmpeg at start-up) decoded
// frame by frame through VideoPlayer's stepped mode, each frame rendered by mpv's software renderer and
// copied into the player's Texture, as fast as the machine allows. Headless: no window, no sound.
//
// Reports frames per second of wall time and the process's CPU time (mpv decodes on its own threads,
// so the CPU column counts every thread). Figures only; nothing here fails on a time.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <fmt/format.h>

#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/render/Texture.h"
#include "platform/video/RegisterVideoComponents.h"
#include "platform/video/VideoPlayer.h"

namespace {

using namespace engine;

std::filesystem::path MakeClip() {
    std::string folder = (std::filesystem::temp_directory_path() / "video-bench-XXXXXX").string();
    if (!::mkdtemp(folder.data())) return {};
    const auto clip = std::filesystem::path(folder) / "testsrc-720p.mp4";
    const std::string command = fmt::format(
        "ffmpeg -nostdin -hide_banner -loglevel error -y -f lavfi -i testsrc=size=1280x720:rate=30:duration=5 "
        "-c:v libx264 -preset veryfast -pix_fmt yuv420p '{}'",
        clip.string());
    if (std::system(command.c_str()) != 0) return {};
    return clip;
}

const std::filesystem::path& Clip() {
    static const std::filesystem::path clip = MakeClip();
    return clip;
}

void BM_DecodeToTextures(benchmark::State& state) {
    if (Clip().empty()) {
        state.SkipWithError("ffmpeg could not make the test clip");
        return;
    }
    VirtualClock clock;
    SetActiveClock(&clock);
    Time::Reset();
    RegisterVideoComponents();
    std::int64_t frames = 0;
    for (auto _ : state) {
        GameObject* go = GameObject::Create("Bench");
        auto* player = go->AddComponent<VideoPlayer>();
        player->SetPlayOnAwake(false);
        player->SetUrl(Clip().string());
        player->Prepare();
        Runtime::Get().StepFrames(1);
        if (!player->isPrepared()) {
            state.SkipWithError("the clip did not open");
            break;
        }
        const std::int64_t last = player->frameCount() - 1;
        ++frames;  // the first picture
        while (player->frame() < last) {
            const auto before = player->frame();
            player->StepForward();
            if (player->frame() <= before) break;
            frames += player->frame() - before;
        }
        Runtime::Get().Reset();
    }
    state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    Runtime::Get().Reset();
    SetActiveClock(nullptr);
}
BENCHMARK(BM_DecodeToTextures)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
