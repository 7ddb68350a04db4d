#pragma once
// The fixture the web request tests start from: a clean runtime on a virtual clock, a fresh temporary
// folder, and a cpp-httplib server on 127.0.0.1 on a free port, whose routes each test adds before
// calling StartServer(). Frames are stepped by StepUntil, which fails the test after a few seconds of
// wall time: a hang guard, not a timing assertion.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/engine/Application.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/net/MainThreadDispatcher.h"
#include "platform/net/NetworkThread.h"
#include "platform/net/WebRequest.h"

namespace nettest {

using namespace engine;

// A gate a slow route waits on, so no test needs a real delay and the server stops promptly.
class Gate {
public:
    // Waits until opened, at most `limit`. True when opened.
    bool Wait(std::chrono::milliseconds limit = std::chrono::milliseconds(5000)) {
        std::unique_lock lock(mutex_);
        return opened_.wait_for(lock, limit, [&] { return open_; });
    }
    void Open() {
        {
            std::lock_guard lock(mutex_);
            open_ = true;
        }
        opened_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable opened_;
    bool open_ = false;
};

class NetFixture : public ::testing::Test {
protected:
    void SetUp() override {
        SetActiveClock(&clock_);
        ResetAll();
        MainThreadDispatcher::Install();
        std::string pattern = (std::filesystem::temp_directory_path() / "net-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        temp_ = pattern;
        server_ = std::make_unique<httplib::Server>();
        Runtime::Get().StepFrames(1);
    }

    void TearDown() override {
        gate_.Open();
        StopServer();
        // Nothing of this test may reach the next one.
        NetworkThread::Get().Shutdown();
        WebRequest::SetCaBundle({});
        ResetAll();
        SetActiveClock(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(temp_, ec);
    }

    static void ResetAll() {
        Runtime::Get().Reset();
        Time::Reset();
        Assets::Clear();
        Application::ResetForTests();
    }

    // Binds a free loopback port and serves on a background thread.
    void StartServer() { StartServer(*server_); }
    void StartServer(httplib::Server& server) {
        // One request per connection: an idle keep-alive connection would hold stop() for seconds.
        server.set_keep_alive_max_count(1);
        port_ = server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port_, 0);
        listening_ = &server;
        serverThread_ = std::thread([&server] { server.listen_after_bind(); });
        for (int i = 0; i < 500 && !server.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        ASSERT_TRUE(server.is_running());
    }
    void StopServer() {
        if (listening_) listening_->stop();
        if (serverThread_.joinable()) serverThread_.join();
        listening_ = nullptr;
    }

    std::string Url(const std::string& path, const std::string& scheme = "http") const {
        return scheme + "://127.0.0.1:" + std::to_string(port_) + path;
    }

    // Steps frames until `done` holds; fails the test when 5 s of wall time pass first.
    static bool StepUntil(const std::function<bool()>& done, double wallSeconds = 5.0) {
        auto start = std::chrono::steady_clock::now();
        while (!done()) {
            if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > wallSeconds) {
                ADD_FAILURE() << "gave up waiting after " << wallSeconds << " s of wall time";
                return false;
            }
            Runtime::Get().StepFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    static bool StepUntilDone(const std::shared_ptr<WebRequest>& request) {
        return StepUntil([&] { return request->isDone(); });
    }
    // Until every transfer has ended on the network thread and its results were drained.
    static bool StepUntilQuiet() {
        return StepUntil([] { return NetworkThread::Get().ActiveCount() == 0 && MainThreadDispatcher::PendingCount() == 0; });
    }

    // Sends and waits; returns the request for inspection.
    std::shared_ptr<WebRequest> Run(std::shared_ptr<WebRequest> request) {
        request->SendWebRequest();
        StepUntilDone(request);
        return request;
    }

    // A loopback port nobody listens on.
    static int ClosedPort() {
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        int port = 0;
        if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            port = ntohs(address.sin_port);
        ::close(fd);
        return port;
    }

    // Regular files in the temporary folder (hidden ones too), names only.
    std::vector<std::string> TempFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(temp_))
            if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
        return names;
    }

    static std::string ReadFile(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }

    const std::filesystem::path& Temp() const { return temp_; }
    httplib::Server& server() { return *server_; }
    int port() const { return port_; }
    Gate& gate() { return gate_; }

private:
    VirtualClock clock_;
    std::filesystem::path temp_;
    std::unique_ptr<httplib::Server> server_;
    httplib::Server* listening_ = nullptr;
    std::thread serverThread_;
    int port_ = 0;
    Gate gate_;
};

}  // namespace nettest
