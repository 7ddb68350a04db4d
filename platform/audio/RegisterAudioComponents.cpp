#include "platform/audio/RegisterAudioComponents.h"

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/serial/ComponentRegistry.h"
#include "platform/serial/Resources.h"

namespace engine {

void RegisterAudioComponents() {
    ComponentRegistry::Register<AudioSource>("AudioSource");
    ComponentRegistry::Register<AudioListener>("AudioListener");

    MethodRegistry::Register<AudioSource>("Play", &AudioSource::Play);
    MethodRegistry::Register<AudioSource>("Stop", &AudioSource::Stop);
    MethodRegistry::Register<AudioSource>("Pause", &AudioSource::Pause);
    MethodRegistry::Register<AudioSource>("UnPause", &AudioSource::UnPause);
    MethodRegistry::Register<AudioSource>("PlayDelayed", &AudioSource::PlayDelayed);
    MethodRegistry::Register<AudioSource>("PlayOneShot",
                                          static_cast<void (AudioSource::*)(AudioClip*)>(&AudioSource::PlayOneShot));
    MethodRegistry::Register<AudioSource>("SetVolume", &AudioSource::SetVolume);
    MethodRegistry::Register<AudioSource>("SetMute", &AudioSource::SetMute);
    MethodRegistry::Register<AudioSource>("SetLoop", &AudioSource::SetLoop);

    Resources::RegisterLoader({".wav", ".ogg", ".mp3"},
                              [](const std::filesystem::path& file) -> Result<std::unique_ptr<Object>> {
                                  auto clip = AudioClip::DecodeFile(file);
                                  if (!clip.ok()) return Error(clip.error());
                                  return std::unique_ptr<Object>(std::move(clip).value());
                              });

    AudioDevice::Instance();
}

}  // namespace engine
