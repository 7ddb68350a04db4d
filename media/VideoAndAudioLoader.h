#pragma once
// VideoAndAudioLoader: the media URLs of the title chosen on the synopsis screen, read by the synopsis
// download controls and the players.
// - VideoWithoutMusic(bundle) takes the bundle's item at index AudioEpisodeIndex of the bundle shown on the
//   synopsis screen when that one is an Audio bundle, else at index 0, and fills its four URLs as they
//   are: videoWithoutMusicUrl (musicDisabledUrl), videoWithMusicUrl (musicEnabledUrl), sdVideo
//   (musicHDDisabledUrl: the high-quality file without music, whatever the name says) and hdVideo
//   (musicHDEnabledUrl). It sets itemId to the bundle's itemId.
// - videoOrAudioUrl by music and quality: Off + SD videoWithoutMusicUrl, Off + HD sdVideo, ON + SD
//   videoWithMusicUrl, ON + HD hdVideo; an empty choice falls back to videoWithoutMusicUrl. A bundle
//   without that item leaves every URL empty (one warning line).
// - itemId is not checked here; whoever builds a path from it checks it (DownloadItemId).
// - Main thread only.
#include <memory>
#include <string>

#include "catalog/CatalogBundle.h"
#include "platform/engine/ResetRegistry.h"

class VideoAndAudioLoader {
public:
    VideoAndAudioLoader() = delete;

    static inline std::string videoOrAudioUrl;
    static inline std::string itemId;
    static inline std::string videoWithoutMusicUrl;
    static inline std::string videoWithMusicUrl;
    static inline std::string sdVideo;
    static inline std::string hdVideo;

    static void VideoWithoutMusic(const std::shared_ptr<QX::CatalogBundle>& bundle);

    static void ResetForTests() {
        videoOrAudioUrl.clear();
        itemId.clear();
        videoWithoutMusicUrl.clear();
        videoWithMusicUrl.clear();
        sdVideo.clear();
        hdVideo.clear();
    }
};

inline const engine::ResetRegistration registerVideoAndAudioLoaderReset{
    engine::ResetStage::AppManagers, "VideoAndAudioLoader", &VideoAndAudioLoader::ResetForTests};
