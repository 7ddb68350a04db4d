// Media downloads through the app's file download manager on loopback, in one run:
//   - a file of ZORLA_BENCH_DOWNLOAD_MB (200) through QueuedDownloadManager over the chunked back end with
//     4 chunks (registration, the chunked client, the part file, the flush and rename, the recorded completion),
//     against curl on the same server (`curl -s -o FILE`, writing a file as the manager does, and
//     `curl -s -o /dev/null`, and curl followed by `sync FILE`, which stops the clock once the file is
//     on disk as the manager's completion does), as MB/s, and the ratio (the goal is at least 0.9 of curl's);
//   - the peak resident memory (VmHWM) of the simple client downloading the same file, and a file a tenth
//     of its size, each in a fresh process that holds nothing else: the goal is the same figure for both
//     (flat, the body streamed to disk, never held whole).
// A plain program: it prints its figures and never fails on a time. Arguments are ignored (bench/run-all
// passes Google Benchmark flags to every program); the measuring child is this program run again with
// ZORLA_BENCH_SIMPLE_CLIENT_URL set.
#include <httplib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "bench/BenchBytes.h"
#include "backend/DatabaseManager.h"
#include "backend/PlayerAccountInfo.h"
#include "backend/PlayerDataManager.h"
#include "backend/TitleDataManager.h"
#include "catalog/QXDownloadManager.h"
#include "catalog/QueuedDownloadManager.h"
#include "framework/InternetChecker.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/WakeSignal.h"
#include "platform/net/MainThreadDispatcher.h"
#include "platform/net/NetworkThread.h"
#include "platform/services/SqliteConnectionComponent.h"

namespace {

using namespace engine;
using Seconds = std::chrono::duration<double>;

using bench::MakeBytes;
using bench::SameAsSource;

// Peak resident memory of this process in KiB (VmHWM), -1 when it cannot be read.
long PeakResidentKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

// The services the manager needs, as the loading scene has them, with the remote configuration in.
QueuedDownloadManager* BootManager(const std::filesystem::path& dataFolder, bool simple, int chunks) {
    Application::SetPersistentDataPath(dataFolder);
    MainThreadDispatcher::Install();
    GameObject* services = GameObject::Create("Services");
    auto* connection = services->AddComponent<SqliteConnectionComponent>();
    connection->databaseFileName = "bench.db";
    if (!connection->Open()) return nullptr;
    services->AddComponent<DatabaseManager>();
    services->AddComponent<InternetChecker>();
    auto* titleData = services->AddComponent<TitleDataManager>();
    titleData->ReadTitleData({{"ShiftDownloadModule", std::string(R"({"status":")") + (simple ? "true" : "false") +
                                                          R"(","downloadLimit":"2"})"},
                              {"DownloadChunkValues", R"({"videoChunkSize":")" + std::to_string(chunks) + R"("})"}});
    PlayerDataManager::PlayerAccountInfo = std::make_shared<PlayerAccountInfo>();
    PlayerDataManager::PlayerAccountInfo->email = "bench@example.com";
    PlayerDataManager::CurrentPlayerProfileIndex = 0;
    Runtime::Get().Step();
    return GameObject::Create("QueuedDownloadManager")->AddComponent<QueuedDownloadManager>();
}

// One item through the manager from the start request to its recorded completion; seconds, or -1.
double RunThroughManager(QueuedDownloadManager& manager, const std::string& id, const std::string& url,
                         const std::filesystem::path& target, int chunks) {
    bool done = false;
    QueuedDownloadManager::OnCompleteCallBack += [&](std::string completed) { done = done || completed == id; };
    manager.Initialize(id, url, target.string(), target.filename().string(), chunks);
    const auto start = std::chrono::steady_clock::now();
    manager.StartDownloadingContent(id);
    while (!done) {
        Runtime::Get().Step();
        if (!done) WakeSignal::WaitFor(0.01);
        if (Seconds(std::chrono::steady_clock::now() - start).count() > 600) return -1;
    }
    return Seconds(std::chrono::steady_clock::now() - start).count();
}

// The measuring child: the simple client alone on one file; prints "<KiB before> <KiB peak> <seconds>".
int SimpleClientChild(const std::string& url) {
    std::string pattern = (std::filesystem::temp_directory_path() / "simple-client-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return 1;
    const std::filesystem::path folder = pattern;
    QueuedDownloadManager* manager = BootManager(folder, true, 1);
    if (!manager) return 1;
    const long before = PeakResidentKiB();
    const double seconds = RunThroughManager(*manager, "simple", url, folder / "Video" / "simple.mp4", 1);
    const long peak = PeakResidentKiB();
    std::printf("%ld %ld %.3f\n", before, peak, seconds);
    std::fflush(stdout);
    Runtime::Get().Reset();
    NetworkThread::Get().Shutdown();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    return seconds > 0 ? 0 : 1;
}

// Runs this program again as the measuring child (a fresh process: nothing of the server's copy).
bool MeasureSimpleClient(const std::string& url, long& before, long& peak, double& seconds) {
    const std::string command =
        "ZORLA_BENCH_SIMPLE_CLIENT_URL='" + url + "' /proc/" + std::to_string(getpid()) + "/exe";
    FILE* child = popen(command.c_str(), "r");
    if (!child) return false;
    char line[256] = {};
    bool read = false;
    while (std::fgets(line, sizeof line, child))
        if (std::sscanf(line, "%ld %ld %lf", &before, &peak, &seconds) == 3) read = true;
    return pclose(child) == 0 && read;
}

// With `durable`, the file is also flushed to disk (`sync FILE`) before the clock stops, as the manager
// does before it reports a download complete.
double TimeCurl(const std::string& url, const std::string& output, bool durable = false) {
    std::string command = "curl -s -o '" + output + "' '" + url + "'";
    if (durable) command += " && sync '" + output + "'";
    const auto start = std::chrono::steady_clock::now();
    const int rc = std::system(command.c_str());
    const double seconds = Seconds(std::chrono::steady_clock::now() - start).count();
    return rc == 0 ? seconds : -1;
}

void Report(const char* what, double seconds, double megabytes) {
    if (seconds <= 0)
        std::printf("%-44s  did not complete\n", what);
    else
        std::printf("%-44s  %8.1f MB/s  (%.3f s)\n", what, megabytes / seconds, seconds);
    std::fflush(stdout);
}

}  // namespace

