#pragma once
// PhysicalSizeScaler_VerticalLayoutGroup: the physical-size scale applied to a vertical layout's spacing
// (by the y factor) and padding (left and right by x, top and bottom by y, each cut to a whole number
// toward zero), from the values recorded at wake-up. verticalLayoutGroup unset: the one on the same
// object. Without one nothing is resized. See PhysicalSizeScaler for the scale itself.
#include "framework/PhysicalSizeScaler.h"
#include "platform/engine/Ref.h"
#include "platform/ui/RectOffset.h"
#include "platform/ui/VerticalLayoutGroup.h"

class PhysicalSizeScaler_VerticalLayoutGroup : public PhysicalSizeScaler {
public:
    engine::Ref<engine::VerticalLayoutGroup> verticalLayoutGroup;
    float defaultSpacing = 0.0f;
    engine::RectOffset defaultPadding;

    void Resize(float xScale, float yScale) override;
    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Awake() override;
};
