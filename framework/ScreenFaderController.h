#pragma once
// ScreenFaderController: lets a scene start the shared ScreenFader from a call list (a button, an animation
// event). FadeIn() runs the scene-set fade (curve mode when fadeCurve has keys, under this object); FadeOut()
// runs the plain overlay fade the story scenes open with. Both are scene-callable ("FadeIn", "FadeOut").
#include "platform/anim/AnimationCurve.h"
#include "platform/engine/CallList.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/store/Math.h"

class ScreenFaderController : public engine::ScriptBehaviour {
public:
    ScreenFaderController();

    engine::AnimationCurve fadeCurve;
    engine::Color color{0, 0, 0, 1};
    float fadeDuration = 0.5f;
    int sortingOrder = 10;
    engine::CallList onBlackScreenCallback;
    engine::CallList onCompletedCallback;

    void FadeIn();
    void FadeOut();

    void Fields(engine::FieldVisitor& visitor) override;
};
