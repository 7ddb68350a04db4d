#pragma once
// SceneLoader: on a screen that launches scene-based titles (picture books, interactive stories, games),
// relaunches the selected title when the connection comes back while it is being opened, and pauses the
// launch with the no-internet popup when the connection goes.
//
// - At its first frame it listens to InternetChecker::OnInternetStatusUpdated and to the no-internet
//   popup's retry (NoInternetPopUpScript::OnInternetYesButtonClick) unless the selected bundle is an audio
//   book or a video (those have their own download paths), or no bundle is selected (logged). It stops
//   listening when destroyed, whatever the selection is by then.
// - OnInternetStatusUpdate(true): the bundle's download client is dropped, the synopsis launcher launches
//   the bundle again and the no-internet popup is closed. (false): the play button is made usable again
//   and the no-internet popup is shown. When the selected bundle or the launcher
//   (SynopsisButton::instance) is missing, or for (false) the download manager
//   (QueuedDownloadManager::sharedInstance) that shows the popup, an error is logged and nothing is done.
//   The retry (true) goes ahead without a download manager.
// - allowedReplay: set by the recommendation panel's replay button, cleared when a catalog tile is tapped;
//   while set, the launcher does not offer to continue a half-read title. False at start.
// - Main thread only.
#include "platform/engine/ResetRegistry.h"
#include "platform/engine/ScriptBehaviour.h"

class SceneLoader : public engine::ScriptBehaviour {
public:
    SceneLoader() { OptOutOfFrameCalls(); }

    static inline bool allowedReplay = false;
    static void ResetForTests() { allowedReplay = false; }

    void OnInternetStatusUpdate(bool online);

    // Whether this loader listens to connectivity changes (after its first frame).
    bool isListening() const { return listening_; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    bool listening_ = false;
};
inline const engine::ResetRegistration registerSceneLoaderReset{engine::ResetStage::AppManagers, "SceneLoader",
                                                                &SceneLoader::ResetForTests};
