#pragma once
// PhysicalSizeScaler_GridLayoutGroup: the physical-size scale applied to a grid's cell size and spacing
// (both recorded at wake-up, scaled per axis). gridLayoutGroup unset: the grid on the same object. Without
// a grid nothing is resized. See PhysicalSizeScaler for the scale itself.
#include "framework/PhysicalSizeScaler.h"
#include "platform/engine/Ref.h"
#include "platform/ui/GridLayoutGroup.h"

class PhysicalSizeScaler_GridLayoutGroup : public PhysicalSizeScaler {
public:
    engine::Ref<engine::GridLayoutGroup> gridLayoutGroup;
    engine::Vector2 defaultCellSize;
    engine::Vector2 defaultSpacing;

    void Resize(float xScale, float yScale) override;
    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Awake() override;
};
