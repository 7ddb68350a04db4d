#pragma once
// Registers the audio library with the engine: the AudioSource and AudioListener component types, the
// AudioSource methods scene call lists may name (Play, Stop, Pause, UnPause, PlayOneShot(clip),
// PlayDelayed(seconds), SetVolume, SetMute, SetLoop), the Resources loader for .wav/.ogg/.mp3 files, and
// the AudioDevice frame system (made here, opened on first decode or play). Call once at start-up and in
// every test's SetUp (after Resources::ClearLoaders); calling again is harmless.
namespace engine {

void RegisterAudioComponents();

}  // namespace engine
