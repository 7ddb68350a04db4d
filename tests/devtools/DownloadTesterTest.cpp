// The download tester: rows made from the template in order, each following only its own download through
// the shared chunked manager (start, pause, resume, completion, failure) with the row texts the tester
// reads, the availability check that changes only on its button, and ids that could leave the data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "catalog/QXDownloadManager.h"
#include "devtools/DownloadItem.h"
#include "devtools/DownloadTester.h"
#include "devtools/RegisterDevtoolsComponents.h"
#include "platform/render/RegisterRenderComponents.h"
#include "platform/serial/ComponentRegistry.h"
#include "platform/ui/RegisterUiComponents.h"
#include "platform/ui/RegisterUiControls.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "tests/catalog/DownloadServices.h"
#include "tests/framework/FrameworkFixture.h"
#include "tests/net/ChunkedDownloaderFixture.h"
#include "tests/support/LoopbackServer.h"

using namespace engine;
using DStatus = QXDownloadManager::DownloadStatus;

namespace {

constexpr std::size_t kFileSize = 256 * 1024;

class DownloadTesterTest : public frameworktest::FrameworkFixture {
protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        RegisterEngineComponents();
        RegisterRenderComponents();
        RegisterUiComponents();
        RegisterUiControls();
        RegisterDevtoolsComponents();
        ping_.server().Get("/ping",
                           [](const httplib::Request&, httplib::Response& r) { r.set_content("ok", "text/plain"); });
        ASSERT_TRUE(ping_.Start());
        content_ = chunkedtest::RandomBytes(kFileSize, 52);
        files_.SetContent(content_);
    }
    void TearDown() override {
        files_.Stop();
        ping_.Stop();
        FrameworkFixture::TearDown();
    }
    void Boot() {
        catalogtest::DownloadServices().Add("downloads.db", ping_.url("/ping"), "tester@example.com");
        Frames(1);
    }

    // A row template (inactive) with its labels and buttons, and the tester over `ids`.
    DownloadTester* MakeTester(const std::vector<std::string>& ids) {
        GameObject* root = GameObject::Create("Tester");
        GameObject* content = GameObject::Create("Content");
        content->transform()->SetParent(root->transform());
        GameObject* row = GameObject::Create("Row");
        auto* item = row->AddComponent<DownloadItem>();
        auto label = [&](const char* name) {
            GameObject* child = GameObject::Create(name);
            child->transform()->SetParent(row->transform());
            return Ref<Text>(child->AddComponent<Text>());
        };
        auto button = [&](const char* name) {
            GameObject* child = GameObject::Create(name);
            child->transform()->SetParent(row->transform());
            return Ref<Button>(child->AddComponent<Button>());
        };
        item->titleText = label("Title");
        item->progressText = label("Progress");
        item->buttonText = label("ButtonLabel");
        item->AvailabilityButtonText = label("AvailabilityLabel");
        item->interactButton = button("Main");
        item->CheckAvailability = button("Check");
        row->SetActive(false);
        auto* tester = root->AddComponent<DownloadTester>();
        for (const std::string& id : ids) tester->downloadsData.push_back({id, files_.Url()});
        tester->itemTemplate = Ref<DownloadItem>(item);
        tester->contentTransform = Ref<Transform>(content->transform());
        Frames(2);  // the tester's first frame makes the rows; theirs binds the buttons
        return tester;
    }
    static DownloadItem* Row(DownloadTester* tester, std::size_t index) {
        Transform* content = tester->contentTransform.Get();
        if (!content || static_cast<int>(index) >= content->childCount()) return nullptr;
        return content->GetChild(static_cast<int>(index))->gameObject()->GetComponent<DownloadItem>();
    }
    static std::string Label(const Ref<Text>& text) { return text ? text->text() : "<none>"; }
    static DStatus StatusOf(const std::string& id) { return QXDownloadManager::sharedInstance->GetStatus(id); }

    chunkedtest::FileServer files_;
    testsupport::LoopbackServer ping_;
    std::string content_;
};

