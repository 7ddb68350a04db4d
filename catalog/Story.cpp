/*
 * Carries a catalog story from its custom data through download to an opened scene. Create
 * validates the item, and InitialiseContent must then attach the media before Download or Update,
 * as both walk storyContent. Download starts the transfers and sets isDownloading; Update polls
 * them until the story ends in OnDownloaded or OnConnectionLost, which both clear that flag and so
 * end the polling. The resume page is kept in the preferences, so it outlasts the object.
 */
#include "catalog/Story.h"

#include <algorithm>
#include <charconv>
#include <exception>

#include "backend/AnalyticsMaster.h"
#include "catalog/StoryManager.h"
#include "framework/ExtensionMethods.h"
#include "menu/ScreenManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Preferences.h"
#include "platform/render/Screen.h"
#include "platform/render/Sprite.h"
#include "platform/tasks/Tasks.h"

namespace {

// minVersionRequired: absent or empty is -1; anything else must be a whole number.
engine::Result<int> MinVersion(const std::string& text) {
    if (text.empty()) return -1;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars reports no error when it stops early, so the end pointer is checked as well:
    // "12a" yields 12 but is refused because one character is left over. A number too large for
    // int is refused through the error code.
    if (error != std::errc() || end != text.data() + text.size())
        return engine::Error("minVersionRequired \"" + text + "\" is not a whole number");
    return value;
}

// The story is taken by value, so the coroutine holds its own reference and the story stays alive
// across both waits.
engine::TaskRoutine OpenStory(std::shared_ptr<Story> story) {
    co_await engine::Tasks::WaitFrame();
    engine::Screen::SetOrientation(engine::ScreenOrientation::LandscapeLeft);
    engine::Screen::SetSleepTimeout(engine::SleepTimeout::NeverSleep);
    co_await engine::Tasks::WaitSeconds(0.5f);
    if (StoryManager* manager = StoryManager::Instance())
        manager->StartStory(story, !story->storyData.sceneBundleName.empty());
    else
        engine::Debug::LogError("Story: no StoryManager to open " + story->catalogItem.displayName);
}

}  // namespace

engine::Result<std::shared_ptr<Story>> Story::Create(const engine::CatalogItem& item) {
    auto data = StoryData::Parse(item.customData);
    if (!data) return engine::Error("story " + item.itemId + ": " + data.error());
    // Checked here because the constructor cannot return an error: it parses the same text again
    // and would turn a failure into -1, which means no minimum.
    if (auto minVersion = MinVersion(data->minVersionRequired); !minVersion)
        return engine::Error("story " + item.itemId + ": " + minVersion.error());
    return std::make_shared<Story>(item, std::move(*data));
}

Story::Story(const engine::CatalogItem& item, StoryData data) : catalogItem(item), storyData(std::move(data)) {
    storyID = item.itemId;
    minVersionRequired = MinVersion(storyData.minVersionRequired).value_or(-1);
    // Set before the parse, so a missing or unreadable minimum leaves this value in place.
    minAppVersionRequired = Zorla::Version::EngineCurrentVersion();
    if (!storyData.minAppVersionRequired.empty()) {
        if (auto parsed = Zorla::Version::Parse(storyData.minAppVersionRequired))
            minAppVersionRequired = *parsed;
        else
            engine::Debug::LogWarning("Story: " + storyID + " minAppVersionRequired does not read: " + parsed.error());
    }
    if (storyData.hasShowOnAndroid) showOnAndroid = storyData.showOnAndroid == "true";
    if (storyData.hasShowOnIOS) showOnIOS = storyData.showOnIOS == "true";
    allowToContinue = storyData.allowToContinue != "false";
    if (storyData.hasIsContainMusic) isContainMusic = storyData.isContainMusic != "false";
    allowToReplay = storyData.allowToReplay != "false";
    CountriesAllowed = storyData.CountriesAllowed;
    CountriesForbidden = storyData.CountriesForbidden;
    lastLookedAtPage = 1;
    try {
        storyType = ExtensionMethods::ToEnum<StoryType>(item.itemClass);
    } catch (const std::exception& error) {
        engine::Debug::LogError(error.what());
        storyType = StoryType::Interactive;
    }
}

