#pragma once
// The fixture the web request tests start from: a clean runtime on a virtual clock, a fresh temporary
// folder, and a cpp-httplib server on 127.0.0.1 on a free port, whose routes each test adds before
// calling StartServer(). Frames are stepped by StepUntil, which fails the test after a few seconds of
// wall time: a hang guard, not a timing assertion.
#include <gtest/gtest.h>

#include <httplib.h>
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
#include "platform/engine/ResetRegistry.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/net/MainThreadDispatcher.h"
#include "platform/net/NetworkThread.h"
#include "platform/net/WebRequest.h"
#include "tests/support/Gate.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/Wait.h"

namespace nettest {

using namespace engine;

using Gate = testsupport::Gate;

class NetFixture : public ::testing::Test {
protected:
    void SetUp() override {
        SetActiveClock(&clock_);
        ResetAll();
        MainThreadDispatcher::Install();
        std::string pattern = (std::filesystem::temp_directory_path() / "net-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        temp_ = pattern;
        loopback_ = std::make_unique<testsupport::LoopbackServer>();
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

    static void ResetAll() { engine::ResetRegistry::RunAll(); }

    // Binds a free loopback port and serves server() on a background thread.
    void StartServer() { ASSERT_TRUE(loopback_->Start()) << "the loopback server did not come up"; }
    // Serves `server` (an httplib::SSLServer, say) in place of server(), with its routes already added.
    void StartServer(std::unique_ptr<httplib::Server> server) {
        loopback_ = std::make_unique<testsupport::LoopbackServer>(std::move(server));
        StartServer();
    }
    void StopServer() {
        if (loopback_) loopback_->Stop();
    }

    std::string Url(const std::string& path, const std::string& scheme = "http") const {
        return scheme + "://127.0.0.1:" + std::to_string(port()) + path;
    }

    static bool StepUntil(const std::function<bool()>& done) { return testsupport::StepFramesUntil(done); }
    static bool StepUntilDone(const std::shared_ptr<WebRequest>& request) {
        return StepUntil([&] { return request->isDone(); });
    }
    // Until every transfer has ended on the network thread and its results were drained.
    static bool StepUntilQuiet() {
        return StepUntil(
            [] { return NetworkThread::Get().ActiveCount() == 0 && MainThreadDispatcher::PendingCount() == 0; });
    }

    // Sends and waits; returns the request for inspection.
    std::shared_ptr<WebRequest> Run(std::shared_ptr<WebRequest> request) {
        request->SendWebRequest();
        StepUntilDone(request);
        return request;
    }

    // A loopback port nobody listens on.
    static int ClosedPort() { return testsupport::LoopbackServer::ClosedPort(); }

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
    httplib::Server& server() { return loopback_->server(); }
    int port() const { return loopback_->port(); }
    Gate& gate() { return gate_; }

private:
    VirtualClock clock_;
    std::filesystem::path temp_;
    Gate gate_;
    // Last, so it stops before the gate its routes wait on goes away.
    std::unique_ptr<testsupport::LoopbackServer> loopback_;
};

}  // namespace nettest
