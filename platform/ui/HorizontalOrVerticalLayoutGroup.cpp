/*
 * Shares one row-or-column algorithm between both directions, with axis and isVertical choosing
 * whether a call works along the run or across it. CalcAlongAxis condenses the children's sizes
 * into the group's min, preferred and flexible totals. SetChildrenAlongAxis later compares those
 * totals with the actual rect, so the totals for an axis must be calculated before its children
 * are placed. Both take child sizes from GetChildSizes and so work from the same figures.
 */
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

#include "platform/ui/LayoutUtility.h"
#include "platform/ui/RectTransform.h"

namespace engine {

namespace {
float AxisOf(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
float AxisOf(Vector3 v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

// Without size control, min and preferred are both the child's current sizeDelta, so interpolating
// between them changes nothing. forceExpand still raises flexible to at least 1 in that case: the
// child's cell grows while the child keeps its size.
void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform* child, int axis, bool controlSize, bool forceExpand,
                                                    float& min, float& preferred, float& flexible) const {
    if (!controlSize) {
        min = AxisOf(child->sizeDelta(), axis);
        preferred = min;
        flexible = 0.0f;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    if (forceExpand) flexible = flexible > 1.0f ? flexible : 1.0f;
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    const float combinedPadding = static_cast<float>(axis == 0 ? padding().horizontal() : padding().vertical());
    const bool controlSize = axis == 0 ? childControlWidth_ : childControlHeight_;
    const bool useScale = axis == 0 ? childScaleWidth_ : childScaleHeight_;
    const bool forceExpand = axis == 0 ? childForceExpandWidth_ : childForceExpandHeight_;

    float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0.0f;
    // Across the run the biggest child decides; along it the children add up.
    const bool acrossRun = isVertical != (axis == 1);
    const auto& children = rectChildren();
    for (RectTransform* child : children) {
        float min, preferred, flexible;
        GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
        if (useScale) {
            const float scale = AxisOf(child->localScale(), axis);
            min *= scale;
            preferred *= scale;
            flexible *= scale;
        }
        if (acrossRun) {
            // Padding is added to each child before comparing because the running total already
            // contains it.
            totalMin = Mathf::Max(min + combinedPadding, totalMin);
            totalPreferred = Mathf::Max(preferred + combinedPadding, totalPreferred);
            totalFlexible = Mathf::Max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing_;
            totalPreferred += preferred + spacing_;
            totalFlexible += flexible;
        }
    }
    // The loop adds a gap after each child, one too many: 3 children with spacing 10 add 30, and
    // 20 remains. An empty group added none, so nothing is taken off.
    if (!acrossRun && !children.empty()) {
        totalMin -= spacing_;
        totalPreferred -= spacing_;
    }
    // Keeps preferred from falling below min, so the range that SetChildrenAlongAxis interpolates
    // over is not negative.
    totalPreferred = Mathf::Max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    const RectTransform* self = rectTransform();
    if (!self) return;
    const float size = axis == 0 ? self->rect().width : self->rect().height;
    const bool controlSize = axis == 0 ? childControlWidth_ : childControlHeight_;
    const bool useScale = axis == 0 ? childScaleWidth_ : childScaleHeight_;
    const bool forceExpand = axis == 0 ? childForceExpandWidth_ : childForceExpandHeight_;
    const float alignment = GetAlignmentOnAxis(axis);
    const bool acrossRun = isVertical != (axis == 1);
    const auto& children = rectChildren();
    const int count = static_cast<int>(children.size());
    // Only the order of picking is reversed; positions still advance from the left or top. With 3
    // children, step 0 takes index 2.
    auto childAt = [&](int i) { return children[static_cast<std::size_t>(reverseArrangement_ ? count - 1 - i : i)]; };

    if (acrossRun) {
        const float innerSize = size - static_cast<float>(axis == 0 ? padding().horizontal() : padding().vertical());
        for (int i = 0; i < count; ++i) {
            RectTransform* child = childAt(i);
            float min, preferred, flexible;
            GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
            const float scale = useScale ? AxisOf(child->localScale(), axis) : 1.0f;
            // With size 200 and padding 20 in total, 180 is available: a child with min 50 and
            // preferred 120 gets 120, a flexible one gets 180. A min above 180 wins and the child
            // overflows.
            const float required = Mathf::Clamp(innerSize, min, flexible > 0.0f ? size : preferred);
            const float start = GetStartOffset(axis, required * scale);
            if (controlSize) {
                SetChildAlongAxis(child, axis, start, required, scale);
            } else {
                // The child keeps its size and is aligned inside its cell: a cell of 180, a child
                // of 100 and alignment 0.5 shift it by 40.
                const float offsetInCell = (required - AxisOf(child->sizeDelta(), axis)) * alignment;
                SetChildAlongAxisKeepSize(child, axis, start + offsetInCell, scale);
            }
        }
        return;
    }

    float pos = static_cast<float>(axis == 0 ? padding().left : padding().top);
    float itemFlexibleMultiplier = 0.0f;
    // Space beyond the preferred total either moves the whole run (nothing flexible) or is shared
    // by flexible weight. With size 500, two children preferring 100 each and weights 1 and 3, the
    // surplus is 300 and the multiplier 75, giving 175 and 325.
    const float surplus = size - GetTotalPreferredSize(axis);
    if (surplus > 0.0f) {
        if (GetTotalFlexibleSize(axis) == 0.0f)
            pos =
                GetStartOffset(axis, GetTotalPreferredSize(axis) -
                                         static_cast<float>(axis == 0 ? padding().horizontal() : padding().vertical()));
        else if (GetTotalFlexibleSize(axis) > 0.0f)
            itemFlexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
    }
    // Between the children's total min and total preferred sizes every child grows by the same fraction.
    float minMaxLerp = 0.0f;
    // Equal totals would divide by zero. Otherwise, a min total of 100, a preferred total of 200
    // and size 150 give 0.5, halfway for each child. Clamping keeps children at min when space is
    // short, so the run overflows instead of shrinking further.
    if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis))
        minMaxLerp =
            Mathf::Clamp01((size - GetTotalMinSize(axis)) / (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)));