const char* Story::TypeName(StoryType type) {
    const auto index = static_cast<std::size_t>(type);
    const auto& names = engine::EnumNames<StoryType>::names;
    // The cast to an unsigned type lets one comparison cover both ends: a negative value becomes a
    // huge index and gets the fallback name too.
    return index < std::size(names) ? names[index].data() : "Interactive";
}

void Story::InitialiseContent() {
    // Rebuilt, not appended: a second catalog load must not list a chapter twice.
    storyContent.clear();
    StoryManager* manager = StoryManager::Instance();
    for (const std::string& id : catalogItem.bundledItems) {
        // The lookup finds only what the manager already holds, so the media items have to be
        // registered before this runs.
        std::shared_ptr<StoryContent> content = manager ? manager->GetStoryContent(id) : nullptr;
        if (content)
            storyContent.push_back(std::move(content));
        else
            engine::Debug::LogWarning("Story: " + storyID + " has no media item " + id);
    }
    hasMultipleParts = storyContent.size() > 1;
    // Has to follow the loop above, since the media check reads storyContent.
    if (IsSceneBundleDownloaded() && IsAllContentMediaDownloaded()) {
        lastLookedAtPage = engine::Preferences::GetInt(resumePagePrefsString(), 1);
        OnDownloaded();
    }
}

bool Story::IsSceneBundleDownloaded() const {
    if (storyData.sceneBundleName.empty()) return true;
    // Without a manifest the cache is not asked and the bundle counts as missing.
    if (!AssetBundles::AssetBundleManager::AssetBundleManifestObject()) return false;
    return AssetBundles::AssetBundleManager::IsBundleInCache(storyData.sceneBundleName);
}

bool Story::IsAllContentMediaDownloaded() const {
    // True for an empty list, so a story without media depends on its scene bundle alone.
    return std::all_of(storyContent.begin(), storyContent.end(),
                       [](const std::shared_ptr<StoryContent>& content) { return content->isDownloaded(); });
}

// The list is emptied in place, not replaced, so another holder of the same pointer sees it empty
// as well.
void Story::OnDownloaded() {
    isDownloaded = true;
    isCached = true;
    isDownloading = false;
    downloadingBundles->clear();
}

void Story::Update(float deltaTime) {
    if (!isDownloading) return;
    float sum = 0;
    for (auto it = downloadingBundles->rbegin(); it != downloadingBundles->rend(); ++it) {
        const auto& download = *it;
        // An empty slot adds nothing to the sum but still counts in parts below, which holds the
        // average under 1 while it is there.
        if (!download) continue;
        if (!download->error().empty()) {
            OnConnectionLost();
            // Leaving at once is required: OnConnectionLost has just cleared the list this loop is
            // iterating over.
            return;
        }
        sum += download->isDone() ? 1.0f : download->progress();
    }
    for (const auto& content : storyContent) {
        if (content->lostConnection) {
            OnConnectionLost();
            return;
        }
        // An item that was already on disk and has had no transfer reports 1, so it counts as a
        // finished part.
        sum += content->GetDownloadProgress();
    }
    // Bundles and media items weigh the same: one bundle at 0.5 with two chapters at 1 and 0 gives
    // 1.5 / 3 = 0.5. With no parts the average is 1, which avoids dividing by zero and lets the
    // story complete.
    const std::size_t parts = storyContent.size() + downloadingBundles->size();
    const float average = parts == 0 ? 1.0f : sum / static_cast<float>(parts);
    // From 0, a frame of 0.1 seconds adds at most 0.05, so even an instant download takes about
    // two seconds to reach 1. A drop in the average leaves the shown value where it is.
    if (downloadProgress < average) downloadProgress = std::min(average, downloadProgress + 0.5f * deltaTime);
    if (downloadProgress >= 1.0f) {
        // A story downloaded again (its bundle gone from the cache, its address changed) keeps the page
        // the child reached; Delete removes it, so a first download reads 1.
        lastLookedAtPage = engine::Preferences::GetInt(resumePagePrefsString(), 1);
        // The state changes before the delegate runs, so the callback sees a downloaded story;
        // with isDownloading cleared, the next Update returns early and does not report completion
        // again.
        OnDownloaded();
        if (onDownloadCompleteDelegate) onDownloadCompleteDelegate();
    }
}

