#pragma once
// PlayRandomAudio: random clips for a PlayAudio on the same object.
//
// - GetRandomButNotSameAudio draws without repeats within a cycle: every clip once, then a new cycle (whose
//   first clip may equal the last one of the previous cycle). No clips: one error line and null.
// - PlayRandom plays any clip (repeats allowed) on its own source, stopping it first; with no clips it logs
//   one content warning and plays nothing.
// - Main thread only.
#include <random>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"

class PlayRandomAudio : public engine::ScriptBehaviour {
public:
    PlayRandomAudio();

    std::vector<engine::Ref<engine::AudioClip>> clips;
    engine::Ref<engine::AudioSource> audioSource;
    std::vector<int> randomUniqueIndex;

    engine::AudioClip* GetRandomButNotSameAudio();
    void PlayRandom();
    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Awake() override;

private:
    int Draw(int count);

    std::mt19937 random_;
};
