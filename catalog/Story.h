#pragma once
// Story: one story of the single-scene story menu, built from a backend catalog item that bundles media
// items (StoryContent). StoryManager owns the stories; screens hold them through std::shared_ptr.
//
// - Create refuses an item whose custom data is not a JSON object or whose minVersionRequired is present
//   but not a whole number (StoryManager logs and skips it). An item class that names no StoryType is
//   logged and the story stays Interactive.
// - Typed flags follow the catalog's texts exactly: showOnAndroid/showOnIOS are present only when the key
//   is, and true only for "true"; allowToContinue, allowToReplay and isContainMusic are false only for
//   "false".
// - Download states: not downloaded; downloading (isDownloading); downloaded (isDownloaded and isCached);
//   lost connection (lostConnection, progress 0). Update (StoryManager calls it every frame) does work
//   only while downloading: it averages the bundle downloads and the media items and lets
//   downloadProgress climb towards that at 0.5 per second, never down; at 1 it reads the resume page back
//   (as InitialiseContent does for a story already downloaded), calls OnDownloaded, then
//   onDownloadCompleteDelegate.
// - Resume page preference: display name + "ResumePage" (default 1).
// - Main thread only.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "catalog/AssetBundleManager.h"
#include "catalog/StoryContent.h"
#include "catalog/StoryData.h"
#include "framework/Version.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/services/BackendDataRecords.h"
#include "platform/store/Result.h"

namespace engine {
class Sprite;
}

class Story : public std::enable_shared_from_this<Story> {
public:
    enum class StoryType { Interactive = 0, Picture = 1, Audio = 2, Video = 3, Games = 4 };
    using OnDownloadComplete = std::function<void()>;

    static engine::Result<std::shared_ptr<Story>> Create(const engine::CatalogItem& item);

    engine::CatalogItem catalogItem;
    StoryData storyData;
    StoryType storyType = StoryType::Interactive;
    std::string storyID;
    int minVersionRequired = -1;
    Zorla::Version minAppVersionRequired;
    std::optional<bool> showOnAndroid;
    std::optional<bool> showOnIOS;
    bool allowToContinue = true;
    // A free story's plays are counted ("FreeCount"); nothing in the catalog marks one yet.
    bool isFree = false;
    std::optional<bool> isContainMusic;
    bool allowToReplay = true;
    std::vector<std::string> CountriesAllowed;
    std::vector<std::string> CountriesForbidden;
    bool isDownloaded = false;
    bool isCached = false;
    bool isDownloading = false;
    bool lostConnection = false;
    float downloadProgress = 0;
    // Filled by the story-scene bundle loader while this story's download runs.
    std::shared_ptr<AssetBundles::DownloadList> downloadingBundles = std::make_shared<AssetBundles::DownloadList>();
    std::vector<std::shared_ptr<StoryContent>> storyContent;
    bool hasMultipleParts = false;
    engine::Ref<engine::Sprite> storyThumbnail;
    int lastLookedAtPage = 1;
    OnDownloadComplete onDownloadCompleteDelegate;

    std::string resumePagePrefsString() const { return catalogItem.displayName + "ResumePage"; }

    // Attaches the media items of the bundle item ids (StoryManager's lookup); a story whose bundle and
    // media are all present counts as downloaded, with its resume page from the preference.
    void InitialiseContent();
    bool IsSceneBundleDownloaded() const;
    bool IsAllContentMediaDownloaded() const;
    void OnDownloaded();
    void Update(float deltaTime);
    void OnConnectionLost();
    void Download();
    void StopDownload();
    void Delete();
    // Shows the menu's Loading screen, then opens the story scene on the task scheduler.
    void Start();
    void UpdateLastLookedAtPage(int page);
    void UpdateLastReachedOfStory(int page);
    void SetThumbnail(engine::Sprite* sprite);

    static const char* TypeName(StoryType type);

    explicit Story(const engine::CatalogItem& item, StoryData data);
};

template <>
struct engine::EnumNames<Story::StoryType> {
    static constexpr std::string_view names[] = {"Interactive", "Picture", "Audio", "Video", "Games"};
};