    for (int i = 0; i < count; ++i) {
        RectTransform* child = childAt(i);
        float min, preferred, flexible;
        GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
        const float scale = useScale ? AxisOf(child->localScale(), axis) : 1.0f;
        float childSize = Mathf::LerpUnclamped(min, preferred, minMaxLerp);
        childSize += flexible * itemFlexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxis(child, axis, pos, childSize, scale);
        } else {
            const float offsetInCell = (childSize - AxisOf(child->sizeDelta(), axis)) * alignment;
            SetChildAlongAxisKeepSize(child, axis, pos + offsetInCell, scale);
        }
        // Advances by the cell's size, not the child's own, so an uncontrolled child still
        // reserves its share of the space.
        pos += childSize * scale + spacing_;
    }
}

void HorizontalOrVerticalLayoutGroup::Fields(FieldVisitor& visitor) {
    LayoutGroup::Fields(visitor);
    visitor.Field("spacing", spacing_);
    visitor.Field("childForceExpandWidth", childForceExpandWidth_);
    visitor.Field("childForceExpandHeight", childForceExpandHeight_);
    visitor.Field("childControlWidth", childControlWidth_);
    visitor.Field("childControlHeight", childControlHeight_);
    visitor.Field("childScaleWidth", childScaleWidth_);
    visitor.Field("childScaleHeight", childScaleHeight_);
    visitor.Field("reverseArrangement", reverseArrangement_);
    // The fields were written without their setters, so the layout has to be marked dirty here.
    if (visitor.IsReading()) SetDirty();
}

}  // namespace engine
