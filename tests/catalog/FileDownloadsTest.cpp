// The file download manager over the simple client, against a loopback server whose answers stop half-way
// until the test lets them go on: the download limit and its first-in, first-out queue, progress shown
// up to 98 then 100 once, pause and the saved percent, a cut-off body that must not become a file, a
// completion while offline, and the no-internet popup's retry.
#include <gtest/gtest.h>

#include <httplib.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "account_ui/NoInternetPopUpScript.h"
#include "backend/DatabaseManager.h"
#include "backend/PlayerAccountInfo.h"
#include "backend/PlayerDataManager.h"
#include "backend/TitleDataManager.h"
#include "catalog/DownloadBackGroundClient.h"
#include "catalog/DownloadItemId.h"
#include "catalog/QXDownloadManager.h"
#include "catalog/QueuedDownloadManager.h"
#include "framework/InternetChecker.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Preferences.h"
#include "platform/serial/Resources.h"
#include "platform/services/SqliteConnectionComponent.h"
#include "tests/catalog/DownloadServices.h"
#include "tests/framework/FrameworkFixture.h"
#include "tests/support/Gate.h"
#include "tests/support/LoopbackServer.h"

namespace {

// Only against a hang: every wait below ends on its condition.
constexpr double kHangGuardSeconds = 60.0;

using namespace engine;

// Big enough for a transfer to be watched mid-way: half is 131072 bytes, which the gated route
// sends in pieces of at most 16 KiB.
constexpr std::size_t kBodySize = 256 * 1024;
constexpr const char* kEmail = "mum@example.com";

// Builds a body that a test can rebuild and compare byte for byte. Byte i is i * 31 plus the first
// character of the name, cut to 8 bits, so "a" (97) begins 97, 128, 159. Just that first character
// counts: "c" and "cut" give equal bodies, so items whose contents must differ need different
// first letters.
std::string Body(const std::string& name) {
    std::string body(kBodySize, '\0');
    for (std::size_t i = 0; i < body.size(); ++i) body[i] = static_cast<char>((i * 31 + name[0]) & 0xFF);
    return body;
}

// Every progress report of the manager, per item.
struct ProgressLog {
    // In order of arrival, with the percent sent along with a failure included. Reading it through
    // operator[] adds an empty entry for an id that has not reported yet.
    std::map<std::string, std::vector<float>> reports;
    std::vector<std::string> completed;
    std::vector<std::string> started;  // SpriteUpdate: left the queue and started
    // Counts calls of OnQueuedAction whatever the id; the queue test expects 5 after four start
    // requests and one repeated tap.
    int queuedActions = 0;
};

// Ties three things together: the loopback server with one gate per item, the manager under test,
// and a log filled by the manager's callbacks. A test registers items, starts them, steps frames
// until the log shows the state it wants, then opens a gate to let that transfer finish. With the
// gate closed, an item served by the gated route cannot get past half its body, so assertions made
// in between do not depend on timing.
class FileDownloadsTest : public frameworktest::FrameworkFixture {
protected:
    // Waits end on their condition; the wall-clock limit is only against a hang, generous enough for a
    // loaded machine.
    static bool StepUntil(const std::function<bool()>& done, double wallSeconds = kHangGuardSeconds) {
        // The qualified name is needed: this function hides the base one to give the limit a
        // default, and an unqualified call would call itself without end.
        return frameworktest::FrameworkFixture::StepUntil(done, wallSeconds);
    }
    // The gates are made before the server starts because the handlers look them up from the
    // server's threads without a lock. No key may be added to gates_ after Start; the tests index
    // it with the five names created here, which adds none.
    void SetUp() override {
        FrameworkFixture::SetUp();
        for (const char* name : {"a", "b", "c", "d", "e"})
            gates_[name] = std::make_unique<testsupport::Gate>(std::chrono::seconds(20));
        // Each /file/<name> sends half its body, then waits for its gate before the rest.
        server_.server().Get(R"(/file/(\w+))", [this](const httplib::Request& request, httplib::Response& response) {
            // The first capture group of the route, that is, the part of the path after /file/.
            const std::string name = request.matches[1];
            // Shared ownership because httplib calls the content provider after this handler has
            // returned; a local string would be gone by then.
            auto body = std::make_shared<std::string>(Body(name));
            // A name without a gate gives null, and its body is then sent without a stop. count
            // followed by at leaves the map unchanged, which matters on a server thread.
            testsupport::Gate* gate = gates_.count(name) ? gates_.at(name).get() : nullptr;
            response.set_content_provider(
                body->size(), "application/octet-stream",
                [body, gate](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                    // The provider is called again and again, with offset telling how far the body
                    // has got. The wait happens just on the call that starts exactly at half.
                    const std::size_t half = body->size() / 2;
                    if (offset == half && gate) {
                        gate->Wait();
                        // While the handler waited, the client may have paused or been destroyed.
                        // Returning false ends the response instead of writing to a closed
                        // connection.
                        if (!sink.is_writable()) return false;
                    }
                    std::size_t n = std::min<std::size_t>(length, 16 * 1024);
                    // Stops a piece from running across the middle. If one started at half - 1000
                    // and sent 16 KiB, no call would begin at half and the gate would be passed
                    // over.
                    if (offset < half) n = std::min(n, half - offset);
                    return sink.write(body->data() + offset, n);
                });
        });
        // Announces the whole body, sends half and closes the connection.
        server_.server().Get("/cut", [](const httplib::Request&, httplib::Response& response) {
            auto body = std::make_shared<std::string>(Body("cut"));
            response.set_content_provider(body->size(), "application/octet-stream",
                                          [body](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                              // Returning false before the announced length is
                                              // reached makes httplib drop the connection. The
                                              // client has then been promised 262144 bytes and has
                                              // received 131072.
                                              if (offset >= body->size() / 2) return false;
                                              return sink.write(body->data() + offset,
                                                                std::min(length, body->size() / 2 - offset));
                                          });
        });
        server_.server().Get("/error500", [](const httplib::Request&, httplib::Response& response) {
            // The transfer itself is complete here, text and all; the status alone tells the
            // client that this is not the file.
            response.status = 500;
            response.set_content("broken", "text/plain");
        });
        // Announces the whole body and closes after a few bytes.
        server_.server().Get("/drop", [](const httplib::Request&, httplib::Response& response) {
            auto body = std::make_shared<std::string>(Body("drop"));
            response.set_content_provider(body->size(), "application/octet-stream",
                                          [body](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                              // The first call sends 1000 bytes, so the second
                                              // comes with offset 1000 and ends the response. That
                                              // is under 0.4 percent of the announced length, a
                                              // failure near the start where /cut fails half-way.
                                              if (offset > 0) return false;
                                              return sink.write(body->data(), 1000);
                                          });
        });
        // Answers the connectivity checker, whose address is set from this route below.
        server_.server().Get("/ping", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("ok", "text/plain");
        });
        // All routes are in place before the server starts. A failed assertion here makes gtest
        // skip the test body, but TearDown still runs.
        ASSERT_TRUE(server_.Start());

