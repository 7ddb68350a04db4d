#pragma once
// LetterSnapAnimationController: the game-over animation of the letter-snap game, run once per lost
// attempt. From the touch: 0.2 s, the dive sound; the touched crocodile goes under (0.5 s); the large
// crocodile comes out (about 0.7 s) behind its mask, bites at 1.2 s, the screen cracks at 2.4 s, the cracks
// settle at 3.75 s and the board is built anew from 5.75 s. The title colours reset after the drown.
// When the board opens, the mask is hidden.
// Main thread only.
#include <string>
#include <vector>

#include "framework/ZqdSingleton.h"
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
class Routine;
class SkeletonAnimation;
}  // namespace engine

namespace ZQD::NamesOfAllah {

class CrocSpinesHandler;

class LetterSnapAnimationController : public ZQD::Singleton<LetterSnapAnimationController> {
public:
    static constexpr float kBiteSoundSeconds = 0.5f;
    static constexpr float kCrackAfterBiteSeconds = 1.2f;
    static constexpr float kFreezeAfterCrackSeconds = 1.5f;
    static constexpr float kMaskSeconds = 1.0f;
    static constexpr float kCracksSettleSeconds = 1.35f;
    static constexpr float kRestartAfterSettleSeconds = 2.0f;
    static constexpr float kCrackMixSeconds = 0.3f;

    LetterSnapAnimationController() { OptOutOfFrameCalls(); }

    engine::Ref<engine::SkeletonAnimation> crocSpine;
    std::string crocSpineName;
    std::vector<engine::Ref<engine::SkeletonAnimation>> crackScreenIdle;
    engine::Ref<engine::SkeletonAnimation> crackScreen;
    std::string crackIdleSpine;
    std::string crackScreenSpine;
    engine::Ref<engine::GameObject> crocMask;

    // The whole game-over sequence for the touched crocodile (none: the sequence without its drown).
    void PlayGameOver(CrocSpinesHandler* touched);
    void PlayGameCompletionSpines();
    void PlayScreenCrackEffect();
    void RestartGame();

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void InternalInit() override {}
    void InternalOnDestroy() override {}
    void OnEnable() override;

private:
    engine::Routine GameOver(engine::Ref<CrocSpinesHandler> touched);
    engine::Routine PlayCrocSpine();
    engine::Routine DisableMask();
    engine::Routine PlayScreenCrackIdleSpine();
};

}  // namespace ZQD::NamesOfAllah
