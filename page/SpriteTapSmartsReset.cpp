/*
 * Replaces the parent's press handler without calling it and raises OnSingleTap directly, so
 * AllowOverlap and OnInteractivePage have no effect on a press. ResetState raises the follow-up
 * event after a delay.
 */
#include "page/SpriteTapSmartsReset.h"

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/tasks/Tasks.h"

void SpriteTapSmartsReset::OnPointerDown(engine::PointerEventData& /*eventData*/) {
    if (AfterCompleteNarration) return;
    if (onInteractivePage) {
        engine::Debug::Log(gameObject()->name());
        OnSingleTap.Invoke();
        ResetState(ResetDelay);
        return;
    }
    if (IsActiveAtCurrentStep()) {
        engine::Debug::Log(gameObject()->name());
        OnSingleTap.Invoke();
    }
}

void SpriteTapSmartsReset::ResetState(float delay) {
    const engine::Ref<SpriteTapSmartsReset> self(this);
    // Each call starts its own timer: with a delay of 2, calls at 0 and 1 raise ResetStateEvent at
    // 2 and at 3.
    engine::Tasks::Delay(delay, [self] {
        if (self) self->ResetStateEvent.Invoke();
    });
}

void SpriteTapSmartsReset::Fields(engine::FieldVisitor& visitor) {
    SpriteTapSmarts::Fields(visitor);
    visitor.Field("ResetDelay", ResetDelay);
    visitor.Field("ResetStateEvent", ResetStateEvent);
}
