/*
 * Records a vertical layout's spacing and padding, then scales both when the base Awake calls
 * Resize.
 */
#include "framework/PhysicalSizeScaler_VerticalLayoutGroup.h"

#include "platform/engine/GameObject.h"

void PhysicalSizeScaler_VerticalLayoutGroup::Awake() {
    if (!verticalLayoutGroup.Get())
        verticalLayoutGroup =
            engine::Ref<engine::VerticalLayoutGroup>(gameObject()->GetComponent<engine::VerticalLayoutGroup>());
    if (engine::VerticalLayoutGroup* layout = verticalLayoutGroup.Get()) {
        defaultSpacing = layout->spacing();
        defaultPadding = layout->padding();
    }
    // Comes last because it calls Resize, which reads both defaults.
    PhysicalSizeScaler::Awake();
}

void PhysicalSizeScaler_VerticalLayoutGroup::Resize(float xScale, float yScale) {
    engine::VerticalLayoutGroup* layout = verticalLayoutGroup.Get();
    if (!layout) return;
    // Spacing keeps its fraction, unlike the padding: 15 at 0.75 stays 11.25.
    layout->SetSpacing(defaultSpacing * yScale);
    // Padding sides are whole numbers, so each is scaled as a float and then cut: 15 at 0.75
    // becomes 11.
    const auto scaled = [](int value, float factor) { return CutToWhole(static_cast<float>(value) * factor); };
    layout->SetPadding(engine::RectOffset(scaled(defaultPadding.left, xScale), scaled(defaultPadding.right, xScale),
                                          scaled(defaultPadding.top, yScale), scaled(defaultPadding.bottom, yScale)));
}

void PhysicalSizeScaler_VerticalLayoutGroup::Fields(engine::FieldVisitor& visitor) {
    PhysicalSizeScaler::Fields(visitor);
    visitor.Field("verticalLayoutGroup", verticalLayoutGroup);
}
