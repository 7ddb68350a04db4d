#pragma once
// TrackingManager: the follow-the-dots entry of a names-of-God game. The child traces the dotted name with a
// finger on a scratch surface laid over it; praise follows the progress, and when almost all of the surface
// is traced the name is spoken, the dotted picture gives way to the filled one and Next shows.
//
// - First frame: the "follow the dots" instruction plays; on the next frame the surface is filled at once
//   (the share left untraced, p, starts at 1) and 0.1 s later tutorialStart shows. The finishing threshold
//   is 1 - "scratch_card_target_value" of the title data (0.05 with the usual 0.95), or 0.025 without the
//   title data; a value outside 0..1 is logged and the 0.025 kept.
// - Every frame at most one threshold is passed, in order: p <= 0.7 a praise voice, p <= 0.4 another,
//   p <= the finishing threshold the end (the surface resets, the tutorial goes, the completion effect plays
//   one-shot with the name as the source's clip, the completion animation runs and Next shows).
// - Before the fill a reading of exactly 0 means nothing; after it, a child who clears everything at once
//   (p straight to 0) goes on through the remaining steps frame by frame and finishes.
// - The dots tutorial: each stroke's LetterPathAnimator makes its circles on the first pass; later passes
//   show them again; RestartDotsAnimation starts the strokes over. Completion or the end of the game
//   removes every dot and circle.
// - A scene without praise voices plays none (the shell logs it when the scene loads).
// Main thread only.
#include <vector>

#include "framework/ZqdSingleton.h"
#include "platform/engine/Ref.h"
#include "platform/ui/EventHandlers.h"

class Sprite_ClearAlphaDraw;

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
class Routine;
}  // namespace engine

namespace ZQD::NamesOfAllah {

class TrackingGameAnimations;

class TrackingManager : public ZQD::Singleton<TrackingManager>, public engine::IPointerDownHandler {
public:
    static constexpr float kFirstPraise = 0.7f;
    static constexpr float kSecondPraise = 0.4f;
    static constexpr float kDefaultEraseTarget = 0.025f;
    static constexpr float kTutorialDelaySeconds = 0.1f;

    engine::Ref<TrackingGameAnimations> trackingAnimation;
    engine::Ref<engine::GameObject> tutorialStart;
    engine::Ref<engine::GameObject> circleObject;
    engine::Ref<Sprite_ClearAlphaDraw> scratchCardManager;
    std::vector<engine::Ref<engine::GameObject>> dotsList;
    std::vector<engine::Ref<engine::GameObject>> circlesList;
    int circleListCount = 0;
    bool doNeedInstantiate = true;
    float delayAfterEachWordFinish = 0.0f;
    bool isTutorialAlreadyDisabled = false;
    int audioIndex = 0;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<engine::AudioClip> _AlHaadiy;
    engine::Ref<engine::AudioClip> gameCompletionSFX;
    engine::Ref<engine::AudioClip> followDots;
    std::vector<engine::Ref<engine::AudioClip>> wellDoneClips;
    float eraseTargetValue = kDefaultEraseTarget;

    void PlayFollowDotsClip();
    engine::Routine FillScratchArea();
    void PlayRandonWellDoneClip();
    void PlayAlHaadiyVO();
    void DisableDotsTutorial();
    void RestartDotsAnimation();
    void DelayBeforeRestartDots();

    void OnPointerDown(engine::PointerEventData& eventData) override;

    // Every clip started on audioSource, one-shots included, in order (what a run heard).
    const std::vector<engine::AudioClip*>& played() const { return played_; }

    void Fields(engine::FieldVisitor& visitor) override;
    static void RegisterMethods();

protected:
    void InternalInit() override {}
    void InternalOnDestroy() override { DisableDotsTutorial(); }
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void Finish();

    bool filled_ = false;
    std::vector<engine::AudioClip*> played_;
};

}  // namespace ZQD::NamesOfAllah
