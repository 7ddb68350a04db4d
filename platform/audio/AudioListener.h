#pragma once
// AudioListener: the ears of the scene. The component itself does nothing (sound is not positional here);
// scenes carry one as they would in any engine, and its two statics act on every sound:
//
// - volume(): a factor in [0, 1] on everything that plays (SetVolume clamps; NaN is refused with a
//   warning).
// - pause(): while true every voice holds where it is (its time does not advance) and resumes when set
//   back to false. Sources still report isPlaying() while the listener is paused.
//
// Both go back to their defaults (1, false) on Runtime::Reset. Main thread only.
#include "platform/engine/Behaviour.h"

namespace engine {

class AudioListener : public Behaviour {
public:
    AudioListener();

    static float volume() { return volume_; }
    static void SetVolume(float volume);
    static bool pause() { return pause_; }
    static void SetPause(bool paused);

private:
    static inline float volume_ = 1.0f;
    static inline bool pause_ = false;
};

}  // namespace engine