        titleData_ = services_.Add("downloads.db", server_.url("/ping"), kEmail);
        Frames(1);
        services_.AddNoInternetPopup();
    }
    // Gates open first: a handler still waiting at one would hold up the server's stop. The
    // popup's resolver is removed before the base fixture takes the engine down.
    void TearDown() override {
        for (auto& [name, gate] : gates_) gate->Open();
        server_.Stop();
        services_.Remove();
        FrameworkFixture::TearDown();
    }

    // The manager as it comes alive after the remote configuration has been loaded.
    QueuedDownloadManager* MakeManager(const std::string& limit) {
        // The limit is a string inside a JSON text that is itself the value of one title data key:
        // "2" gives {"status":"True","downloadLimit":"2"}. It has to be fed before the component
        // is added, or the manager would come alive without it.
        titleData_->ReadTitleData({{"ShiftDownloadModule", R"({"status":"True","downloadLimit":")" + limit + R"("})"}});
        manager_ = GameObject::Create("QueuedDownloadManager")->AddComponent<QueuedDownloadManager>();
        // ProgressCallback and OnCompleteCallBack are static and so not tied to one manager, while
        // SpriteUpdate and OnQueuedAction belong to the instance. A second call of MakeManager in
        // one test needs ResetForTests in between, or these handlers would be added twice and log
        // each event double.
        QueuedDownloadManager::ProgressCallback += [this](std::string id, float percent, bool flag) {
            log_.reports[id].push_back(percent);
            // A false flag marks a failed request. Its percent has already gone into the reports
            // above, so checks on the reports cover it too.
            if (!flag) ++failureReports_[id];
        };
        QueuedDownloadManager::OnCompleteCallBack += [this](std::string id) { log_.completed.push_back(id); };
        manager_->SpriteUpdate += [this](std::string id) { log_.started.push_back(id); };
        manager_->OnQueuedAction += [this](std::string) { ++log_.queuedActions; };
        return manager_;
    }

