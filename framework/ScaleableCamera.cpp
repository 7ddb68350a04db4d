/*
 * Sizes an orthographic camera from the current screen's aspect ratio, once on waking if asked to
 * and again on each AdjustCamera call.
 */
#include "framework/ScaleableCamera.h"

#include "platform/engine/GameObject.h"
#include "platform/render/Screen.h"

void ScaleableCamera::Awake() {
    myCamera = engine::Ref<engine::Camera>(gameObject()->GetComponent<engine::Camera>());
    if (shouldCalculate) AdjustCamera();
}

float ScaleableCamera::OrthographicSizeFor(float width, float height) const {
    const float base = TARGET_HEIGHT * 0.25f / static_cast<float>(PIXELS_TO_UNITS);
    // The negated tests also catch NaN, so an unusable screen size yields the base size instead of
    // a division by zero.
    if (!(width > 0.0f) || !(height > 0.0f)) return base;
    const float targetRatio = TARGET_WIDTH / TARGET_HEIGHT;
    const float screenRatio = width / height;
    // At 1024 x 768 the ratio is 1.333 against a target of 1.778, so 4.5 grows to 6.0.
    return screenRatio >= targetRatio ? base : base * (targetRatio / screenRatio);
}

void ScaleableCamera::AdjustCamera() {
    engine::Camera* camera = myCamera.Get();
    if (!camera) return;
    camera->SetOrthographicSize(
        OrthographicSizeFor(static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())));
}

void ScaleableCamera::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("shouldCalculate", shouldCalculate);
}
