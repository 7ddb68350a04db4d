// The home screen on the headless 1280 x 720 software target, from a catalog of 40 home containers and
// 500 tiles (each cover already in the catalog's texture cache, as on a later visit): the time from loading
// "HomeScene" to its first picture (goal: under 150 ms) and the frame time while the panel scrolls
// (median and worst of 120 frames).
//   bench_home [--frames N]        (Google Benchmark flags are ignored)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "account_ui/RegisterAccountUiComponents.h"
#include "backend/PlayerDataManager.h"
#include "backend/PlayerProfile.h"
#include "catalog/CatalogManager.h"
#include "framework/RegisterFrameworkComponents.h"
#include "menu/CatalogItemControllerScript.h"
#include "menu/CatalogPanelController.h"
#include "menu/RegisterMenuComponents.h"
#include "platform/anim/RegisterAnimComponents.h"
#include "platform/audio/RegisterAudioComponents.h"
#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Redraw.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/render/RegisterRenderComponents.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Texture.h"
#include "platform/serial/SceneDocument.h"
#include "platform/ui/RegisterUiComponents.h"
#include "platform/ui/RegisterUiControls.h"
#include "platform/ui/RegisterUiEffects.h"
#include "platform/ui/ScrollRect.h"
#include "rewards/RegisterRewardsComponents.h"

