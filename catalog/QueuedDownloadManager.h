#pragma once
// QueuedDownloadManager: the long-lived manager of whole-file downloads (videos, audio-book episodes), and
// the owner of the shared no-internet popup that download and player screens show.
//
// - sharedInstance is the first copy that came alive; it is kept across scene loads.
// - SpawnInternetPopUp shows at most one no-internet popup: nothing is made while any object tagged
//   "NoInternetPopUp" exists. DeleteNointernetPopUp destroys the popup it made, if still there.
// - NOTE: only the popup pair is here so far; the download queue, its limit and its two back ends come
//   with the file-download work, and the popup is then made through the popup factory. Until then the
//   popup is a copy of the template "Popups/NoInternetPopUp" under this manager's object.
// - Main thread only.
#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

class QueuedDownloadManager : public engine::MonoBehaviour {
public:
    QueuedDownloadManager() { OptOutOfFrameCalls(); }

    static inline engine::Ref<QueuedDownloadManager> sharedInstance;

    static constexpr const char* kNoInternetPopUpTag = "NoInternetPopUp";
    static constexpr const char* kNoInternetPopUpTemplate = "Popups/NoInternetPopUp";

    void SpawnInternetPopUp();
    void DeleteNointernetPopUp();

    // The popup made by SpawnInternetPopUp (absent once destroyed).
    engine::Ref<engine::GameObject> noInternetPopUp;

protected:
    void Awake() override;
};