    std::filesystem::path Target(const std::string& id) const { return DataFolder() / "media" / (id + ".mp4"); }
    // Registers without starting; the request goes out after a later start. With no path the item
    // uses the gated route of its own id, and a path such as /cut gives the same id a failing
    // source. The id also names the target file and, in these tests, the key of the saved percent.
    void Register(const std::string& id, const std::string& path = "") {
        manager_->Initialize(id, server_.url(path.empty() ? "/file/" + id : path), Target(id).string(), id + ".mp4", 4);
    }
    // Until the item's transfer has brought half its body (the server holds the rest).
    bool UntilHalf(const std::string& id) {
        // The threshold is 49 rather than 50 to leave room for rounding. It looks at the last
        // report in the log, so a second attempt at the same item needs the log cleared first, or
        // the old report would satisfy it at once.
        return StepUntil([&] {
            const auto& r = log_.reports[id];
            return !r.empty() && r.back() >= 49.0f;
        });
    }
    // Reads the list of the profile that is current at the time of this call. A missing list and
    // an empty one both come back empty, so a test that must tell them apart has to ask the
    // database itself.
    std::vector<std::string> Downloaded() const {
        auto rows = DatabaseManager::GetDownloadedCatalogBundle(kEmail, PlayerDataManager::CurrentPlayerProfileIndex);
        return rows ? *rows : std::vector<std::string>{};
    }
    // Copies the queue, oldest first, into a vector that can be compared with a list of ids.
    static std::vector<std::string> Queue(const QueuedDownloadManager& manager) {
        return {manager.DownloadingQueue.begin(), manager.DownloadingQueue.end()};
    }

    // Declared before server_ on purpose of lifetime: members are destroyed in reverse order, so
    // the server goes before the gates its handlers hold by raw pointer.
    std::map<std::string, std::unique_ptr<testsupport::Gate>> gates_;
    testsupport::LoopbackServer server_;
    TitleDataManager* titleData_ = nullptr;
    // Null until MakeManager runs. The component belongs to its game object, so this pointer must
    // not be used once that object is destroyed.
    QueuedDownloadManager* manager_ = nullptr;
    catalogtest::DownloadServices services_;
    ProgressLog log_;
    // Kept apart from log_, so clearing the log does not reset these counts.
    std::map<std::string, int> failureReports_;
};

using Strings = std::vector<std::string>;

