#pragma once
// GridLayoutGroup: children in a grid of equal cells (cellSize), spacing between cells, inside padding.
//
// - startCorner is where the first child goes; startAxis is the direction the grid fills first
//   (Horizontal: along a row, then the next row).
// - constraint: Flexible fits as many columns (filling horizontally) or rows as the rect allows;
//   FixedColumnCount / FixedRowCount fix that count to constraintCount (at least 1).
// - The occupied block of cells is placed by childAlignment within the padded rect.
// - Children are sized to cellSize (anchored top-left).
// - As a layout element: min/preferred width from the column count (Flexible: min 1 column, preferred a
//   square-ish sqrt(n) columns), height from the rows needed at the current width.
#include "platform/ui/LayoutGroup.h"

namespace engine {

enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };
template <>
struct EnumNames<GridCorner> {
    static constexpr std::string_view names[] = {"UpperLeft", "UpperRight", "LowerLeft", "LowerRight"};
};
enum class GridAxis { Horizontal, Vertical };
template <>
struct EnumNames<GridAxis> {
    static constexpr std::string_view names[] = {"Horizontal", "Vertical"};
};
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };
template <>
struct EnumNames<GridConstraint> {
    static constexpr std::string_view names[] = {"Flexible", "FixedColumnCount", "FixedRowCount"};
};

class GridLayoutGroup : public LayoutGroup {
public:
    GridLayoutGroup() = default;

    GridCorner startCorner() const { return startCorner_; }
    void SetStartCorner(GridCorner corner) { SetProperty(startCorner_, corner); }
    GridAxis startAxis() const { return startAxis_; }
    void SetStartAxis(GridAxis axis) { SetProperty(startAxis_, axis); }
    Vector2 cellSize() const { return cellSize_; }
    void SetCellSize(Vector2 size) { SetProperty(cellSize_, size); }
    Vector2 spacing() const { return spacing_; }
    void SetSpacing(Vector2 spacing) { SetProperty(spacing_, spacing); }
    GridConstraint constraint() const { return constraint_; }
    void SetConstraint(GridConstraint constraint) { SetProperty(constraint_, constraint); }
    int constraintCount() const { return constraintCount_; }
    // At least 1.
    void SetConstraintCount(int count);

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

    void Fields(FieldVisitor& visitor) override;

private:
    void SetCellsAlongAxis(int axis);

    GridCorner startCorner_ = GridCorner::UpperLeft;
    GridAxis startAxis_ = GridAxis::Horizontal;
    Vector2 cellSize_{100.0f, 100.0f};
    Vector2 spacing_;
    GridConstraint constraint_ = GridConstraint::Flexible;
    int constraintCount_ = 2;
};

}  // namespace engine
