/*
 * Holds the story menu's model and runs the longer operations around it. Catalog items are sorted
 * into three lists, which are then ordered and linked. Opening a story records it in activeStory_
 * and loads its scene, and the load and unload events hand that same pointer to their subscribers.
 * Loading and leaving are coroutines on this component, while download progress is a separate task
 * that ends itself once nothing downloads. Clearing the cache weighs the bundles of the chosen
 * stories against those of the remaining ones.
 */
#include "catalog/StoryManager.h"

#include <algorithm>
#include <set>

#include "backend/NotificationManager.h"
#include "catalog/AssetBundleManager.h"
#include "menu/ScreenManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/render/Screen.h"
#include "platform/services/AssetBundleManifest.h"
#include "platform/services/BundleCache.h"
#include "platform/store/AtomicFile.h"
#include "platform/tasks/Tasks.h"

namespace {

// Downloads the story's scene bundle and, with loadLevel, loads its scene additively and waits for it.
engine::Routine LoadStoryBundle(StoryData storyData, bool loadLevel) {
    // The story data is a by-value parameter, so the routine keeps its own copy across the wait
    // even if the story list is cleared meanwhile. Without an operation there is nothing to wait
    // for and the routine simply ends.
    auto operation = AssetBundles::AssetBundleManager::LoadLevelAsync(storyData.sceneBundleName, storyData.sceneName,
                                                                      loadLevel, true);
    if (operation) co_await AssetBundles::AssetBundleLoadOperation::Wait(operation);
}

// Leaves the open story in a fixed order: the Loading screen comes up first and gets three frames
// to appear, and only then do the orientation and the scene change behind it.
engine::Routine LeaveStory(std::function<void()> callback) {
    if (ScreenManager* screens = ScreenManager::Instance()) {
        screens->Show();
        screens->ChangeScreen(ScreenManager::MenuScreen::Loading);
    }
    for (int frame = 0; frame < 3; ++frame) co_await engine::WaitForEndOfFrame{};
    engine::Screen::SetSleepTimeout(engine::SleepTimeout::SystemSetting);
    engine::Screen::SetOrientation(engine::ScreenOrientation::Portrait);
    co_await engine::WaitForEndOfFrame{};
    // Unloads whichever scene is active, which is the story's scene because OnStoryLoad made it
    // so. The unload is not awaited; the half second below is a fixed pause.
    engine::SceneManager::UnloadSceneAsync(engine::SceneManager::GetActiveScene());
    co_await engine::WaitForSeconds(0.5f);
    if (callback) callback();
    // Cleared after the callback, so code run by the callback still sees the unloading flag set.
    // The manager is looked up again because several frames have passed.
    if (StoryManager* manager = StoryManager::Instance()) manager->IsAnySceneUnloading = false;
}

// One pass per frame while any story downloads; ends with the manager.
engine::TaskRoutine DownloadProgress(engine::Ref<StoryManager> manager) {
    // The first pass comes a frame after the start, so a story that sets isDownloading later in
    // the starting frame is still counted.
    co_await engine::Tasks::WaitFrame();
    while (StoryManager* live = manager.Get()) {
        // A copy: a completion callback may change the list.
        const StoryManager::StoryList current = live->stories();
        bool downloading = false;
        for (const auto& story : current) {
            story->Update(engine::Time::deltaTime());
            // Read after Update, so a story that finishes in this pass no longer keeps the task
            // alive.
            downloading = downloading || story->isDownloading;
        }
        if (!downloading) co_return;
        co_await engine::Tasks::WaitFrame();
    }
}

}  // namespace

void StoryManager::Awake() { LoadCache(); }

void StoryManager::LoadCache() {
    const std::filesystem::path path = CachedStories::FilePath();
    if (!engine::FileExists(path)) {
        cachedStories = CachedStories();
        cachedStories.SaveFile();
        return;
    }
    auto loaded = CachedStories::Load(path);
    if (!loaded) {
        // Treated as missing, but left on disk: the next catalog load replaces it.
        engine::Debug::LogWarning("StoryManager: the story cache does not read, starting empty: " + loaded.error());
        cachedStories = CachedStories();
        return;
    }
    cachedStories = std::move(*loaded);
}

bool StoryManager::AnyStoryDownloading() const {
    return std::any_of(stories_.begin(), stories_.end(), [](const auto& story) { return story->isDownloading; });
}

void StoryManager::RunDownloadProgress() {
    // A second task would call Update twice per frame on each story, each time with the full frame
    // time.
    if (engine::Tasks::IsRunning(progressTask_)) return;
    progressTask_ =
        engine::Tasks::Run(DownloadProgress(engine::Ref<StoryManager>(this)), "StoryManager.DownloadProgress");
}

void StoryManager::AddStory(const engine::CatalogItem& item) {
    // The order of the tests matters: an item with both bundled items and container contents
    // becomes a Story, not a Category.
    if (!item.bundledItems.empty()) {
        auto story = Story::Create(item);
        if (!story) {
            engine::Debug::LogError("StoryManager: skipping a story that cannot be read: " + story.error());
            return;
        }
        stories_.push_back(std::move(*story));
    } else if (!item.itemContents.empty()) {
        categories_.push_back(std::make_shared<Category>(item));
    } else {
        storyContent_.push_back(std::make_shared<StoryContent>(item));
    }
}

void StoryManager::ClearStories() {
    stories_.clear();
    storyContent_.clear();
    categories_.clear();
}

