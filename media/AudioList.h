#pragma once
// AudioList: the episode list of an Audio bundle on the synopsis screen, and what the synopsis download
// control asks of it.
// - At its first frame, for an audio book only, it builds one row per episode from listPrefab under
//   listPanel (ShowListofAudio) and shows its object; with four episodes or fewer the container's pivot
//   becomes (0.5, 1), so a short list hangs from the top centre. audioListFlag is true from then until the
//   panel is closed.
// - ShowAudioList opens the panel (tap sound, scale 1 at once); ShowAudioPanel::ShowAudioPanelMethod and
//   MoreTextPanel::ShowAudioPanel close it. CloseAudioListOnRecommendationPopup (raised by the
//   recommendation panel) hides every live list's panel.
// - AudioListPrefabs: the rows (absent rows are skipped by every question below).
// - AllEpisodesCompleted(): at least one row is completed.
// - AllEpisodesQueued(): at least one row that is not completed waits in QueuedDownloadManager's queue.
// - AnyAudioEpisodeActive(): at least one row's download runs (simple back end: the manager's IsPlaying;
//   chunked: state kDownloading). The back end is the one the manager fixed when it came alive.
// - DownloadAllAudioEpisodes(): presses the download button of every row whose file does not exist
//   (whatever the downloads table says: files at the final path are always complete).
// - Without a QueuedDownloadManager every question answers false and nothing is pressed.
// - audioListFlag: true while the episode list is open; nothing sets it before the media players come.
// - Main thread only.
#include <vector>

#include "media/audioListPrefab.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/engine/ResetRegistry.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

class AudioList : public engine::ScriptBehaviour {
public:
    AudioList();

    static inline bool audioListFlag = false;
    static inline engine::Event<> CloseAudioListOnRecommendationPopup;

    engine::Ref<engine::GameObject> listPrefab;
    engine::Ref<engine::RectTransform> listPanel;
    engine::Ref<engine::RectTransform> audioPanel;
    std::vector<engine::Ref<audioListPrefab>> AudioListPrefabs;

    bool AllEpisodesCompleted() const;
    bool AllEpisodesQueued() const;
    bool AnyAudioEpisodeActive() const;
    void DownloadAllAudioEpisodes();

    void ShowListofAudio();
    void ShowAudioList();
    void HideAudioPanel();

    void Fields(engine::FieldVisitor& visitor) override;

    static void ResetForTests() {
        audioListFlag = false;
        CloseAudioListOnRecommendationPopup.Clear();
    }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

inline const engine::ResetRegistration registerAudioListReset{engine::ResetStage::AppManagers, "AudioList",
                                                              &AudioList::ResetForTests};
