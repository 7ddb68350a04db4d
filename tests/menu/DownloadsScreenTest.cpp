// The downloads screen: the titles of the child's download records, and the delete of the ticked ones:
// rows first and committed, the media files only when no other child of the account still lists a title,
// an earlier visit's ticks never deleted, "Content Delete" per title and per audio episode.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "backend/AnalyticsMaster.h"
#include "backend/DatabaseManager.h"
#include "catalog/DataControllerSynopsisScene.h"
#include "menu/DownloadImageToggle.h"
#include "menu/MyDownloads.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "tests/menu/BrowsingFixture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A test writes rows and files first, then opens the screen, ticks cells as a child would and
// calls the delete. What remains is read back from the database and the data folder, not from the
// screen alone. Open fills the list, so a row recorded after it does not appear in that visit.
class DownloadsScreenTest : public menutest::BrowsingFixture {
protected:
    void SetUp() override {
        BrowsingFixture::SetUp();
        AddDatabase();
        (void)AnalyticsMaster::Instance();
        kind_ = Title("kind", "Kind Hearts", BundleType::Video);
        savanna_ = Title("savanna", "Savanna Friends", BundleType::Video);
        // The tests address the three episodes as tales-ep1, tales-ep2 and tales-ep3, in the order
        // of these names.
        tales_ = Title("tales", "Bedtime Tales", BundleType::Audio,
                       {"The Sleepy Camel", "The Quiet Owl", "The Little Boat"});
        // Both videos stand on two shelves, so a list built by walking the shelves without a check
        // would show them twice.
        Publish({Shelf("videos", "Videos", {kind_, savanna_}), Shelf("audio", "Audio Books", {tales_}),
                 Shelf("family", "Family", {savanna_, kind_})});
        cellTemplate_ = GameObject::CreateTemplate("DownloadCell");
        auto* cell = cellTemplate_->AddComponent<DownloadImageToggle>();
        cell->downloadToggle = true;
        cell->downloadTargetImage = Ref<Image>(cellTemplate_->AddComponent<Image>());
    }

    void Record(int profile, const std::string& id) {
        // A failed ASSERT leaves only this helper and not the test, which then goes on without the
        // row.
        ASSERT_TRUE(DatabaseManager::SetManageDownloadData(kEmail, profile, id).ok());
    }

    // Only composes the path and creates nothing: Media("Video", "kind.mp4") is Video/kind.mp4
    // under the data folder, where the delete is expected to look.
    fs::path Media(const std::string& folder, const std::string& file) const { return DataFolder() / folder / file; }

    void Place(const fs::path& path) {
        // An output stream does not create folders. Without this the file would never exist, and a
        // later check that it is gone would pass for the wrong reason.
        fs::create_directories(path.parent_path());
        // The unnamed stream closes at the end of this statement, so the file is complete before
        // the screen touches it.
        std::ofstream(path) << "media";
    }

    // Builds the screen by hand. The panel and both buttons hang under the canvas and not under
    // the screen's own object, so destroying that object does not take them along.
    MyDownloads* Open() {
        GameObject* root = GameObject::Create("MyDownloads");
        RectTransform* panel = RectTransform::Create("Panel", canvas_);
        auto* selectAll = RectTransform::Create("SelectAll", canvas_)->gameObject()->AddComponent<Button>();
        auto* remove = RectTransform::Create("Delete", canvas_)->gameObject()->AddComponent<Button>();
        auto* screen = root->AddComponent<MyDownloads>();
        screen->cellTemplate = Ref<DownloadImageToggle>(cellTemplate_->GetComponent<DownloadImageToggle>());
        screen->panel = Ref<RectTransform>(panel);
        screen->SelectAllButton = Ref<Button>(selectAll);
        screen->deleteSelected = Ref<Button>(remove);
        // The list is filled by the end of this frame and needs the template and the panel, so the
        // references above must be set before it.
        Frames(1);
        return screen;
    }

    void Close(MyDownloads* screen) {
        Object::Destroy(screen->gameObject());
        // Still reads the screen after its destroy was requested. That works because the removal
        // happens in the frame below, not at the call.
        Object::Destroy(screen->panel->gameObject());
        Frames(1);
    }

