// Idle: the CPU share of the app's first-run screen left alone, measured by the app itself
// (zorla-stories --idle-report), beside the floor of an empty SDL window drawn once and left to wait
// for events in this process, as a ratio from one run; the second start's intro screen (its light, door,
// character and tap hint move, so it draws at 60 fps) beside an empty window redrawn whole at 60 fps, in
// rounds taken in turn; and the latency of the first sound after a long silence (the sound device is
// paused then) beside that of a sound started while another plays. The intro is also drawn headless, back to back, for its CPU a frame.
// Run it under a real display server (bench/run-all uses Xvfb): SDL's dummy video driver cannot wait for
// events and polls, which makes both figures meaningless.
//   bench_idle [--seconds N] [--rounds N] [--app PATH]     (Google Benchmark flags are ignored)
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"

namespace {

namespace fs = std::filesystem;
using Steady = std::chrono::steady_clock;

constexpr double kGoalPercent = 0.2;
constexpr double kSettleSeconds = 4.0;  // as the app's --idle-report allows itself
constexpr int kLatencyTrials = 6;
constexpr double kSilenceSeconds = 2.0;

double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// ---------------------------------------------------------------- the floor: an empty window

// The empty window drawn once and left to wait (fps 0), or cleared and shown fps times a second.
double EmptyWindowPercent(double seconds, int fps = 0) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "bench_idle: no SDL video: %s\n", SDL_GetError());
        return NAN;
    }
    SDL_Window* window = SDL_CreateWindow("idle floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "bench_idle: no window: %s\n", SDL_GetError());
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return NAN;
    }
    auto draw = [&] {
        SDL_SetRenderDrawColor(renderer, 40, 60, 90, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
    };
    // Waits for events until `until`, redrawing when the window asks, as the app does.
    auto waitUntil = [&](Steady::time_point until) {
        for (auto now = Steady::now(); now < until; now = Steady::now()) {
            const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(until - now).count();
            SDL_Event event;
            if (SDL_WaitEventTimeout(&event, static_cast<int>(std::clamp<long long>(ms, 1, 1000))) &&
                event.type == SDL_WINDOWEVENT &&
                (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED))
                draw();
        }
    };
    // At fps, a frame is drawn at each tick and events are waited for in between.
    auto run = [&](Steady::time_point until) {
        if (fps <= 0) return waitUntil(until);
        const auto period = std::chrono::duration_cast<Steady::duration>(std::chrono::duration<double>(1.0 / fps));
        for (auto next = Steady::now(); next < until; next += period) {
            draw();
            waitUntil(std::min(next + period, until));
        }
    };
    draw();
    run(Steady::now() + std::chrono::seconds(1));
    const double cpuBefore = ProcessCpuSeconds();
    const auto start = Steady::now();
    run(start + std::chrono::duration_cast<Steady::duration>(std::chrono::duration<double>(seconds)));
    const double elapsed = std::chrono::duration<double>(Steady::now() - start).count();
    const double percent = 100.0 * (ProcessCpuSeconds() - cpuBefore) / elapsed;
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return percent;
}

// ---------------------------------------------------------------- the app, measuring itself