TEST_F(FileDownloadsTest, TheLimitQueuesFirstInFirstOutAndAFreedSlotGoesToTheOldestWaitingItem) {
    MakeManager("2");
    ASSERT_EQ(manager_->limitingDownloadingCount, 2);
    ASSERT_TRUE(manager_->DownloadCoroutineManagerStatus);
    for (const char* id : {"a", "b", "c", "d"}) Register(id);

    Debug::ScopedCapture capture;
    for (const char* id : {"a", "b", "c", "d"}) manager_->StartDownloadingContent(id);
    EXPECT_EQ(manager_->ActiveList, (Strings{"a", "b"}));
    EXPECT_EQ(Queue(*manager_), (Strings{"c", "d"}));
    // One message each for c and d; a and b took the two slots.
    EXPECT_EQ(capture.CountContaining("Download Cannot be Started Because there are 2 Downloads in progress"), 2u)
        << capture.Text();
    EXPECT_EQ(capture.CountContaining("Active Downloads have to be less than 2"), 2u);
    EXPECT_EQ(capture.CountContaining("Download c added in the Queue"), 1u);
    EXPECT_TRUE(manager_->IsPlaying("a") && manager_->IsPlaying("b"));
    EXPECT_FALSE(manager_->IsPlaying("c"));

    // A tap on a waiting item asks again: it stays queued once.
    manager_->ButtonClickForDonwloading("c", "", "");
    EXPECT_EQ(capture.CountContaining("Download c already in the Queue"), 1u);
    EXPECT_EQ(Queue(*manager_), (Strings{"c", "d"}));
    // Four starts and the tap on c make 5: asking again for a queued item still fires the action.
    EXPECT_EQ(log_.queuedActions, 5);

    // Both transfers now stand at their gates, so the tap below meets a running download and b
    // cannot finish on its own.
    ASSERT_TRUE(UntilHalf("a") && UntilHalf("b"));
    // A pause frees a slot for the oldest waiting item; the paused item is not queued.
    manager_->ButtonClickForDonwloading("a", "", "");
    EXPECT_FALSE(manager_->IsPlaying("a"));
    EXPECT_EQ(log_.started, (Strings{"c"}));
    // The list keeps the order of starting: a is taken out and c goes to the end, behind b.
    EXPECT_EQ(manager_->ActiveList, (Strings{"b", "c"}));
    EXPECT_EQ(Queue(*manager_), (Strings{"d"}));

    // A recorded completion frees one too.
    gates_["b"]->Open();
    ASSERT_TRUE(StepUntil([&] { return !log_.completed.empty(); }));
    EXPECT_EQ(log_.completed, (Strings{"b"}));
    // c came in through the pause, d through b's completion.
    EXPECT_EQ(log_.started, (Strings{"c", "d"}));
    EXPECT_EQ(manager_->ActiveList, (Strings{"c", "d"}));
    EXPECT_TRUE(manager_->DownloadingQueue.empty());
    EXPECT_EQ(Downloaded(), (Strings{"b"}));

    gates_["c"]->Open();
    gates_["d"]->Open();
    ASSERT_TRUE(StepUntil([&] { return log_.completed.size() == 3; }));
    EXPECT_TRUE(manager_->ActiveList.empty());
    Strings downloaded = Downloaded();
    std::sort(downloaded.begin(), downloaded.end());  // c and d race each other
    EXPECT_EQ(downloaded, (Strings{"b", "c", "d"}));
    // Compared with == inside EXPECT_TRUE so that a mismatch does not print two bodies of 256 KiB.
    for (const char* id : {"b", "c", "d"}) EXPECT_TRUE(ReadText(Target(id)) == Body(id)) << id;
    EXPECT_FALSE(std::filesystem::exists(Target("a"))) << "the paused item was not finished behind its back";
    EXPECT_FALSE(manager_->IsDownloadClientExists("b")) << "a completed item's client is dropped";
}

// Zero means no slot at all, not an absent limit.
TEST_F(FileDownloadsTest, ALimitOfZeroQueuesEveryRequestForGood) {
    MakeManager("0");
    Register("a");
    manager_->StartDownloadingContent("a");
    manager_->StopDownloading("a");  // frees nothing: the queue cannot move
    // Gives a request started by mistake the chance to reach the server before the count is read.
    Frames(5);
    EXPECT_EQ(Queue(*manager_), (Strings{"a"}));
    EXPECT_TRUE(manager_->ActiveList.empty());
    EXPECT_EQ(server_.RequestCount("/file/a"), 0);
}

