#pragma once
// QX::WordFun::PressAndHoldTutorial: the hand that shows a child how to press and hold the character.
// Every time it is enabled it plays one 2 s cycle: it slides in from (30, -200) off its target while
// shrinking from 1.25 × its resting scale (0.5 s), fills its image (0.5 s), rests (0.5 s), empties and
// slides back out (0.5 s), then deactivates itself. Its sound plays as it slides in.
//
// - SetDefaultPos(x, y, z) sets the target; the resting scale is taken from the object the first time.
// - Disabling kills its tweens (the timed steps are tweens too) and stops its sound.
// Needs a RectTransform and an Image on its object; an AudioSource is optional. Main thread only.
#include "platform/engine/ScriptBehaviour.h"
#include "platform/store/Math.h"

namespace QX::WordFun {

class PressAndHoldTutorial : public engine::ScriptBehaviour {
public:
    static constexpr float kStepSeconds = 0.5f;

    PressAndHoldTutorial() { OptOutOfFrameCalls(); }

    engine::Vector2 targetPos{-1.0f, -1.0f};
    float defaultScale = -1.0f;

    void SetDefaultPos(float x, float y, float z);
    void PlayTutorial();

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Fill(engine::Vector2 start);
    void SlideOut(engine::Vector2 start);
    void KillTweens();

    bool playing_ = false;
};

}  // namespace QX::WordFun
