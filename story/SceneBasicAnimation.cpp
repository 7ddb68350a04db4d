/*
 * Forwards each preset to the static functions of SimpleAnimation with the component's own
 * transform, so no animation state is kept here.
 */
#include "story/SceneBasicAnimation.h"

#include "platform/engine/MethodRegistry.h"
#include "story/SimpleAnimation.h"

using PLVRFramework::SimpleAnimation;

bool SceneBasicAnimation::CheckAnimationAllow() const {
    // Both checks are needed. If this object starts a long Wobble and another object then starts
    // and finishes a short Jump, the first check no longer sees anything playing, but the second
    // still finds the Wobble.
    if (SimpleAnimation::IsPlaying()) return false;
    return !SimpleAnimation::IsPlaying(transform());
}

// AllowMultipleAnimation is read at each call, so a change to it applies from the next motion
// preset on.
void SceneBasicAnimation::Wobble() { SimpleAnimation::Wobble(transform(), AllowMultipleAnimation); }
void SceneBasicAnimation::SoftWobble() { SimpleAnimation::SoftWobble(transform(), AllowMultipleAnimation); }
void SceneBasicAnimation::Jump() { SimpleAnimation::Jump(transform(), AllowMultipleAnimation); }
void SceneBasicAnimation::Punch() { SimpleAnimation::Punch(transform(), AllowMultipleAnimation); }
void SceneBasicAnimation::SinglePunch() { SimpleAnimation::SinglePunch(transform(), AllowMultipleAnimation); }
void SceneBasicAnimation::Shake() { SimpleAnimation::Shake(transform(), AllowMultipleAnimation); }
void SceneBasicAnimation::ShakeTwo() { SimpleAnimation::ShakeTwo(transform(), AllowMultipleAnimation); }
// The second argument of the fades is the no-transition switch, not AllowMultipleAnimation as in
// the motion presets above; passing that field here would turn a fade into an instant change.
void SceneBasicAnimation::FadeIn() { SimpleAnimation::FadeIn(transform(), false); }
void SceneBasicAnimation::FadeOut() { SimpleAnimation::FadeOut(transform(), false); }
void SceneBasicAnimation::ShowImage() { SimpleAnimation::FadeIn(transform(), true); }
void SceneBasicAnimation::HideImage() { SimpleAnimation::FadeOut(transform(), true); }

void SceneBasicAnimation::Grow(float scaleSize, float duration, bool noTransition) {
    SimpleAnimation::Grow(transform(), scaleSize, duration, noTransition);
}

void SceneBasicAnimation::Fields(engine::FieldVisitor& visitor) {
    // SceneCaptionBase calls this method from its own Fields, so caption components load
    // AllowMultipleAnimation too.
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("AllowMultipleAnimation", AllowMultipleAnimation);
}

// Grow takes three arguments, so scenes cannot call it by name.
void SceneBasicAnimation::RegisterMethods() {
    using engine::MethodRegistry;
    // The chain stops at the first registration that returns false, and the names after it are
    // then not registered. CheckAnimationAllow is for callers in code and has no registered name.
    static const bool registered =
        MethodRegistry::Register<SceneBasicAnimation>("Wobble", &SceneBasicAnimation::Wobble) &&
        MethodRegistry::Register<SceneBasicAnimation>("SoftWobble", &SceneBasicAnimation::SoftWobble) &&
        MethodRegistry::Register<SceneBasicAnimation>("Jump", &SceneBasicAnimation::Jump) &&
        MethodRegistry::Register<SceneBasicAnimation>("Punch", &SceneBasicAnimation::Punch) &&
        MethodRegistry::Register<SceneBasicAnimation>("SinglePunch", &SceneBasicAnimation::SinglePunch) &&
        MethodRegistry::Register<SceneBasicAnimation>("Shake", &SceneBasicAnimation::Shake) &&
        MethodRegistry::Register<SceneBasicAnimation>("ShakeTwo", &SceneBasicAnimation::ShakeTwo) &&
        MethodRegistry::Register<SceneBasicAnimation>("FadeIn", &SceneBasicAnimation::FadeIn) &&
        MethodRegistry::Register<SceneBasicAnimation>("FadeOut", &SceneBasicAnimation::FadeOut) &&
        MethodRegistry::Register<SceneBasicAnimation>("ShowImage", &SceneBasicAnimation::ShowImage) &&
        MethodRegistry::Register<SceneBasicAnimation>("HideImage", &SceneBasicAnimation::HideImage);
    (void)registered;
}
