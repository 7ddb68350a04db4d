/*
 * Records a grid's cell size and spacing, then lets the base Awake call back into Resize with the
 * factors.
 */
#include "framework/PhysicalSizeScaler_GridLayoutGroup.h"

#include "platform/engine/GameObject.h"

void PhysicalSizeScaler_GridLayoutGroup::Awake() {
    // A grid assigned in the scene wins over the one on this object.
    if (!gridLayoutGroup.Get())
        gridLayoutGroup = engine::Ref<engine::GridLayoutGroup>(gameObject()->GetComponent<engine::GridLayoutGroup>());
    if (engine::GridLayoutGroup* grid = gridLayoutGroup.Get()) {
        defaultCellSize = grid->cellSize();
        defaultSpacing = grid->spacing();
    }
    PhysicalSizeScaler::Awake();
}

void PhysicalSizeScaler_GridLayoutGroup::Resize(float xScale, float yScale) {
    engine::GridLayoutGroup* grid = gridLayoutGroup.Get();
    if (!grid) return;
    // Computed from the defaults, not the current values, so repeated calls do not compound: a 200
    // x 100 cell at 0.6 becomes 120 x 60 each time.
    grid->SetCellSize({defaultCellSize.x * xScale, defaultCellSize.y * yScale});
    grid->SetSpacing({defaultSpacing.x * xScale, defaultSpacing.y * yScale});
}

void PhysicalSizeScaler_GridLayoutGroup::Fields(engine::FieldVisitor& visitor) {
    PhysicalSizeScaler::Fields(visitor);
    visitor.Field("gridLayoutGroup", gridLayoutGroup);
}
