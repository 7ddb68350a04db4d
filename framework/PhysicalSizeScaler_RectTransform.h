#pragma once
// PhysicalSizeScaler_RectTransform: the physical-size scale applied to a rect's size delta (the size
// recorded at wake-up, scaled per axis). rectTransform unset: the rect on the same object. Without a rect
// nothing is resized. See PhysicalSizeScaler for the scale itself.
#include "framework/PhysicalSizeScaler.h"
#include "platform/engine/Ref.h"
#include "platform/ui/RectTransform.h"

class PhysicalSizeScaler_RectTransform : public PhysicalSizeScaler {
public:
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Vector2 defaultSizeDelta;

    void Resize(float xScale, float yScale) override;
    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Awake() override;
};
