#pragma once
// StoryContent: one narrated media item of a story-menu story (a chapter of an audio story, the narration
// of a picture story, the file of a video story), built from one backend catalog item.
//
// - Four variants: with or without background music, normal or HD, chosen by the story menu's music and
//   HD switches (ZorlaManager). The URL, file name and isDownloaded follow the switches at every call.
// - Files: item id + "_Media_MusicEnabled" / "_Media_MusicDisabled" / "_MediaHD_MusicEnabled" /
//   "_MediaHD_MusicDisabled" + ".bytes", directly in the app data folder. Variants with the same URL share
//   one file (the music name); an item without HD URLs uses its normal URLs in HD.
// - DownloadContent fixes the variant when it starts: the bytes always land in the file of the variant
//   that was asked for, even when a switch changes meanwhile. They go to a temporary file that is
//   renamed only when the transfer succeeded; then the clip's length is recorded in
//   "AudioClipInfosData.json"; only then does onDownloadCompleteDelegate run. So a chapter never finds a
//   missing or partial file behind a completed download, and a cut-off transfer leaves no file at all.
// - The download runs as a routine on StoryManager (so it survives screen changes); without a live
//   StoryManager nothing starts (logged).
// - A failed transfer sets lostConnection and writes nothing; StopDownload abandons the transfer without
//   touching lostConnection.
// - The item id comes from the backend and names the files, so it must pass DownloadItemId's check. An
//   item whose id does not (say one holding "../") has no file: isDownloaded is false (unless it has no
//   URL), GetMediaFilepath is empty, DownloadContent fails at once (one error line, lostConnection set)
//   and Delete deletes nothing (one error line). Nothing outside the data folder is read, written or
//   deleted.
// - Main thread only. Items are shared: hold them through std::shared_ptr.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "catalog/StoryContentData.h"
#include "platform/services/BackendDataRecords.h"

namespace engine {
class Coroutine;
class WebRequest;
}  // namespace engine

class StoryContent : public std::enable_shared_from_this<StoryContent> {
public:
    using OnDownloadComplete = std::function<void()>;

    explicit StoryContent(const engine::CatalogItem& item);

    const std::string& itemId() const { return itemId_; }
    void SetItemId(std::string id) { itemId_ = std::move(id); }
    const engine::CatalogItem& catalogItem() const { return catalogItem_; }
    void SetCatalogItem(engine::CatalogItem item) { catalogItem_ = std::move(item); }

    bool isDownloading = false;
    bool lostConnection = false;
    StoryContentData contentData;
    std::shared_ptr<engine::WebRequest> mediaWWW;
    std::string filenameHashMusic;
    std::string filenameHashNoMusic;
    std::string filenameHashHD_Music;
    std::string filenameHashHD_NoMusic;
    OnDownloadComplete onDownloadCompleteDelegate;
    std::shared_ptr<engine::Coroutine> downloadRoutine;

    // True when the current variant has no URL or its file exists.
    bool isDownloaded() const;
    std::string mediaUrl() const { return GetMediaURL_Quality(); }

    // The current variant's URL (empty when the item has none for it).
    std::string GetMediaURL_Quality() const;
    std::string GetMediaUrl() const { return GetMediaURL_Quality(); }
    // The current variant's file name, without folder and extension.
    std::string GetMediaFilePath_Quality() const;
    // The current variant's full path; empty when its URL is empty.
    std::string GetMediaFilepath() const;

    void DownloadContent();
    // 0..1 of the running or last transfer; 1 when there has been none. While a download runs it stays at
    // most kMostWhileRunning, also once every byte is in: 1 only when the file is in place.
    float GetDownloadProgress() const;
    static constexpr float kMostWhileRunning = 0.999f;
    void StopDownload();
    // Deletes the current variant's file; the other variants and the clip lengths stay.
    void Delete();

    static void SetAudioClipInfoData(const std::string& url, float duration);

    // The variant the switches choose now.
    struct Variant {
        std::string url;
        std::string fileName;
    };
    Variant CurrentVariant() const;
    static std::filesystem::path FullPath(const std::string& fileName);

private:
    std::string itemId_;
    engine::CatalogItem catalogItem_;
    // The file names (made from the id at construction) stay inside the data folder.
    bool namesAreSafe_ = false;
};
