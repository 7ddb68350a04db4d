#pragma once
// MazeTutorialHand: the hand that shows the maze's first stroke while nothing is drawn.
//
// - First frame: its local position is remembered, it hides, and startingDelay seconds later the first
//   cycle begins.
// - A cycle (Animate): while the drawn path is empty, the hand's sprite goes opaque, the hand shows and
//   moves to targetPos over duration, fades out over 0.25 s, hides, goes back and the next cycle comes
//   reAppearDuration later. With a path drawn at either check the hand stops and hides.
// - Stop (the maze calls it whenever drawing starts) hides a shown hand at once, puts it back and cancels
//   the next cycle. A fade-out already running finishes and schedules one more cycle, which stops again
//   unless the path is empty.
// Main thread only.
#include "platform/engine/ScriptBehaviour.h"
#include "platform/store/Math.h"

namespace ZQD::NamesOfAllah {

class MazeTutorialHand : public engine::ScriptBehaviour {
public:
    static constexpr float kFadeOutSeconds = 0.25f;

    MazeTutorialHand() { OptOutOfFrameCalls(); }

    engine::Vector3 targetPos;
    float duration = 1.0f;
    float reAppearDuration = 1.0f;
    float startingDelay = 1.0f;
    engine::Vector3 startingPos;

    void Animate();
    bool CanShowTutorial() const;
    void Stop();

    void Fields(engine::FieldVisitor& visitor) override;
    static void RegisterMethods();

protected:
    void Start() override;

private:
    void StopAndHide();
    void Move();
    void FadeOut();
};

}  // namespace ZQD::NamesOfAllah
