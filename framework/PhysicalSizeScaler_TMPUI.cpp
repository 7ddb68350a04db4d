/*
 * Records a label's font size and sets a scaled whole-number size when the base Awake calls
 * Resize.
 */
#include "framework/PhysicalSizeScaler_TMPUI.h"

#include "platform/engine/GameObject.h"

void PhysicalSizeScaler_TMPUI::Awake() {
    if (!text.Get()) text = engine::Ref<engine::RichTextLabel>(gameObject()->GetComponent<engine::RichTextLabel>());
    if (engine::RichTextLabel* label = text.Get()) defaultFontSize = label->fontSize();
    PhysicalSizeScaler::Awake();
}

void PhysicalSizeScaler_TMPUI::Resize(float /*xScale*/, float yScale) {
    engine::RichTextLabel* label = text.Get();
    if (!label) return;
    // The fraction is dropped, not rounded: 25 at 0.75 is 18.75 and becomes 18. With XOnly yScale
    // is 1.
    const float size = static_cast<float>(CutToWhole(defaultFontSize * yScale));
    label->SetFontSize(size);
    label->SetFontSizeMax(size);
}

void PhysicalSizeScaler_TMPUI::Fields(engine::FieldVisitor& visitor) {
    PhysicalSizeScaler::Fields(visitor);
    visitor.Field("text", text);
}
