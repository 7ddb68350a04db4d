#pragma once
// QXBackgroundAudio: the bridge to the background-audio service that keeps an audio book playing while the
// app is in the background. For now it holds only the duration the service reports; the service calls
// (play, pause, seek, completion) come with the media players.
// - GetDuration(): the current episode's duration in milliseconds as the service reports it; -1 while the
//   service has reported none (no episode opened, or no service on this platform).
// - Main thread only.
#include <cstdint>

#include "platform/engine/ResetRegistry.h"

class QXBackgroundAudio {
public:
    QXBackgroundAudio() = delete;

    static std::int32_t GetDuration() { return durationMs_; }
    // Written by the background-audio service when it has opened an episode; -1 clears it.
    static void SetReportedDuration(std::int32_t milliseconds) { durationMs_ = milliseconds; }

    static void ResetForTests() { durationMs_ = -1; }

private:
    static inline std::int32_t durationMs_ = -1;
};

inline const engine::ResetRegistration registerQXBackgroundAudioReset{
    engine::ResetStage::AppManagers, "QXBackgroundAudio", &QXBackgroundAudio::ResetForTests};
