// The story menu's small fetch queue against a loopback server whose answers the test releases one by
// one: the limit on fetches at once (also across a restart of the queue, whose counter never goes below
// zero), one start per frame in queue order, callbacks only for fetches that succeed, and the bundle
// downloader.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <httplib.h>

#include "catalog/AssetBundleDownloader.h"
#include "catalog/storymenu/DownloadManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/net/WebRequest.h"
#include "platform/services/AssetBundle.h"
#include "tests/framework/FrameworkFixture.h"
#include "tests/services/BundleFixture.h"
#include "tests/support/Gate.h"
#include "tests/support/LoopbackServer.h"

namespace {

using namespace engine;

// Both the size of gates_ and the bound the /icon handler checks, so a test can queue fetch
// numbers 0 to 7; number 8 would be answered with a 500.
constexpr int kHeldPaths = 8;

// A fetch stays in flight for as long as its gate is shut, so a test decides which fetches are
// running and which finishes next. Frames advance only when the test steps them, which makes the
// running and queued counts predictable.
class SmallFetchesTest : public frameworktest::FrameworkFixture {
protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        // /icon/<n> answers "icon-<n>" once gate n opens; /bundle serves `bundle_`; anything else is 404.
        server_.server().Get(R"(/icon/(\d+))", [this](const httplib::Request& request, httplib::Response& response) {
            const int n = std::stoi(request.matches[1]);
            // The range checks come first because the last operand indexes gates_. A Wait that
            // returns false also ends in the 500.
            if (n < 0 || n >= kHeldPaths || !gates_[n].Wait()) {
                response.status = 500;
                return;
            }
            response.set_content("icon-" + std::to_string(n), "image/png");
        });
        // bundle_ is read on each request, not here, so a test can fill it after SetUp has run.
        server_.server().Get("/bundle", [this](const httplib::Request&, httplib::Response& response) {
            response.set_content(bundle_, "application/octet-stream");
        });
        ASSERT_TRUE(server_.Start());
        GameObject* menu = GameObject::Create("Downloads");
        manager_ = menu->AddComponent<DownloadManager>();
        manager_->MaxSimultaneousDownload = 2;
        Frames(1);  // its first frame starts the queue
    }

    void TearDown() override {
        // Opened before the server stops, so that no handler is still held at a gate by a test
        // that ended early.
        for (auto& gate : gates_) gate.Open();
        FrameworkFixture::TearDown();
        server_.Stop();
    }

    // Leaves a trace of success only: the number goes into called_ in the order callbacks arrive,
    // and the body into bodies_, where order is lost.
    void Queue(int n) {
        manager_->Download(Url(n), [this, n](WebRequest& finished) {
            called_.push_back(n);
            bodies_.insert(finished.downloadHandler()->text());
        });
    }
    std::string Url(int n) const { return server_.url("/icon/" + std::to_string(n)); }
    int Requested(int n) const { return server_.RequestCount("/icon/" + std::to_string(n)); }

    std::array<testsupport::Gate, kHeldPaths> gates_;
    std::string bundle_;
    std::vector<int> called_;
    std::set<std::string> bodies_;
    DownloadManager* manager_ = nullptr;
    // Last: stopped before the gates its handlers wait on go away.
    testsupport::LoopbackServer server_;
};

TEST_F(SmallFetchesTest, AtMostTheLimitRunOneStartingPerFrameAndTheNextWhenOneFinishes) {
    for (int n = 0; n < 5; ++n) Queue(n);
    // Two slots are free and five fetches wait, yet one frame starts one fetch; the second start
    // takes another frame.
    Frames(1);
    EXPECT_EQ(manager_->RunningCount(), 1);
    Frames(1);
    EXPECT_EQ(manager_->RunningCount(), 2);
    EXPECT_EQ(manager_->currentTotalDownloading(), 2);
    // RunningCount is the manager's view, so the test also waits until both requests have reached
    // the server.
    ASSERT_TRUE(StepUntil([&] { return Requested(0) == 1 && Requested(1) == 1; }));
    // Extra frames give a wrong third start time to show up. Five queued less two running leaves
    // three.
    Frames(5);
    EXPECT_EQ(manager_->RunningCount(), 2);
    EXPECT_EQ(manager_->QueuedCount(), 3u);
    EXPECT_EQ(Requested(2), 0) << "the third waits for a free slot";

    // Gate 0 stays shut, so fetch 1 finishes ahead of the older fetch 0.
    gates_[1].Open();
    ASSERT_TRUE(StepUntil([&] { return called_.size() == 1; }));
    EXPECT_EQ(called_.front(), 1);
    ASSERT_TRUE(StepUntil([&] { return Requested(2) == 1; })) << "the oldest waiting request takes the slot";
    // Fetches 0 and 2 now hold both slots, so 3 must still wait.
    Frames(3);
    EXPECT_EQ(Requested(3), 0);
    EXPECT_LE(manager_->RunningCount(), 2);

    for (auto& gate : gates_) gate.Open();
    ASSERT_TRUE(StepUntil([&] { return called_.size() == 5; }));
    EXPECT_EQ(bodies_, (std::set<std::string>{"icon-0", "icon-1", "icon-2", "icon-3", "icon-4"}));
    EXPECT_EQ(manager_->currentTotalDownloading(), 0);
    EXPECT_EQ(manager_->RunningCount(), 0);
}