int main() {
    if (const char* url = std::getenv("ZORLA_BENCH_SIMPLE_CLIENT_URL")) return SimpleClientChild(url);

    std::optional<bench::Payload> payload = bench::MakePayload("download-manager-bench");
    if (!payload) return 1;
    const std::size_t megabytes = payload->megabytes;
    const std::size_t size = megabytes * 1024 * 1024;
    const std::filesystem::path folder = payload->folder;
    const std::string& source = payload->bytes;

    httplib::Server server;
    server.new_task_queue = [] { return new httplib::ThreadPool(16); };
    server.set_keep_alive_max_count(1);
    auto serve = [&source](std::size_t length) {
        return [&source, length](const httplib::Request&, httplib::Response& response) {
            response.set_content_provider(
                length, "application/octet-stream",
                [&source, length](std::size_t offset, std::size_t want, httplib::DataSink& sink) {
                    if (offset >= length) return false;
                    want = std::min({want, length - offset, std::size_t(1) << 20});
                    return sink.write(source.data() + offset, want);
                });
        };
    };
    server.Get("/file", serve(source.size()));
    server.Get("/tenth", serve(source.size() / 10));
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread serverThread([&] { server.listen_after_bind(); });
    for (int i = 0; i < 1000 && !server.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    const std::string base = "http://127.0.0.1:" + std::to_string(port);
    const double mb = static_cast<double>(size) / (1024.0 * 1024.0);

    std::printf("media download of %zu MB over loopback (best of 2 runs)\n", megabytes);
    double managerBest = -1;
    {
        QueuedDownloadManager* manager = BootManager(folder / "data", false, 4);
        for (int run = 0; manager && run < 2; ++run) {
            const std::string id = "bench" + std::to_string(run);
            const std::filesystem::path target = folder / "data" / "Video" / (id + ".mp4");
            const double seconds = RunThroughManager(*manager, id, base + "/file", target, 4);
            if (seconds > 0 && !SameAsSource(target, source)) {
                std::printf("  the manager's file differs from the source\n");
                continue;
            }
            if (seconds > 0 && (managerBest < 0 || seconds < managerBest)) managerBest = seconds;
            std::error_code ec;
            std::filesystem::remove(target, ec);
        }
        Runtime::Get().Reset();
    }
    Report("QueuedDownloadManager, chunked, 4 chunks", managerBest, mb);

    double curlFile = -1;
    if (std::system("command -v curl >/dev/null 2>&1") == 0) {
        for (const std::string& output : {(folder / "curl.bin").string(), std::string("/dev/null")}) {
            double best = -1;
            for (int run = 0; run < 2; ++run) {
                const double seconds = TimeCurl(base + "/file", output);
                if (seconds > 0 && (best < 0 || seconds < best)) best = seconds;
            }
            if (output != "/dev/null") curlFile = best;
            Report(output == "/dev/null" ? "curl -s -o /dev/null" : "curl -s -o FILE", best, mb);
        }
        double curlDurable = -1;
        for (int run = 0; run < 2; ++run) {
            const double seconds = TimeCurl(base + "/file", (folder / "curl.bin").string(), true);
            if (seconds > 0 && (curlDurable < 0 || seconds < curlDurable)) curlDurable = seconds;
        }
        Report("curl -s -o FILE && sync FILE", curlDurable, mb);
        if (managerBest > 0 && curlFile > 0)
            std::printf("%-44s  %8.2f  (goal: at least 0.90)\n", "manager / curl writing a file",
                        curlFile / managerBest);
        if (managerBest > 0 && curlDurable > 0)
            std::printf("%-44s  %8.2f\n", "manager / curl writing a file to disk", curlDurable / managerBest);
    } else {
        std::printf("curl is not installed; its figures are skipped\n");
    }

    std::printf("simple client, peak resident memory (VmHWM) in a fresh process\n");
    for (const auto& [path, share] : {std::pair<const char*, double>{"/tenth", 0.1}, {"/file", 1.0}}) {
        long before = -1, peak = -1;
        double seconds = -1;
        char what[64];
        std::snprintf(what, sizeof what, "  %.0f MB file", mb * share);
        if (!MeasureSimpleClient(base + path, before, peak, seconds)) {
            std::printf("%-44s  did not complete\n", what);
            continue;
        }
        std::printf("%-44s  peak %7.1f MB (%.1f MB before the download; +%.1f MB)  %.1f MB/s\n", what, peak / 1024.0,
                    before / 1024.0, (peak - before) / 1024.0, mb * share / seconds);
    }
    std::fflush(stdout);

    NetworkThread::Get().Shutdown();
    server.stop();
    serverThread.join();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    return 0;
}
