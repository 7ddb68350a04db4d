// Story media downloads: the music/HD switches choose each item's URL and file; a download keeps the
// variant it started with, puts the file in place before recording its length and before reporting; a
// cut-off transfer leaves no file and never reports; a second download keeps the first length.
#include <gtest/gtest.h>

#include <httplib.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "catalog/AudioClipInfoStorage.h"
#include "catalog/StoryContent.h"
#include "catalog/StoryManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Preferences.h"
#include "platform/store/JsonRecord.h"
#include "tests/framework/FrameworkFixture.h"
#include "tests/support/Gate.h"
#include "tests/support/LoopbackServer.h"

namespace {

// A mono 16-bit WAV of `samples` frames at 8 kHz.
std::string Wav(std::uint32_t samples) {
    // WAV numbers are little-endian, so the lowest byte goes first: 8000 is 0x1F40 and becomes 40
    // 1F 00 00.
    auto u32 = [](std::uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto u16 = [](std::uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    // One channel of 16-bit samples takes two bytes per sample, so 16000 samples give 32000 data
    // bytes.
    const std::uint32_t data = samples * 2;
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data chunk's header make 36, plus the data. The byte rate is 8000 samples times 2
    // bytes, 16000. A whole file is therefore 44 bytes longer than its samples.
    return "RIFF" + u32(36 + data) + "WAVEfmt " + u32(16) + u16(1) + u16(1) + u32(8000) + u32(16000) + u16(2) +
           u16(16) + "data" + u32(data) + std::string(data, '\0');
}

engine::CatalogItem Item(const std::string& id, const std::string& customData) {
    engine::CatalogItem item;
    item.itemId = id;
    item.customData = customData;
    return item;
}

// These preferences are read when a URL or file name is worked out, not when the content object is
// made, so calling this later changes what an existing StoryContent points at.
void Switches(bool music, bool hd) {
    engine::Preferences::SetInt("musicEnabled", music ? 1 : 0);
    engine::Preferences::SetInt("videoHDEnabled", hd ? 1 : 0);
}

// `fileName` holds neither the item id nor the extension: "_Media_MusicEnabled" with the id "item"
// stands for the file item_Media_MusicEnabled.bytes.
struct VariantCase {
    const char* customData;
    bool music;
    bool hd;
    const char* url;
    const char* fileName;  // after the item id
};

class StoryMediaVariantTest : public frameworktest::FrameworkFixture,
                              public ::testing::WithParamInterface<VariantCase> {};

// All four URLs differ, so the one returned shows which pair of switches was applied.
constexpr const char* kAll =
    R"({"musicEnabledUrl":"me","musicDisabledUrl":"md","musicHDEnabledUrl":"hme","musicHDDisabledUrl":"hmd"})";
// The plain URLs are equal and the HD ones are not, so sharing a file is decided per quality:
// music off gives the MusicEnabled file in plain quality but keeps its own MusicDisabled file in
// HD.
constexpr const char* kSameMusic =
    R"({"musicEnabledUrl":"one","musicDisabledUrl":"one","musicHDEnabledUrl":"h1","musicHDDisabledUrl":"h2"})";
constexpr const char* kNoHd = R"({"musicEnabledUrl":"me","musicDisabledUrl":"md"})";

TEST_P(StoryMediaVariantTest, SwitchesChooseUrlAndFile) {
    const VariantCase& c = GetParam();
    Switches(c.music, c.hd);
    StoryContent content(Item("item", c.customData));
    EXPECT_EQ(content.GetMediaURL_Quality(), c.url);
    // The quality path is a bare name without folder or extension; GetMediaFilepath adds the data
    // folder and ".bytes".
    EXPECT_EQ(content.GetMediaFilePath_Quality(), std::string("item") + c.fileName);
    EXPECT_EQ(content.GetMediaFilepath(), (DataFolder() / (std::string("item") + c.fileName + ".bytes")).string());
}

INSTANTIATE_TEST_SUITE_P(Table, StoryMediaVariantTest,
                         ::testing::Values(VariantCase{kAll, true, true, "hme", "_MediaHD_MusicEnabled"},
                                           VariantCase{kAll, true, false, "me", "_Media_MusicEnabled"},
                                           VariantCase{kAll, false, true, "hmd", "_MediaHD_MusicDisabled"},
                                           VariantCase{kAll, false, false, "md", "_Media_MusicDisabled"},
                                           // Equal music URLs: one file for both music settings.
                                           VariantCase{kSameMusic, false, false, "one", "_Media_MusicEnabled"},
                                           VariantCase{kSameMusic, true, false, "one", "_Media_MusicEnabled"},
                                           VariantCase{kSameMusic, false, true, "h2", "_MediaHD_MusicDisabled"},
                                           // No HD URLs: the plain URLs in HD, under the one HD file name.
                                           VariantCase{kNoHd, true, true, "me", "_MediaHD_MusicEnabled"},
                                           VariantCase{kNoHd, false, true, "md", "_MediaHD_MusicEnabled"},
                                           VariantCase{kNoHd, false, false, "md", "_Media_MusicDisabled"}));

// The routes' handlers run on the server's threads while the test steps frames on its own, and the
// gate is what lets a test hold a transfer at a known point.
class StoryMediaTest : public frameworktest::FrameworkFixture {
protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        // 16000 samples at 8000 per second last 2 seconds, the length the download test expects to
        // find recorded.
        server_.server().Get("/clip", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(Wav(16000), "audio/wav");
        });
        // Announces a whole clip and closes half-way.
        server_.server().Get("/cut", [](const httplib::Request&, httplib::Response& response) {
            // The content provider runs after this handler has returned, so the body is held by a
            // shared pointer that the provider captures by value.
            auto body = std::make_shared<std::string>(Wav(64000));
            response.set_content_provider(
                body->size(), "audio/wav", [body](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                    // Returning false makes the server give up the response. Of the 128044 bytes
                    // announced, the client gets the first 64022 and then the connection ends.
                    if (offset >= body->size() / 2) return false;
                    return sink.write(body->data() + offset, std::min(length, body->size() / 2 - offset));
                });
        });
        // Sends half a clip, then waits for the gate before the rest.
        server_.server().Get("/gated", [this](const httplib::Request&, httplib::Response& response) {
            auto body = std::make_shared<std::string>(Wav(64000));
            response.set_content_provider(
                body->size(), "audio/wav",
                [this, body](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                    const std::size_t half = body->size() / 2;
                    // The wait happens when the offset is exactly at the half, so the chunks have
                    // to land there. The next lines see to it: after three chunks of 16384 bytes
                    // the offset is 49152, and the fourth is cut to 14870 to stop at 64022.
                    // Without that cut the offset would jump past the half and nothing would be
                    // held back.
                    if (offset == half) gate_.Wait();
                    std::size_t n = std::min<std::size_t>(length, 16 * 1024);
                    if (offset < half) n = std::min(n, half - offset);
                    return sink.write(body->data() + offset, n);
                });
        });
        ASSERT_TRUE(server_.Start());
        manager_ = engine::GameObject::Create("Zorla")->AddComponent<StoryManager>();
    }

    // No HD URLs are given, and the id is fixed as "ch1". Passing the same URL twice makes both
    // music settings share the MusicEnabled file, so tests about separate variants must pass two
    // different ones.
    std::shared_ptr<StoryContent> Content(const std::string& musicUrl, const std::string& noMusicUrl) {
        return std::make_shared<StoryContent>(
            Item("ch1", R"({"musicEnabledUrl":")" + musicUrl + R"(","musicDisabledUrl":")" + noMusicUrl + R"("})"));
    }

    static AudioClipInfoStorage Lengths() {
        AudioClipInfoStorage storage;
        // A function that returns a value cannot use ASSERT, so a failed load is recorded as a
        // failure and the caller still gets a storage object to look at.
        EXPECT_TRUE(engine::JsonRecord::Load(AudioClipInfoStorage::FilePath(), storage));
        return storage;
    }

    void TearDown() override {
        // The gate opens first, so a handler still waiting on it can finish and does not hold up
        // the rest of the teardown.
        gate_.Open();
        FrameworkFixture::TearDown();
    }

    StoryManager* manager_ = nullptr;
    // Declared before the server because members are destroyed in reverse order: the server goes
    // first, and its handlers use the gate.
    testsupport::Gate gate_{std::chrono::seconds(20)};
    testsupport::LoopbackServer server_;
};

TEST_F(StoryMediaTest, NothingToFetchCountsAsDownloaded) {
    auto content = Content("", "");
    EXPECT_EQ(content->GetDownloadProgress(), 1.0f);
    EXPECT_TRUE(content->isDownloaded());
    // With both URLs empty there is nothing to request, so the call must leave no download behind
    // and not mark the content as busy.
    content->DownloadContent();
    EXPECT_FALSE(content->isDownloading);
    EXPECT_FALSE(content->mediaWWW);
}

TEST_F(StoryMediaTest, DownloadKeepsItsVariantAndReportsOnlyOnceFileAndLengthAreInPlace) {
    Switches(true, false);
    // Both addresses reach the same route, since the query is not part of the path match, but as
    // strings they differ. That gives the two music settings separate files, without which a
    // change of variant could not be seen.
    auto content = Content(server_.url("/clip"), server_.url("/clip?other"));
    const std::filesystem::path musicFile = DataFolder() / "ch1_Media_MusicEnabled.bytes";
    bool fileAtReport = false;
    bool lengthAtReport = false;
    int reports = 0;
    // The files are looked at inside the callback because order is the point: after the download
    // both exist, whichever came first.
    content->onDownloadCompleteDelegate = [&] {
        ++reports;
        fileAtReport = std::filesystem::exists(musicFile);
        lengthAtReport = std::filesystem::exists(AudioClipInfoStorage::FilePath());
    };
    content->DownloadContent();
    EXPECT_TRUE(content->isDownloading);
    Switches(false, false);  // the user flips music off while it runs
    ASSERT_TRUE(StepUntil([&] { return !content->isDownloading; }));

    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(fileAtReport);
    EXPECT_TRUE(lengthAtReport);
    EXPECT_FALSE(content->lostConnection);
    EXPECT_EQ(ReadText(musicFile), Wav(16000));
    EXPECT_FALSE(std::filesystem::exists(DataFolder() / "ch1_Media_MusicDisabled.bytes"));
    const AudioClipInfoStorage lengths = Lengths();
    ASSERT_EQ(lengths.AudioClipInfosData.size(), 1u);
    // Despite its name, the Url field holds the path of the local file, which is the key the
    // lengths are stored under.
    EXPECT_EQ(lengths.AudioClipInfosData[0].Url, musicFile.string());
    EXPECT_NEAR(lengths.AudioClipInfosData[0].Duration, 2.0f, 0.01f);
}

TEST_F(StoryMediaTest, CutOffTransferLeavesNoFileAndNeverReports) {
    Switches(false, false);
    auto content = Content(server_.url("/cut"), server_.url("/cut"));
    bool reported = false;
    content->onDownloadCompleteDelegate = [&] { reported = true; };
    content->DownloadContent();
    // The wait is on isDownloading and not on the delegate, which does not fire for a failed
    // transfer.
    ASSERT_TRUE(StepUntil([&] { return !content->isDownloading; }));

    EXPECT_TRUE(content->lostConnection);
    EXPECT_FALSE(reported);
    EXPECT_FALSE(content->isDownloaded());
    EXPECT_FALSE(std::filesystem::exists(AudioClipInfoStorage::FilePath()));
    // Searching for the id anywhere in the name also catches a partial or temporary file, not just
    // the final one.
    for (const auto& entry : std::filesystem::directory_iterator(DataFolder()))
        EXPECT_EQ(entry.path().filename().string().find("ch1"), std::string::npos) << entry.path();
}

TEST_F(StoryMediaTest, SecondDownloadKeepsTheFirstLength) {
    // Entries are keyed by path and the first length wins: the second call finds the path already
    // listed and leaves 7.5 in place, so three calls make two entries.
    StoryContent::SetAudioClipInfoData("/some/clip.bytes", 7.5f);
    StoryContent::SetAudioClipInfoData("/some/clip.bytes", 1.0f);
    StoryContent::SetAudioClipInfoData("/other.bytes", 3.0f);
    const AudioClipInfoStorage lengths = Lengths();
    ASSERT_EQ(lengths.AudioClipInfosData.size(), 2u);
    EXPECT_EQ(lengths.AudioClipInfosData[0].Duration, 7.5f);

    // A broken file is moved aside, with one line, and a list with the new entry takes its place.
    WriteText(AudioClipInfoStorage::FilePath(), "{broken");
    engine::Debug::ScopedCapture log;
    StoryContent::SetAudioClipInfoData("/new.bytes", 2.0f);
    // The two earlier entries were overwritten by the broken text, so the new list holds just the
    // entry that was being added.
    ASSERT_EQ(Lengths().AudioClipInfosData.size(), 1u);
    EXPECT_EQ(ReadText(AudioClipInfoStorage::UnreadablePath()), "{broken");
    EXPECT_EQ(log.CountContaining(engine::LogType::Warning, "moved to"), 1u) << log.Text();
    EXPECT_EQ(log.ErrorCount(), 0u) << log.Text();
}

// Two chapters, one on disk and one half received: the story's progress climbs at 0.5 per second to the
// average 0.75 and no further; once the rest arrives it completes, downloaded before it reports, with the
// page the child reached on an earlier download of it read back (so the continue offer can follow).
TEST_F(StoryMediaTest, StoryProgressClimbsToTheAverageAndCompletesBeforeReporting) {
    Switches(false, false);
    // The name says MusicEnabled although music is off, because this chapter's two URLs are equal
    // and share that file. Its being there makes the chapter count as downloaded, so its URL is
    // not requested.
    WriteText(DataFolder() / "done_Media_MusicEnabled.bytes", Wav(100));
    engine::CatalogItem done =
        Item("done", R"({"musicEnabledUrl":"http://unused","musicDisabledUrl":"http://unused"})");
    engine::CatalogItem half = Item("half", R"({"musicEnabledUrl":")" + server_.url("/gated") +
                                                R"(","musicDisabledUrl":")" + server_.url("/gated") + R"("})");
    engine::CatalogItem story;
    story.itemId = "s";
    story.displayName = "Two Chapters";
    story.itemClass = "Audio";
    story.bundledItems = {"done", "half"};
    manager_->ClearStories();
    // The story refers to its chapters by item id, so all three items are added before
    // InitialiseStoryContent links them up.
    for (const auto& item : {done, half, story}) manager_->AddStory(item);
    manager_->InitialiseStoryContent();
    const auto s = manager_->GetStoryWithStoryID("s");
    ASSERT_TRUE(s);
    ASSERT_FALSE(s->isDownloaded);

