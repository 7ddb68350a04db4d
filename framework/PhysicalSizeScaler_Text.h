#pragma once
// PhysicalSizeScaler_Text: the physical-size scale applied to a UI text's font size (the size recorded at
// wake-up times the y factor, cut to a whole number toward zero); the best-fit maximum follows the new
// size. text unset: the text on the same object. Without one nothing is resized. See PhysicalSizeScaler.
#include "framework/PhysicalSizeScaler.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"

class PhysicalSizeScaler_Text : public PhysicalSizeScaler {
public:
    engine::Ref<engine::Text> text;
    float defaultFontSize = 0.0f;

    void Resize(float xScale, float yScale) override;
    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Awake() override;
};
