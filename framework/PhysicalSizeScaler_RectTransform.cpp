/*
 * Records a rect's size delta, then scales that record when the base Awake calls Resize.
 */
#include "framework/PhysicalSizeScaler_RectTransform.h"

#include "platform/engine/GameObject.h"

void PhysicalSizeScaler_RectTransform::Awake() {
    if (!rectTransform.Get())
        rectTransform = engine::Ref<engine::RectTransform>(gameObject()->GetComponent<engine::RectTransform>());
    if (engine::RectTransform* rect = rectTransform.Get()) defaultSizeDelta = rect->sizeDelta();
    // Must follow the recording: Resize runs inside this call and would otherwise multiply a size
    // delta that was not read from the rect.
    PhysicalSizeScaler::Awake();
}

void PhysicalSizeScaler_RectTransform::Resize(float xScale, float yScale) {
    engine::RectTransform* rect = rectTransform.Get();
    if (!rect) return;
    rect->SetSizeDelta({defaultSizeDelta.x * xScale, defaultSizeDelta.y * yScale});
}

void PhysicalSizeScaler_RectTransform::Fields(engine::FieldVisitor& visitor) {
    PhysicalSizeScaler::Fields(visitor);
    visitor.Field("rectTransform", rectTransform);
}