TEST_F(DownloadTesterTest, RowsFollowTheirDownloadThroughPauseResumeAndCompletion) {
    files_.SetMisbehaviour(chunkedtest::Misbehaviour::HoldHalf);
    files_.Start();
    Boot();
    WriteText(DataFolder() / "ready.mp4", "already here");
    DownloadTester* tester = MakeTester({"first", "ready"});
    DownloadItem* first = Row(tester, 0);
    DownloadItem* ready = Row(tester, 1);
    ASSERT_TRUE(first && ready);
    EXPECT_EQ(Label(first->titleText), "first");
    EXPECT_EQ(Label(ready->titleText), "ready");
    EXPECT_EQ(Label(first->buttonText), "Download");
    EXPECT_EQ(Label(first->progressText), "Downloaded: 0%");
    EXPECT_EQ(Label(first->AvailabilityButtonText), "Nope");
    EXPECT_EQ(Label(ready->AvailabilityButtonText), "Available") << "a file already there is found at once";
    EXPECT_EQ(Label(ready->buttonText), "Downloaded");
    EXPECT_FALSE(ready->interactButton->interactable());

    first->interactButton->onClick.Invoke();
    EXPECT_EQ(StatusOf("first"), DStatus::kDownloading);
    EXPECT_EQ(Label(first->buttonText), "Pause");
    ASSERT_TRUE(StepUntil([&] { return QXDownloadManager::sharedInstance->GetProgress("first") >= 49.0f; }));
    Frames(1);
    EXPECT_EQ(Label(first->progressText).rfind("Progress: ", 0), 0u) << Label(first->progressText);

    first->interactButton->onClick.Invoke();
    EXPECT_EQ(StatusOf("first"), DStatus::kDownloadingPaused);
    EXPECT_EQ(Label(first->buttonText), "Resume");
    first->interactButton->onClick.Invoke();
    EXPECT_EQ(StatusOf("first"), DStatus::kDownloading);
    EXPECT_EQ(Label(first->buttonText), "Pause");

    files_.gate().Open();
    ASSERT_TRUE(StepUntil([&] { return StatusOf("first") == DStatus::kComplete; }));
    Frames(2);
    EXPECT_EQ(Label(first->buttonText), "Downloaded");
    EXPECT_EQ(Label(first->progressText), "File downloaded");
    EXPECT_FALSE(first->interactButton->interactable());
    EXPECT_TRUE(ReadText(DataFolder() / "first.mp4") == content_) << "the file lands as <data>/<id>.mp4";
    EXPECT_EQ(Label(first->AvailabilityButtonText), "Nope") << "the check waits for its button";
    first->CheckAvailability->onClick.Invoke();
    EXPECT_EQ(Label(first->AvailabilityButtonText), "Available");
}

TEST_F(DownloadTesterTest, AnEventForAnotherIdLeavesTheRow) {
    files_.Start();
    Boot();
    DownloadTester* tester = MakeTester({"mine", "theirs"});
    DownloadItem* mine = Row(tester, 0);
    ASSERT_TRUE(mine);
    QXDownloadManager& manager = *QXDownloadManager::sharedInstance;
    mine->progressText->SetText("untouched");
    manager.OnUpdatedProgress.Invoke("theirs", 40.0f, true);
    manager.OnDownloadComplete.Invoke("theirs");
    manager.OnInitialStateUpdated.Invoke("theirs");
    EXPECT_EQ(Label(mine->progressText), "untouched");
    manager.OnInitialStateUpdated.Invoke("mine");
    EXPECT_EQ(Label(mine->progressText), "Downloaded: 0%");
}

TEST_F(DownloadTesterTest, AFailedDownloadSaysSoAndCanBeStartedAgain) {
    files_.SetMisbehaviour(chunkedtest::Misbehaviour::NotFound);
    files_.Start();
    Boot();
    DownloadItem* row = Row(MakeTester({"broken"}), 0);
    ASSERT_TRUE(row);
    row->interactButton->onClick.Invoke();
    ASSERT_TRUE(StepUntil([&] { return StatusOf("broken") == DStatus::kError; }));
    Frames(2);
    EXPECT_EQ(Label(row->progressText), "Last downloading failed");
    EXPECT_EQ(Label(row->buttonText), "Download");
    EXPECT_TRUE(row->interactButton->interactable());
    EXPECT_FALSE(std::filesystem::exists(DataFolder() / "broken.mp4"));

    files_.SetMisbehaviour(chunkedtest::Misbehaviour::None);
    row->interactButton->onClick.Invoke();
    ASSERT_TRUE(StepUntil([&] { return StatusOf("broken") == DStatus::kComplete; }));
}

TEST_F(DownloadTesterTest, AnIdThatCouldLeaveTheDataFolderIsRefused) {
    files_.Start();
    Boot();
    Debug::ScopedCapture capture;
    DownloadItem* row = Row(MakeTester({"../outside"}), 0);
    ASSERT_TRUE(row);
    EXPECT_EQ(QXDownloadManager::SharedManager()->GetStatus("../outside"), DStatus::kNotInitialized);
    EXPECT_GE(capture.CountContaining("DownloadItem"), 1u) << capture.Text();
    row->interactButton->onClick.Invoke();
    Frames(5);
    EXPECT_EQ(files_.RequestCount(), 0u);
    EXPECT_EQ(Label(row->AvailabilityButtonText), "Nope");
}

}  // namespace
