#pragma once
// NameJoinManager: the name-joining entry, which takes no input. The letters of the name are shown and
// spoken one after the other, then they fade away and the joined name is shown, spoken and grown, and Next
// shows.
//
// - First frame: after 0.2 s each letter in turn plays its clip, fades in (0.3 s) while the next letter
//   comes up to targetFade, and the next letter follows its clip's length + 1 s later.
// - Then every letter fades out (0.5 s); 0.3 s after that began the name shows at once with the completion
//   effect and the spoken name, Next shows, and the name grows to targetScale over 0.3 s.
// - So Next comes 0.2 s + the sum of (clip + 1 s) + 0.3 s after the first frame, 0.5 s with no letters.
//   A letter without a clip counts as a clip of 0 s.
// Every tween is linear. Main thread only.
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/ScriptBehaviour.h"

namespace engine {
class AudioClip;
class Routine;
class SpriteRenderer;
}  // namespace engine

namespace ZQD::NamesOfAllah {

struct NameJoiningDataClass {
    engine::Ref<engine::SpriteRenderer> letter;
    engine::Ref<engine::AudioClip> audioClip;
    void Fields(engine::FieldVisitor& visitor);
};

class NameJoinManager : public engine::ScriptBehaviour {
public:
    static constexpr float kStartDelaySeconds = 0.2f;
    static constexpr float kLetterFadeSeconds = 0.3f;
    static constexpr float kAfterClipSeconds = 1.0f;
    static constexpr float kLettersOutSeconds = 0.5f;
    static constexpr float kNameDelaySeconds = 0.3f;
    static constexpr float kGrowSeconds = 0.3f;

    NameJoinManager() { OptOutOfFrameCalls(); }

    engine::Ref<engine::SpriteRenderer> AlHaadiy;
    engine::Ref<engine::AudioClip> AlHaadiyWordSound;
    engine::Ref<engine::AudioClip> gameCompletionSFX;
    float targetFade = 0.0f;
    float targetScale = 2.0f;
    std::vector<NameJoiningDataClass> wordsData;

    engine::Routine StartGame();
    engine::Routine GameCompletionAnimation();

    // Every clip played, in order (what a run heard).
    const std::vector<engine::AudioClip*>& played() const { return played_; }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Start() override;

private:
    void PlayOneShot(engine::AudioClip* clip);
    void ShowName();

    std::vector<engine::AudioClip*> played_;
};

}  // namespace ZQD::NamesOfAllah