// Runs the app once headless on the scripted first start (so the next start is a second one); false when
// the script failed.
bool FirstStart(const fs::path& app, const fs::path& data) {
    const fs::path source = ZORLA_SOURCE_DIR;
    const std::string command = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + app.string() +
                                "' --headless --scenes '" + (source / "assets/scenes").string() + "' --script '" +
                                (source / "tests/e2e/runs/startup-first-start.script").string() + "' --data-dir '" +
                                data.string() + "' >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

// The app's own idle figure on a window left alone; a second start when secondStart (the intro screen).
double AppIdlePercent(const fs::path& app, double seconds, bool secondStart = false) {
    const fs::path data = fs::temp_directory_path() / ("zorla-bench-idle-" + std::to_string(::getpid()));
    fs::remove_all(data);
    if (secondStart && !FirstStart(app, data)) {
        std::fprintf(stderr, "bench_idle: the scripted first start failed; no intro figure\n");
        fs::remove_all(data);
        return NAN;
    }
    const std::string command = "'" + app.string() + "' --data-dir '" + data.string() + "' --idle-report " +
                                std::to_string(static_cast<int>(seconds)) + " 2>/dev/null";
    double percent = NAN;
    if (FILE* out = ::popen(command.c_str(), "r")) {
        char line[512];
        while (std::fgets(line, sizeof line, out))
            if (const char* key = std::strstr(line, "\"idle_cpu_percent\":")) percent = std::atof(key + 19);
        ::pclose(out);
    }
    std::error_code ec;
    fs::remove_all(data, ec);
    if (std::isnan(percent)) std::fprintf(stderr, "bench_idle: '%s' printed no idle figure\n", command.c_str());
    return percent;
}

// CPU seconds (user and system) of the app run headless on a second start, walked to the intro and held there
// for frames frames drawn back to back; NAN when a run failed.
double HeadlessIntroSeconds(const fs::path& app, int frames) {
    const fs::path data = fs::temp_directory_path() / ("zorla-bench-intro-" + std::to_string(::getpid()));
    fs::remove_all(data);
    double seconds = NAN;
    if (FirstStart(app, data)) {
        const fs::path script = data / "intro-frames.script";
        std::ofstream(script) << "expect-scene LoadingScene\nwait 2\nexpect-scene IntroAnimationScene\nframes "
                              << frames << "\nexpect-scene IntroAnimationScene\nquit\n";
        const std::string command = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + app.string() +
                                    "' --headless --script '" + script.string() + "' --data-dir '" + data.string() +
                                    "' >/dev/null 2>&1";
        auto childSeconds = [] {
            rusage usage{};
            getrusage(RUSAGE_CHILDREN, &usage);
            return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                   static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
        };
        const double before = childSeconds();
        if (std::system(command.c_str()) == 0) seconds = childSeconds() - before;
    }
    std::error_code ec;
    fs::remove_all(data, ec);
    return seconds;
}

// ---------------------------------------------------------------- the first sound after a silence

std::atomic<bool> armed{false};
std::atomic<Steady::rep> heardAt{0};

// The mixer's final output, on the audio thread: notes when the armed sound is first in a buffer.
void NoteFirstSound(void*, Uint8* stream, int length) {
    if (!armed.load()) return;
    const auto* samples = reinterpret_cast<const float*>(stream);
    for (int i = 0; i < length / static_cast<int>(sizeof(float)); ++i)
        if (std::fabs(samples[i]) > 1e-3f) {
            heardAt.store(Steady::now().time_since_epoch().count());
            armed.store(false);
            return;
        }
}

// Milliseconds from Play to the first buffer holding the sound; NAN if none came within a second.
double PlayAndListen(engine::AudioSource& source) {
    heardAt.store(0);
    armed.store(true);
    const auto start = Steady::now();
    source.Play();
    while (armed.load() && Steady::now() - start < std::chrono::seconds(1))
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    armed.store(false);
    source.Stop();
    const auto heard = heardAt.load();
    if (heard == 0) return NAN;
    return std::chrono::duration<double, std::milli>(Steady::duration(heard) - start.time_since_epoch()).count();
}

struct Latency {
    double median = NAN;
    double worst = NAN;
};

Latency Summarise(std::vector<double> ms) {
    std::erase_if(ms, [](double v) { return std::isnan(v); });
    if (ms.empty()) return {};
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms.back()};
}

