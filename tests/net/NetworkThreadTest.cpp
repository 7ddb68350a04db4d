// The network thread on its own: every added transfer ends exactly once (finished, removed or shut
// down), on the network thread, and real-time pacing is held exactly while transfers are in flight.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/engine/Debug.h"
#include "platform/engine/RealTimePacing.h"
#include "tests/net/NetFixture.h"
#include "tests/support/Wait.h"

namespace nettest {
namespace {

// Collects the end of one transfer, with a bounded wait.
struct Ending {
    // Guards calls, end and onNetworkThread, which the callback writes on another thread. The body
    // is filled without it, but before the callback takes the lock, so a test that has returned
    // from Wait sees all of it.
    std::mutex mutex;
    std::condition_variable changed;
    int calls = 0;
    NetworkThread::TransferEnd end;
    bool onNetworkThread = false;
    std::string body;

    NetworkThread::CompletionCallback Callback() {
        // Holds a plain pointer to this Ending, so the object must stay in place until its
        // transfer has ended.
        return [this](CURL* easy, const NetworkThread::TransferEnd& e) {
            // The handle comes back to the callback at the end of the transfer and is freed here;
            // a test must not use it after Add.
            curl_easy_cleanup(easy);
            std::lock_guard lock(mutex);
            ++calls;
            end = e;
            onNetworkThread = NetworkThread::IsNetworkThread();
            changed.notify_all();
        };
    }
    bool Wait() {
        std::unique_lock lock(mutex);
        // The predicate also covers an end that came before the wait began. False means five
        // seconds passed without one.
        return changed.wait_for(lock, std::chrono::seconds(5), [&] { return calls > 0; });
    }
};

size_t Collect(char* data, size_t size, size_t count, void* userdata) {
    // Called once per received chunk, so the data is appended. Returning any other number than
    // size * count would make libcurl abort the transfer.
    static_cast<std::string*>(userdata)->append(data, size * count);
    return size * count;
}

class NetworkThreadTest : public NetFixture {
protected:
    void SetUp() override {
        NetFixture::SetUp();
        server().Get("/hello",
                     [](const httplib::Request&, httplib::Response& res) { res.set_content("hi", "text/plain"); });
        server().Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            // Keeps the transfer in flight until the gate opens. NetFixture::TearDown opens it
            // before stopping the server, so a handler still blocked here can finish.
            gate().Wait();
            res.set_content("late", "text/plain");
        });
        StartServer();
    }
    CURL* Easy(const std::string& path, Ending& ending) {
        CURL* easy = curl_easy_init();
        // libcurl copies the URL string, so the temporary may die after this call.
        curl_easy_setopt(easy, CURLOPT_URL, Url(path).c_str());
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Collect);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &ending.body);
        return easy;
    }
};

TEST_F(NetworkThreadTest, AFinishedTransferEndsOnceOnTheNetworkThread) {
    // A baseline, so the test checks the change: one more while the transfer is in flight, and
    // back to this value after its end.
    const int pacing = RealTimePacing::Count();
    Ending ending;
    auto id = NetworkThread::Get().Add(Easy("/hello", ending), ending.Callback());
    EXPECT_NE(id, 0u);
    EXPECT_EQ(RealTimePacing::Count(), pacing + 1);
    ASSERT_TRUE(ending.Wait());
    NetworkThread::Get().Remove(id);  // after the end: nothing happens
    // Commands are applied in order: once this one ran, the Remove above has been handled too.
    std::atomic<bool> applied{false};
    NetworkThread::Get().Execute([&] { applied = true; });
    ASSERT_TRUE(testsupport::WaitUntil([&] { return applied.load(); }));
    std::lock_guard lock(ending.mutex);
    EXPECT_EQ(ending.calls, 1);
    EXPECT_EQ(ending.end.code, CURLE_OK);
    EXPECT_FALSE(ending.end.removed);
    EXPECT_TRUE(ending.onNetworkThread);
    EXPECT_EQ(ending.body, "hi");
    EXPECT_EQ(RealTimePacing::Count(), pacing);
    EXPECT_EQ(NetworkThread::Get().ActiveCount(), 0u);
}

TEST_F(NetworkThreadTest, RemoveAndShutdownEndTransfersInFlight) {
    Ending removed, shutDown;
    auto id = NetworkThread::Get().Add(Easy("/slow", removed), removed.Callback());
    NetworkThread::Get().Add(Easy("/slow", shutDown), shutDown.Callback());
    // Both transfers are stuck at the gate, so the first can end only through this Remove, and the
    // second only through the Shutdown below.
    NetworkThread::Get().Remove(id);
    ASSERT_TRUE(removed.Wait());
    EXPECT_TRUE(removed.end.removed);
    EXPECT_EQ(removed.end.code, CURLE_ABORTED_BY_CALLBACK);

    NetworkThread::Get().Shutdown();
    EXPECT_FALSE(NetworkThread::Get().IsRunning());
    // Read without Wait: Shutdown must not return before the callbacks of the remaining transfers
    // have run.
    EXPECT_EQ(shutDown.calls, 1);
    EXPECT_TRUE(shutDown.end.removed);
    EXPECT_EQ(NetworkThread::Get().ActiveCount(), 0u);

    // The thread starts again on the next Add.
    Ending again;
    NetworkThread::Get().Add(Easy("/hello", again), again.Callback());
    ASSERT_TRUE(again.Wait());
    EXPECT_EQ(again.end.code, CURLE_OK);
}

TEST_F(NetworkThreadTest, AProgressCallbackCanStopItsTransfer) {
    Ending ending;
    std::atomic<int> reports{0};
    NetworkThread::Get().Add(Easy("/slow", ending), ending.Callback(),
                             [&](curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
                                 ++reports;
                                 // False stops the transfer. The code is then the same as for
                                 // Remove, so only the removed flag tells the two apart.
                                 return false;
                             });
    ASSERT_TRUE(ending.Wait());
    EXPECT_GT(reports.load(), 0);
    EXPECT_EQ(ending.end.code, CURLE_ABORTED_BY_CALLBACK);
    EXPECT_FALSE(ending.end.removed);
}

TEST_F(NetworkThreadTest, AddRefusesANullHandle) {
    Debug::ScopedCapture capture;
    // Zero is the id of a refused transfer, which is why the first test expects a nonzero one.
    EXPECT_EQ(NetworkThread::Get().Add(nullptr, [](CURL*, const NetworkThread::TransferEnd&) {}), 0u);
    EXPECT_EQ(capture.ErrorCount(), 1u);
    EXPECT_EQ(NetworkThread::Get().ActiveCount(), 0u);
}

}  // namespace
}  // namespace nettest