void Story::OnConnectionLost() {
    downloadProgress = 0;
    isDownloading = false;
    lostConnection = true;
    if (!storyData.sceneBundleName.empty())
        AssetBundles::AssetBundleManager::UnloadAssetBundle(storyData.sceneBundleName);
    downloadingBundles->clear();
}

void Story::Download() {
    isDownloading = true;
    lostConnection = false;
    downloadProgress = 0;
    // A fresh list: the loader adds every bundle download it starts from now on to this story's.
    downloadingBundles = std::make_shared<AssetBundles::DownloadList>();
    // Must come before LoadStoryData, or bundle downloads started there would not be added to the
    // list that Update sums.
    AssetBundles::AssetBundleManager::currentStoryWWWs = downloadingBundles;
    if (!storyData.sceneBundleName.empty()) {
        // shared_from_this needs a story already owned by a shared_ptr, as Create returns it;
        // Start relies on the same.
        if (StoryManager* manager = StoryManager::Instance())
            manager->LoadStoryData(shared_from_this());
        else
            engine::Debug::LogError("Story: no StoryManager to download " + storyID);
    }
    for (const auto& content : storyContent)
        if (!content->isDownloaded()) content->DownloadContent();
    if (StoryManager* manager = StoryManager::Instance()) manager->RunDownloadProgress();
}

void Story::StopDownload() {
    // lostConnection is left alone, so a stop the user asked for does not show up as a failed
    // transfer.
    downloadProgress = 0;
    isDownloading = false;
    for (const auto& content : storyContent)
        if (content->isDownloading) content->StopDownload();
    if (!storyData.sceneBundleName.empty())
        AssetBundles::AssetBundleManager::UnloadAssetBundle(storyData.sceneBundleName);
    downloadingBundles->clear();
}

void Story::Delete() {
    downloadProgress = 0;
    isDownloaded = false;
    isCached = false;
    isDownloading = false;
    if (!storyData.sceneBundleName.empty())
        AssetBundles::AssetBundleManager::UnloadAssetBundle(storyData.sceneBundleName);
    engine::Preferences::DeleteKey(resumePagePrefsString());
    lastLookedAtPage = 1;
    // Each item removes only the file of the variant the music and HD switches choose now; files
    // of other variants stay on disk.
    for (const auto& content : storyContent) content->Delete();
    const std::string& name = catalogItem.displayName;
    const std::string type = TypeName(storyType);
    if (AnalyticsMaster* analytics = AnalyticsMaster::Instance()) {
        analytics->TrackEvent(AnalyticsEvent("book_delete")
                                  .Add({"-book name", name})
                                  .Add({"-book type", type})
                                  .Add({"book_name", name})
                                  .Add({"book_type", type})
                                  .Add({"category_name", name})
                                  .Add({"content_type", type})
                                  .Add({"content_name", name}),
                              true);
    }
}

void Story::Start() {
    if (ScreenManager* screens = ScreenManager::Instance()) screens->ChangeScreen(ScreenManager::MenuScreen::Loading);
    // The Loading screen is requested first; OpenStory then waits a frame and half a second before
    // it asks for the scene.
    engine::Tasks::Run(OpenStory(shared_from_this()));
}

void Story::UpdateLastLookedAtPage(int page) {
    // Member and preference are written together, so a later read of the preference gives the page
    // held here.
    lastLookedAtPage = page;
    engine::Preferences::SetInt(resumePagePrefsString(), page);
}

void Story::UpdateLastReachedOfStory(int page) {
    // Only the paged types store a page. A video has its own position key, reset to 0 on page 1
    // and untouched by other pages; audio stores nothing here.
    switch (storyType) {
        case StoryType::Interactive:
        case StoryType::Picture:
        case StoryType::Games: UpdateLastLookedAtPage(page); break;
        case StoryType::Video:
            if (page == 1) engine::Preferences::SetFloat("VideoBook::LastReached::" + storyID, 0.0f);
            break;
        case StoryType::Audio: break;
    }
}

void Story::SetThumbnail(engine::Sprite* sprite) { storyThumbnail = engine::Ref<engine::Sprite>(sprite); }