TEST_F(FileDownloadsTest, ProgressRunsUpTo98AndReports100OnceWhenTheFileIsInPlace) {
    MakeManager("2");
    Register("a");
    manager_->StartDownloadingContent("a");
    ASSERT_TRUE(UntilHalf("a"));
    gates_["a"]->Open();
    ASSERT_TRUE(StepUntil([&] { return !log_.completed.empty(); }));

    const std::vector<float>& reports = log_.reports["a"];
    ASSERT_GE(reports.size(), 2u);
    EXPECT_FLOAT_EQ(reports.back(), 100.0f);
    EXPECT_EQ(std::count(reports.begin(), reports.end(), 100.0f), 1);
    // Leaves out the last report, the 100 checked above. The rest must stay at or under the cap
    // and never fall, though equal neighbours are allowed.
    for (std::size_t i = 0; i + 1 < reports.size(); ++i) {
        EXPECT_LE(reports[i], DownloadBackGroundClient::kShownProgressCap);
        if (i > 0) {
            EXPECT_LE(reports[i - 1], reports[i]);
        }
    }
    EXPECT_TRUE(ReadText(Target("a")) == Body("a"));
    EXPECT_EQ(Downloaded(), (Strings{"a"}));
}

TEST_F(FileDownloadsTest, APauseSavesTheShownPercentAndTheNextStartContinuesFromIt) {
    MakeManager("2");
    Register("a");
    manager_->ButtonClickForDonwloading("a", "", "");
    ASSERT_TRUE(UntilHalf("a"));
    // Taken before the pause, as the exact value that has to come back from disk.
    const float shown = manager_->GetCurrentProgress("a");
    EXPECT_NEAR(shown, 50.0f, 1.0f);
    manager_->ButtonClickForDonwloading("a", "", "");
    EXPECT_FALSE(manager_->IsPlaying("a"));

    // Saved to disk, not only in memory.
    Preferences::ReloadForTests();
    // The default of -1 is no possible percent, so a missing key cannot pass for a saved one.
    EXPECT_FLOAT_EQ(Preferences::GetFloat("a", -1.0f), shown);

    // The next attempt fetches from the first byte but shows a continuation: saved 50 + half of the rest.
    log_.reports.clear();
    manager_->ButtonClickForDonwloading("a", "", "");
    ASSERT_TRUE(StepUntil([&] { return !log_.reports["a"].empty(); }));
    // With nothing of the new attempt received yet, the ring stands where the pause left it
    // instead of dropping to 0.
    EXPECT_FLOAT_EQ(log_.reports["a"].front(), shown);
    // Half of the new body lifts 50 to 50 + 50 / 2 = 75. Waiting for shown + 24 leaves one percent
    // for rounding.
    ASSERT_TRUE(StepUntil([&] { return log_.reports["a"].back() >= shown + 24.0f; }));
    EXPECT_NEAR(log_.reports["a"].back(), shown + (100.0f - shown) / 2.0f, 1.0f);
    // Two full requests, one per attempt: the continuation exists in the shown percent, not in the
    // bytes fetched.
    EXPECT_EQ(server_.RequestCount("/file/a"), 2);

    gates_["a"]->Open();
    ASSERT_TRUE(StepUntil([&] { return !log_.completed.empty(); }));
    EXPECT_FALSE(Preferences::HasKey("a")) << "the saved percent goes with the completion";
    // The object is looked up after one more frame, since its destruction need not take effect
    // within the completion itself.
    Frames(1);
    EXPECT_EQ(GameObject::Find("DownloadClient"), nullptr) << "the client's object is destroyed";
}

TEST_F(FileDownloadsTest, ABodyCutShortIsNotTakenForTheFile) {
    MakeManager("2");
    Register("a", "/cut");
    Debug::ScopedCapture capture;
    manager_->StartDownloadingContent("a");
    ASSERT_TRUE(StepUntil([&] { return failureReports_["a"] > 0; }));
    Frames(3);  // nothing more follows the failure
    EXPECT_EQ(server_.RequestCount("/cut"), 1);

    EXPECT_TRUE(log_.completed.empty());
    EXPECT_FALSE(std::filesystem::exists(Target("a")));
    // Covers the percent sent with the failure as well; no report may look like a finished
    // download.
    for (float percent : log_.reports["a"]) EXPECT_LT(percent, 100.0f);
    EXPECT_FALSE(manager_->IsPlaying("a")) << "a failed request stops the client: a tap starts it again";
    EXPECT_TRUE(manager_->ActiveList.empty());
    EXPECT_TRUE(Downloaded().empty());
    EXPECT_GE(capture.CountContaining(LogType::Warning, "the download of a"), 1u) << capture.Text();
    // Told once through the flag the screens already ignore, so no ring takes it for progress.
    EXPECT_EQ(failureReports_["a"], 1);
}

