#pragma once
// BackgroundAudioMuteManager: holds every playing sound while the app is paused (minimised) or has lost focus,
// and lets exactly those sounds go on from where they were afterwards. Kept across scene loads once awake.
//
// - Each pause (and each focus loss) takes a fresh snapshot of the active sources that are playing and holds
//   them; the matching resume (focus regain) releases that snapshot only, at pitch 1. Sources destroyed in
//   the meantime are skipped.
// - NOTE: a source is held with AudioSource::Pause, not by setting its pitch to 0: the engine's pitch has a
//   floor above 0, so a zero pitch would still crawl forward. The released source comes back at pitch 1
//   whatever its pitch was before, as the pitch-based hold would leave it.
// - Main thread only.
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/engine/Ref.h"

class BackgroundAudioMuteManager : public engine::ScriptBehaviour {
public:
    BackgroundAudioMuteManager() { OptOutOfFrameCalls(); }

    std::vector<engine::Ref<engine::AudioSource>> AudioSourceList;
    std::vector<engine::Ref<engine::AudioSource>> FocusAudioSourceList;

protected:
    void Awake() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

private:
    static std::vector<engine::Ref<engine::AudioSource>> HoldPlayingSources();
    static void Release(const std::vector<engine::Ref<engine::AudioSource>>& sources);
};
