// Backend calls on loopback: 1,000 calls of the app's client against the local backend, and a title-data
// plus catalog fetch. The client's calls go through the real request path (network thread, main-thread
// dispatch), so the figure includes a frame step per answer.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include <nlohmann/json.hpp>

#include "platform/devserver/DevServer.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/net/MainThreadDispatcher.h"
#include "platform/net/NetworkThread.h"
#include "platform/services/HttpGameBackend.h"

namespace {

using namespace engine;

// Fixture for both benchmarks: a local server filled with generated data and a client pointed at
// it. Each benchmark builds it before its timing loop, so the setup is not in the figures.
struct Stage {
    VirtualClock clock;
    std::filesystem::path folder;
    std::unique_ptr<DevServer> server;
    std::unique_ptr<HttpGameBackend> backend;

    Stage() {
        SetActiveClock(&clock);
        Time::Reset();
        Runtime::Get().Reset();
        MainThreadDispatcher::Install();
        std::string pattern = (std::filesystem::temp_directory_path() / "bench-backend-XXXXXX").string();
        // mkdtemp rewrites the X characters in place, so pattern has to be a writable string.
        folder = mkdtemp(pattern.data());
        DevServerSettings settings;
        settings.dataDir = folder;
        server = std::make_unique<DevServer>(settings);
        nlohmann::json title = nlohmann::json::object();
        // 40 keys of 400 characters make 16,000 characters of values; a call for key_1 alone
        // concerns 400 of them.
        for (int i = 0; i < 40; ++i) title["key_" + std::to_string(i)] = std::string(400, 'x');
        server->LoadTitleData(title);
        nlohmann::json items = nlohmann::json::array();
        for (int i = 0; i < 500; ++i)
            items.push_back({{"ItemId", "item-" + std::to_string(i)},
                             {"ItemClass", "Video"},
                             {"DisplayName", "Episode " + std::to_string(i)},
                             {"CustomData", R"({"url":"http://127.0.0.1/v.mp4","duration":300})"}});
        server->LoadCatalog("Release", items);
        server->Start(0);
        BackendSettings client;
        client.titleId = "ZORLA";
        // Read after Start, so the client follows the running server instead of assuming a fixed
        // port.
        client.baseUrl = server->baseUrl();
        backend = std::make_unique<HttpGameBackend>(client);
    }
    ~Stage() {
        // The client goes before the server it talks to. The active clock is cleared before this
        // body ends because clock is a member and is destroyed right after it.
        backend.reset();
        server->Stop();
        NetworkThread::Get().Shutdown();
        Runtime::Get().Reset();
        SetActiveClock(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    // Runs frames until `done` (real time passes: the server answers on its own threads).
    static void Pump(const bool& done) {
        while (!done) Runtime::Get().StepFrames(1, 0.0);
    }
};

void BM_ThousandTitleDataCalls(benchmark::State& state) {
    Stage stage;
    bool loggedIn = false;
    LoginWithCustomIDRequest login;
    login.customId = "bench-device";
    login.createAccount = true;
    // Login runs once, outside the timed loop. An error sets the flag too, so the pump ends either
    // way.
    stage.backend->LoginWithCustomID(
        login, [&](const LoginResult&) { loggedIn = true; }, [&](const BackendError&) { loggedIn = true; });
    Stage::Pump(loggedIn);
    for (auto _ : state) {
        // The callbacks hold these locals by reference, which works because the pump below returns
        // only after the last answer.
        int answered = 0;
        bool all = false;
        GetTitleDataRequest request;
        request.keys = {"key_1"};
        // The calls are all issued before this loop steps a frame. Successes and errors both
        // count: the 999th answer leaves all false, the 1,000th makes it true.
        for (int i = 0; i < 1000; ++i)
            stage.backend->GetTitleData(
                request, [&](const GetTitleDataResult&) { all = ++answered == 1000; },
                [&](const BackendError&) { all = ++answered == 1000; });
        Stage::Pump(all);
    }
    state.counters["calls"] = 1000;
}
// Three fixed rounds, so 3,000 calls are timed in total.
BENCHMARK(BM_ThousandTitleDataCalls)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_TitleDataAndCatalogFetch(benchmark::State& state) {
    Stage stage;
    bool loggedIn = false;
    LoginWithCustomIDRequest login;
    login.customId = "bench-device";
    login.createAccount = true;
    stage.backend->LoginWithCustomID(
        login, [&](const LoginResult&) { loggedIn = true; }, [&](const BackendError&) { loggedIn = true; });
    Stage::Pump(loggedIn);
    for (auto _ : state) {
        // Both requests are issued before either is awaited, so a round times them together, not
        // one after the other.
        bool title = false, catalog = false;
        stage.backend->GetTitleData(
            {}, [&](const GetTitleDataResult&) { title = true; }, [&](const BackendError&) { title = true; });
        GetCatalogItemsRequest request;
        request.catalogVersion = "Release";
        stage.backend->GetCatalogItems(
            request, [&](const GetCatalogItemsResult&) { catalog = true; },
            [&](const BackendError&) { catalog = true; });
        Stage::Pump(title);
        // Returns without stepping a frame if the catalog answer came during the first pump. Both
        // waits must end before the flags go out of scope.
        Stage::Pump(catalog);
    }
}
BENCHMARK(BM_TitleDataAndCatalogFetch)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