    // The page is saved before the download starts, and the callback reads lastLookedAtPage, so it
    // must have been read back by the time completion is reported.
    engine::Preferences::SetInt(s->resumePagePrefsString(), 4);
    bool downloadedAtReport = false;
    int pageAtReport = 0;
    int reports = 0;
    s->onDownloadCompleteDelegate = [&] {
        ++reports;
        downloadedAtReport = s->isDownloaded && !s->isDownloading;
        pageAtReport = s->lastLookedAtPage;
    };
    s->Download();
    // The contents follow the order of bundledItems, so index 1 is "half", the chapter held at the
    // gate.
    const auto& chapter = s->storyContent[1];
    ASSERT_TRUE(StepUntil([&] { return chapter->GetDownloadProgress() >= 0.5f; }));
    // At 0.5 per second, 2 seconds would be enough to reach 1.0, so a value of 0.75 shows the
    // limit at work: the average of 1.0 for the finished chapter and 0.5 for the held one.
    Seconds(2.0);
    EXPECT_FLOAT_EQ(s->downloadProgress, 0.75f);
    EXPECT_TRUE(s->isDownloading);
    EXPECT_EQ(reports, 0);

    gate_.Open();
    ASSERT_TRUE(StepUntil([&] { return reports > 0; }));
    // A few more frames give a repeated report the chance to show before the count is compared
    // with 1.
    Frames(5);
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(downloadedAtReport);
    EXPECT_EQ(pageAtReport, 4) << "the saved resume page";
    EXPECT_FLOAT_EQ(s->downloadProgress, 1.0f);
    EXPECT_TRUE(chapter->isDownloaded());
}