    // Looks through the live cells by display name. A miss records a failure and returns null,
    // which the tests dereference at once, so the title must have been recorded before Open.
    static DownloadImageToggle* Cell(MyDownloads* screen, const std::string& name) {
        for (const auto& ref : screen->downloadedBundleList)
            if (DownloadImageToggle* cell = ref.Get(); cell && cell->bundle->displayName == name) return cell;
        ADD_FAILURE() << "no cell for " << name;
        return nullptr;
    }

    // The two lists differ by one letter: downloadedbundleList holds the titles,
    // downloadedBundleList the cells that show them.
    static std::vector<std::string> Listed(MyDownloads* screen) { return Names(screen->downloadedbundleList); }

    Bundle kind_, savanna_, tales_;
    GameObject* cellTemplate_ = nullptr;
};

TEST_F(DownloadsScreenTest, TheListFollowsTheRecordsAndLeavesOutTitlesTheCatalogNoLongerHolds) {
    Record(0, "savanna");
    Record(0, "gone-from-catalog");
    Record(0, "tales-ep1");  // an audio book is listed by its first episode
    Record(0, "kind");
    Record(1, "tales-ep2");
    MyDownloads* screen = Open();
    // Four rows of child 0 give three titles, in the order of the records. Catalog order would put
    // Kind Hearts first.
    EXPECT_EQ(Listed(screen), (std::vector<std::string>{"Savanna Friends", "Bedtime Tales", "Kind Hearts"}));
    EXPECT_TRUE(screen->SelectAllButton->interactable());

    // The child is switched before Open, because the rows are read for the child who is current
    // then.
    PlayerDataManager::CurrentPlayerProfileIndex = 1;  // only a later episode recorded: not listed
    MyDownloads* other = Open();
    EXPECT_TRUE(Listed(other).empty());
    EXPECT_FALSE(other->SelectAllButton->interactable());
    EXPECT_FALSE(other->deleteSelected->interactable());
}

TEST_F(DownloadsScreenTest, AVideoTwoChildrenDownloadedKeepsItsFileUntilTheSecondDeletesIt) {
    Record(0, "kind");
    Record(1, "kind");
    Place(Media("Video", "kind.mp4"));
    MyDownloads* screen = Open();
    Cell(screen, "Kind Hearts")->ToggleDownloadButton();
    // Child 1 still has a row for the title after this delete removes child 0's, and that row
    // alone keeps the file.
    screen->DeleteDownloadedAsset();
    EXPECT_TRUE(Downloaded(0).empty());
    EXPECT_EQ(Downloaded(1), std::vector<std::string>{"kind"});
    EXPECT_TRUE(fs::exists(Media("Video", "kind.mp4")));
    // The list is up to date as soon as the delete returns; no frame is run in between.
    EXPECT_TRUE(screen->downloadedbundleList.empty());
    Close(screen);

    PlayerDataManager::CurrentPlayerProfileIndex = 1;
    MyDownloads* second = Open();
    Cell(second, "Kind Hearts")->ToggleDownloadButton();
    second->DeleteDownloadedAsset();
    EXPECT_TRUE(Downloaded(1).empty());
    EXPECT_FALSE(fs::exists(Media("Video", "kind.mp4")));
}

TEST_F(DownloadsScreenTest, OneSharedTitleKeepsOnlyItsOwnFiles) {
    Record(0, "kind");
    Record(0, "savanna");
    Record(1, "kind");
    Place(Media("Video", "kind.mp4"));
    Place(Media("Video", "savanna.mp4"));
    MyDownloads* screen = Open();
    screen->SelectAll();
    // The question whether a file stays is settled title by title: child 1 lists kind and so keeps
    // it, while savanna goes in the same delete.
    screen->DeleteDownloadedAsset();
    EXPECT_TRUE(fs::exists(Media("Video", "kind.mp4")));
    EXPECT_FALSE(fs::exists(Media("Video", "savanna.mp4")));
    EXPECT_TRUE(screen->allUserDownloadData);
}

