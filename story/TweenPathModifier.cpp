/*
 * Lets scene events control a path tween through a shared handle, which Start fetches and
 * PlayOrResume refreshes.
 */
#include "story/TweenPathModifier.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenPathAnimation.h"

void TweenPathModifier::Start() {
    if (auto* path = GetComponent<engine::TweenPathAnimation>()) {
        tween = path->tween();
        if (tween) tween->SetRecyclable(true);
    }
}

void TweenPathModifier::ChangeSpeed(float newSpeed) {
    if (tween) tween->SetTimeScale(newSpeed);
}

void TweenPathModifier::PauseAndResetPos() {
    // Paused before the move, so that the tween does not carry the object off its local origin
    // again.
    if (tween) tween->Pause();
    transform()->SetLocalPosition(engine::Vector3(0.0f, 0.0f, 0.0f));
}

void TweenPathModifier::PlayOrResume() {
    if (auto* path = GetComponent<engine::TweenPathAnimation>()) {
        path->DOPlay();
        // Fetched again so that later speed and pause calls act on the tween the component now
        // holds.
        tween = path->tween();
    }
}
