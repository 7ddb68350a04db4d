/*
 * Plays a fade by storing the caller's callback and then firing an animator trigger; the event at
 * the end of the clip takes the callback out and runs it. When the trigger cannot be fired, the
 * fade calls its own end handler, so both ways finish in the same code.
 */
#include "framework/AnimatingImage.h"

#include <string>
#include <utility>

#include "platform/anim/Animator.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"

namespace {

// Registered on first use rather than in a static initialiser, which a static library may drop.
void RegisterAnimationEvents() {
    static const bool registered =
        engine::MethodRegistry::Register<AnimatingImage>("OnFadeInComplete", &AnimatingImage::OnFadeInComplete) &&
        engine::MethodRegistry::Register<AnimatingImage>("OnFadeOutComplete", &AnimatingImage::OnFadeOutComplete);
    (void)registered;
}

void RunOnce(AnimatingImage::Callback& stored) {
    // Moving the callback to a local also keeps it alive while it runs, even if it stores a new
    // one in the same slot.
    AnimatingImage::Callback callback = std::exchange(stored, nullptr);
    if (callback) callback();
}

}  // namespace

AnimatingImage::AnimatingImage() {
    OptOutOfFrameCalls();
    RegisterAnimationEvents();
}

bool AnimatingImage::Trigger(const char* trigger) {
    engine::Animator* animator = GetComponent<engine::Animator>();
    if (!animator) {
        engine::Debug::LogError(std::string("AnimatingImage on '") + name() + "' has no animator; '" + trigger +
                                "' ends at once");
        return false;
    }
    animator->SetTrigger(trigger);
    return true;
}

void AnimatingImage::FadeIn(Callback callback) {
    // Stored before the trigger, because the fallback below runs whatever is in the slot.
    FadeInComplete = std::move(callback);
    if (!Trigger(kFadeInTrigger)) OnFadeInComplete();
}

void AnimatingImage::FadeOut(Callback callback) {
    FadeOutComplete = std::move(callback);
    if (!Trigger(kFadeOutTrigger)) OnFadeOutComplete();
}

void AnimatingImage::OnFadeInComplete() { RunOnce(FadeInComplete); }
void AnimatingImage::OnFadeOutComplete() { RunOnce(FadeOutComplete); }

void AnimatingImage::OnDestroy() {
    FadeInComplete = nullptr;
    FadeOutComplete = nullptr;
}
