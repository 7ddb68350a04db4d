/*
 * Turns pointer events into press-start, short-press and long-press events with a coroutine that
 * counts the held time. isHoldingTouch_ says a finger is down, isHoldingValidTouch_ that the press
 * counts, and hasFiredEvent_ that the long press has been raised. Pointer down starts HoldCounter,
 * which ends by itself when it fires or is stopped by release, a new press or disabling.
 */
#include "minigames/LongPressButton.h"

#include <algorithm>

#include "minigames/PermissionsController.h"
#include "minigames/WordScreen.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RefField.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventData.h"

namespace QX::WordFun {

LongPressButton::LongPressButton() { OptOutOfFrameCalls(); }

void LongPressButton::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("targetTime", targetTime);
    visitor.Field("holdIndicator", holdIndicator);
}

void LongPressButton::Start() {
    if (engine::Image* ring = holdIndicator.Get())
        ring->transform()->SetLocalScale({kIndicatorScale, kIndicatorScale, kIndicatorScale});
}

void LongPressButton::OnPointerDown(engine::PointerEventData& eventData) { OnPressedDown(eventData.position); }
void LongPressButton::OnPointerUp(engine::PointerEventData& /*eventData*/) { OnPressedUp(); }
void LongPressButton::OnDrag(engine::PointerEventData& eventData) { OnMoved(eventData.position); }

void LongPressButton::OnMoved(engine::Vector2 position) {
    // Only a finger that went down during feedback gets past this test: each drag tries again
    // until OnPressedDown accepts it.
    if (isHoldingTouch_ && !isHoldingValidTouch_) OnPressedDown(position);
}

void LongPressButton::OnPressedDown(engine::Vector2 position) {
    isHoldingTouch_ = true;
    const WordScreen* page = GetComponentInParent<WordScreen>(true);
    if (page && page->IsPlayingFeedback()) return;
    isHoldingValidTouch_ = true;
    OnPressStart.Invoke();
    hasFiredEvent_ = false;
    // A counter left from an earlier press could raise a second long press, so it goes before the
    // new one starts.
    StopCounter();
    counterRoutine_ = StartCoroutine(HoldCounter(position));
}

void LongPressButton::OnPressedUp() {
    isHoldingTouch_ = false;
    // A press that was not accepted raised no start, so its release raises nothing either.
    if (!isHoldingValidTouch_) return;
    StopCounter();
    if (!hasFiredEvent_) OnShortPressed.Invoke();
    isHoldingValidTouch_ = false;
    ShowIndicator(false);
}

engine::Routine LongPressButton::HoldCounter(engine::Vector2 position) {
    if (engine::Image* ring = holdIndicator.Get()) {
        const float depth = ring->transform()->position().z;
        ring->transform()->SetPosition({position.x, position.y, depth});
    }
    // Read once per hold, so a permission granted meanwhile shows the ring from the next press on.
    const bool permitted = PermissionsController::HasMicPermissions();
    float held = 0.0f;
    for (;;) {
        held += engine::Time::deltaTime();
        engine::Image* ring = holdIndicator.Get();
        if (held >= kIndicatorDelaySeconds && permitted && ring && !ring->gameObject()->activeSelf())
            ShowIndicator(true);
        if (held >= targetTime && !hasFiredEvent_) {
            // Set before the event goes out, so a release during its handlers does not count as a
            // short press as well.
            hasFiredEvent_ = true;
            ShowIndicator(false);
            OnLongPressed.Invoke();
            co_return;
        }
        // The fill is the seconds held, capped at 1, not a share of targetTime; at the default of
        // 1 s the ring is full as the long press fires.
        if (permitted && ring) ring->SetFillAmount(std::min(held, 1.0f));
        co_await engine::NextFrame{};
    }
}

void LongPressButton::ShowIndicator(bool show) {
    if (engine::Image* ring = holdIndicator.Get()) ring->gameObject()->SetActive(show);
}

void LongPressButton::StopCounter() {
    if (counterRoutine_) StopCoroutine(counterRoutine_);
    counterRoutine_.reset();
}

void LongPressButton::OnDisable() {
    ShowIndicator(false);
    StopCounter();
    hasFiredEvent_ = false;
    isHoldingValidTouch_ = false;
    isHoldingTouch_ = false;
}

void LongPressButton::OnDestroy() {
    OnLongPressed.Clear();
    OnShortPressed.Clear();
    OnPressStart.Clear();
}

}  // namespace QX::WordFun
