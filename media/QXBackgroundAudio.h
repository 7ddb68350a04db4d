#pragma once
// QXBackgroundAudio: the bridge to the background-audio service that keeps an audio book playing while the
// app is in the background. For now it holds only the duration the service reports; the service calls
// (play, pause, seek, completion) come with the media players.
// - GetDuration(): the current episode's duration in milliseconds as the service reports it; -1 while the
//   service has reported none (no episode opened, or no service on this platform).
// - Destroy(): tells the service to stop and release the episode it holds and forgets what it reported
//   (GetDuration() reads -1 again). Safe to call with nothing playing; Destroyed() counts the calls.
// - Main thread only.
#include <cstdint>

class QXBackgroundAudio {
public:
    QXBackgroundAudio() = delete;

    static std::int32_t GetDuration() { return durationMs_; }
    // Written by the background-audio service when it has opened an episode; -1 clears it.
    static void SetReportedDuration(std::int32_t milliseconds) { durationMs_ = milliseconds; }

    static void Destroy() {
        durationMs_ = -1;
        ++destroyCalls_;
    }
    // How often Destroy() ran since start (tests, and the players that follow it).
    static int Destroyed() { return destroyCalls_; }

    static void ResetForTests() {
        durationMs_ = -1;
        destroyCalls_ = 0;
    }

private:
    static inline std::int32_t durationMs_ = -1;
    static inline int destroyCalls_ = 0;
};
