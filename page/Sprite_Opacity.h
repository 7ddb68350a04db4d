#pragma once
// Sprite_Opacity: shows its object's sprites at one of two opacities, Active or InActive, by its IsActive state.
// Switching the state applies at once (the sprite renderers below, or the UI images when there are none, and
// any fade running on them is stopped); FadeIn and FadeOut fade to either opacity without changing the state.
// With Init it applies its state as it comes alive. Main thread only.
#include "platform/engine/ScriptBehaviour.h"

class Sprite_Opacity : public engine::ScriptBehaviour {
public:
    Sprite_Opacity() { OptOutOfFrameCalls(); }

    float InActive = 0.5f;
    float Active = 1.0f;
    bool Init = true;
    bool isActive = false;

    bool IsActive() const { return isActive; }
    void SetIsActive(bool value) { SetSpriteActive(value); }
    void SetSpriteActive(bool isTrue);
    void UpdateSprite();
    void FadeOut(float duration);
    void FadeIn(float duration);

    void Fields(engine::FieldVisitor& visitor) override;
    static void RegisterMethods();

protected:
    void Awake() override;
};
