// The batch account tool against a local backend: numbering, the operator file, and no password in the log.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <set>
#include <string>
#include <vector>

#include "backend/BackendClient.h"
#include "devtools/BatchCreateUsers.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "tests/framework/FrameworkFixture.h"
#include "tests/support/LocalBackend.h"

using namespace engine;

namespace {

class BatchCreateUsersTest : public frameworktest::FrameworkFixture {
protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        SceneSource source;
        source.name = "BatchScene";
        source.buildIndex = 0;
        source.build = [](Scene scene) -> Status {
            GameObject::CreateInScene("Root", scene);
            return {};
        };
        SceneManager::RegisterScene(std::move(source));
        SceneManager::LoadScene("BatchScene");
        Frames(2);
        DevServerSettings settings;
        settings.dataDir = serverFolder_.path();
        settings.titleId = "ZORLA";
        server_ = testsupport::StartLocalBackend(settings);
        ASSERT_NE(server_, nullptr);
        BackendClient::Configure(testsupport::TestBackendSettings(server_->baseUrl(), 10));
    }
    void TearDown() override {
        BackendClient::Reset();
        if (server_) server_->Stop();
        FrameworkFixture::TearDown();
    }

    BatchCreateUsers* MakeTool(int total, int start, bool randomize) {
        GameObject* object = GameObject::CreateInScene("Batch", SceneManager::GetActiveScene());
        BatchCreateUsers* tool = object->AddComponent<BatchCreateUsers>();
        tool->emailtemplate = "tester#@example.org";
        tool->CounterStartingNumber = start;
        tool->TotalCount = total;
        tool->password = "fixed-operator-pass";
        tool->RandomizePassword = randomize;
        Frames(1);
        return tool;
    }

    testsupport::TempFolder serverFolder_{"batch-backend"};
    std::unique_ptr<DevServer> server_;
};

TEST_F(BatchCreateUsersTest, ThreePressesCreateNumbersThreeToOneAndTheFourthWritesTheOperatorFile) {
    Debug::ScopedCapture log;
    BatchCreateUsers* tool = MakeTool(3, 1, true);
    for (int press = 1; press <= 3; ++press) {
        tool->CreateUser();
        ASSERT_TRUE(StepUntil([&] { return tool->List.size() == static_cast<std::size_t>(press); })) << log.Text();
    }
    std::vector<std::string> emails;
    std::set<std::string> passwords;
    for (const auto& user : tool->List) {
        emails.push_back(user.email);
        passwords.insert(user.password);
        EXPECT_GE(user.password.size(), 12u);
        EXPECT_FALSE(user.id.empty());
    }
    EXPECT_EQ(emails, (std::vector<std::string>{"tester3@example.org", "tester2@example.org", "tester1@example.org"}));
    EXPECT_EQ(passwords.size(), 3u) << "every account has its own password";

    tool->CreateUser();
    const std::string file = ReadText(BatchCreateUsers::OperatorFilePath());
    std::string expected;
    for (const auto& user : tool->List) expected += user.email + "," + user.password + "," + user.id + "\n";
    EXPECT_EQ(file, expected);
    struct stat info {};
    ASSERT_EQ(::stat(BatchCreateUsers::OperatorFilePath().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    for (const std::string& secret : passwords) EXPECT_FALSE(log.Contains(secret)) << "a password reached the log";
    EXPECT_TRUE(log.Contains("USER Created :: tester1@example.org"));
}

TEST_F(BatchCreateUsersTest, AFailedLoginIsLoggedAndTheNextPressGoesOnWithTheNextNumber) {
    BatchCreateUsers* tool = MakeTool(2, 1, false);
    Debug::ScopedCapture log;
    BackendClient::SetTitleId("NOT-OUR-TITLE");
    tool->CreateUser();
    ASSERT_TRUE(StepUntil([&] { return log.Contains("InvalidTitleId"); })) << log.Text();
    EXPECT_TRUE(tool->List.empty());

    BackendClient::SetTitleId("ZORLA");
    tool->CreateUser();
    ASSERT_TRUE(StepUntil([&] { return tool->List.size() == 1; })) << log.Text();
    EXPECT_EQ(tool->List[0].email, "tester1@example.org");
    EXPECT_EQ(tool->List[0].password, "fixed-operator-pass");
    EXPECT_FALSE(log.Contains("fixed-operator-pass"));
}

TEST_F(BatchCreateUsersTest, RandomPasswordsAreLongAndDifferent) {
    std::set<std::string> seen;
    for (int i = 0; i < 50; ++i) {
        const std::string password = BatchCreateUsers::RandomPassword();
        EXPECT_EQ(password.size(), BatchCreateUsers::kRandomPasswordLength);
        seen.insert(password);
    }
    EXPECT_EQ(seen.size(), 50u);
}

}  // namespace