void StoryManager::InitialiseStoryContent() {
    // The stable sort keeps catalog order among equal priorities: 1, 5, 5 becomes 5, 5, 1 with the
    // two fives in the order they were added.
    std::stable_sort(categories_.begin(), categories_.end(), [](const auto& a, const auto& b) {
        return a->categoryData.orderPriority > b->categoryData.orderPriority;
    });
    // Has to follow the last AddStory, since a media item may come later in the catalog than the
    // story that uses it.
    for (const auto& story : stories_) story->InitialiseContent();
}

std::shared_ptr<Story> StoryManager::GetStoryWithStoryID(const std::string& storyID) const {
    // The first match wins when an id occurs twice, and an unknown id gives nullptr, which the
    // caller has to test.
    for (const auto& story : stories_)
        if (story->storyID == storyID) return story;
    return nullptr;
}

std::shared_ptr<StoryContent> StoryManager::GetStoryContent(const std::string& id) const {
    for (const auto& content : storyContent_)
        if (content->itemId() == id) return content;
    return nullptr;
}

void StoryManager::AddStoryMedia(const std::shared_ptr<StoryContent>& content) {
    // Cleared before the checks, so a failed call leaves an empty play list while
    // selectedTrackIndex keeps its former value.
    storyMedia_.clear();
    if (!selectedStory) {
        engine::Debug::LogWarning("Story isn't selected, can't add media.");
        return;
    }
    const auto& tracks = selectedStory->storyContent;
    const auto found = std::find_if(tracks.begin(), tracks.end(), [&](const auto& track) {
        return track && content && track->itemId() == content->itemId();
    });
    if (found == tracks.end()) {
        engine::Debug::LogWarning("StoryManager: the track is not part of the selected story");
        return;
    }
    // The index counts positions in the story's own storyContent, null entries included, while the
    // play list skips them. With tracks A, null, B, C and content B, the index is 2 and the play
    // list is B, C.
    selectedTrackIndex = static_cast<int>(found - tracks.begin());
    for (auto it = found; it != tracks.end(); ++it)
        if (*it) storyMedia_.push_back(*it);
}

void StoryManager::LoadStoryData(std::shared_ptr<Story> story) {
    activeStory_ = std::move(story);
    if (activeStory_) StartCoroutine(LoadStoryBundle(activeStory_->storyData, false));
}

void StoryManager::StartStory(std::shared_ptr<Story> story, bool unpack) {
    if (NotificationManager* notifications = NotificationManager::Instance()) notifications->IncrementBookOpenedCount();
    activeStory_ = std::move(story);
    if (!activeStory_) return;
    // Without unpacking, the scene is loaded directly by its name and no bundle is involved.
    if (!unpack) {
        engine::SceneManager::LoadSceneAsync(activeStory_->storyData.sceneName, engine::LoadSceneMode::Additive);
        return;
    }
    StartCoroutine(LoadStoryBundle(activeStory_->storyData, true));
}

void StoryManager::OnStoryLoad(engine::Scene scene) {
    // Comes before the event so that subscribers find the story's scene active, and so that
    // LeaveStory can later find it as the active scene.
    engine::SceneManager::SetActiveScene(scene);
    OnStoryLoaded.Invoke(activeStory_);
    if (ScreenManager* screens = ScreenManager::Instance()) screens->Hide();
}

void StoryManager::StartUnloadingScene(std::function<void()> callback) {
    // Subscribers run before the flag is set and before the leaving routine starts, so the story's
    // scene is still loaded when they are called.
    OnStoryStartUnload.Invoke(activeStory_);
    IsAnySceneUnloading = true;
    StartCoroutine(LeaveStory(std::move(callback)));
}

void StoryManager::ClearCacheSelected(const StoryList& selected) {
    // A set, because several selected stories may name the same scene bundle.
    std::set<std::string> leaving;
    for (const auto& story : selected) {
        if (!story) continue;
        engine::Debug::Log(story->catalogItem.displayName);
        story->Delete();
        if (!story->storyData.sceneBundleName.empty()) leaving.insert(story->storyData.sceneBundleName);
    }
    // Only these stories' bundles go: a dependency another story's scene still needs stays, so the other
    // downloaded books and games keep what they read as downloaded.
    const engine::AssetBundleManifest* manifest = AssetBundles::AssetBundleManager::AssetBundleManifestObject();
    // Dependencies of the stories that remain. Example: the leaving bundle a needs shared and x,
    // and the remaining bundle b needs shared. Then keep holds shared, and only a and x are
    // evicted.
    std::set<std::string> keep;
    if (manifest)
        for (const auto& story : stories_)
            if (story && !story->storyData.sceneBundleName.empty() &&
                !leaving.contains(story->storyData.sceneBundleName))
                for (const std::string& dependency : manifest->GetAllDependencies(story->storyData.sceneBundleName))
                    keep.insert(dependency);
    std::set<std::string> evict;
    for (const std::string& bundle : leaving) {
        evict.insert(bundle);
        // Without a manifest the dependencies are unknown, so only the scene bundles themselves
        // are evicted.
        if (manifest)
            for (const std::string& dependency : manifest->GetAllDependencies(bundle))
                if (!keep.contains(dependency)) evict.insert(dependency);
    }
    // Evict is false for a bundle that was never cached, which is no failure here.
    for (const std::string& bundle : evict)
        engine::BundleCache::Evict(AssetBundles::AssetBundleManager::BaseDownloadingURL() + bundle);
    if (ScreenManager* screens = ScreenManager::Instance()) screens->ChangeScreen(ScreenManager::MenuScreen::Stories);
}
