#pragma once
// VideoDownloader: the video player scene's controller. For now only its end-of-video report; playing,
// downloading and the player's controls come with the media players.
// - MakeVideoPopUp (static event): raised when the media player reports that playing has finished
//   (VideoFinished). A listener removes its handlers itself. Main thread only.
#include "platform/engine/Event.h"
#include "platform/engine/ResetRegistry.h"
#include "platform/engine/ScriptBehaviour.h"

class VideoDownloader : public engine::ScriptBehaviour {
public:
    VideoDownloader() { OptOutOfFrameCalls(); }

    static inline engine::Event<> MakeVideoPopUp;

    // The media player reports that playing has finished.
    void VideoFinished() { MakeVideoPopUp.Invoke(); }

    static void ResetForTests() { MakeVideoPopUp.Clear(); }
};

inline const engine::ResetRegistration registerVideoDownloaderReset{engine::ResetStage::AppManagers, "VideoDownloader",
                                                                    &VideoDownloader::ResetForTests};
