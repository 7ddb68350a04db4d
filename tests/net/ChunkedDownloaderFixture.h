#pragma once
// What the chunked downloader tests start from: a clean runtime on a virtual clock, a fresh temporary
// folder, and a loopback cpp-httplib server serving one file at /file that answers Range requests
// itself, so a test can make it misbehave (ignore ranges, cut answers short, drop connections, change
// the file, refuse). Like a stock web server it names each version of the file with an ETag and a
// Last-Modified date (every SetContent is a new version, even of the same bytes) and honours If-Range:
// a range asked for under another version's name gets the whole current file (200). StepUntil steps
// frames until a condition holds, with the shared hang guard of tests/support/Wait.h.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "platform/engine/Clock.h"
#include "platform/engine/ResetRegistry.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/net/ChunkedDownloader.h"
#include "platform/net/MainThreadDispatcher.h"
#include "platform/net/NetworkThread.h"
#include "tests/support/Gate.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/Wait.h"

namespace chunkedtest {

using namespace engine;

// How the server answers.
enum class Misbehaviour {
    None,
    IgnoreRange,            // every answer is 200 with the whole file
    IgnoreRangeAfterProbe,  // honours "bytes=0-0" only; whole file for every other range
    DropFirstTry,           // the first answer for each range start closes the connection half-way
    ShortFirstTry,          // the first answer for each range start is a clean 206 of half the range
    ChangeAfterFirst,       // after the first request the file is replaced by `replacement`
    Fail503AfterProbe,      // 503 for everything but the probe
    Fail500AfterProbe,      // 500 for everything but the probe
    NotFound,               // 404 for everything
    HoldHalf,               // each range answer stops half-way until the gate opens
    StallChunks,            // every answer but the probe's sends its headers, then nothing until the gate opens
};

// Which version names the server sends with each answer.
enum class Validators { ETagAndDate, DateOnly, None };

using Gate = testsupport::Gate;

inline std::string RandomBytes(std::size_t size, unsigned seed) {
    std::mt19937 generator(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(generator() & 0xFF);
    return bytes;
}

// One served file and what the server saw.
class FileServer {
public:
    FileServer() {
        server_.new_task_queue = [] { return new httplib::ThreadPool(16); };
        // One request per connection: an idle keep-alive connection would hold stop() for seconds.
        server_.set_keep_alive_max_count(1);
        server_.Get("/file", [this](const httplib::Request& request, httplib::Response& response) {
            Answer(request, response);
        });
        // The whole file in chunked encoding: no size announced, ranges ignored.
        server_.Get("/stream", [this](const httplib::Request& request, httplib::Response& response) {
            const_cast<httplib::Request&>(request).ranges.clear();
            std::shared_ptr<const std::string> body;
            {
                std::lock_guard lock(mutex_);
                ranges_.push_back(request.get_header_value("Range"));
                body = content_;
            }
            response.set_chunked_content_provider(
                "application/octet-stream", [body](std::size_t offset, httplib::DataSink& sink) {
                    if (offset >= body->size()) {
                        sink.done();
                        return true;
                    }
                    std::size_t n = std::min<std::size_t>(body->size() - offset, 64 * 1024);
                    return sink.write(body->data() + offset, n);
                });
        });
    }
    ~FileServer() { Stop(); }

    // A new version of the file (a new ETag and date, also for the same bytes).
    void SetContent(std::string bytes) {
        std::lock_guard lock(mutex_);
        content_ = std::make_shared<const std::string>(std::move(bytes));
        ++version_;
    }
    // The next request is answered from the file as it is; every later one from `bytes`, a new version.
    void ReplaceAfterNextRequest(std::string bytes) {
        std::lock_guard lock(mutex_);
        replacement_ = std::make_shared<const std::string>(std::move(bytes));
        replaceAfter_ = ranges_.size() + 1;
    }
    void SetValidators(Validators validators) {
        std::lock_guard lock(mutex_);
        validators_ = validators;
    }
    // The If-Range header of every request, in arrival order ("" for none).
    std::vector<std::string> IfRanges() {
        std::lock_guard lock(mutex_);
        return ifRanges_;
    }
    void SetReplacement(std::string bytes) {
        std::lock_guard lock(mutex_);
        replacement_ = std::make_shared<const std::string>(std::move(bytes));
    }
    void SetMisbehaviour(Misbehaviour mode) {
        std::lock_guard lock(mutex_);
        mode_ = mode;
    }

    void Start() {
        port_ = server_.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port_, 0);
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        ASSERT_TRUE(testsupport::WaitUntil([this] { return server_.is_running(); }));
    }
    void Stop() {
        gate_.Open();
        if (thread_.joinable()) {
            server_.stop();
            thread_.join();
        }
    }

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/file"; }
    std::string StreamUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/stream"; }
    Gate& gate() { return gate_; }

    // The Range header of every request, in arrival order ("" for none).
    std::vector<std::string> Ranges() {
        std::lock_guard lock(mutex_);
        return ranges_;
    }
    std::size_t RequestCount() {
        std::lock_guard lock(mutex_);
        return ranges_.size();
    }

private:
    void Answer(const httplib::Request& request, httplib::Response& response) {
        // The server answers ranges itself here; cpp-httplib would otherwise cut the body to the Range
        // header whatever status we set, and no misbehaviour could be staged.
        const_cast<httplib::Request&>(request).ranges.clear();
        const std::string range = request.get_header_value("Range");
        const std::string ifRange = request.get_header_value("If-Range");
        std::shared_ptr<const std::string> body;
        Misbehaviour mode;
        bool firstTry = false;
        std::string etag;
        std::string lastModified;
        {
            std::lock_guard lock(mutex_);
            ranges_.push_back(range);
            ifRanges_.push_back(ifRange);
            body = content_;
            mode = mode_;
            if (validators_ == Validators::ETagAndDate) etag = fmt::format("\"{:x}-{:x}\"", version_, body->size());
            if (validators_ != Validators::None) lastModified = HttpDate(version_);
            if ((mode == Misbehaviour::ChangeAfterFirst && ranges_.size() == 1 && replacement_) ||
                (replaceAfter_ != 0 && ranges_.size() == replaceAfter_)) {
                content_ = replacement_;
                ++version_;
                replaceAfter_ = 0;
            }
            // Retries of a chunk ask from further on but end at the same byte.
            firstTry = triedRanges_.insert(range.substr(range.find('-') + 1)).second;
        }
        const bool probe = range == "bytes=0-0";
        if (mode == Misbehaviour::NotFound) {
            response.status = 404;
            return;
        }
        if ((mode == Misbehaviour::Fail503AfterProbe || mode == Misbehaviour::Fail500AfterProbe) && !probe) {
            response.status = mode == Misbehaviour::Fail503AfterProbe ? 503 : 500;
            return;
        }
        const std::int64_t size = static_cast<std::int64_t>(body->size());
        std::int64_t first = 0;
        std::int64_t last = size - 1;
        if (!etag.empty()) response.set_header("ETag", etag);
        if (!lastModified.empty()) response.set_header("Last-Modified", lastModified);
        // If-Range names the version the client has the rest of: another version gets the whole file.
        const bool sameVersion =
            ifRange.empty() || (!etag.empty() && ifRange == etag) || (!lastModified.empty() && ifRange == lastModified);
        bool honour = !range.empty() && sameVersion && mode != Misbehaviour::IgnoreRange &&
                      !(mode == Misbehaviour::IgnoreRangeAfterProbe && !probe);
        if (honour) {
            std::int64_t a = -1;
            std::int64_t b = -1;
            if (std::sscanf(range.c_str(), "bytes=%ld-%ld", &a, &b) < 1 || a < 0) honour = false;
            if (honour && a >= size) {
                response.status = 416;
                response.set_header("Content-Range", "bytes */" + std::to_string(size));
                return;
            }
            if (honour) {
                first = a;
                last = b < 0 ? size - 1 : std::min(b, size - 1);
            }
        }
        std::int64_t length = std::max<std::int64_t>(0, last - first + 1);
        if (honour && !probe && firstTry && mode == Misbehaviour::ShortFirstTry) {
            length /= 2;
            last = first + length - 1;
        }
        response.status = honour ? 206 : 200;
        if (honour)
            response.set_header("Content-Range", "bytes " + std::to_string(first) + "-" + std::to_string(last) + "/" +
                                                     std::to_string(size));
        const std::int64_t dropAt = (!probe && firstTry && mode == Misbehaviour::DropFirstTry) ? length / 2 : -1;
        std::int64_t holdAt = -1;
        if (!probe && !gate_.IsOpen()) {
            if (honour && mode == Misbehaviour::HoldHalf) holdAt = length / 2;
            if (mode == Misbehaviour::StallChunks) holdAt = 0;
        }
        if (length == 0) {
            response.set_content(std::string(), "application/octet-stream");
            return;
        }
        response.set_content_provider(
            static_cast<std::size_t>(length), "application/octet-stream",
            [this, body, first, dropAt, holdAt](std::size_t offset, std::size_t wanted, httplib::DataSink& sink) {
                const auto at = static_cast<std::int64_t>(offset);
                if (dropAt >= 0 && at >= dropAt) return false;  // closes the connection mid-answer
                if (holdAt >= 0 && at == holdAt) {
                    gate_.Wait();
                    if (!sink.is_writable()) return false;
                }
                std::int64_t n = std::min<std::int64_t>(static_cast<std::int64_t>(wanted), 64 * 1024);
                if (dropAt >= 0) n = std::min(n, dropAt - at);
                if (holdAt >= 0 && at < holdAt) n = std::min(n, holdAt - at);
                return sink.write(body->data() + first + at, static_cast<std::size_t>(n));
            });
    }

    // A version's Last-Modified: a minute apart each, in the form servers send.
    static std::string HttpDate(std::uint64_t version) {
        const std::time_t when = 1767225600 + static_cast<std::time_t>(version) * 60;
        std::tm parts{};
        ::gmtime_r(&when, &parts);
        char text[64];
        std::strftime(text, sizeof(text), "%a, %d %b %Y %H:%M:%S GMT", &parts);
        return text;
    }

    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    Gate gate_{std::chrono::seconds(30)};
    std::mutex mutex_;
    std::shared_ptr<const std::string> content_ = std::make_shared<const std::string>();
    std::shared_ptr<const std::string> replacement_;
    Misbehaviour mode_ = Misbehaviour::None;
    Validators validators_ = Validators::ETagAndDate;
    std::uint64_t version_ = 1;
    std::size_t replaceAfter_ = 0;  // the request count after which replacement_ is served; 0: never
    std::vector<std::string> ranges_;
    std::vector<std::string> ifRanges_;
    std::set<std::string> triedRanges_;
};

// Everything a downloader raised, and whether it all came on the test's (main) thread.
struct EventLog {
    std::vector<ChunkedDownloader::Progress> progress;
    std::vector<ChunkedDownloader::Outcome> outcomes;
    int offMainThread = 0;