// Each way a server can let a simple download down ends in a clear state: nothing at the target, the
// slot handed to the waiting item, and the next attempt able to finish the file.
TEST_F(FileDownloadsTest, AFailedRequestFreesItsSlotAndTheQueueMovesOn) {
    for (const char* path : {"/cut", "/error500", "/drop"}) {
        SCOPED_TRACE(path);
        // The callbacks write to the member through this, so it is emptied in place for the next
        // round.
        log_ = {};
        failureReports_.clear();
        // Null in the first round. Later, the old manager has to go before the static state is
        // reset and a new one subscribes.
        if (manager_) Object::DestroyImmediate(manager_->gameObject());
        QueuedDownloadManager::ResetForTests();
        // With a single slot, b can start just when a's failure gives its slot back.
        MakeManager("1");
        Register("a", path);
        Register("b");
        // Opened ahead of time so that b runs through without a stop once it gets the slot.
        gates_["b"]->Open();
        manager_->StartDownloadingContent("a");
        manager_->StartDownloadingContent("b");
        ASSERT_EQ(Queue(*manager_), (Strings{"b"}));
        ASSERT_TRUE(StepUntil([&] { return failureReports_["a"] > 0; }));
        EXPECT_EQ(log_.started, (Strings{"b"}));
        ASSERT_TRUE(StepUntil([&] { return !log_.completed.empty(); }));
        EXPECT_EQ(log_.completed, (Strings{"b"}));
        EXPECT_FALSE(std::filesystem::exists(Target("a")));
        EXPECT_TRUE(ReadText(Target("b")) == Body("b"));
        // Otherwise the next round would find b's file in place and complete it without a
        // transfer, and the check of its contents would prove nothing.
        std::filesystem::remove(Target("b"));
    }
}

TEST_F(FileDownloadsTest, AnAbandonedTransferLeavesNothingAtTheTarget) {
    MakeManager("2");
    Register("a");
    manager_->StartDownloadingContent("a");
    ASSERT_TRUE(UntilHalf("a"));
    // Half the body is on disk, beside the target, never at it.
    EXPECT_FALSE(std::filesystem::exists(Target("a")));
    // The app goes away mid-transfer: every object, the request with them.
    Runtime::Get().Reset();
    // From here on manager_ points to a destroyed object. The gate is still closed, so the
    // transfer cannot have finished before it was abandoned.
    ASSERT_TRUE(StepUntilQuiet());
    EXPECT_FALSE(std::filesystem::exists(Target("a")));
    std::vector<std::string> leftovers;
    std::error_code ec;
    // With the error code overload, a folder that does not exist gives an empty loop instead of an
    // exception, which also counts as nothing left behind.
    for (const auto& entry : std::filesystem::directory_iterator(Target("a").parent_path(), ec))
        leftovers.push_back(entry.path().filename().string());
    EXPECT_EQ(leftovers, Strings{}) << "the temporary file goes with the abandoned request";
}

TEST_F(FileDownloadsTest, UnsafeItemIdsAreRefusedAndNothingIsWritten) {
    MakeManager("2");
    // Parent steps, both kinds of slash, the empty id, control characters and a colon: ids that
    // could not serve as one plain file name.
    for (const std::string& id : std::vector<std::string>{"../x", "a/b", "a\\b", "..", "", "a\nb", "x\x01", "c:evil"}) {
        SCOPED_TRACE(id);
        Debug::ScopedCapture capture;
        manager_->Initialize(id, server_.url("/file/a"), (DataFolder() / "media" / (id + ".mp4")).string(), id + ".mp4",
                             1);
        manager_->StartDownloadingContent(id);
        // One refusal comes from Initialize and one from the start, so neither call relies on the
        // other having checked.
        EXPECT_EQ(capture.CountContaining(LogType::Error, "refused the item id"), 2u) << capture.Text();
        EXPECT_FALSE(manager_->IsDownloadClientExists(id));
        EXPECT_TRUE(manager_->ActiveList.empty());
        EXPECT_TRUE(manager_->ids.empty());
    }
    Frames(3);
    EXPECT_EQ(server_.RequestCount("/file/a"), 0);
    // Where "../x" would have landed: media/../x.mp4 is x.mp4 in the data folder itself.
    EXPECT_FALSE(std::filesystem::exists(DataFolder() / "x.mp4"));
    // Ordinary ids pass.
    for (const char* id : {"video-12", "ep_3.mp3", "Kitten Story"})
        EXPECT_TRUE(DownloadItemId::IsSafeFileName(id)) << id;
}