TEST_F(SmallFetchesTest, RestartingTheQueueDropsWaitingRequestsWhileRunningOnesStillCallBackAndCountAgainstTheLimit) {
    for (int n = 0; n < 3; ++n) Queue(n);
    // Fetches 0 and 1 now run and 2 waits, which makes 2 the one the restart drops.
    ASSERT_TRUE(StepUntil([&] { return manager_->RunningCount() == 2; }));

    // Back from a story: a fresh queue for this visit.
    manager_->StartQueueDownload();
    EXPECT_EQ(manager_->QueuedCount(), 0u);
    // The restart resets this counter to 0, while RunningCount still reports the two fetches in
    // flight.
    EXPECT_EQ(manager_->currentTotalDownloading(), 0);
    Queue(5);
    Queue(6);
    Frames(5);
    EXPECT_EQ(manager_->RunningCount(), 2) << "the earlier visit's two fetches still fill the limit";
    EXPECT_EQ(Requested(5), 0);

    gates_[0].Open();
    gates_[1].Open();
    ASSERT_TRUE(StepUntil([&] { return called_.size() == 2; }));
    // Compared as a set because both gates open together and either fetch may call back first.
    EXPECT_EQ(std::set<int>(called_.begin(), called_.end()), (std::set<int>{0, 1}));
    // Two fetches finish after the counter was reset; simply subtracting one for each could take
    // it from 0 to -2.
    EXPECT_GE(manager_->currentTotalDownloading(), 0) << "never below zero";

    ASSERT_TRUE(StepUntil([&] { return manager_->RunningCount() == 2; }));
    EXPECT_EQ(manager_->currentTotalDownloading(), 2);
    gates_[5].Open();
    gates_[6].Open();
    ASSERT_TRUE(StepUntil([&] { return called_.size() == 4; }));
    EXPECT_EQ(manager_->currentTotalDownloading(), 0);
    EXPECT_EQ(Requested(2), 0) << "the dropped request never ran";
}

TEST_F(SmallFetchesTest, AFailedFetchIsLoggedWithoutItsCallbackAndRemoveQueueDropsWaitingOnes) {
    bool called = false;
    Debug::ScopedCapture log;
    manager_->Download(server_.url("/missing.png"), [&](WebRequest&) { called = true; });
    // The count is 0 before the fetch starts as well, so waiting for 0 alone would pass at once.
    ASSERT_TRUE(StepUntil([&] { return manager_->RunningCount() == 1; }));
    ASSERT_TRUE(StepUntil([&] { return manager_->RunningCount() == 0; }));
    Frames(1);
    EXPECT_FALSE(called);
    EXPECT_TRUE(log.Contains("DownloadManager: HTTP/1.1 404")) << log.Text();
    EXPECT_EQ(manager_->currentTotalDownloading(), 0);

    // No frame runs between queueing and RemoveQueue, so neither fetch has had a chance to start.
    Queue(0);
    Queue(1);
    manager_->RemoveQueue();
    Frames(5);
    EXPECT_EQ(manager_->RunningCount(), 0);
    EXPECT_TRUE(called_.empty());
}

TEST_F(SmallFetchesTest, TheBundleDownloaderHandsOverTheBundleOrNothing) {
    bundle_ = bundletest::TestBundle::WithScene("fetched_story", "abcd", "FetchedStory").Zip(DataFolder());
    auto* downloader = GameObject::Create("AssetBundleDownloader")->AddComponent<AssetBundleDownloader>();
    ASSERT_EQ(AssetBundleDownloader::sharedInstance.Get(), downloader);

    std::vector<std::shared_ptr<AssetBundle>> got;
    // Null results are stored too, so the size of got counts callbacks, failed downloads included.
    auto keep = [&](std::shared_ptr<AssetBundle> bundle) { got.push_back(std::move(bundle)); };
    downloader->DownloadAssetBundle(server_.url("/bundle"), keep);
    ASSERT_TRUE(StepUntil([&] { return got.size() == 1; }));
    ASSERT_NE(got[0], nullptr);
    EXPECT_EQ(got[0]->name(), "fetched_story");

    // Capturing starts after the good download, so the single expected error belongs to the failed
    // one.
    Debug::ScopedCapture log;
    downloader->DownloadAssetBundle(server_.url("/nothing"), keep);
    ASSERT_TRUE(StepUntil([&] { return got.size() == 2; }));
    EXPECT_EQ(got[1], nullptr);
    EXPECT_EQ(log.CountContaining(LogType::Error, "AssetBundleDownloader: "), 1u) << log.Text();
    got[0]->Unload(true);
}

}  // namespace
