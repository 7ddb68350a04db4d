/*
 * Setters, enabling and size changes only mark the rect for a rebuild; the sizing happens in
 * UpdateRect, when the layout pass calls SetLayoutHorizontal.
 */
#include "platform/ui/AspectRatioFitter.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"

namespace engine {

void AspectRatioFitter::SetAspectMode(AspectMode mode) {
    if (aspectMode_ == mode) return;
    aspectMode_ = mode;
    SetDirty();
}

void AspectRatioFitter::SetAspectRatio(float ratio) {
    ratio = ratio < 0.001f ? 0.001f : ratio;
    if (aspectRatio_ == ratio) return;
    aspectRatio_ = ratio;
    SetDirty();
}

void AspectRatioFitter::UpdateRect() {
    auto* rect = dynamic_cast<RectTransform*>(transform());
    if (!rect || !IsActive() || updating_) return;
    // Resizing the rect can raise OnRectTransformDimensionsChange; the flag keeps our own change
    // from marking the layout dirty again.
    updating_ = true;
    switch (aspectMode_) {
        case AspectMode::None: break;
        case AspectMode::HeightControlsWidth:
            rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, rect->rect().height * aspectRatio_);
            break;
        case AspectMode::WidthControlsHeight:
            rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, rect->rect().width / aspectRatio_);
            break;
        case AspectMode::FitInParent:
        case AspectMode::EnvelopeParent: {
            const Vector2 parent = rect->parentRectInParentSpace().Size();
            Vector2 sizeDelta;
            // Which side is limited flips between fitting inside and covering.
            const bool widthLimits = (parent.y * aspectRatio_ < parent.x) != (aspectMode_ == AspectMode::FitInParent);
            // With a 400 x 200 parent and ratio 1, 200 < 400 holds. FitInParent then takes the
            // else branch: x = 200 - 400 = -200, a 200 x 200 rect. EnvelopeParent takes the first:
            // y = 400 - 200 = 200, a 400 x 400 rect.
            if (widthLimits)
                sizeDelta.y = parent.x / aspectRatio_ - parent.y;
            else
                sizeDelta.x = parent.y * aspectRatio_ - parent.x;
            rect->SetLayout(Vector2(0, 0), Vector2(1, 1), Vector2(0, 0), sizeDelta);
            break;
        }
    }
    updating_ = false;
}

void AspectRatioFitter::SetLayoutHorizontal() { UpdateRect(); }

// Empty because the horizontal call already sets both sides.
void AspectRatioFitter::SetLayoutVertical() {}

void AspectRatioFitter::SetDirty() {
    if (!IsActive()) return;
    LayoutRebuilder::MarkLayoutForRebuild(dynamic_cast<RectTransform*>(transform()));
}

void AspectRatioFitter::OnEnable() { SetDirty(); }

void AspectRatioFitter::OnDisable() {
    // Marks directly, since SetDirty does nothing when the component is not active.
    LayoutRebuilder::MarkLayoutForRebuild(dynamic_cast<RectTransform*>(transform()));
}

void AspectRatioFitter::OnRectTransformDimensionsChange() {
    if (!updating_) SetDirty();
}

void AspectRatioFitter::Fields(FieldVisitor& visitor) {
    UIBehaviour::Fields(visitor);
    visitor.Field("aspectMode", aspectMode_);
    visitor.Field("aspectRatio", aspectRatio_);
    if (visitor.IsReading()) {
        // Reading fills the field without SetAspectRatio, so its lower limit is repeated here; a
        // ratio of 0 would end up as a divisor in UpdateRect.
        if (aspectRatio_ < 0.001f) aspectRatio_ = 0.001f;
        SetDirty();
    }
}

}  // namespace engine
