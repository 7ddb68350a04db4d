/*
 * Turns pointer movement inside a zone into rub progress. Execute switches counting on and off,
 * and Update adds each frame's path length to value, maps the sum through the curve and raises the
 * events.
 */
#include "story/EventCall_OnRub.h"

#include <fmt/format.h>

#include "framework/MPInput.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Time.h"

void EventCall_OnRub::Awake() {
    ResetValue();
    if (AutoReset) {
        const engine::Ref<EventCall_OnRub> self(this);
        // Added only if AutoReset is set at this moment; changing the flag later has no effect.
        OnComplete.AddListener([self] {
            if (EventCall_OnRub* rub = self.Get()) rub->ResetValue();
        });
    }
}

void EventCall_OnRub::ResetValue() {
    value = 0.0f;
    totalTime = 0.0f;
    isDisabled = false;
    lastPos = MPInput::GetTouchLocation();
}

void EventCall_OnRub::DisableFunction() {
    // With isActive cleared too, the pointer must enter the zone again after a ResetValue before
    // rubbing counts.
    isActive = false;
    isDisabled = true;
}

void EventCall_OnRub::Execute(PointerState state) {
    if (state == PointerState::Enter) {
        lastPos = MPInput::GetTouchLocation();
        isActive = true;
    } else if (state == PointerState::Exit) {
        isActive = false;
    }
}

void EventCall_OnRub::Update() {
    if (!isActive || isDisabled || !MPInput::GetTouched()) return;
    totalTime += engine::Time::deltaTime();
    const engine::Vector2 position = MPInput::GetTouchLocation();
    delta = position - lastPos;
    // With Intensity 50, a move of 20 pixels adds 20 * 50 * 0.001 = 1.
    value += delta.Magnitude() * Intensity * 0.001f;
    const float progress = RubEffect.Evaluate(value);
    const engine::Ref<EventCall_OnRub> self(this);
    OnRubbing.Invoke(progress);
    if (!self) return;
    if (progress >= 1.0f) {
        // Set before OnComplete because the AutoReset listener clears it again; set afterwards, it
        // would leave the rub disabled.
        isDisabled = true;
        engine::Debug::Log(fmt::format("COMPLETE RUB after : {}", totalTime));
        OnComplete.Invoke();
        if (!self) return;
    }
    lastPos = position;
}

void EventCall_OnRub::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("Intensity", Intensity);
    visitor.Field("RubEffect", RubEffect);
    visitor.Field("AutoReset", AutoReset);
    visitor.Field("OnRubbing", OnRubbing);
    visitor.Field("OnComplete", OnComplete);
}
