// The den ("MyDen") left open with no touch, on the headless 1280 x 720 software target: once the strip is
// filled and the voice-over of the visit has played, how many frames still tick, how many are drawn and how
// many pixels they draw again, and what a tick and a draw cost. Goal: nothing is redrawn while nothing on
// screen changes (the loop still ticks for the per-frame handlers and the 5 s layout save); on a first visit
// the pointing hand's looping tween redraws only the hand's area.
//   bench_den [--seconds N]        (Google Benchmark flags are ignored)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "backend/PlayerAccountInfo.h"
#include "backend/PlayerDataManager.h"
#include "backend/PlayerProfile.h"
#include "framework/RegisterFrameworkComponents.h"
#include "platform/anim/RegisterAnimComponents.h"
#include "platform/audio/RegisterAudioComponents.h"
#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Redraw.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/render/RegisterRenderComponents.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer2D.h"
#include "platform/serial/SceneDocument.h"
#include "platform/ui/RegisterUiComponents.h"
#include "platform/ui/RegisterUiControls.h"
#include "platform/ui/RegisterUiEffects.h"
#include "rewards/RegisterRewardsComponents.h"

namespace {

using namespace engine;
using WallClock = std::chrono::steady_clock;

double Milliseconds(WallClock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct Figures {
    int ticks = 0;
    int drawn = 0;
    std::int64_t pixels = 0;
    double tickMs = 0;
    double drawMs = 0;
};

// Frames at 60 per second for `seconds` of virtual time. The frame's render phase draws when something asked
// for a redraw, as in the app; a tick here is the whole frame, drawing included.
Figures Run(double seconds, bool measure) {
    Figures figures;
    const int frames = static_cast<int>(seconds * 60.0);
    for (int f = 0; f < frames; ++f) {
        const std::uint64_t drawnBefore = RenderSystem::framesDrawn();
        const auto tickStart = WallClock::now();
        Runtime::Get().StepFrames(1);
        const double elapsed = Milliseconds(WallClock::now() - tickStart);
        if (!measure) continue;
        ++figures.ticks;
        if (RenderSystem::framesDrawn() != drawnBefore) {
            ++figures.drawn;
            figures.drawMs += elapsed;
            figures.pixels += RenderSystem::renderer()->pixelsRedrawnLastFrame();
        } else {
            figures.tickMs += elapsed;
        }
    }
    return figures;
}

void Report(const char* visit, const Figures& f, double seconds) {
    const int undrawn = f.ticks - f.drawn;
    std::printf(
        "  %s: %d frames ticked in %.0f s (%.3f ms a frame that draws nothing), %d drawn, %lld pixels drawn "
        "again (%.1f a frame)%s\n",
        visit, f.ticks, seconds, undrawn ? f.tickMs / undrawn : 0.0, f.drawn, static_cast<long long>(f.pixels),
        f.ticks ? static_cast<double>(f.pixels) / f.ticks : 0.0,
        f.drawn ? "" : " (goal met: an unchanged den draws nothing)");
    if (f.drawn)
        std::printf("    %.3f ms a drawn frame, %.0f pixels of %d a drawn frame\n", f.drawMs / f.drawn,
                    static_cast<double>(f.pixels) / f.drawn, 1280 * 720);
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 20;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--seconds") == 0) seconds = std::max(1.0, std::atof(argv[i + 1]));

    VirtualClock clock;
    SetActiveClock(&clock);
    Time::Reset();
    Runtime::Get().Reset();
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "zorla-bench-den";
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    Application::SetPersistentDataPath(data);
    Application::SetStreamingAssetsPath(std::filesystem::path(ZORLA_SOURCE_DIR) / "assets");
    Application::SetInternetReachability(NetworkReachability::NotReachable);  // saves go to the offline file
    Preferences::ReloadForTests();
    RegisterRenderComponents();
    RegisterAudioComponents();
    RegisterAnimComponents();
    RegisterUiComponents();
    RegisterUiControls();
    RegisterUiEffects();
    RegisterFrameworkComponents();
    RegisterRewardsComponents();
    if (Status started = RenderSystem::Initialize(RenderMode::Headless, 1280, 720); !started.ok()) {
        std::fprintf(stderr, "bench_den: %s\n", started.error().c_str());
        return 1;
    }
    PlayerDataManager::PlayerAccountInfo = std::make_shared<PlayerAccountInfo>();
    PlayerDataManager::PlayerAccountInfo->email = "bench@example.com";

    SceneSource den;
    den.name = "MyDen";
    den.buildIndex = 1;
    den.build = [](Scene scene) -> Status {
        auto loaded = SceneDocument::LoadIntoScene(
            std::filesystem::path(ZORLA_SOURCE_DIR) / "assets" / "scenes" / "MyDen.json", scene);
        if (!loaded.ok()) return Error(loaded.error());
        return {};
    };
    SceneManager::RegisterScene(std::move(den));

    std::printf("den left open with no touch, %.0f s after it settled\n", seconds);
    for (bool firstVisit : {false, true}) {
        auto child = std::make_shared<PlayerProfile>("Bench", 5, 0);
        child->hasPassedDenTutorial = !firstVisit;
        child->collectedRewards->toys = std::vector<int>{3, 4};
        child->denStateJson = R"({"3":{"xPosition":400,"yPosition":400},"4":{"xPosition":800,"yPosition":420}})";
        PlayerDataManager::PlayerProfileList = PlayerProfiles{child};
        PlayerDataManager::CurrentPlayerProfileIndex = 0;
        for (const char* flag : {"IsFirstLaunch", "DragToyOnScreen", "Disable", "Enable"})
            Preferences::DeleteKey(std::string(flag) + "_bench@example.com_0");
        if (!firstVisit) Preferences::SetInt("IsFirstLaunch_bench@example.com_0", 1);
        const auto start = WallClock::now();
        SceneManager::LoadScene("MyDen");
        Runtime::Get().StepFrames(2);
        RenderSystem::DrawNow();
        const double firstPicture = Milliseconds(WallClock::now() - start);
        Run(6, false);  // the strip fills, the toys pop in, the visit's voice-over and hints start
        const Figures idle = Run(seconds, true);
        std::printf("  %s: load to first picture %.1f ms\n", firstVisit ? "first visit" : "later visit", firstPicture);
        Report(firstVisit ? "first visit (the hint hand moves)" : "later visit", idle, seconds);
        SceneManager::LoadScene("MyDen");  // a fresh copy for the next round
        Runtime::Get().StepFrames(1);
    }
    Runtime::Get().Reset();
    RenderSystem::Shutdown();
    SetActiveClock(nullptr);
    std::filesystem::remove_all(data);
    return 0;
}
