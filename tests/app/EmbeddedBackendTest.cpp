// The local backend keeps the port of the data folder's previous start while it is free (the app caches
// content bundles by their address), and takes another one when it is not.
#include <gtest/gtest.h>
#include <httplib.h>

#include <string>
#include <thread>

#include "app/AppSettings.h"
#include "app/EmbeddedBackend.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "tests/support/TempFolder.h"
#include "tests/support/Wait.h"

namespace app {
namespace {

TEST(EmbeddedBackend, AStartKeepsThePortOfTheFoldersPreviousStartWhileItIsFree) {
    testsupport::TempFolder folder("embedded-backend-test");
    engine::Application::SetPersistentDataPath(folder.path());
    engine::Debug::ScopedCapture log;
    ASSERT_TRUE(EmbeddedBackend::Start().ok()) << log.Text();
    const std::string first = AppSettings::Current().backendUrl;
    EmbeddedBackend::Stop();
    ASSERT_TRUE(EmbeddedBackend::Start().ok()) << log.Text();
    EXPECT_EQ(AppSettings::Current().backendUrl, first) << "the second start, on the same folder";
    EmbeddedBackend::Stop();

    // Someone else holds the port now: the next start serves on another one and says so once.
    const int port = std::stoi(first.substr(first.rfind(':') + 1));
    httplib::Server squatter;
    ASSERT_TRUE(squatter.bind_to_port("127.0.0.1", port));
    std::thread serving([&squatter] { squatter.listen_after_bind(); });
    ASSERT_TRUE(testsupport::WaitUntil([&squatter] { return squatter.is_running(); }));
    ASSERT_TRUE(EmbeddedBackend::Start().ok()) << log.Text();
    EXPECT_NE(AppSettings::Current().backendUrl, first);
    EXPECT_EQ(log.CountContaining(engine::LogType::Warning, "is taken; using another"), 1u) << log.Text();
    EmbeddedBackend::Stop();
    squatter.stop();
    serving.join();
}

}  // namespace
}  // namespace app
