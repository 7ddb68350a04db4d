#pragma once
// AudioList: the episode list of an Audio bundle on the synopsis screen. For now the least the synopsis
// download control asks of it; building the rows from the bundle and playing episodes come with the media
// players.
// - AudioListPrefabs: the episode rows (absent rows are skipped by every question below).
// - AllEpisodesCompleted(): at least one row is completed.
// - AllEpisodesQueued(): at least one row that is not completed waits in QueuedDownloadManager's queue.
// - AnyAudioEpisodeActive(): at least one row's download runs (simple back end: the manager's IsPlaying;
//   chunked: state kDownloading). The back end is the one the manager fixed when it came alive.
// - DownloadAllAudioEpisodes(): presses the download button of every row whose file does not exist.
// - Without a QueuedDownloadManager every question answers false and nothing is pressed.
// - audioListFlag: true while the episode list is open; nothing sets it before the media players come.
// - Main thread only.
#include <vector>

#include "media/audioListPrefab.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/engine/Ref.h"

class AudioList : public engine::ScriptBehaviour {
public:
    AudioList() { OptOutOfFrameCalls(); }

    // The episode list is open (the home screen's tiles read it; the list itself sets it).
    static inline bool audioListFlag = false;
    // The flag back to its start value (tests).
    static void ResetForTests() { audioListFlag = false; }

    std::vector<engine::Ref<audioListPrefab>> AudioListPrefabs;

    bool AllEpisodesCompleted() const;
    bool AllEpisodesQueued() const;
    bool AnyAudioEpisodeActive() const;
    void DownloadAllAudioEpisodes();

    void Fields(engine::FieldVisitor& visitor) override;
};
