// Download throughput on loopback: the chunked downloader (1, 4 and 8 parts, through the network thread,
// the part files and the final join) against `curl -s -o /dev/null` on the same server in the same run,
// and curl writing a file for comparison. The downloader's figure includes flushing the file to disk,
// which crash safety requires and which dominates on a slow disk; its line says how much.
// A plain program: it prints its figures and never fails on a time. Arguments are ignored (bench/run-all
// passes Google Benchmark flags to every program). ZORLA_BENCH_DOWNLOAD_MB sets the file size (200).
#include <httplib.h>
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
#include "platform/engine/Runtime.h"
#include "platform/engine/WakeSignal.h"
#include "platform/net/ChunkedDownloader.h"
#include "platform/net/NetworkThread.h"

namespace {

using namespace engine;
using Seconds = std::chrono::duration<double>;

using bench::MakeBytes;
using bench::SameAsSource;

struct Timing {
    double total = -1;  // start to the finished event; negative when it did not complete
    double join = 0;    // of which joining the parts (the copy and the flush to disk)
};

// One chunked download from start to the finished event, frames run on the real clock.
Timing TimeChunkedDownload(const std::string& url, const std::filesystem::path& target, int parts,
                           const std::string& source) {
    std::error_code ec;
    std::filesystem::remove(target, ec);
    ChunkedDownloader::Settings settings;
    settings.chunkCount = parts;
    ChunkedDownloader downloader(settings);
    bool done = false;
    ChunkedDownloader::Outcome outcome;
    downloader.finished += [&](const ChunkedDownloader::Outcome& o) {
        outcome = o;
        done = true;
    };
    const auto start = std::chrono::steady_clock::now();
    auto joinStart = start;
    bool joining = false;
    if (!downloader.Start(url, target).ok()) return {};
    while (!done) {
        Runtime::Get().Step();
        if (!joining && downloader.state() == ChunkedDownloader::State::Joining) {
            joining = true;
            joinStart = std::chrono::steady_clock::now();
        }
        if (!done) WakeSignal::WaitFor(0.01);
        if (Seconds(std::chrono::steady_clock::now() - start).count() > 600) return {};
    }
    const auto end = std::chrono::steady_clock::now();
    if (outcome.state != ChunkedDownloader::State::Completed) {
        std::printf("  chunked download failed: %s\n", outcome.error.c_str());
        return {};
    }
    if (!SameAsSource(target, source)) {
        std::printf("  chunked download gave different bytes\n");
        return {};
    }
    std::filesystem::remove(target, ec);
    return Timing{Seconds(end - start).count(), joining ? Seconds(end - joinStart).count() : 0.0};
}

double TimeCurl(const std::string& url, const std::string& output) {
    const std::string command = "curl -s -o '" + output + "' '" + url + "'";
    const auto start = std::chrono::steady_clock::now();
    int rc = std::system(command.c_str());
    const double seconds = Seconds(std::chrono::steady_clock::now() - start).count();
    return rc == 0 ? seconds : -1;
}

void Report(const char* what, double seconds, double megabytes, double joinSeconds = -1) {
    if (seconds <= 0)
        std::printf("%-28s  did not complete\n", what);
    else if (joinSeconds >= 0)
        std::printf("%-28s  %8.1f MB/s  (%.3f s, of which %.3f s joining and flushing to disk)\n", what,
                    megabytes / seconds, seconds, joinSeconds);
    else
        std::printf("%-28s  %8.1f MB/s  (%.3f s)\n", what, megabytes / seconds, seconds);
    std::fflush(stdout);
}

}  // namespace

int main() {
    std::optional<bench::Payload> payload = bench::MakePayload("download-bench");
    if (!payload) return 1;
    const std::size_t megabytes = payload->megabytes;
    const std::size_t size = megabytes * 1024 * 1024;
    const std::filesystem::path folder = payload->folder;
    const std::string& source = payload->bytes;

    httplib::Server server;
    server.new_task_queue = [] { return new httplib::ThreadPool(16); };
    server.set_keep_alive_max_count(1);
    server.Get("/file", [&source](const httplib::Request&, httplib::Response& response) {
        response.set_content_provider(source.size(), "application/octet-stream",
                                      [&source](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                          if (offset >= source.size()) return false;
                                          length = std::min({length, source.size() - offset, std::size_t(1) << 20});
                                          return sink.write(source.data() + offset, length);
                                      });
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread serverThread([&] { server.listen_after_bind(); });
    for (int i = 0; i < 1000 && !server.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/file";

    std::printf("download of %zu MB over loopback (best of 2 runs)\n", megabytes);
    const double mb = static_cast<double>(size) / (1024.0 * 1024.0);
    for (int parts : {1, 4, 8}) {
        Timing best;
        for (int run = 0; run < 2; ++run) {
            Timing timing = TimeChunkedDownload(url, folder / "target.bin", parts, source);
            if (timing.total > 0 && (best.total < 0 || timing.total < best.total)) best = timing;
        }
        const std::string what = "ChunkedDownloader, " + std::to_string(parts) + (parts == 1 ? " part" : " parts");
        Report(what.c_str(), best.total, mb, best.join);
    }
    if (std::system("command -v curl >/dev/null 2>&1") == 0) {
        // The agreed yardstick, and the same client writing a file as the downloader does.
        for (const std::string& output : {std::string("/dev/null"), (folder / "curl.bin").string()}) {
            double best = -1;
            for (int run = 0; run < 2; ++run) {
                double seconds = TimeCurl(url, output);
                if (seconds > 0 && (best < 0 || seconds < best)) best = seconds;
            }
            Report(output == "/dev/null" ? "curl -s -o /dev/null" : "curl -s -o FILE", best, mb);
        }
    } else {
        std::printf("curl is not installed; its figure is skipped\n");
    }

    NetworkThread::Get().Shutdown();
    server.stop();
    serverThread.join();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    return 0;
}
