// Web requests against a loopback server: what arrives at the server, what the request reports, how
// failures are told apart, and that results only ever reach the main thread and live owners.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <map>
#include <mutex>
#include <thread>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/engine/RealTimePacing.h"
#include "platform/engine/Routine.h"
#include "platform/engine/WakeSignal.h"
#include "platform/net/Url.h"
#include "tests/net/NetFixture.h"
#include "tests/support/Wait.h"

namespace nettest {
namespace {

// What the server saw of the last request.
struct Seen {
    std::mutex mutex;
    std::string method, body, contentType;
    std::map<std::string, std::string> params;
    httplib::Headers headers;
};

class WebRequestTest : public NetFixture {
protected:
    void SetUp() override {
        NetFixture::SetUp();
        auto& s = server();
        s.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("X-Reply", "yes");
            res.set_content("hello world", "text/plain");
        });
        s.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("not here", "text/plain");
        });
        s.Get("/redirect", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
        s.Get("/loop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
        s.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            gate().Wait();
            res.set_content("late", "text/plain");
        });
        auto record = [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(seen_.mutex);
            seen_.method = req.method;
            seen_.body = req.body;
            seen_.contentType = req.get_header_value("Content-Type");
            seen_.headers = req.headers;
            seen_.params.clear();
            for (const auto& [k, v] : req.params) seen_.params[k] = v;
            res.set_content("ok", "text/plain");
        };
        s.Get("/echo", record);
        s.Post("/echo", record);
        StartServer();
    }

    Seen seen_;
};

TEST_F(WebRequestTest, GetReturnsBodyStatusAndHeadersAndSendsRequestHeaders) {
    auto request = WebRequest::Get(Url("/hello"));
    request->SetRequestHeader("X-Client", "zorla");
    auto op = request->SendWebRequest();
    EXPECT_FALSE(request->isDone()) << "nothing is delivered inside SendWebRequest";
    EXPECT_EQ(request->result(), WebRequest::Result::InProgress);
    ASSERT_TRUE(StepUntilDone(request));

    EXPECT_EQ(request->result(), WebRequest::Result::Success);
    EXPECT_EQ(request->responseCode(), 200);
    EXPECT_EQ(request->error(), "");
    EXPECT_EQ(request->downloadHandler()->text(), "hello world");
    EXPECT_EQ(request->GetResponseHeader("x-reply"), "yes") << "header names ignore case";
    EXPECT_EQ(request->GetResponseHeader("X-Absent"), "");
    EXPECT_EQ(request->downloadedBytes(), 11u);
    EXPECT_FLOAT_EQ(request->downloadProgress(), 1.0f);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(op->webRequest(), request);

    auto echo = Run(WebRequest::Get(Url("/echo?a=1")));
    EXPECT_EQ(echo->result(), WebRequest::Result::Success);
    auto withHeader = WebRequest::Get(Url("/echo"));
    withHeader->SetRequestHeader("X-Client", "zorla");
    withHeader->SetRequestHeader("x-client", "replaced");
    Run(withHeader);
    std::lock_guard lock(seen_.mutex);
    EXPECT_EQ(seen_.headers.count("X-Client"), 1u);
    EXPECT_EQ(seen_.headers.find("X-Client")->second, "replaced");
}

TEST_F(WebRequestTest, PostSendsFormFieldsAndJsonWithTheirContentTypes) {
    auto form = WebRequest::Post(Url("/echo"), {{"name", "Zorla Star"}, {"sign", "a&b=c"}, {"empty", ""}});
    form->SetRequestHeader("X-Trace", "42");
    Run(form);
    ASSERT_EQ(form->result(), WebRequest::Result::Success);
    {
        std::lock_guard lock(seen_.mutex);
        EXPECT_EQ(seen_.method, "POST");
        EXPECT_EQ(seen_.contentType, "application/x-www-form-urlencoded");
        EXPECT_EQ(seen_.params["name"], "Zorla Star");
        EXPECT_EQ(seen_.params["sign"], "a&b=c");
        EXPECT_EQ(seen_.params.count("empty"), 1u);
        EXPECT_EQ(seen_.headers.find("X-Trace")->second, "42");
        EXPECT_EQ(seen_.headers.count("Expect"), 0u);
    }

    const std::string json = R"({"title":"قصة","pages":[1,2,3]})";
    auto posted = WebRequest::PostJson(Url("/echo"), json);
    posted->SetRequestHeader("Authorization", "Bearer secret-token");
    Debug::ScopedCapture capture;
    Run(posted);
    ASSERT_EQ(posted->result(), WebRequest::Result::Success);
    std::lock_guard lock(seen_.mutex);
    EXPECT_EQ(seen_.body, json);
    EXPECT_EQ(seen_.contentType, "application/json");
    EXPECT_EQ(seen_.headers.find("Authorization")->second, "Bearer secret-token");
    for (const auto& line : capture.Lines()) EXPECT_EQ(line.message.find("secret-token"), std::string::npos);
}

