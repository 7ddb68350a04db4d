#include "platform/audio/NullAudioBackend.h"

namespace engine {

bool NullAudioBackend::Start(VoiceId, const AudioClip&, double, float, bool, float) { return true; }

}  // namespace engine
