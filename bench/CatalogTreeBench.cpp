// The catalog tree from a generated catalog of 5,000 items, as CatalogManager builds it from one backend
// answer: parse every custom-data text into its record, link containers → bundles → items, filter (app
// version, platform), order the home and sidebar rows, and write the cache file. Goals: the whole answer
// (tree and cache write) under 50 ms, the cache write alone under 30 ms (the whole tree serialised, each
// bundle inside every container that lists it, written crash-safely: temporary file, flush, rename). The
// third figure is the cache text alone: the rest of the cache write is the disk's flush, which a loaded
// machine's disk makes vary from run to run (compare the CPU column).
// Each run publishes into a fresh manager; the catalog items are generated once, outside the timing.
// Each figure is the median of five repetitions, as the machine is shared.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "catalog/CatalogManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/services/BackendDataRecords.h"
#include "platform/store/JsonRecord.h"

namespace {

using namespace engine;
using nlohmann::json;

constexpr int kContainers = 20;
constexpr int kBundles = 1000;
constexpr int kItems = 5000;  // five per bundle

std::string Id(const char* kind, int n) { return std::string(kind) + "-" + std::to_string(n); }

// A catalog shaped like the real one: five content types, containers on the home screen and in the sidebar
// with priorities, one bundle in 25 too new for the app and one in 25 hidden on this platform.
std::vector<CatalogItem> GenerateCatalog() {
    static const char* const kTypes[] = {"Interactive", "Picture", "Audio", "Video", "Games"};
    std::vector<CatalogItem> catalog;
    for (int c = 0; c < kContainers; ++c) {
        CatalogItem container;
        container.itemId = Id("container", c);
        container.itemClass = "Container";
        container.displayName = "Shelf " + std::to_string(c);
        for (int b = c; b < kBundles; b += kContainers / 2) container.itemContents.push_back(Id("bundle", b));
        container.customData = json{{"type", "Container"},
                                    {"orderPriority", (c * 7) % kContainers},
                                    {"sidebarPriority", std::to_string(c)},
                                    {"showOnHome", c % 3 != 0},
                                    {"showInSidebar", c % 2 == 0},
                                    {"iconName", "category-" + std::to_string(c)},
                                    {"Subcategorylist", {{"All", {Id("bundle", c), Id("bundle", c + kContainers)}}}}}
                                   .dump();
        catalog.push_back(std::move(container));
    }
    for (int b = 0; b < kBundles; ++b) {
        CatalogItem bundle;
        bundle.itemId = Id("bundle", b);
        bundle.itemClass = kTypes[b % 5];
        bundle.displayName = "Title " + std::to_string(b);
        bundle.description = "A story about the number " + std::to_string(b) + ".";
        bundle.itemImageUrl = "http://127.0.0.1:8080/content/images/" + bundle.itemId + ".png";
        for (int i = 0; i < kItems / kBundles; ++i)
            bundle.bundledItems.push_back(Id("item", b * (kItems / kBundles) + i));
        bundle.customData = json{{"type", bundle.itemClass},
                                 {"sceneName", "Scene" + std::to_string(b)},
                                 {"sceneBundleName", "scene_" + std::to_string(b)},
                                 {"storyAge", "3-7"},
                                 {"showOnAndroid", b % 25 != 1},
                                 {"showOnIOS", true},
                                 {"allowToContinue", true},
                                 {"countriesAllowedV2", json::array()},
                                 {"countriesForbiddenV2", b % 10 == 0 ? json::array({"ZZ"}) : json::array()},
                                 {"minVerAndroid", b % 25 == 0 ? "99.0.0" : "1.0.0"}}
                                .dump();
        catalog.push_back(std::move(bundle));
    }
    for (int i = 0; i < kItems; ++i) {
        CatalogItem item;
        item.itemId = Id("item", i);
        item.itemClass = kTypes[(i / (kItems / kBundles)) % 5];
        item.displayName = "Episode " + std::to_string(i);
        item.customData = json{
            {"type", item.itemClass},
            {"musicEnabledUrl", "http://127.0.0.1:8080/content/media/" + item.itemId + ".mp3"},
            {"duration", 300}}.dump();
        catalog.push_back(std::move(item));
    }
    return catalog;
}

struct Stage {
    VirtualClock clock;
    std::filesystem::path folder;
    std::vector<CatalogItem> catalog = GenerateCatalog();

    Stage() {
        SetActiveClock(&clock);
        Time::Reset();
        Runtime::Get().Reset();
        std::string pattern = (std::filesystem::temp_directory_path() / "bench-catalog-XXXXXX").string();
        folder = mkdtemp(pattern.data());
        Application::SetPersistentDataPath(folder);
        Application::SetVersion("2.0.0");
        Debug::SetConsoleOutput(false);  // the per-publication notes are not what is measured
    }
    ~Stage() {
        Runtime::Get().Reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

void BM_CatalogTree5000Items(benchmark::State& state) {
    Stage stage;
    std::size_t homeRows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Runtime::Get().Reset();
        CatalogManager::ResetForTests();
        CatalogManager* manager = GameObject::Create("CatalogManager")->AddComponent<CatalogManager>();
        state.ResumeTiming();

        manager->BuildTree(stage.catalog);
        homeRows = manager->GetHomeScreenContainers().size();
        benchmark::DoNotOptimize(homeRows);
    }
    state.counters["items"] = static_cast<double>(stage.catalog.size());
    state.counters["home_rows"] = static_cast<double>(homeRows);
    state.SetLabel("goal: under 50 ms");
}
BENCHMARK(BM_CatalogTree5000Items)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The share of the figure above that is the cache file: the published tree serialised and written.
void BM_CatalogCacheWrite5000Items(benchmark::State& state) {
    Stage stage;
    CatalogManager::ResetForTests();
    CatalogManager* manager = GameObject::Create("CatalogManager")->AddComponent<CatalogManager>();
    manager->BuildTree(stage.catalog);
    const CatalogManager::ContainerList tree = manager->Containers();
    for (auto _ : state) manager->SaveInCache(tree);
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(manager->CacheFilePath()));
    state.SetLabel("goal: under 30 ms");
}
BENCHMARK(BM_CatalogCacheWrite5000Items)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The cache text alone, as SaveInCache makes it: the cache write less the file and its flush.
void BM_CatalogCacheText5000Items(benchmark::State& state) {
    Stage stage;
    CatalogManager::ResetForTests();
    CatalogManager* manager = GameObject::Create("CatalogManager")->AddComponent<CatalogManager>();
    manager->BuildTree(stage.catalog);
    CatalogManager::ContainersCache cache;
    cache.containers = manager->Containers();
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = JsonRecord::ToTextInFieldOrder(cache).size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_CatalogCacheText5000Items)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// A start without the backend: the cache file of the tree above read back and published, as at every
// start (the file read, its check by the cache base, the records, the publication).
void BM_CatalogCacheLoad5000Items(benchmark::State& state) {
    Stage stage;
    CatalogManager::ResetForTests();
    CatalogManager* manager = GameObject::Create("CatalogManager")->AddComponent<CatalogManager>();
    manager->BuildTree(stage.catalog);
    for (auto _ : state) {
        manager->LoadDataFromCache();
        benchmark::DoNotOptimize(manager->Containers().size());
    }
    state.counters["containers"] = static_cast<double>(manager->Containers().size());
}
BENCHMARK(BM_CatalogCacheLoad5000Items)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