// Each way a request can fail, and the words it reports.
TEST_F(WebRequestTest, FailuresAreToldApart) {
    struct Case {
        std::string url;
        WebRequest::Result result;
        std::string error;
        long responseCode;
    };
    const int closedPort = ClosedPort();
    const std::vector<Case> cases = {
        {Url("/missing"), WebRequest::Result::ProtocolError, "HTTP/1.1 404 Not Found", 404},
        {Url("/loop"), WebRequest::Result::ConnectionError, "Redirect limit exceeded", 302},
        {"http://127.0.0.1:" + std::to_string(closedPort) + "/x", WebRequest::Result::ConnectionError,
         "Cannot connect to destination host", 0},
        {"ftp://127.0.0.1/file", WebRequest::Result::ConnectionError, "Unsupported protocol", 0},
        {"no scheme at all", WebRequest::Result::ConnectionError, "Malformed URL", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        Debug::ScopedCapture capture;
        auto request = WebRequest::Get(c.url);
        bool heard = false;
        request->SendWebRequest()->completed += [&](AsyncOperation&) { heard = true; };
        ASSERT_TRUE(StepUntilDone(request));
        EXPECT_TRUE(heard) << "completed fires even for a request that fails before any transfer";
        EXPECT_EQ(request->result(), c.result);
        EXPECT_EQ(request->error(), c.error);
        EXPECT_EQ(request->responseCode(), c.responseCode);
        EXPECT_EQ(capture.Lines().size(), 1u) << "one line per failed request";
    }

    // An error status keeps its body readable.
    auto missing = Run(WebRequest::Get(Url("/missing")));
    EXPECT_EQ(missing->downloadHandler()->text(), "not here");
}

TEST_F(WebRequestTest, RedirectsAreFollowedUpToTheLimit) {
    auto followed = Run(WebRequest::Get(Url("/redirect")));
    EXPECT_EQ(followed->result(), WebRequest::Result::Success);
    EXPECT_EQ(followed->downloadHandler()->text(), "hello world");
    EXPECT_EQ(followed->GetResponseHeader("X-Reply"), "yes") << "headers are the final response's";

    auto held = WebRequest::Get(Url("/redirect"));
    held->SetRedirectLimit(0);
    Run(held);
    EXPECT_EQ(held->responseCode(), 302);
    EXPECT_EQ(held->result(), WebRequest::Result::Success);
}

TEST_F(WebRequestTest, TimeoutIsAConnectionError) {
    auto request = WebRequest::Get(Url("/slow"));
    request->SetTimeout(1);
    Debug::ScopedCapture capture;
    request->SendWebRequest();
    ASSERT_TRUE(StepUntilDone(request));
    EXPECT_EQ(request->result(), WebRequest::Result::ConnectionError);
    EXPECT_EQ(request->error(), "Request timeout");
}

TEST_F(WebRequestTest, RealTimePacingIsHeldWhileATransferIsInFlight) {
    const int before = RealTimePacing::Count();
    auto request = WebRequest::Get(Url("/slow"));
    request->SendWebRequest();
    EXPECT_EQ(RealTimePacing::Count(), before + 1);
    gate().Open();
    ASSERT_TRUE(StepUntilDone(request));
    ASSERT_TRUE(StepUntilQuiet());
    EXPECT_EQ(RealTimePacing::Count(), before);
}

TEST_F(WebRequestTest, AbortEndsAtOnceAndStopsTheTransfer) {
    auto request = WebRequest::Get(Url("/slow"));
    int heard = 0;
    request->SendWebRequest()->completed += [&](AsyncOperation&) { ++heard; };
    Runtime::Get().StepFrames(2);
    Debug::ScopedCapture capture;
    request->Abort();
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(request->result(), WebRequest::Result::ConnectionError);
    EXPECT_EQ(request->error(), "Request aborted");
    EXPECT_EQ(heard, 1);
    ASSERT_TRUE(StepUntilQuiet()) << "the transfer ends without waiting for the server";
    gate().Open();
    Runtime::Get().StepFrames(3);
    EXPECT_EQ(heard, 1) << "nothing more is delivered after an abort";
    EXPECT_EQ(request->error(), "Request aborted");
}

TEST_F(WebRequestTest, DestroyedOwnerAbortsAndHearsNothing) {
    GameObject* owner = GameObject::Create("Owner");
    auto request = WebRequest::Get(Url("/slow"));
    bool heard = false;
    request->SendWebRequest(owner)->completed += [&](AsyncOperation&) { heard = true; };
    Object::Destroy(owner);
    Runtime::Get().StepFrames(2);
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(request->error(), "Request aborted");
    ASSERT_TRUE(StepUntilQuiet()) << "the owner's death stops the transfer";
    EXPECT_FALSE(heard);

    // Also when the result is already on its way when the owner goes.
    GameObject* second = GameObject::Create("Second");
    auto quick = WebRequest::Get(Url("/hello"));
    quick->SendWebRequest(second)->completed += [&](AsyncOperation&) { heard = true; };
    ASSERT_TRUE(
        StepUntil([] { return MainThreadDispatcher::PendingCount() > 0 && NetworkThread::Get().ActiveCount() == 0; }));
    Object::DestroyImmediate(second);
    Runtime::Get().StepFrames(1);
    EXPECT_TRUE(quick->isDone());
    EXPECT_FALSE(heard);
    EXPECT_NE(quick->result(), WebRequest::Result::Success);
}

TEST_F(WebRequestTest, DestroyingTheLastReferenceAbortsTheTransfer) {
    std::weak_ptr<WebRequest> weak;
    std::shared_ptr<WebRequestAsyncOperation> op;
    {
        auto request = WebRequest::Get(Url("/slow"));
        weak = request;
        op = request->SendWebRequest();
    }
    EXPECT_TRUE(weak.expired()) << "the operation must not keep its request alive";
    EXPECT_TRUE(op->isDone()) << "a routine waiting on it goes on";
    EXPECT_EQ(op->webRequest(), nullptr);
    ASSERT_TRUE(StepUntilQuiet());
}

// A component whose routine waits on a request it holds in a local.
class Fetcher : public ScriptBehaviour {
public:
    static inline std::weak_ptr<WebRequest> lastRequest;
    static inline std::string lastText;
    Routine Fetch(std::string url) {
        auto request = WebRequest::Get(url);
        lastRequest = request;
        co_await request->SendWebRequest(this);
        lastText = request->downloadHandler()->text();
    }
};

TEST_F(WebRequestTest, ARoutineAwaitsItsRequestAndStoppingItReleasesTheRequest) {
    auto* fetcher = GameObject::Create("Fetcher")->AddComponent<Fetcher>();
    Fetcher::lastText.clear();
    fetcher->StartCoroutine(fetcher->Fetch(Url("/hello")));
    ASSERT_TRUE(StepUntil([] { return !Fetcher::lastText.empty(); }));
    EXPECT_EQ(Fetcher::lastText, "hello world");

    Fetcher::lastText.clear();
    auto routine = fetcher->StartCoroutine(fetcher->Fetch(Url("/slow")));
    Runtime::Get().StepFrames(2);
    ASSERT_FALSE(Fetcher::lastRequest.expired());
    fetcher->StopCoroutine(routine);
    EXPECT_TRUE(Fetcher::lastRequest.expired()) << "the stopped routine's request is released";
    ASSERT_TRUE(StepUntilQuiet());
    EXPECT_EQ(Fetcher::lastText, "");
}

TEST_F(WebRequestTest, CompletionRunsOnTheMainThread) {
    const auto mainThread = std::this_thread::get_id();
    std::vector<std::shared_ptr<WebRequest>> requests;
    std::atomic<int> offMain{0};
    int heard = 0;
    for (int i = 0; i < 4; ++i) {
        auto request = WebRequest::Get(Url(i % 2 ? "/hello" : "/missing"));
        request->SendWebRequest()->completed += [&](AsyncOperation&) {
            if (std::this_thread::get_id() != mainThread) ++offMain;
            ++heard;
        };
        requests.push_back(request);
    }
    ASSERT_TRUE(StepUntil([&] { return heard == 4; }));
    EXPECT_EQ(offMain.load(), 0);
    EXPECT_EQ(MainThreadDispatcher::MainThreadId(), mainThread);
}

TEST_F(WebRequestTest, AResultWakesTheSleepingLoop) {
    auto request = WebRequest::Get(Url("/slow"));
    request->SendWebRequest();
    Runtime::Get().StepFrames(1);
    WakeSignal::Clear();
    EXPECT_EQ(MainThreadDispatcher::PendingCount(), 0u);
    gate().Open();
    // The main loop would sleep here; the network thread's post must wake it.
    bool woken = false;
    testsupport::WaitUntil([&] { return MainThreadDispatcher::PendingCount() > 0; },
                           [&] { woken = WakeSignal::WaitFor(1.0) || woken; });
    EXPECT_TRUE(woken);
    EXPECT_GT(MainThreadDispatcher::PendingCount(), 0u);
    EXPECT_TRUE(Runtime::Get().NeedsFrameNow());
    ASSERT_TRUE(StepUntilDone(request));
}

TEST_F(WebRequestTest, FileUrlsReadLocalFiles) {
    WriteFile(Temp() / "shipped dir" / "story.json", R"({"id":7})");
    auto request = Run(WebRequest::Get(Url::FromFilePath(Temp() / "shipped dir" / "story.json")));
    EXPECT_EQ(request->result(), WebRequest::Result::Success);
    EXPECT_EQ(request->responseCode(), 200);
    EXPECT_EQ(request->downloadHandler()->text(), R"({"id":7})");

    Debug::ScopedCapture capture;
    auto missing = Run(WebRequest::Get(Url::FromFilePath(Temp() / "nope.json")));
    EXPECT_EQ(missing->result(), WebRequest::Result::ConnectionError);
    EXPECT_EQ(missing->error(), "Cannot read file");

    // A folder is not a file (libcurl alone would answer it with an empty success).
    auto folder = Run(WebRequest::Get(Url::FromFilePath(Temp() / "shipped dir")));
    EXPECT_EQ(folder->result(), WebRequest::Result::ConnectionError);
    EXPECT_EQ(folder->error(), "Cannot read file");
}

TEST_F(WebRequestTest, SettingsAreFixedOnceSent) {
    auto request = WebRequest::Get(Url("/echo"));
    request->SendWebRequest();
    Debug::ScopedCapture capture;
    request->SetRequestHeader("X-Late", "1");
    request->SetTimeout(5);
    auto again = request->SendWebRequest();
    EXPECT_EQ(again, request->operation());
    EXPECT_EQ(capture.Lines().size(), 3u);
    ASSERT_TRUE(StepUntilDone(request));
    std::lock_guard lock(seen_.mutex);
    EXPECT_EQ(seen_.headers.count("X-Late"), 0u);
    EXPECT_EQ(request->timeout(), 0);
}

// ---------------------------------------------------------------- https

class HttpsTest : public NetFixture {
protected:
    void SetUp() override {
        NetFixture::SetUp();
        if (std::system("command -v openssl >/dev/null 2>&1") != 0) GTEST_SKIP() << "openssl is not installed";
        cert_ = (Temp() / "cert.pem").string();
        key_ = (Temp() / "key.pem").string();
        const std::string command =
            "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 1 -subj /CN=127.0.0.1 "
            "-addext subjectAltName=IP:127.0.0.1 -keyout '" +
            key_ + "' -out '" + cert_ + "' >/dev/null 2>&1";
        if (std::system(command.c_str()) != 0) GTEST_SKIP() << "openssl could not make a certificate";
        auto tls = std::make_unique<httplib::SSLServer>(cert_.c_str(), key_.c_str());
        ASSERT_TRUE(tls->is_valid());
        tls->Get("/secure",
                 [](const httplib::Request&, httplib::Response& res) { res.set_content("secret page", "text/plain"); });
        StartServer(std::move(tls));
    }

    std::string cert_, key_;
};

TEST_F(HttpsTest, SelfSignedCertificateFailsValidation) {
    Debug::ScopedCapture capture;
    auto request = Run(WebRequest::Get(Url("/secure", "https")));
    EXPECT_EQ(request->result(), WebRequest::Result::ConnectionError);
    EXPECT_EQ(request->error(), "Unable to complete SSL connection");
    EXPECT_EQ(request->downloadHandler()->text(), "");
}

TEST_F(HttpsTest, TrustingTheCertificateThroughTheCaBundleSucceeds) {
    WebRequest::SetCaBundle(cert_);
    auto request = Run(WebRequest::Get(Url("/secure", "https")));
    EXPECT_EQ(request->result(), WebRequest::Result::Success) << request->error();
    EXPECT_EQ(request->downloadHandler()->text(), "secret page");
}

}  // namespace
}  // namespace nettest