void FirstSoundLatency() {
    using namespace engine;
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    AudioDevice::UseNullBackend(false);
    AudioDevice::UseMixerOnDummyDriver(true);
    AudioDevice& device = AudioDevice::Instance();
    if (device.IsNullBackend()) {
        std::printf("first sound: the mixer did not open; no figure\n");
        return;
    }
    Mix_SetPostMix(NoteFirstSound, nullptr);
    const int rate = device.decoderFrequency();
    AudioClip* tone = AudioClip::Create("tone", rate / 10, 1, rate);
    std::vector<float> wave(static_cast<std::size_t>(rate / 10));
    for (std::size_t i = 0; i < wave.size(); ++i) wave[i] = 0.5f * std::sin(6.2831853f * 440.0f * i / rate);
    tone->SetData(wave, 0);
    AudioClip* hush = AudioClip::Create("hush", rate, 1, rate);  // zeros: keeps the device running

    auto* speaker = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    speaker->SetPlayOnAwake(false);
    speaker->SetClip(tone);
    auto* background = GameObject::Create("Background")->AddComponent<AudioSource>();
    background->SetPlayOnAwake(false);
    background->SetClip(hush);
    background->SetLoop(true);

    std::vector<double> afterSilence, whilePlaying;
    bool pausedInSilence = true;
    for (int i = 0; i < kLatencyTrials; ++i) {
        std::this_thread::sleep_for(std::chrono::duration<double>(kSilenceSeconds));
        pausedInSilence = pausedInSilence && !device.OutputRunning();
        afterSilence.push_back(PlayAndListen(*speaker));
    }
    background->Play();
    for (int i = 0; i < kLatencyTrials; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        whilePlaying.push_back(PlayAndListen(*speaker));
    }
    background->Stop();
    Mix_SetPostMix(nullptr, nullptr);
    const Latency silent = Summarise(afterSilence);
    const Latency busy = Summarise(whilePlaying);
    std::printf("first sound after %.1f s of silence (device %s): median %.1f ms, worst %.1f ms\n", kSilenceSeconds,
                pausedInSilence ? "paused" : "NOT paused", silent.median, silent.worst);
    std::printf("sound started while another plays (device running): median %.1f ms, worst %.1f ms\n", busy.median,
                busy.worst);
    std::printf("(one mixer buffer is %.1f ms; a start waits for the next buffer either way)\n", 1000.0 * 1024 / rate);
    Runtime::Get().Reset();
    device.Shutdown();
    AudioDevice::UseMixerOnDummyDriver(false);
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 20.0;
    int rounds = 3;
    fs::path app = fs::path(argv[0]).parent_path() / "zorla-stories";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--seconds" && i + 1 < argc)
            seconds = std::max(1.0, std::atof(argv[++i]));
        else if (arg == "--app" && i + 1 < argc)
            app = argv[++i];
        else if (arg == "--rounds" && i + 1 < argc)
            rounds = std::max(1, std::atoi(argv[++i]));
    }
    std::printf("== idle CPU over %.0f s (first-run screen after %.0f s to settle, measured by the app)\n", seconds,
                kSettleSeconds);
    const double floor = EmptyWindowPercent(seconds);
    const double screen = AppIdlePercent(app, seconds);
    std::printf("empty window (floor): %.3f %% of a core\n", floor);
    std::printf("first-run screen:     %.3f %% of a core (goal <= %.1f %%)\n", screen, kGoalPercent);
    if (floor > 0)
        std::printf("ratio to the floor:   %.1f x\n", screen / floor);
    else
        std::printf("ratio to the floor:   - (the floor measured 0)\n");
    std::printf(
        "== the second start's intro screen (the light, the door, the character and the tap hint moving) over "
        "%.0f s, measured by the app, against an empty window redrawn whole at 60 fps (the floor)\n",
        seconds);
    // In turns: a shared machine's speed drifts from minute to minute, so each intro figure is set against the
    // floor measured just before it, and the median of the rounds' ratios is the figure.
    std::vector<double> ratios;
    for (int round = 1; round <= rounds; ++round) {
        const double redrawn = EmptyWindowPercent(seconds, 60);
        const double intro = AppIdlePercent(app, seconds, true);
        std::printf("round %d: floor %.2f %% of a core, intro screen at 60 fps %.2f %%", round, redrawn, intro);
        if (redrawn > 0 && !std::isnan(intro)) {
            ratios.push_back(intro / redrawn);
            std::printf(": %.2f x the floor", ratios.back());
        }
        std::printf("\n");
    }
    if (!ratios.empty()) {
        std::sort(ratios.begin(), ratios.end());
        const size_t n = ratios.size();
        const double median = n % 2 ? ratios[n / 2] : (ratios[n / 2 - 1] + ratios[n / 2]) / 2;
        std::printf("ratio to the floor (median of %zu rounds):      %.2f x (goal <= 2 x)\n", n, median);
    }
    // The same frames drawn back to back headless, where caches stay warm and nothing sleeps: the drawing's
    // own cost, steadier than the windowed figure on a shared machine.
    constexpr int kIntroFrames = 1200;
    const double held = HeadlessIntroSeconds(app, kIntroFrames), reached = HeadlessIntroSeconds(app, 1);
    const double perFrame = (held - reached) / (kIntroFrames - 1);
    std::printf(
        "intro drawn headless back to back:            %.3f ms of CPU a frame over %d frames (%.2f %% of a "
        "core at 60 fps)\n",
        1000.0 * perFrame, kIntroFrames, 100.0 * 60.0 * perFrame);
    std::printf("== first sound after a silence (SDL_mixer on the dummy driver)\n");
    FirstSoundLatency();
    return 0;
}