// The climb itself, frame by frame on the virtual clock: 0.5 per second, never past the average.
TEST_F(StoryMediaTest, StoryProgressRisesAtHalfPerSecond) {
    Switches(false, false);
    engine::CatalogItem half = Item("half", R"({"musicEnabledUrl":")" + server_.url("/gated") +
                                                R"(","musicDisabledUrl":")" + server_.url("/gated") + R"("})");
    engine::CatalogItem story;
    story.itemId = "s";
    story.displayName = "One Chapter";
    // With a single chapter the average is that chapter's own progress, which the gate holds at
    // 0.5.
    story.bundledItems = {"half"};
    manager_->ClearStories();
    for (const auto& item : {half, story}) manager_->AddStory(item);
    manager_->InitialiseStoryContent();
    const auto s = manager_->GetStoryWithStoryID("s");
    s->Download();
    ASSERT_TRUE(StepUntil([&] { return s->storyContent[0]->GetDownloadProgress() >= 0.5f; }));
    // Reset the climb, then watch it for 0.5 s: 0.25 at most, and exactly that while below the average.
    s->downloadProgress = 0;
    // Half a second at 0.5 per second gives 0.25, still below the 0.5 limit. The tolerance of 0.02
    // is worth 0.04 seconds of climb, room for a frame more or less.
    Seconds(0.5);
    EXPECT_NEAR(s->downloadProgress, 0.25f, 0.02f);
    // Another 2 seconds would add 1.0 if nothing held the climb back, so it has to stop at the
    // chapter's 0.5.
    Seconds(2.0);
    EXPECT_FLOAT_EQ(s->downloadProgress, 0.5f);
}

