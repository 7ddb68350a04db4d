#pragma once
// EventCall_OnRub: a rub effect of a trigger zone. While the pointer is inside the zone and held down, the
// length of its path (screen pixels) times Intensity / 1000 is accumulated; RubEffect maps that amount to a
// progress raised as OnRubbing(progress); a progress of 1 or more completes the rub once (OnComplete).
//
// - The zone says Enter (the rub starts counting from the pointer's position then) and Exit.
// - A completed rub stays disabled, unless AutoReset, which starts it over when it completes.
// - Main thread only.
#include "page/ITriggerEffect.h"
#include "platform/anim/AnimationCurve.h"
#include "platform/engine/CallList.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/store/Math.h"

class EventCall_OnRub : public engine::ScriptBehaviour, public ITriggerEffect {
public:
    EventCall_OnRub() { UpdateOnlyOnInput(); }

    float Intensity = 0.0f;
    engine::AnimationCurve RubEffect;
    bool AutoReset = false;
    engine::CallListOf<float> OnRubbing{this};
    engine::CallList OnComplete{this};
    bool isActive = false;
    bool isDisabled = false;
    engine::Vector2 lastPos;
    engine::Vector2 delta;
    float value = 0.0f;
    float totalTime = 0.0f;

    void Execute(PointerState state) override;
    void ResetValue();
    void DisableFunction();

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void Update() override;
};
