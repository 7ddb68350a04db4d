/*
 * Records a text's font size and sets the scaled size when the base Awake calls Resize.
 */
#include "framework/PhysicalSizeScaler_Text.h"

#include "platform/engine/GameObject.h"

void PhysicalSizeScaler_Text::Awake() {
    if (!text.Get()) text = engine::Ref<engine::Text>(gameObject()->GetComponent<engine::Text>());
    if (engine::Text* label = text.Get()) defaultFontSize = static_cast<float>(label->fontSize());
    PhysicalSizeScaler::Awake();
}

void PhysicalSizeScaler_Text::Resize(float /*xScale*/, float yScale) {
    engine::Text* label = text.Get();
    if (!label) return;
    // Scaled as a float and cut once at the end: 22 at 0.75 is 16.5 and becomes 16.
    const int size = CutToWhole(defaultFontSize * yScale);
    label->SetFontSize(size);
    label->SetResizeTextMaxSize(size);
}

void PhysicalSizeScaler_Text::Fields(engine::FieldVisitor& visitor) {
    PhysicalSizeScaler::Fields(visitor);
    visitor.Field("text", text);
}
