// The cover-image cache against a loopback image server: cached versus newer versions kept in the local
// database, the shipped seed, offline answers, the download limit (+1) with its first-in first-out queue,
// and a cached file that no longer decodes being fetched again.
#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "backend/DatabaseManager.h"
#include "backend/TitleDataManager.h"
#include "catalog/DownloadManager.h"
#include "catalog/LoadImage.h"
#include "framework/InternetChecker.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneManager.h"
#include "platform/net/MainThreadDispatcher.h"
#include "platform/net/NetworkThread.h"
#include "platform/render/Texture.h"
#include "platform/services/SqliteConnectionComponent.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/Gate.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TempFolder.h"

using namespace engine;

namespace {

// PNG bytes of a width x width image: the width tells the cached, shipped and served copies apart.
std::string Png(int width) {
    Texture texture(width, width);
    const std::vector<std::uint8_t> bytes = texture.EncodeToPNG();
    return std::string(bytes.begin(), bytes.end());
}

struct Answer {
    int width;  // 0: no texture
    std::string id;
};

class ImageCacheTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_FALSE(folder_.path().empty());
        Application::SetPersistentDataPath(folder_.path() / "data");
        Application::SetStreamingAssetsPath(folder_.path() / "assets");
        std::filesystem::create_directories(folder_.path() / "data");
        MainThreadDispatcher::Install();
        server_.server().Get(R"(/img/(\w+)\.png)", [this](const httplib::Request&, httplib::Response& response) {
            if (holdRequests_) gate_.Wait();
            response.set_content(served_, "image/png");
        });
        ASSERT_TRUE(server_.Start());
        StartClock();

        SceneSource source;
        source.name = "Loading";
        source.buildIndex = 0;
        source.build = [](Scene scene) -> Status {
            GameObject* object = GameObject::CreateInScene("Managers", scene);
            object->AddComponent<SqliteConnectionComponent>()->databaseFileName = "local.db";
            object->AddComponent<DatabaseManager>();
            // Separate objects: the cache and the downloader keep theirs across scene loads, and the
            // connectivity checker is only found on an object of a shipped scene.
            GameObject::CreateInScene("InternetChecker", scene)->AddComponent<InternetChecker>();
            GameObject::CreateInScene("DownloadManager", scene)->AddComponent<ZQD::DownloadManager>();
            GameObject::CreateInScene("LoadImage", scene)->AddComponent<LoadImage>();
            return {};
        };
        SceneManager::RegisterScene(source);
        SceneManager::LoadScene("Loading");
        Frames(1);
        ASSERT_NE(LoadImage::sharedInstance.Get(), nullptr);
        cache().maxDownloads = 5;
    }
    void TearDown() override {
        gate_.Open();
        if (LoadImage* image = LoadImage::sharedInstance.Get()) image->WaitForFileWrites();
        NetworkThread::Get().Shutdown();
        EngineFixture::TearDown();
    }

    static LoadImage& cache() { return *LoadImage::sharedInstance.Get(); }
    std::string Url(const std::string& id) const { return server_.url("/img/" + id + ".png"); }

    // Asks for an image; its answers are appended to `answers` (textures destroyed once measured).
    void Request(const std::string& id, int serverVersion) {
        cache().LoadSprite(id, Url(id), serverVersion, [this](Texture* texture, const std::string& answeredId) {
            answers.push_back({texture ? texture->width() : 0, answeredId});
            if (texture) Object::Destroy(texture);
        });
    }

    // Steps frames until `count` answers came.
    bool StepUntilAnswers(std::size_t count) {
        return StepUntil([&] { return answers.size() >= count; });
    }
    // Lets every transfer end and its routines run on.
    void Settle() {
        StepUntil([] { return NetworkThread::Get().ActiveCount() == 0 && MainThreadDispatcher::PendingCount() == 0; });
        // A version is stored in the frame after its file write has finished.
        if (LoadImage* image = LoadImage::sharedInstance.Get()) image->WaitForFileWrites();
        Frames(3);
    }

    static void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string ReadFile(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::filesystem::path CachePath(const std::string& id) const {
        return folder_.path() / "data/Images" / (id + ".png");
    }
    std::filesystem::path ShippedPath(const std::string& id) const {
        return folder_.path() / "assets/Images" / (id + ".png");
    }
    void Cache(const std::string& id, int width, int version) {
        WriteFile(CachePath(id), Png(width));
        ASSERT_TRUE(DatabaseManager::SetImageLoadData(id, version).ok());
    }
    static int Stored(const std::string& id) { return DatabaseManager::GetImageLoadData(id).value_or(-99); }

    testsupport::TempFolder folder_{"image-cache"};
    std::string served_ = Png(3);
    bool holdRequests_ = false;
    testsupport::Gate gate_;
    std::vector<Answer> answers;
    testsupport::LoopbackServer server_;  // declared last: stopped before what its route uses
};

