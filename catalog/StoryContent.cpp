#include "catalog/StoryContent.h"

#include <algorithm>
#include <system_error>

#include "catalog/AudioClipInfoStorage.h"
#include "catalog/DownloadItemId.h"
#include "catalog/StoryManager.h"
#include "framework/ZorlaManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Routine.h"
#include "platform/net/DownloadHandlerFile.h"
#include "platform/net/WebRequest.h"
#include "platform/store/AtomicFile.h"
#include "platform/store/JsonRecord.h"

namespace {

// The story menu's playback switches. ZorlaManager holds them; without one (tests, a scene without the
// menu) the preferences it keeps them in answer the same.
bool MusicSwitch() {
    if (ZorlaManager* manager = ZorlaManager::Instance()) return manager->isMusicEnabled();
    return engine::Preferences::GetInt("musicEnabled", 0) == 1;
}
bool HdSwitch() {
    if (ZorlaManager* manager = ZorlaManager::Instance()) return manager->isVideoHDEnabled();
    return engine::Preferences::GetInt("videoHDEnabled", 0) == 1;
}

// The download routine: owns a reference to the item, so the item outlives its transfer. The target is
// the variant's path fixed when the download was asked for.
engine::Routine DownloadMedia(std::shared_ptr<StoryContent> content, std::string url, std::filesystem::path target) {
    content->lostConnection = false;
    auto request = engine::WebRequest::Get(url);
    request->SetDownloadHandler(std::make_shared<engine::DownloadHandlerFile>(target));
    content->mediaWWW = request;
    engine::Debug::Log("Loading Media: " + url);
    co_await request->SendWebRequest(StoryManager::Instance());

    if (request->result() != engine::WebRequest::Result::Success) {
        engine::Debug::LogWarning("StoryContent: the download of " + content->itemId() +
                                  " failed: " + request->error());
        content->isDownloading = false;
        content->lostConnection = true;
        co_return;
    }
    // The file is complete and in place; record its length, then report.
    float length = 0;
    if (auto clip = engine::AudioClip::DecodeFile(target)) {
        length = (*clip)->length();
    } else {
        engine::Debug::LogWarning("StoryContent: no clip length for " + content->itemId() + ": " + clip.error());
    }
    StoryContent::SetAudioClipInfoData(target.string(), length);
    content->isDownloading = false;
    if (content->onDownloadCompleteDelegate) content->onDownloadCompleteDelegate();
}

}  // namespace

StoryContent::StoryContent(const engine::CatalogItem& item)
    : itemId_(item.itemId), catalogItem_(item), namesAreSafe_(DownloadItemId::IsSafeFileName(item.itemId)) {
    if (engine::Status read = engine::JsonRecord::FromJson(item.customData, contentData);
        !read && !item.customData.empty())
        engine::Debug::LogWarning("StoryContent: the custom data of " + item.itemId +
                                  " does not read: " + read.error());

    filenameHashMusic = itemId_ + "_Media_MusicEnabled";
    filenameHashNoMusic = itemId_ + "_Media_MusicDisabled";
    filenameHashHD_Music = itemId_ + "_MediaHD_MusicEnabled";
    filenameHashHD_NoMusic = itemId_ + "_MediaHD_MusicDisabled";
    // Equal URLs share one file; compared before the HD fallback below, as the stored names depend on it.
    if (contentData.musicEnabledUrl == contentData.musicDisabledUrl) filenameHashNoMusic = filenameHashMusic;
    if (contentData.musicHDEnabledUrl == contentData.musicHDDisabledUrl) filenameHashHD_NoMusic = filenameHashHD_Music;
    if (contentData.musicHDEnabledUrl.empty()) contentData.musicHDEnabledUrl = contentData.musicEnabledUrl;
    if (contentData.musicHDDisabledUrl.empty()) contentData.musicHDDisabledUrl = contentData.musicDisabledUrl;
}

StoryContent::Variant StoryContent::CurrentVariant() const {
    const bool music = MusicSwitch();
    const bool hd = HdSwitch();
    if (music && hd) return {contentData.musicHDEnabledUrl, filenameHashHD_Music};
    if (music) return {contentData.musicEnabledUrl, filenameHashMusic};
    if (hd) return {contentData.musicHDDisabledUrl, filenameHashHD_NoMusic};
    return {contentData.musicDisabledUrl, filenameHashNoMusic};
}

std::filesystem::path StoryContent::FullPath(const std::string& fileName) {
    return engine::Application::PersistentDataPath() / (fileName + ".bytes");
}

std::string StoryContent::GetMediaURL_Quality() const { return CurrentVariant().url; }

std::string StoryContent::GetMediaFilePath_Quality() const { return CurrentVariant().fileName; }

std::string StoryContent::GetMediaFilepath() const {
    const Variant variant = CurrentVariant();
    return variant.url.empty() || !namesAreSafe_ ? std::string() : FullPath(variant.fileName).string();
}

bool StoryContent::isDownloaded() const {
    const Variant variant = CurrentVariant();
    return variant.url.empty() || (namesAreSafe_ && engine::FileExists(FullPath(variant.fileName)));
}

void StoryContent::DownloadContent() {
    const Variant variant = CurrentVariant();
    if (variant.url.empty()) return;
    if (!namesAreSafe_) {
        // Reported as a failed download, so the story shows it instead of waiting for it.
        DownloadItemId::CheckSafe(itemId_, "StoryContent");
        isDownloading = false;
        lostConnection = true;
        return;
    }
    StoryManager* manager = StoryManager::Instance();
    if (!manager) {
        engine::Debug::LogError("StoryContent: no StoryManager to run the download of " + itemId_);
        return;
    }
    if (downloadRoutine && isDownloading) manager->StopCoroutine(downloadRoutine);
    isDownloading = true;
    downloadRoutine =
        manager->StartCoroutine(DownloadMedia(shared_from_this(), variant.url, FullPath(variant.fileName)));
    if (!downloadRoutine) {
        engine::Debug::LogError("StoryContent: the download of " + itemId_ + " could not start");
        isDownloading = false;
    }
}

float StoryContent::GetDownloadProgress() const {
    if (!mediaWWW) return 1.0f;
    // Every byte received is not yet the file in place: until the routine has put it there, the story
    // must not count this item as done (it would report a download whose file is still missing).
    const float progress = mediaWWW->downloadProgress();
    return isDownloading ? std::min(progress, kMostWhileRunning) : progress;
}

void StoryContent::StopDownload() {
    if (!mediaWWW) return;
    if (downloadRoutine) {
        if (StoryManager* manager = StoryManager::Instance()) manager->StopCoroutine(downloadRoutine);
        downloadRoutine.reset();
    }
    // Disposing aborts the transfer; its temporary file goes with it.
    mediaWWW->Dispose();
    mediaWWW.reset();
    isDownloading = false;
}

void StoryContent::Delete() {
    const Variant variant = CurrentVariant();
    if (variant.url.empty()) return;
    if (!namesAreSafe_) {
        DownloadItemId::CheckSafe(itemId_, "StoryContent");
        return;
    }
    std::error_code error;
    std::filesystem::remove(FullPath(variant.fileName), error);
    if (error)
        engine::Debug::LogWarning("StoryContent: could not delete " + FullPath(variant.fileName).string() + ": " +
                                  error.message());
}

void StoryContent::SetAudioClipInfoData(const std::string& url, float duration) {
    AudioClipInfoStorage::Record(url, duration);
}
