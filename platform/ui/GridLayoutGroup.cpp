/*
 * Arranges a layout group's children in equal cells, in four steps that must run in order: width
 * input, child sizes, height input, positions. The width input needs only the child count, but the
 * height input reads the rect's current width to count columns, so it depends on the horizontal
 * pass being done. SetCellsAlongAxis serves both set passes: axis 0 writes sizes, axis 1 reads the
 * final rect and places each child on both axes.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <climits>
#include <cmath>

#include "platform/ui/RectTransform.h"

namespace engine {

// The count is used as a divisor in the layout code, so it must not fall below 1.
void GridLayoutGroup::SetConstraintCount(int count) { SetProperty(constraintCount_, count < 1 ? 1 : count); }

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int count = static_cast<int>(rectChildren().size());
    int minColumns = 0, preferredColumns = 0;
    switch (constraint_) {
        case GridConstraint::FixedColumnCount: minColumns = preferredColumns = constraintCount_; break;
        case GridConstraint::FixedRowCount:
            // Rounds up to whole columns: 7 children in 3 rows give 2.33, so 3 columns. The 0.001
            // keeps an exact quotient that comes out slightly high from gaining a column.
            minColumns = preferredColumns =
                static_cast<int>(std::ceil(count / static_cast<float>(constraintCount_) - 0.001f));
            break;
        case GridConstraint::Flexible:
            minColumns = 1;
            // The preferred shape is nearly square: 7 children give sqrt 2.65, so 3 columns.
            preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
            break;
    }
    const float horizontal = static_cast<float>(padding().horizontal());
    // Each column is counted with a gap and the surplus last gap is taken off: 3 columns of 100
    // with spacing 10 need 330 - 10 = 320 plus padding. The -1 leaves the flexible size unset.
    SetLayoutInputForAxis(horizontal + (cellSize_.x + spacing_.x) * minColumns - spacing_.x,
                          horizontal + (cellSize_.x + spacing_.x) * preferredColumns - spacing_.x, -1.0f, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int count = static_cast<int>(rectChildren().size());
    int minRows = 0;
    switch (constraint_) {
        case GridConstraint::FixedColumnCount:
            minRows = static_cast<int>(std::ceil(count / static_cast<float>(constraintCount_) - 0.001f));
            break;
        case GridConstraint::FixedRowCount: minRows = constraintCount_; break;
        case GridConstraint::Flexible: {
            const RectTransform* rect = rectTransform();
            const float width = rect ? rect->rect().width : 0.0f;
            const float step = cellSize_.x + spacing_.x;
            // Adding one spacing to the width makes up for the last column having no gap after it:
            // width 350, cell 100, spacing 10 gives 360 / 110, so 3 columns. A step of zero or
            // less would break the division, and INT_MAX then puts all children in one row.
            int columns =
                step <= 0.0f
                    ? INT_MAX
                    : static_cast<int>(std::floor((width - padding().horizontal() + spacing_.x + 0.001f) / step));
            if (columns < 1) columns = 1;
            minRows = static_cast<int>(std::ceil(count / static_cast<float>(columns)));
            break;
        }
    }
    const float space = static_cast<float>(padding().vertical()) + (cellSize_.y + spacing_.y) * minRows - spacing_.y;
    SetLayoutInputForAxis(space, space, -1.0f, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() { SetCellsAlongAxis(0); }

void GridLayoutGroup::SetLayoutVertical() { SetCellsAlongAxis(1); }

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const auto& children = rectChildren();
    const int count = static_cast<int>(children.size());
    if (axis == 0) {
        // Sizes only; positions need both axes and are set in the vertical pass.
        for (RectTransform* child : children)
            child->SetLayout(Vector2(0, 1), Vector2(0, 1), child->anchoredPosition(), cellSize_);
        return;
    }
    const RectTransform* rect = rectTransform();
    if (!rect || count == 0) return;
    const float width = rect->rect().width, height = rect->rect().height;

    int cellsX = 1, cellsY = 1;
    if (constraint_ == GridConstraint::FixedColumnCount) {
        cellsX = constraintCount_;
        // Integer division rounded up: 7 children in 3 columns take 2 full rows and a third for
        // the remainder.
        if (count > cellsX) cellsY = count / cellsX + (count % cellsX > 0 ? 1 : 0);
    } else if (constraint_ == GridConstraint::FixedRowCount) {
        cellsY = constraintCount_;
        if (count > cellsY) cellsX = count / cellsY + (count % cellsY > 0 ? 1 : 0);
    } else {
        auto fit = [](float space, float pad, float cell, float gap) {
            if (cell + gap <= 0.0f) return INT_MAX;
            const int n = static_cast<int>(std::floor((space - pad + gap + 0.001f) / (cell + gap)));
            return n < 1 ? 1 : n;
        };
        cellsX = fit(width, static_cast<float>(padding().horizontal()), cellSize_.x, spacing_.x);
        cellsY = fit(height, static_cast<float>(padding().vertical()), cellSize_.y, spacing_.y);
    }

    // Relies on the order of GridCorner: odd values are the right-hand corners, values from 2 up
    // the lower ones.
    const int cornerX = static_cast<int>(startCorner_) % 2;
    const int cornerY = static_cast<int>(startCorner_) / 2;
    int cellsPerMainAxis, usedX, usedY;
    if (startAxis_ == GridAxis::Horizontal) {
        cellsPerMainAxis = cellsX;
        // Counts only occupied cells, so childAlignment places the real block: with room for 5
        // columns but 3 children, usedX is 3.
        usedX = Mathf::Clamp(cellsX, 1, count);
        usedY = Mathf::Clamp(cellsY, 1, static_cast<int>(std::ceil(count / static_cast<float>(cellsPerMainAxis))));
    } else {
        cellsPerMainAxis = cellsY;
        usedY = Mathf::Clamp(cellsY, 1, count);
        usedX = Mathf::Clamp(cellsX, 1, static_cast<int>(std::ceil(count / static_cast<float>(cellsPerMainAxis))));
    }
    const Vector2 required(usedX * cellSize_.x + (usedX - 1) * spacing_.x,
                           usedY * cellSize_.y + (usedY - 1) * spacing_.y);
    const Vector2 start(GetStartOffset(0, required.x), GetStartOffset(1, required.y));

    for (int i = 0; i < count; ++i) {
        int x, y;
        if (startAxis_ == GridAxis::Horizontal) {
            x = i % cellsPerMainAxis;
            y = i / cellsPerMainAxis;
        } else {
            x = i / cellsPerMainAxis;
            y = i % cellsPerMainAxis;
        }
        // Mirrors the index within the occupied block: with 3 used columns, column 0 becomes 2.
        if (cornerX == 1) x = usedX - 1 - x;
        if (cornerY == 1) y = usedY - 1 - y;
        RectTransform* child = children[static_cast<std::size_t>(i)];
        SetChildAlongAxis(child, 0, start.x + (cellSize_.x + spacing_.x) * x, cellSize_.x);
        SetChildAlongAxis(child, 1, start.y + (cellSize_.y + spacing_.y) * y, cellSize_.y);
    }
}

void GridLayoutGroup::Fields(FieldVisitor& visitor) {
    LayoutGroup::Fields(visitor);
    visitor.Field("startCorner", startCorner_);
    visitor.Field("startAxis", startAxis_);
    visitor.Field("cellSize", cellSize_);
    visitor.Field("spacing", spacing_);
    visitor.Field("constraint", constraint_);
    visitor.Field("constraintCount", constraintCount_);
    // Reading writes the fields directly, past the setters, so the minimum of 1 and the dirty mark
    // are applied here.
    if (visitor.IsReading()) {
        if (constraintCount_ < 1) constraintCount_ = 1;
        SetDirty();
    }
}

}  // namespace engine
