// The search screen's search over a catalog of 5,000 titles in 25 containers (each title on two shelves),
// for a two-word query, as the results strip runs it for the current child: the region, music and hidden
// rules, the word match against every cleaned title, the exact-title check and the matching-word order.
// Goal: under 20 ms. The catalog is built once, outside the timing; the child has hidden 50 titles.
// Each figure is the median of five repetitions, as the machine is shared.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/PlayerDataManager.h"
#include "backend/PlayerProfile.h"
#include "catalog/CatalogBundle.h"
#include "catalog/CatalogContainer.h"
#include "catalog/DataControllerSynopsisScene.h"
#include "menu/FavoriteItemsHomeScreen.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Runtime.h"

namespace {

using namespace engine;

constexpr int kTitles = 5000;
constexpr int kContainers = 25;

FavoriteItemsHomeScreen::Containers MakeCatalog() {
    static const char* const kWords[] = {"moon",   "star", "camel",  "garden", "song",  "river", "lantern", "friends",
                                         "sleepy", "kind", "little", "night",  "birds", "rain",  "desert",  "owl"};
    std::vector<std::shared_ptr<QX::CatalogBundle>> titles;
    for (int t = 0; t < kTitles; ++t) {
        auto bundle = std::make_shared<QX::CatalogBundle>();
        bundle->itemId = "bundle-" + std::to_string(t);
        bundle->displayName = std::string("The ") + kWords[t % 16] + " and the " + kWords[(t / 16) % 16] + "'s " +
                              kWords[(t / 7) % 16] + " " + std::to_string(t);
        bundle->customData.showOnAndroid = true;
        bundle->customData.isContainMusic = t % 9 == 0;
        if (t % 40 == 0) bundle->customData.countriesForbiddenV2 = {"ZZ"};
        titles.push_back(std::move(bundle));
    }
    FavoriteItemsHomeScreen::Containers containers;
    for (int c = 0; c < kContainers; ++c) {
        auto container = std::make_shared<QX::CatalogContainer>();
        container->itemId = "container-" + std::to_string(c);
        container->displayName = "Shelf " + std::to_string(c);
        for (int t = c; t < kTitles; t += kContainers / 2 + 1) container->bundles.push_back(titles[t]);
        containers.push_back(std::move(container));
    }
    return containers;
}

void BM_SearchTwoWords5000Titles(benchmark::State& state) {
    VirtualClock clock;
    SetActiveClock(&clock);
    Runtime::Get().Reset();
    Debug::SetConsoleOutput(false);
    const FavoriteItemsHomeScreen::Containers catalog = MakeCatalog();
    auto child = std::make_shared<PlayerProfile>("Amira", 5, 1);
    child->hideContent = std::vector<std::string>{};
    for (int t = 0; t < 50; ++t)
        child->hideContent->push_back(catalog[0]->bundles[static_cast<std::size_t>(t)]->displayName);
    PlayerDataManager::PlayerProfileList = PlayerProfiles{child};
    PlayerDataManager::CurrentPlayerProfileIndex = 0;
    DataControllerSynopsisScene::CurrencyCode = "ZZ";
    std::size_t found = 0;
    for (auto _ : state) {
        found = FavoriteItemsHomeScreen::Search(catalog, "sleepy camel", {}).size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["titles"] = kTitles;
    state.counters["found"] = static_cast<double>(found);
    state.SetLabel("goal: under 20 ms");
}
BENCHMARK(BM_SearchTwoWords5000Titles)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
