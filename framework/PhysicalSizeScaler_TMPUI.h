#pragma once
// PhysicalSizeScaler_TMPUI: the physical-size scale applied to a rich text label's font size (the size
// recorded at wake-up times the y factor, cut to a whole number toward zero); the auto-size maximum
// follows the new size. text unset: the label on the same object. Without one nothing is resized. See
// PhysicalSizeScaler.
#include "framework/PhysicalSizeScaler.h"
#include "platform/engine/Ref.h"
#include "platform/ui/RichTextLabel.h"

class PhysicalSizeScaler_TMPUI : public PhysicalSizeScaler {
public:
    engine::Ref<engine::RichTextLabel> text;
    float defaultFontSize = 0.0f;

    void Resize(float xScale, float yScale) override;
    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Awake() override;
};
