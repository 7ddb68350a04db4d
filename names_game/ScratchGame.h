#pragma once
// ScratchGame: the scratch-card entry of a names-of-God game. The child rubs the gold off a card that hides
// the name of God; well-done voices come at 30 % and 60 % erased, and at 90 % the rest of the card goes at
// once, the name grows, the completion sound and the name's voice play and Next shows.
//
// - The card is the rub kit's scratch card (Sprite_ClearAlphaDraw): its progress reports drive the steps,
//   at most one step per report (Thirty -> Sixty -> Nienty -> None), so a report that jumps past several
//   thresholds gives one voice, the next report the next.
// - While the finger is down a bird it touches flies off (its collider goes off at once); the rubbing
//   sound plays while the erased share grows, and the dust shows with it. When the finger lifts, both stop.
// - Every 7 s, while the finger is up and the card is not complete, a hint asks the child to rub the gold
//   away. At completion, if at most two birds have flown, every bird still on the card flies too.
// - The name shows 0.5 s after the game begins.
// Main thread only.
#include <memory>

#include "framework/ZqdSingleton.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

class Sprite_ClearAlphaDraw;

namespace engine {
class AudioSource;
class Coroutine;
class GameObject;
class ParticleSystem;
class Routine;
}  // namespace engine

namespace ZQD::NamesOfAllah {

enum class ScratchCardProgressStates { None = 0, Thirty = 1, Sixty = 2, Nienty = 3 };

class ScratchGame : public ZQD::Singleton<ScratchGame> {
public:
    static constexpr float kHintSeconds = 7.0f;
    static constexpr float kNameDelaySeconds = 0.5f;
    static constexpr int kBirdsThatKeepTheRest = 3;

    engine::Ref<engine::ParticleSystem> dust;
    engine::Ref<Sprite_ClearAlphaDraw> eraseProgress;
    engine::Ref<engine::GameObject> AlHaadiy;
    engine::Ref<Sprite_ClearAlphaDraw> scratchCard;
    engine::Ref<engine::AudioSource> scratchSource;
    ScratchCardProgressStates scratchCardProgressStates = ScratchCardProgressStates::None;
    float previousProgress = 0.0f;
    int birdsSpineCompletionCount = 0;
    bool isMouseButtonDown = false;

    // Raised at completion; every bird on the card listens.
    static inline engine::Event<> PlayBirdSpine;

    void GetProgress(float progress);
    void SetBirdsSpineCompletionCount() { ++birdsSpineCompletionCount; }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void InternalInit() override {}
    void InternalOnDestroy() override {}
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    engine::Routine CheckForUserScratchOrNot();
    engine::Routine AnimateText();
    engine::Routine EnableAlHaadiyWord();
    void ShowDust(bool show);

    std::shared_ptr<engine::Coroutine> checkToPlayRubAwayTheGoldSound;
    std::uint64_t progressToken_ = 0;
    bool subscribed_ = false;
};

}  // namespace ZQD::NamesOfAllah

template <>
struct engine::EnumNames<ZQD::NamesOfAllah::ScratchCardProgressStates> {
    static constexpr std::string_view names[] = {"None", "Thirty", "Sixty", "Nienty"};
};