TEST_F(DownloadsScreenTest, ATickLeftOnAnEarlierVisitIsNotDeletedLater) {
    Record(0, "kind");
    Record(0, "savanna");
    Place(Media("Video", "kind.mp4"));
    Place(Media("Video", "savanna.mp4"));
    MyDownloads* first = Open();
    // The tick is kept in the title's customData, and the title belongs to the catalog, so it
    // outlives the screen that Close destroys.
    Cell(first, "Kind Hearts")->ToggleDownloadButton();
    Close(first);

    MyDownloads* second = Open();
    Cell(second, "Savanna Friends")->ToggleDownloadButton();
    // Had the second visit not dropped the old tick, this would delete Kind Hearts together with
    // Savanna Friends.
    second->DeleteDownloadedAsset();
    EXPECT_EQ(Downloaded(0), std::vector<std::string>{"kind"});
    EXPECT_TRUE(fs::exists(Media("Video", "kind.mp4")));
    EXPECT_FALSE(fs::exists(Media("Video", "savanna.mp4")));
    EXPECT_FALSE(kind_->customData.selectionDownloaded);
    EXPECT_EQ(Listed(second), std::vector<std::string>{"Kind Hearts"});
}

TEST_F(DownloadsScreenTest, AnAudioBookSendsContentDeletePerEpisodeAndPerTitle) {
    for (const char* episode : {"tales-ep1", "tales-ep2", "tales-ep3"}) {
        Record(0, episode);
        Place(Media("Audio", std::string(episode) + ".mp3"));
    }
    MyDownloads* screen = Open();
    Cell(screen, "Bedtime Tales")->ToggleDownloadButton();
    screen->DeleteDownloadedAsset();
    EXPECT_TRUE(Downloaded(0).empty());
    for (const char* episode : {"tales-ep1", "tales-ep2", "tales-ep3"})
        EXPECT_FALSE(fs::exists(Media("Audio", std::string(episode) + ".mp3"))) << episode;
    const auto sent = Recorded(MyDownloads::kContentDeleteEvent);
    std::vector<std::string> subContent;
    for (const auto& record : sent) {
        EXPECT_EQ(record["properties"].value("Content Name", ""), "Bedtime Tales");
        EXPECT_EQ(record["properties"].value("Content Type", ""), "Audio");
        // The default "?" tells a missing name from an empty one: the event for the whole title
        // must carry the key with an empty value.
        subContent.push_back(record["properties"].value("Sub Content Name", "?"));
    }
    // The episodes report first, in their own order, and the title itself comes last.
    EXPECT_EQ(subContent, (std::vector<std::string>{"The Sleepy Camel", "The Quiet Owl", "The Little Boat", ""}));
}

TEST_F(DownloadsScreenTest, AFileThatCannotBeDeletedLeavesNoRowAndNoOpenTransaction) {
    Record(0, "kind");
    // A folder with something in it where the video should be: its delete fails after the rows went.
    Place(Media("Video", "kind.mp4") / "inside");
    MyDownloads* screen = Open();
    Cell(screen, "Kind Hearts")->ToggleDownloadButton();
    screen->DeleteDownloadedAsset();
    EXPECT_TRUE(Downloaded(0).empty());
    EXPECT_TRUE(fs::exists(Media("Video", "kind.mp4")));
    EXPECT_TRUE(DatabaseManager::BeginTransaction().ok());  // the delete's transaction was committed
    // Closes the transaction the line above opened as a probe, so that none is left open for the
    // teardown.
    EXPECT_TRUE(DatabaseManager::EndTransaction().ok());
}

TEST_F(DownloadsScreenTest, AnIdThatIsNoSafeFileNameDeletesNoFile) {
    const Bundle sly = Title("../kind", "Sly", BundleType::Video);
    Publish({Shelf("videos", "Videos", {sly})});
    Record(0, "../kind");
    // Joined to the Video folder, the id gives Video/../kind.mp4, which is this very file. It
    // survives only if the id is refused as a file name.
    Place(DataFolder() / "kind.mp4");
    MyDownloads* screen = Open();
    Cell(screen, "Sly")->ToggleDownloadButton();
    screen->DeleteDownloadedAsset();
    EXPECT_TRUE(fs::exists(DataFolder() / "kind.mp4"));
}

}  // namespace