    void Attach(ChunkedDownloader& downloader) {
        const auto mainThread = std::this_thread::get_id();
        downloader.progressChanged += [this, mainThread](const ChunkedDownloader::Progress& p) {
            if (std::this_thread::get_id() != mainThread) ++offMainThread;
            progress.push_back(p);
        };
        downloader.finished += [this, mainThread](const ChunkedDownloader::Outcome& o) {
            if (std::this_thread::get_id() != mainThread) ++offMainThread;
            outcomes.push_back(o);
        };
    }
    bool Finished() const { return !outcomes.empty(); }
};

class ChunkedDownloaderFixture : public ::testing::Test {
protected:
    void SetUp() override {
        SetActiveClock(&clock_);
        engine::ResetRegistry::RunAll();
        MainThreadDispatcher::Install();
        std::string pattern = (std::filesystem::temp_directory_path() / "chunked-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        temp_ = pattern;
    }

    void TearDown() override {
        server_.Stop();
        NetworkThread::Get().Shutdown();  // nothing of this test reaches the next one
        engine::ResetRegistry::RunAll();
        SetActiveClock(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(temp_, ec);
    }

    // Steps frames until `done` holds, resting half a millisecond only while no result waits for the main
    // thread.
    static bool StepUntil(const std::function<bool()>& done) {
        return testsupport::WaitUntil(done, [] {
            Runtime::Get().StepFrames(1);
            if (MainThreadDispatcher::PendingCount() == 0) std::this_thread::sleep_for(std::chrono::microseconds(500));
        });
    }
    // Until every transfer has ended on the network thread and its results were taken in.
    static bool StepUntilQuiet() {
        return StepUntil(
            [] { return NetworkThread::Get().ActiveCount() == 0 && MainThreadDispatcher::PendingCount() == 0; });
    }

    static ChunkedDownloader::Settings FastSettings(int chunks) {
        ChunkedDownloader::Settings settings;
        settings.chunkCount = chunks;
        settings.retryDelaySeconds = 0.05;
        settings.maxTryAgainOnFailover = 3;
        settings.minimumChunkBytes = 1024;
        return settings;
    }

    // A loopback port nobody listens on.
    static int ClosedPort() { return testsupport::LoopbackServer::ClosedPort(); }

    static std::string ReadFile(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Every regular file under the temporary folder, hidden ones too, relative paths.
    std::vector<std::string> TempFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(temp_))
            names.push_back(std::filesystem::relative(entry.path(), temp_).string() +
                            (entry.is_directory() ? "/" : ""));
        std::sort(names.begin(), names.end());
        return names;
    }

    const std::filesystem::path& Temp() const { return temp_; }
    FileServer& server() { return server_; }

private:
    VirtualClock clock_;
    std::filesystem::path temp_;
    FileServer server_;
};

}  // namespace chunkedtest
