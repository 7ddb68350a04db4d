/*
 * Copies one item's media URLs into shared static strings and picks one by the app's current music
 * and quality settings. The choice is made once per call, so a later change of settings needs
 * another call to take effect.
 */
#include "media/VideoAndAudioLoader.h"

#include <algorithm>

#include "catalog/DataControllerSynopsisScene.h"
#include "framework/ZorlaAppManager.h"
#include "platform/engine/Debug.h"

void VideoAndAudioLoader::VideoWithoutMusic(const std::shared_ptr<QX::CatalogBundle>& bundle) {
    // Returns before anything is written, so the values of the previous call remain.
    if (!bundle) {
        engine::Debug::LogWarning("VideoAndAudioLoader: no bundle to choose a media file from");
        return;
    }
    itemId = bundle->itemId;
    std::size_t index = 0;
    // Clamping before the cast matters: an index of -1 becomes 0 instead of a huge unsigned
    // number.
    if (const auto& shown = DataControllerSynopsisScene::catalogBundle;
        shown && shown->ClassType() == BundleType::Audio)
        index = static_cast<std::size_t>(std::max(0, shown->customData.AudioEpisodeIndex));
    // With two items, index 2 ends here. The URLs are cleared so that none from an earlier title
    // remain, while itemId already names the new bundle.
    if (index >= bundle->items.size() || !bundle->items[index]) {
        engine::Debug::LogWarning("VideoAndAudioLoader: " + bundle->itemId + " has no item " + std::to_string(index) +
                                  " to take a media URL from");
        videoOrAudioUrl.clear();
        videoWithoutMusicUrl.clear();
        videoWithMusicUrl.clear();
        sdVideo.clear();
        hdVideo.clear();
        return;
    }
    const QX::ItemCustomData& data = bundle->items[index]->customData;
    videoWithoutMusicUrl = data.musicDisabledUrl;
    videoWithMusicUrl = data.musicEnabledUrl;
    sdVideo = data.musicHDDisabledUrl;
    hdVideo = data.musicHDEnabledUrl;
    const bool musicOn = ZorlaAppManager::MusicStatus() == MusicStatus::ON;
    const bool hd = ZorlaAppManager::VideoQuality() == VideoQuality::HD;
    // Off + HD takes the high-quality file without music, which the catalog keeps in sdVideo.
    const std::string& chosen = musicOn ? (hd ? hdVideo : videoWithMusicUrl) : (hd ? sdVideo : videoWithoutMusicUrl);
    videoOrAudioUrl = chosen.empty() ? videoWithoutMusicUrl : chosen;
}