TEST_F(ImageCacheTest, NewerServerVersionShowsTheCachedCopyThenTheDownloadAndStoresBoth) {
    Cache("cover", 2, 1);
    Request("cover", 2);
    ASSERT_TRUE(StepUntilAnswers(2));
    EXPECT_EQ(answers[0].width, 2);
    EXPECT_EQ(answers[1].width, 3);
    EXPECT_EQ(answers[1].id, "cover");
    cache().WaitForFileWrites();
    Settle();
    EXPECT_EQ(ReadFile(CachePath("cover")), served_);
    EXPECT_EQ(Stored("cover"), 2);

    // Now current: the file alone, no request.
    answers.clear();
    Request("cover", 2);
    ASSERT_TRUE(StepUntilAnswers(1));
    Settle();
    EXPECT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].width, 3);
    EXPECT_EQ(server_.RequestCount("/img/cover.png"), 1);
}

TEST_F(ImageCacheTest, StoredVersionEqualOrHigherLoadsTheFileWithoutARequest) {
    for (int serverVersion : {4, 3, -1}) {
        answers.clear();
        Cache("same", 2, 4);
        Request("same", serverVersion);
        ASSERT_TRUE(StepUntilAnswers(1)) << serverVersion;
        Settle();
        ASSERT_EQ(answers.size(), 1u) << serverVersion;
        EXPECT_EQ(answers[0].width, 2);
    }
    EXPECT_EQ(server_.RequestCount(), 0);
    EXPECT_EQ(Stored("same"), 4);
}

TEST_F(ImageCacheTest, NeverStoredImageIsSeededFromTheShippedCopyThenDownloaded) {
    WriteFile(ShippedPath("seeded"), Png(4));
    EXPECT_EQ(Stored("seeded"), -1);
    Request("seeded", 0);
    ASSERT_TRUE(StepUntilAnswers(2));
    EXPECT_EQ(answers[0].width, 4);
    EXPECT_EQ(answers[1].width, 3);
    Settle();
    EXPECT_EQ(Stored("seeded"), 0);

    // Without a shipped or cached copy and a negative server version: nothing to show, nothing fetched.
    answers.clear();
    Request("unknown", -1);
    Settle();
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(server_.RequestCount("/img/unknown.png"), 0);
}

TEST_F(ImageCacheTest, OfflineGivesTheCachedCopyThenNoTextureAndKeepsTheStoredVersion) {
    Cache("offline", 2, 1);
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    Request("offline", 7);
    ASSERT_TRUE(StepUntilAnswers(2));
    EXPECT_EQ(answers[0].width, 2);
    EXPECT_EQ(answers[1].width, 0);
    EXPECT_EQ(answers[1].id, "offline");
    EXPECT_EQ(Stored("offline"), 1);
    EXPECT_EQ(server_.RequestCount(), 0);
    EXPECT_EQ(cache().currentDownloads, 0);
}

TEST_F(ImageCacheTest, LimitLetsOneMoreThanItsValueRunAndQueuesTheRestInOrder) {
    cache().maxDownloads = 2;
    holdRequests_ = true;
    Cache("d", 5, 0);  // the queued one has a cached copy: shown at once while it waits
    for (const char* id : {"a", "b", "c", "d"}) Request(id, 1);
    EXPECT_EQ(cache().currentDownloads, 3);
    ASSERT_EQ(cache().downloadQueue.size(), 1u);
    EXPECT_EQ(cache().downloadQueue.front().id, "d");
    ASSERT_TRUE(StepUntilAnswers(1));
    EXPECT_EQ(answers[0].id, "d");
    EXPECT_EQ(answers[0].width, 5);
    ASSERT_TRUE(StepUntil([&] { return server_.RequestCount() >= 3; }));
    Frames(5);
    EXPECT_EQ(server_.RequestCount(), 3);
    EXPECT_EQ(server_.RequestCount("/img/d.png"), 0);

    gate_.Open();
    ASSERT_TRUE(StepUntilAnswers(5));
    Settle();
    EXPECT_EQ(server_.RequestCount("/img/d.png"), 1);
    EXPECT_TRUE(cache().downloadQueue.empty());
    EXPECT_EQ(cache().currentDownloads, 0);
    // Each version follows its file write, on the writer's thread, a frame or more after its answer.
    const std::vector<std::string> ids{"a", "b", "c", "d"};
    StepUntil(
        [&] { return std::all_of(ids.begin(), ids.end(), [](const std::string& id) { return Stored(id) == 1; }); });
    for (const std::string& id : ids) EXPECT_EQ(Stored(id), 1) << id;
}

TEST_F(ImageCacheTest, NoRemoteLimitLetsOneRunAndASecondWait) {
    cache().maxDownloads = 0;
    holdRequests_ = true;
    Request("first", 1);
    Request("second", 1);
    Request("third", 1);
    EXPECT_EQ(cache().currentDownloads, 1);
    EXPECT_EQ(cache().downloadQueue.size(), 2u);
}