TEST_F(StoryMediaTest, DeleteRemovesOnlyTheCurrentVariant) {
    Switches(true, false);
    // The two URLs differ, so each music setting has a file of its own; with equal URLs there
    // would be no second variant to leave alone.
    auto content = Content("http://a", "http://b");
    WriteText(DataFolder() / "ch1_Media_MusicEnabled.bytes", "x");
    WriteText(DataFolder() / "ch1_Media_MusicDisabled.bytes", "y");
    EXPECT_TRUE(content->isDownloaded());
    content->Delete();
    EXPECT_FALSE(content->isDownloaded());
    EXPECT_TRUE(std::filesystem::exists(DataFolder() / "ch1_Media_MusicDisabled.bytes"));
}

// Item ids come from the backend and name files: one that climbs out of the data folder names none.
TEST_F(StoryMediaTest, AnItemIdThatLeavesTheDataFolderWritesAndDeletesNothing) {
    Switches(true, false);
    const std::filesystem::path outside = DataFolder().parent_path() / "outside";
    std::filesystem::create_directories(outside);
    // The name is what the id would lead to if it were simply joined to the data folder:
    // "../outside/x" plus "_Media_MusicEnabled.bytes", with music on and HD off as set above.
    const std::filesystem::path victim = outside / "x_Media_MusicEnabled.bytes";
    WriteText(victim, "keep me");
    const std::string id = "../outside/x";
    // The first URL would be answered in full if it were requested, so a request count of 0 shows
    // that the refusal comes before the network and not from a failing server.
    for (const std::string& url : {server_.url("/clip"), std::string("http://a")}) {
        SCOPED_TRACE(url);
        auto content =
            std::make_shared<StoryContent>(Item(id, R"({"musicEnabledUrl":")" + url + R"(","musicDisabledUrl":"b"})"));
        EXPECT_FALSE(content->isDownloaded());
        EXPECT_EQ(content->GetMediaFilepath(), "");
        // The capture opens after isDownloaded and GetMediaFilepath have run, so the two errors
        // counted below are one from DownloadContent and one from Delete.
        engine::Debug::ScopedCapture log;
        content->DownloadContent();
        EXPECT_TRUE(content->lostConnection) << "reported as a failed download";
        EXPECT_FALSE(content->isDownloading);
        // The frames leave time for a late request or write to happen before the checks that
        // nothing did.
        Frames(30);
        content->Delete();
        EXPECT_EQ(log.CountContaining(engine::LogType::Error, "refused the item id"), 2u) << log.Text();
        EXPECT_EQ(server_.RequestCount(), 0);
        EXPECT_EQ(ReadText(victim), "keep me");
        EXPECT_FALSE(std::filesystem::exists(AudioClipInfoStorage::FilePath()));
    }
    // Reading the victim back shows that it was not changed; counting the files also shows that
    // nothing was added under another name.
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(outside)) files += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 1u) << "nothing new beside the file outside";
    std::filesystem::remove_all(outside);
}

}  // namespace
