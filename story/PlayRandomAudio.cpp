/*
 * Picks clips at random in two independent ways that share one generator, seeded from
 * std::random_device. GetRandomButNotSameAudio hands a clip to its caller and uses up a pool of
 * clip indices. PlayRandom leaves that pool alone and starts the clip itself.
 */
#include "story/PlayRandomAudio.h"

#include <fmt/format.h>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"

PlayRandomAudio::PlayRandomAudio() : random_(std::random_device{}()) { OptOutOfFrameCalls(); }

void PlayRandomAudio::Awake() {
    if (!audioSource) audioSource = engine::Ref<engine::AudioSource>(GetComponent<engine::AudioSource>());
}

// count must be at least 1, since the distribution needs a non-empty range; both callers return
// early when clips is empty. Draw(3) gives 0, 1 or 2.
int PlayRandomAudio::Draw(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }

engine::AudioClip* PlayRandomAudio::GetRandomButNotSameAudio() {
    if (clips.empty()) {
        engine::Debug::LogError(fmt::format("PlayRandomAudio on {}: there are no clips to draw", gameObject()->name()));
        return nullptr;
    }
    if (randomUniqueIndex.empty())
        for (int i = 0; i < static_cast<int>(clips.size()); ++i) randomUniqueIndex.push_back(i);
    const int position = Draw(static_cast<int>(randomUniqueIndex.size()));
    const int index = randomUniqueIndex[static_cast<std::size_t>(position)];
    randomUniqueIndex.erase(randomUniqueIndex.begin() + position);
    // The pool can outlive a change to clips: index 4, drawn after clips shrank to 3 entries,
    // yields null.
    return index < static_cast<int>(clips.size()) ? clips[static_cast<std::size_t>(index)].Get() : nullptr;
}

void PlayRandomAudio::PlayRandom() {
    if (clips.empty()) {
        engine::Debug::LogWarning(
            fmt::format("PlayRandomAudio on {}: no clips to play; nothing plays", gameObject()->name()));
        return;
    }
    engine::AudioSource* source = audioSource.Get();
    if (!source) return;
    source->Stop();
    source->SetClip(clips[static_cast<std::size_t>(Draw(static_cast<int>(clips.size())))].Get());
    source->Play();
}

void PlayRandomAudio::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("clips", clips);
    visitor.Field("audioSource", audioSource);
}
