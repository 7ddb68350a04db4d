#pragma once
// MiniGames::QX::TicklingController: the tickle game (a ZQD::Singleton). A character lies on the screen;
// each body area is a TickleArea. One area, drawn at random and never the same twice in a row, is the
// full-tickle spot; its adjacent areas give a slight tickle, all others none.
//
// - Every frame while the pointer is held, the 2D physics point test under it finds the area; moving to
//   another area releases the first (ending its tickle) and starts timing on the new one from zero.
// - A tickle plays a random animation, voice and effect of its intensity. The full tickle blocks all
//   others until its voices and the completion clip are over, moves the full spot elsewhere and allows
//   tickling again half-way through the end voice.
// - Fewer than two areas: logged when the game starts; one area is then the full spot every time (the
//   no-repeat rule would never end), none means nothing can be tickled. Empty animation or clip lists
//   play nothing, and an animation the rig lacks finishes at once, so no step waits for ever.
// - Random draws come from the game's own GameRandom (SeedRandom for tests).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "framework/ZqdSingleton.h"
#include "minigames/GameRandom.h"
#include "minigames/TickleArea.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/store/Math.h"

namespace engine {
class AudioClip;
class AudioSource;
class SkeletonAnimation;
class SpriteRenderer;
}  // namespace engine

namespace MiniGames::QX {

class TicklingController : public ZQD::Singleton<TicklingController> {
public:
    static constexpr float kMixSeconds = 0.4f;

    TicklingController() = default;

    engine::Ref<engine::SkeletonAnimation> character;
    std::vector<engine::Ref<engine::SpriteRenderer>> initialFadeSprites;
    bool adjustTransform = false;
    engine::Vector3 lyingDownPos;
    engine::Vector3 lyingDownRot;
    float initialTransformDelay = 0.0f;
    float initialTransformSetDuration = 0.0f;
    float fadeDelay = 0.0f;
    float fadeDuration = 0.0f;
    engine::Ref<engine::AudioSource> characterEffectSource;
    std::vector<engine::Ref<TickleArea>> tickleAreas;
    std::string startingAnim;
    std::string idleAnim;
    engine::Ref<engine::AudioClip> startingClip;
    engine::Ref<engine::AudioClip> gameCompleteClip;
    std::vector<std::string> nonTickleAnims, slightTickleAnims, fullTickleAnims;
    std::vector<engine::Ref<engine::AudioClip>> nonTickleClips, slightTickleClips, fullTickleClips, tickleEndClips;
    std::vector<engine::Ref<engine::AudioClip>> nonTickleSFXClips, slightTickleSFXClips, fullTickleSFXClips;

    engine::Ref<engine::AudioSource> voAudioSource;
    bool canTickle = false;
    bool isBeingTickled = false;
    engine::Ref<TickleArea> activeTickleArea;
    int lastTickleIndex = -1;

    static float PlaySound(engine::AudioSource* source, engine::AudioClip* clip);
    // Plays anim on track 0 (mix 0.4 s) and returns its duration (0 when the rig lacks it); a callback runs
    // once, at the next completion (at once on the next frame when the animation is missing).
    float PlayAnimation(const std::string& anim, bool loop, std::function<void()> completionCallback);
    void PlayIdleAnim();
    void SetRandomTickleArea();
    void SetTickleArea(TickleArea* area);
    void ResetTickleAreas();
    void OnTickleStart(TickleArea* area);
    void OnTickleEnd();
    void PlayTickleEffect();
    void TickleComplete();
    void EnableTicklingAfterResettingTickleArea() { canTickle = true; }

    // One frame of finding the area under the pointer (the frame's work; public for tests).
    void TrackPointer(bool held, engine::Vector2 pointer, float frameSeconds);
    void SeedRandom(int seed) { random_.Seed(seed); }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void InternalInit() override {}
    void InternalOnDestroy() override {}
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine EffectRoutine(std::vector<std::string> anims, std::vector<engine::AudioClip*> voices,
                                  std::vector<engine::AudioClip*> effects, bool longer,
                                  std::function<void()> completion);
    engine::Routine FullTickleEnd();
    engine::Routine MoveToTicklingState();
    engine::Routine NextFrameCall(std::function<void()> call);
    void ReleaseActive();
    void OnAnimationComplete();
    template <class T>
    T Pick(const std::vector<T>& list);
    std::vector<engine::AudioClip*> Clips(const std::vector<engine::Ref<engine::AudioClip>>& list) const;

    static constexpr std::uintptr_t kAreaTag = 0x71c1;
    static constexpr std::uintptr_t kCompleteTag = 0x71c2;
    ZQD::MiniGames::GameRandom random_;
    std::function<void()> AnimCompletionCallback;
    engine::Ref<engine::SkeletonAnimation> subscribed_;
};

}  // namespace MiniGames::QX
