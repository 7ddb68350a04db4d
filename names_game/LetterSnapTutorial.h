#pragma once
// LetterSnapTutorial: the hand that shows the move until the child first touches the screen. After
// startDelay it fades in (0.25 s) and follows its SplineMover path; at the path's end (OnReachedDestination,
// bound in the scene) it fades out (0.25 s), hides and comes again after reAppearDuration. Stop (the first
// touch or pick) hides it for good in that attempt.
// Main thread only.
#include "platform/engine/ScriptBehaviour.h"

namespace ZQD::NamesOfAllah {

class LetterSnapTutorial : public engine::ScriptBehaviour {
public:
    static constexpr float kFadeSeconds = 0.25f;

    LetterSnapTutorial() { OptOutOfFrameCalls(); }

    float reAppearDuration = 2.0f;
    float startDelay = 1.0f;
    bool skipTutorial = false;

    void StartMovement();
    void OnReachedDestination();
    void Stop();
    void ForceStop();

    void Fields(engine::FieldVisitor& visitor) override;
    static void RegisterMethods();

protected:
    void Start() override;
};

}  // namespace ZQD::NamesOfAllah
