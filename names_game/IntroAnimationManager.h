#pragma once
// IntroAnimationManager: the tiger who tells the intro, the story and the outro of a names-of-God game. It
// sits inside the intro panel; the panel's showing and hiding is the shell's (GameManager).
//
// - On its first frame the intro runs: 0.3 s, then the Intro animation and the intro clip, and when the
//   clip is over the Idle animation (looping) and a Next press. Hiding the panel ends the intro early, so an
//   earlier Next press (button or key N) is not followed by a second one.
// - PlayStory shows the Next button at once and plays the Story animation and the story clip.
// - PlayOutro plays the outro clip and the Outro animation; the clip's length plus 1 s later the closing
//   screen (buraqScreen and its parent) shows, the narrator's own object hides and the home button hides.
// - Every animation plays on track 0 of tigerSpineOutro; Idle loops, the others play once.
// Main thread only.
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Ref.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/store/FieldVisitor.h"

namespace engine {
class AudioClip;
class AudioSource;
class Coroutine;
class GameObject;
class Routine;
class SkeletonAnimation;
}  // namespace engine

namespace ZQD::NamesOfAllah {

enum class TigerSpines { Idle = 0, Intro = 1, Story = 2, Outro = 3 };

struct TigerSpinesDataClass {
    std::string idleSpine;
    std::string introSpine;
    std::string storySpine;
    std::string outroSpine;

    void Fields(engine::FieldVisitor& visitor);
};

class IntroAnimationManager : public engine::ScriptBehaviour {
public:
    static constexpr float kIntroDelaySeconds = 0.3f;
    static constexpr float kClosingScreenDelaySeconds = 1.0f;

    IntroAnimationManager() { OptOutOfFrameCalls(); }

    engine::Ref<engine::SkeletonAnimation> tigerSpine;
    engine::Ref<engine::SkeletonAnimation> tigerSpineOutro;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<engine::AudioClip> introClip;
    engine::Ref<engine::AudioClip> storyClip;
    engine::Ref<engine::AudioClip> outroClip;
    TigerSpinesDataClass tigerSpinesData;
    engine::Ref<engine::GameObject> buraqScreen;

    void PlayStory();
    void PlayOutro();
    void SetTigerSpine(TigerSpines spine);

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Start() override;

private:
    engine::Routine PlayIntroAnimationClip();
    engine::Routine EnableBuraqScreen();
    void PlayClip(engine::AudioClip* clip);
    static float Length(const engine::AudioClip* clip);
};

}  // namespace ZQD::NamesOfAllah

template <>
struct engine::EnumNames<ZQD::NamesOfAllah::TigerSpines> {
    static constexpr std::string_view names[] = {"Idle", "Intro", "Story", "Outro"};
};
