#pragma once
// FadeOnRub: fades its sprite out while the child rubs over the trigger zone on the same object (dust on a
// window, fog on a mirror) and reports Complete once the sprite is gone.
//
// - The zone's Execute tells it when the pointer enters (rubbing may start) and exits (it stops).
// - Every frame while rubbing and a touch is down (the mouse counts as a touch), the alpha drops by
//   factor x (the first touch's movement in screen pixels) x Intensity x 0.1, where the factor is 1 above
//   alpha 0.1, 50 down to 0.05 and 1500 below, so the last tenth of the fade goes fast. Red, green and blue
//   stay.
// - At alpha 0 it stops for good (isDisabled) and raises Complete with MessageState Complete, once, until
//   ResetPuzzlePart brings the alpha back to 1.
// - AddListener makes Complete report the own transform to the puzzle.
// Main thread only.
#include "page/IPuzzleComponent.h"
#include "page/ITriggerEffect.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/store/Math.h"
#include "story/MessengerEvent.h"

namespace engine {
class SpriteRenderer;
}

class FadeOnRub : public engine::ScriptBehaviour, public ITriggerEffect, public IPuzzleComponent {
public:
    float Intensity = 1.0f;
    MessengerEvent Complete{this};
    bool isActive = false;
    bool isDisabled = false;
    engine::Vector2 delta;
    engine::Vector2 lastPos;

    void Execute(PointerState state) override;
    void AddListener(PuzzleBase* puzzleBase) override;
    void AddListenerPuzzleProgression(PuzzleComponent* /*puzzleComponent*/) override {}
    void ResetPuzzlePart();

    // The fade factor at alpha a.
    static float FadeFactor(float alpha);

    void Fields(engine::FieldVisitor& visitor) override;
    static void RegisterMethods();

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Ref<engine::SpriteRenderer> spriteRender;
};
