// The offline switch (what the scripted driver's `offline on|off` sets): web requests fail at once as
// with no network and never reach a server that would have answered; local files still read.
#include <gtest/gtest.h>

#include <atomic>

#include "platform/engine/Debug.h"
#include "tests/net/NetFixture.h"

namespace nettest {
namespace {

class WebRequestOfflineTest : public NetFixture {
protected:
    void SetUp() override {
        NetFixture::SetUp();
        server().Get("/hello", [this](const httplib::Request&, httplib::Response& res) {
            ++served_;
            res.set_content("hello", "text/plain");
        });
        server().Post("/hello", [this](const httplib::Request&, httplib::Response& res) {
            ++served_;
            res.set_content("posted", "text/plain");
        });
        StartServer();
    }

    static void SetOffline(bool offline) {
        Application::SetInternetReachability(offline ? NetworkReachability::NotReachable
                                                     : NetworkReachability::ReachableViaLocalAreaNetwork);
    }

    std::atomic<int> served_{0};
};

TEST_F(WebRequestOfflineTest, OfflineRequestsFailAsUnreachableWithoutTouchingTheServer) {
    SetOffline(true);
    for (auto request : {WebRequest::Get(Url("/hello")), WebRequest::PostJson(Url("/hello"), "{}")}) {
        SCOPED_TRACE(request->method());
        Debug::ScopedCapture log;
        bool heard = false;
        request->SendWebRequest()->completed += [&](AsyncOperation&) { heard = true; };
        EXPECT_FALSE(request->isDone()) << "a failure is never delivered inside SendWebRequest";
        // The answer needs no network: the first frame brings it.
        Runtime::Get().StepFrames(1);
        ASSERT_TRUE(request->isDone());
        EXPECT_TRUE(heard);
        EXPECT_EQ(request->result(), WebRequest::Result::ConnectionError);
        EXPECT_EQ(request->error(), "Cannot resolve destination host");
        EXPECT_EQ(request->responseCode(), 0);
        EXPECT_EQ(log.Count(), 1u) << log.Text();
    }
    EXPECT_EQ(NetworkThread::Get().ActiveCount(), 0u);
    EXPECT_EQ(served_.load(), 0);
}

TEST_F(WebRequestOfflineTest, BackOnlineTheSameServerAnswers) {
    SetOffline(true);
    auto offline = Run(WebRequest::Get(Url("/hello")));
    ASSERT_EQ(offline->result(), WebRequest::Result::ConnectionError);

    SetOffline(false);
    auto online = Run(WebRequest::Get(Url("/hello")));
    EXPECT_EQ(online->result(), WebRequest::Result::Success) << online->error();
    EXPECT_EQ(online->downloadHandler()->text(), "hello");
    EXPECT_EQ(served_.load(), 1);
}

TEST_F(WebRequestOfflineTest, LocalFilesStillReadOffline) {
    WriteFile(Temp() / "page.txt", "shipped");
    SetOffline(true);
    auto request = Run(WebRequest::Get("file://" + (Temp() / "page.txt").string()));
    EXPECT_EQ(request->result(), WebRequest::Result::Success) << request->error();
    EXPECT_EQ(request->downloadHandler()->text(), "shipped");
}

}  // namespace
}  // namespace nettest
