/*
 * Resizes an object's own rect to the minimum or preferred size that LayoutUtility reports, each
 * axis on its own. Only the SetLayout methods change the rect; setters, enabling, disabling, field
 * reads and dimension changes merely mark it for a layout rebuild.
 */
#include "platform/ui/ContentSizeFitter.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/LayoutUtility.h"
#include "platform/ui/RectTransform.h"

namespace engine {

void ContentSizeFitter::SetHorizontalFit(FitMode fit) {
    if (horizontalFit_ == fit) return;
    horizontalFit_ = fit;
    SetDirty();
}

void ContentSizeFitter::SetVerticalFit(FitMode fit) {
    if (verticalFit_ == fit) return;
    verticalFit_ = fit;
    SetDirty();
}

void ContentSizeFitter::FitAlongAxis(int axis) {
    auto* rect = dynamic_cast<RectTransform*>(transform());
    // On an object with a plain Transform there is no rect to size, so the fitter does nothing.
    if (!rect) return;
    const FitMode fit = axis == 0 ? horizontalFit_ : verticalFit_;
    // An unconstrained axis keeps its current size, so height can follow the content while the
    // width stays as set.
    if (fit == FitMode::Unconstrained) return;
    const float size =
        fit == FitMode::MinSize ? LayoutUtility::GetMinSize(rect, axis) : LayoutUtility::GetPreferredSize(rect, axis);
    rect->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

void ContentSizeFitter::SetLayoutHorizontal() { FitAlongAxis(0); }

void ContentSizeFitter::SetLayoutVertical() { FitAlongAxis(1); }

void ContentSizeFitter::SetDirty() {
    if (!IsActive()) return;
    LayoutRebuilder::MarkLayoutForRebuild(dynamic_cast<RectTransform*>(transform()));
}

void ContentSizeFitter::OnEnable() { SetDirty(); }

void ContentSizeFitter::OnDisable() {
    // Marks the rect directly, because the IsActive test in SetDirty could drop the request while
    // the component is being disabled.
    LayoutRebuilder::MarkLayoutForRebuild(dynamic_cast<RectTransform*>(transform()));
}

void ContentSizeFitter::OnRectTransformDimensionsChange() { SetDirty(); }

void ContentSizeFitter::Fields(FieldVisitor& visitor) {
    UIBehaviour::Fields(visitor);
    visitor.Field("horizontalFit", horizontalFit_);
    visitor.Field("verticalFit", verticalFit_);
    if (visitor.IsReading()) SetDirty();
}

}  // namespace engine
