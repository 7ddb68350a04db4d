#pragma once
// VideoAndAudioLoader: the synopsis screen's media choice. For now only what the download controls read:
// the file URL chosen for the tapped title by the music and video-quality settings, and its item id; the
// player side comes with the media players.
// - VideoWithoutMusic(bundle) sets videoOrAudioUrl and itemId (the bundle's itemId). The URL comes from
//   the custom data of the bundle's item: at index AudioEpisodeIndex of the bundle shown on the synopsis
//   screen when that one is an Audio bundle, else at index 0. Music ON + HD: musicDisabledUrl; ON + SD:
//   musicHDDisabledUrl; Off + HD: musicEnabledUrl; Off + SD: musicHDEnabledUrl; an empty choice falls
//   back to musicDisabledUrl. A bundle without that item leaves the URL empty (one warning line).
// - It also fills the four URLs of that item as they are: videoWithoutMusicUrl (musicDisabledUrl),
//   videoWithMusicUrl (musicEnabledUrl), sdVideo (musicHDDisabledUrl) and hdVideo (musicHDEnabledUrl); a
//   bundle without the item leaves them empty.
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