namespace {

using namespace engine;
using WallClock = std::chrono::steady_clock;

constexpr int kContainers = 40;
constexpr int kTiles = 500;

double Milliseconds(WallClock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// An opaque gradient that differs by seed. Red wraps past 255 (seed 7 starts at 210 and is back to
// 0 at x = 46), while blue stays between 200 and 130 for the seeds 0 to 7 used here.
Texture* Cover(int seed) {
    Texture* t = Texture::Create(256, 256);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            t->SetPixel(x, y,
                        Color32(static_cast<std::uint8_t>(x + seed * 30), static_cast<std::uint8_t>(y),
                                static_cast<std::uint8_t>(200 - seed * 10), 255));
    t->Apply();
    return t;
}

// Builds the catalog in memory. The 500 bundles share eight cover textures, so the texture memory
// is that of eight covers, not of 500.
CatalogManager::ContainerList MakeCatalog() {
    std::vector<Texture*> covers;
    for (int i = 0; i < 8; ++i) covers.push_back(Cover(i));
    CatalogManager::ContainerList tree;
    int made = 0;
    for (int c = 0; c < kContainers; ++c) {
        auto container = std::make_shared<QX::CatalogContainer>();
        container->itemId = "bench-row-" + std::to_string(c);
        container->displayName = "Row " + std::to_string(c + 1);
        container->customData.showOnHome = true;
        // Priorities run from 40 for the first row down to 1 for the last, so no two rows tie.
        container->customData.orderPriority = kContainers - c;
        // Each row takes an even share of what is left, rounded down: 500 / 40 gives 12 for the
        // first twenty rows, then 260 / 20 gives 13 for the rest. The last row divides by 1 and
        // takes the remainder, so the total is exactly kTiles.
        const int count = (kTiles - made) / (kContainers - c);
        container->customData.homeScreenItemsCount = count;
        // Rows 0, 3, up to 39, fourteen in all, name their first item as the expanded one; the
        // others hold -1.
        container->customData.expandedItemIndex = c % 3 == 0 ? 0 : -1;
        // The counter made runs on across rows while b restarts, which keeps the item ids unique
        // from 0 to 499.
        for (int b = 0; b < count; ++b, ++made) {
            auto bundle = std::make_shared<QX::CatalogBundle>();
            bundle->itemId = "bench-title-" + std::to_string(made);
            bundle->displayName = "Title " + std::to_string(made);
            bundle->className = (made % 2) ? "Interactive" : "Picture";
            bundle->cachedTexture = Ref<Texture>(covers[static_cast<std::size_t>(made) % covers.size()]);
            // The id list and the bundle list are filled in step, so the same index means the same
            // title in both.
            container->bundlesIds.push_back(bundle->itemId);
            container->bundles.push_back(bundle);
        }
        tree.push_back(container);
    }
    return tree;
}

// Takes a copy, so sorting leaves the caller's frame times in order. With an even count it gives
// the upper of the two middle values: for 120 frames, index 60. An empty list gives 0.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    int frames = 120;
    // Stopping one short of the end means a trailing --frames with no value is ignored. A value
    // that is not a number reads as 0 and is raised to 1.
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--frames") == 0) frames = std::max(1, std::atoi(argv[i + 1]));

    VirtualClock clock;
    // The engine's time comes from this clock, while the figures are taken from steady_clock, so
    // the two do not mix.
    SetActiveClock(&clock);
    Time::Reset();
    Runtime::Get().Reset();
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "zorla-bench-home";
    // Clears what an interrupted earlier run may have left, so that each run starts from an empty
    // data folder.
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    Application::SetPersistentDataPath(data);
    Application::SetStreamingAssetsPath(std::filesystem::path(ZORLA_SOURCE_DIR) / "assets");
    // Component types are registered before any scene is loaded, since the scene document is
    // turned into components by LoadIntoScene.
    RegisterRenderComponents();
    RegisterAudioComponents();
    RegisterAnimComponents();
    RegisterUiComponents();
    RegisterUiControls();
    RegisterUiEffects();
    RegisterFrameworkComponents();
    RegisterMenuComponents();
    RegisterAccountUiComponents();
    RegisterRewardsComponents();
    if (Status started = RenderSystem::Initialize(RenderMode::Headless, 1280, 720); !started.ok()) {
        std::fprintf(stderr, "bench_home: %s\n", started.error().c_str());
        return 1;
    }
    PlayerDataManager::PlayerProfileList = PlayerProfiles{std::make_shared<PlayerProfile>("Bench", 5, 0)};
    auto* catalog = GameObject::Create("CatalogManager")->AddComponent<CatalogManager>();
    // One frame passes between adding the manager and handing it the tree, so work the manager
    // does in its first frame is over before the catalog arrives.
    Runtime::Get().StepFrames(1);
    catalog->AssignChildContainersAndCacheIcons(MakeCatalog());

    SceneSource home;
    home.name = "HomeScene";
    home.buildIndex = 1;
    home.build = [](Scene scene) -> Status {
        auto loaded = SceneDocument::LoadIntoScene(
            std::filesystem::path(ZORLA_SOURCE_DIR) / "assets" / "scenes" / "HomeScene.json", scene);
        if (!loaded.ok()) return Error(loaded.error());
        return {};
    };
    SceneManager::RegisterScene(std::move(home));

    // The first visit reads the templates and the art from disk; the second finds them cached.
    double firstPicture[2] = {0.0, 0.0};
    // The loop variable is a reference, so each round writes its time into the array: index 0 is
    // the first visit, 1 the next. DrawNow sits inside the timed span because the goal is a
    // picture, not just a loaded scene.
    for (double& elapsed : firstPicture) {
        const auto start = WallClock::now();
        SceneManager::LoadScene("HomeScene");
        Runtime::Get().StepFrames(2);  // the load, then the panel's first frame
        RenderSystem::DrawNow();
        elapsed = Milliseconds(WallClock::now() - start);
    }
    // Counted on the scene left by the second load and outside both timings. Without a panel, both
    // counts stay 0 and the report shows it.
    std::size_t rows = 0, tiles = 0;
    if (CatalogPanelController* panel = CatalogPanelController::instance.Get())
        for (const auto& child : panel->Children())
            if (GameObject* row = child.Get()) {
                ++rows;
                tiles += row->GetComponentsInChildren<CatalogItemControllerScript>(true).size();
            }

    std::vector<double> frameTimes;
    auto scrolls = FindObjectsOfType<ScrollRect>();
    ScrollRect* scroll = scrolls.empty() ? nullptr : scrolls.front();
    // With no scroll view in the scene the loop does not run, and the scrolling line is left out
    // of the report.
    for (int f = 0; f < frames && scroll; ++f) {
        const auto frameStart = WallClock::now();
        // The position goes from 0 to (frames - 1) / frames, so 119 / 120 or about 0.99 by
        // default, and never quite reaches the far end.
        scroll->SetHorizontalNormalizedPosition(static_cast<float>(f) / static_cast<float>(frames));
        Runtime::Get().StepFrames(1);
        Redraw::Request();
        RenderSystem::DrawNow();
        frameTimes.push_back(Milliseconds(WallClock::now() - frameStart));
    }
    std::printf("home screen, %d containers, %d titles: %zu rows, %zu tiles (placeholders included)\n", kContainers,
                kTiles, rows, tiles);
    std::printf("  load to first picture: first visit %.1f ms, next visit %.1f ms (goal: under 150 ms)\n",
                firstPicture[0], firstPicture[1]);
    // The check also guards max_element, whose result must not be dereferenced for an empty list.
    if (!frameTimes.empty())
        std::printf("  scrolling frame: median %.2f ms, worst %.2f ms over %zu frames\n", Median(frameTimes),
                    *std::max_element(frameTimes.begin(), frameTimes.end()), frameTimes.size());
    // The runtime is reset before the renderer shuts down, and the data folder is deleted only
    // once the objects that might use it are gone.
    Runtime::Get().Reset();
    RenderSystem::Shutdown();
    SetActiveClock(nullptr);
    std::filesystem::remove_all(data);
    return 0;
}