TEST_F(ImageCacheTest, CachedFileThatNoLongerDecodesIsDownloadedAgain) {
    WriteFile(CachePath("broken"), "not an image at all");
    ASSERT_TRUE(DatabaseManager::SetImageLoadData("broken", 3).ok());
    Debug::ScopedCapture log;
    Request("broken", 3);
    ASSERT_TRUE(StepUntilAnswers(1));
    Settle();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].width, 3);
    cache().WaitForFileWrites();
    Settle();
    EXPECT_EQ(ReadFile(CachePath("broken")), served_);
    EXPECT_EQ(Stored("broken"), 3);
    EXPECT_EQ(log.CountContaining("does not decode; it was deleted"), 1u) << log.Text();
    EXPECT_EQ(log.CountContaining("downloading it again"), 1u) << log.Text();
    EXPECT_EQ(log.ErrorCount(), 0u) << log.Text();
}

// Without a URL to fetch it from at once, the broken file still goes and its row no longer vouches for
// it, so the next request that names a server version downloads it.
TEST_F(ImageCacheTest, UndecodableCachedFileIsDeletedAndItsVersionReset) {
    WriteFile(CachePath("broken"), "not an image at all");
    ASSERT_TRUE(DatabaseManager::SetImageLoadData("broken", 3).ok());
    cache().LoadLocalTextureOnly("broken", [this](Texture* texture, const std::string& id) {
        answers.push_back({texture ? texture->width() : 0, id});
    });
    ASSERT_TRUE(StepUntilAnswers(1));
    EXPECT_EQ(answers[0].width, 0);
    EXPECT_FALSE(std::filesystem::exists(CachePath("broken")));
    EXPECT_EQ(Stored("broken"), -1);

    answers.clear();
    Request("broken", 3);
    ASSERT_TRUE(StepUntilAnswers(1));
    Settle();
    EXPECT_EQ(answers.back().width, 3);
    EXPECT_EQ(Stored("broken"), 3);
}

// The stored version vouches for the file: at no frame may the row say 3 while the file is still the old
// one (a crash there would keep the stale image for good).
TEST_F(ImageCacheTest, ANewerVersionIsStoredOnlyAfterItsFileIsWritten) {
    Cache("cover", 2, 2);
    Request("cover", 3);
    const bool sawNew = StepUntil([&] {
        if (Stored("cover") != 3) {
            EXPECT_EQ(Stored("cover"), 2);
            return false;
        }
        EXPECT_EQ(ReadFile(CachePath("cover")), served_) << "the version ran ahead of the file";
        return true;
    });
    EXPECT_TRUE(sawNew);
    EXPECT_EQ(answers.size(), 2u);
}

TEST_F(ImageCacheTest, UnsafeIdsAreRefusedWithoutAnyReadFetchOrWrite) {
    for (const std::string& id : std::vector<std::string>{"../x", "a/b", "..", "x\x1b"}) {
        SCOPED_TRACE(id);
        answers.clear();
        Debug::ScopedCapture log;
        Request(id, 5);
        EXPECT_TRUE(answers.empty()) << "never called back inside LoadSprite";
        ASSERT_TRUE(StepUntilAnswers(1));
        Settle();
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0].width, 0);
        EXPECT_EQ(log.CountContaining(LogType::Error, "refused the item id"), 1u) << log.Text();
        EXPECT_EQ(Stored(id), -1);
    }
    EXPECT_EQ(server_.RequestCount(), 0);
    EXPECT_FALSE(std::filesystem::exists(folder_.path() / "data/x.png"));
}

TEST_F(ImageCacheTest, ServedBytesThatAreNotAnImageAreNotCached) {
    Cache("bad", 2, 1);
    served_ = "<html>oops</html>";
    Request("bad", 2);
    ASSERT_TRUE(StepUntilAnswers(2));
    EXPECT_EQ(answers[0].width, 2);
    EXPECT_EQ(answers[1].width, 0);
    EXPECT_EQ(Stored("bad"), 1);
    EXPECT_EQ(ReadFile(CachePath("bad")), Png(2));
}

TEST_F(ImageCacheTest, LaterCopyDestroysItselfAndTheLimitFollowsRemoteConfiguration) {
    GameObject* second = GameObject::Create("SecondCache");
    second->AddComponent<LoadImage>();
    Ref<GameObject> secondRef(second);
    Frames(1);
    EXPECT_EQ(secondRef.Get(), nullptr);

    GameObject* remote = GameObject::Create("Remote");
    TitleDataManager* titleData = remote->AddComponent<TitleDataManager>();
    Frames(1);
    ASSERT_EQ(TitleDataManager::SharedManager(), titleData);
    // The cache woke first: it subscribes at its own first frame only when the manager was there, so a
    // fresh cache is made now that it is.
    Object::DestroyImmediate(LoadImage::sharedInstance.Get()->gameObject());
    GameObject::Create("Cache")->AddComponent<LoadImage>();
    titleData->ReadTitleData({{"default_download_limit", "3"}});
    titleData->OnDataFetched.Invoke();
    EXPECT_EQ(cache().maxDownloads, 3);
}

}  // namespace