TEST_F(FileDownloadsTest, AFileAlreadyThereCompletesAtOnceWithoutARequest) {
    MakeManager("2");
    // The text differs from the server's body on purpose: presence of the file is enough to
    // complete, and its contents are neither compared nor replaced.
    WriteText(Target("a"), "already here");
    Register("a");
    manager_->StartDownloadingContent("a");
    ASSERT_TRUE(StepUntil([&] { return !log_.completed.empty(); }));
    EXPECT_EQ(server_.RequestCount("/file/a"), 0);
    // Completion comes without any progress report, not even 100, so a listener has to handle
    // OnCompleteCallBack on its own.
    EXPECT_TRUE(log_.reports["a"].empty());
    EXPECT_EQ(ReadText(Target("a")), "already here");
}

TEST_F(FileDownloadsTest, RegisteringTwiceReusesTheClientAndReportsOnce) {
    MakeManager("2");
    Register("a");
    Register("a");
    EXPECT_EQ(manager_->ids, (Strings{"a"}));
    EXPECT_EQ(Runtime::Get().FindObjectsOfType<DownloadBackGroundClient>().size(), 1u);
    gates_["a"]->Open();
    manager_->StartDownloadingContent("a");
    ASSERT_TRUE(StepUntil([&] { return !log_.completed.empty(); }));
    // Time for a second completion to show up, if the item had been hooked up twice.
    Frames(3);
    EXPECT_EQ(log_.completed.size(), 1u);
    EXPECT_EQ(std::count(log_.reports["a"].begin(), log_.reports["a"].end(), 100.0f), 1);
}

TEST_F(FileDownloadsTest, LookUpsOfAnItemWithoutAClient) {
    MakeManager("2");
    // These two throw for an unknown id, while the calls further down log an error or return a
    // default. Callers have to check for a client before using the throwing ones.
    EXPECT_THROW((void)manager_->GetCurrentProgress("nope"), std::out_of_range);
    EXPECT_THROW((void)manager_->GetDownloadClient("nope"), std::out_of_range);
    Debug::ScopedCapture capture;
    EXPECT_FALSE(manager_->HasStartedDownload("nope"));
    manager_->ButtonClickForDonwloading("nope", "", "");
    // One error from HasStartedDownload and one from the button.
    EXPECT_EQ(capture.CountContaining(LogType::Error, "No download client for nope"), 2u) << capture.Text();
    EXPECT_EQ(manager_->GetDownloadingStatus("nope", Target("nope").string()), DownloadStatusState::Default);
}

TEST_F(FileDownloadsTest, ACompletionWhileOfflineRunsEveryStepOnce) {
    MakeManager("1");
    Register("a");
    Register("b");
    manager_->StartDownloadingContent("a");
    manager_->StartDownloadingContent("b");
    ASSERT_TRUE(UntilHalf("a"));
    // Changes what the app is told about the network, not the loopback connection, so the transfer
    // of a that is already open can still finish.
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    gates_["a"]->Open();
    ASSERT_TRUE(StepUntil([&] { return !log_.completed.empty(); }));
    Frames(3);
    EXPECT_EQ(log_.completed, (Strings{"a"}));
    EXPECT_EQ(Downloaded(), (Strings{"a"}));
    EXPECT_FALSE(manager_->IsDownloadClientExists("a"));
    EXPECT_EQ(log_.started, (Strings{"b"})) << "the queue moved on";
    // Still offline, b's request fails at once: reported, and its slot is free again.
    ASSERT_TRUE(StepUntil([&] { return failureReports_["b"] > 0; }));
    // The gate of b was never opened, so the slot was freed by the failure and not by a completed
    // transfer.
    EXPECT_TRUE(manager_->ActiveList.empty());
}

