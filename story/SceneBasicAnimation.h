#pragma once
// SceneBasicAnimation: the scene face of the preset animations (PLVRFramework::SimpleAnimation): scene events
// call its operations to play a preset on the component's own object.
//
// - The motion presets pass AllowMultipleAnimation; the fades and Grow never run beside another preset.
// - ShowImage and HideImage fade at once (no transition).
// - CheckAnimationAllow: false while the most recently started preset plays, else true unless this
//   object's own preset plays.
// - It needs no frames of its own, and says nothing about frames either: a component built on it (the
//   caption-timed ones) that overrides Update gets its frames.
// - Main thread only.
#include "platform/engine/ScriptBehaviour.h"

class SceneBasicAnimation : public engine::ScriptBehaviour {
public:
    bool AllowMultipleAnimation = false;

    bool CheckAnimationAllow() const;
    void Wobble();
    void SoftWobble();
    void Jump();
    void Punch();
    void SinglePunch();
    void Shake();
    void ShakeTwo();
    void FadeIn();
    void FadeOut();
    void ShowImage();
    void HideImage();
    void Grow(float scaleSize, float duration, bool noTransition);

    void Fields(engine::FieldVisitor& visitor) override;
    static void RegisterMethods();
};
