/*
 * Turns Show and Hide into one tween of the anchored y between a value and its negation. Both read
 * the current y and pass the end points to Slide, which drops the running tween, places the panel
 * and starts the new one.
 */
#include "framework/ShowHideRectTransformMoveAnim.h"

#include <utility>

#include "platform/tween/UiTweens.h"

void ShowHideRectTransformMoveAnim::Fields(engine::FieldVisitor& visitor) {
    TweenAnim::Fields(visitor);
    visitor.Field("showDirection", showDirection);
}

void ShowHideRectTransformMoveAnim::Show(CompletionCallback callback) {
    if (showDirection != MoveDirection::kToBottom && showDirection != MoveDirection::kToTop) return;
    engine::RectTransform* rect = MyRectTransform();
    if (!rect) return;
    // Resting at y = 120, the panel slides from -120 to 120. Called after a Hide that ended at
    // -120, it slides from 120 to -120.
    const float y = rect->anchoredPosition().y;
    Slide(-y, y, startingAnimDelay, startingEase, std::move(callback));
}

void ShowHideRectTransformMoveAnim::Hide(CompletionCallback callback) {
    if (showDirection != MoveDirection::kToBottom && showDirection != MoveDirection::kToTop) return;
    engine::RectTransform* rect = MyRectTransform();
    if (!rect) return;
    const float y = rect->anchoredPosition().y;
    Slide(y, -y, endingAnimDelay, endingEase, std::move(callback));
}

void ShowHideRectTransformMoveAnim::Slide(float fromY, float toY, float delay, engine::Ease ease,
                                          CompletionCallback callback) {
    engine::RectTransform* rect = MyRectTransform();
    TakeOver(nullptr);  // two slides on one y would fight: the newest takes over
    engine::Vector2 start = rect->anchoredPosition();
    start.y = fromY;
    // Placed before the tween is made, so the panel already waits at fromY while the delay runs.
    rect->SetAnchoredPosition(start);
    TakeOver(engine::DOAnchorPosY(rect, toY, animTime)
                 ->SetDelay(delay)
                 ->SetEase(ease)
                 ->OnComplete([callback = std::move(callback)] {
                     if (callback) callback();
                 }));
}
