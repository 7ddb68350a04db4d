/*
 * Runs Show and Hide as one uniform scaling that differs in target, delay and easing. ScaleTo
 * starts from the scale the object has, so a Hide called midway through a Show shrinks from the
 * size reached so far.
 */
#include "framework/ShowHideScaleAnim.h"

#include <utility>

#include "platform/tween/TransformTweens.h"

void ShowHideScaleAnim::Fields(engine::FieldVisitor& visitor) {
    TweenAnim::Fields(visitor);
    visitor.Field("targetScale", targetScale);
    visitor.Field("startingScale", startingScale);
}

void ShowHideScaleAnim::Show(CompletionCallback callback) {
    if (startingScale != kKeepCurrentScale) {
        TakeOver(nullptr);  // the jump to the starting scale must not be undone by a running scaling
        // Applied at once, ahead of the delay: with startingScale 0 the object has no size until
        // startingAnimDelay has passed.
        MyTransform()->SetLocalScale(engine::Vector3(startingScale, startingScale, startingScale));
    }
    ScaleTo(targetScale, startingAnimDelay, startingEase, std::move(callback));
}

void ShowHideScaleAnim::Hide(CompletionCallback callback) {
    ScaleTo(0.0f, endingAnimDelay, endingEase, std::move(callback));
}

void ShowHideScaleAnim::ScaleTo(float scale, float delay, engine::Ease ease, CompletionCallback callback) {
    engine::Transform* target = MyTransform();
    TakeOver(engine::DOScale(target, scale, animTime)
                 ->SetDelay(delay)
                 ->SetEase(ease)
                 ->OnComplete([callback = std::move(callback)] {
                     if (callback) callback();
                 }));
}