// What a download screen does when the connection goes and the child taps the popup's retry.
TEST_F(FileDownloadsTest, OfflineShowsOneNoInternetPopUpAndItsRetryStartsTheDownloadAgain) {
    MakeManager("2");
    Register("a");
    manager_->StartDownloadingContent("a");
    ASSERT_TRUE(UntilHalf("a"));

    Application::SetInternetReachability(NetworkReachability::NotReachable);
    manager_->StopDownloading("a");
    manager_->SpawnInternetPopUp();
    manager_->SpawnInternetPopUp();
    // Two requests for the popup, one object with its tag.
    EXPECT_EQ(GameObject::FindGameObjectsWithTag(QueuedDownloadManager::kNoInternetPopUpTag).size(), 1u);

    // Plays the part of a download screen: a retry while still offline is ignored, otherwise the
    // item is resumed and the popup closed.
    NoInternetPopUpScript::OnInternetYesButtonClick += [this](bool online) {
        if (!online) return;
        manager_->ResumeDownloadingContent("a", "", "");
        manager_->DeleteNointernetPopUp();
    };
    Application::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    // Fires the event directly in place of a tap on the button; reachability is restored first so
    // that the resumed request can go out.
    NoInternetPopUpScript::OnInternetYesButtonClick.Invoke(true);
    EXPECT_TRUE(manager_->IsPlaying("a"));
    Frames(1);
    EXPECT_EQ(GameObject::FindWithTag(QueuedDownloadManager::kNoInternetPopUpTag), nullptr);

    gates_["a"]->Open();
    ASSERT_TRUE(StepUntil([&] { return !log_.completed.empty(); }));
    EXPECT_TRUE(ReadText(Target("a")) == Body("a"));
    EXPECT_EQ(Downloaded(), (Strings{"a"}));
}

TEST_F(FileDownloadsTest, QuittingDuringATransferSavesTheShownPercentAndOnlyThen) {
    MakeManager("2");
    Register("a");
    Register("b");
    manager_->StartDownloadingContent("a");
    manager_->StartDownloadingContent("b");
    ASSERT_TRUE(UntilHalf("a") && UntilHalf("b"));
    manager_->StopDownloading("b");
    Preferences::DeleteKey("b");  // what the pause saved; a quit while paused must not write it again
    Debug::ScopedCapture capture;
    // Of the two items just a is still running, so a single save message is expected, and it names
    // a.
    Runtime::Get().SendApplicationQuit();
    Preferences::ReloadForTests();
    EXPECT_NEAR(Preferences::GetFloat("a", -1.0f), 50.0f, 1.0f);
    EXPECT_FALSE(Preferences::HasKey("b"));
    EXPECT_EQ(capture.CountContaining("Application Quit Status saved at "), 1u) << capture.Text();
    EXPECT_EQ(capture.CountContaining(" for item a"), 1u);
}

TEST_F(FileDownloadsTest, TheItemIsRecordedUnderTheProfileCurrentAtCompletion) {
    MakeManager("2");
    Register("a");
    manager_->StartDownloadingContent("a");
    ASSERT_TRUE(UntilHalf("a"));
    // Moves from profile 0 to 2 while the transfer waits at its gate, so the start and the
    // completion fall under different profiles.
    PlayerDataManager::CurrentPlayerProfileIndex = 2;
    gates_["a"]->Open();
    ASSERT_TRUE(StepUntil([&] { return !log_.completed.empty(); }));
    EXPECT_EQ(Downloaded(), (Strings{"a"}));
    // If the list could not be read, value_or would give one entry, "?", and the check would fail.
    // It passes when profile 0 has a list and that list is empty.
    EXPECT_TRUE(DatabaseManager::GetDownloadedCatalogBundle(kEmail, 0).value_or(Strings{"?"}).empty());

    // Already in the list: no second row, but the callback and the queue still move.
    Register("a");
    manager_->OnDownloadCompleted("a");
    EXPECT_EQ(Downloaded(), (Strings{"a"}));
    EXPECT_EQ(log_.completed, (Strings{"a", "a"}));
}

}  // namespace
