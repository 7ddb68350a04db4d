/*
 * Holds the clip settings of a mask and answers whether a pointer position falls inside its padded
 * rect. Changes to the padding, enabling, disabling and loading each request a redraw, since they
 * alter what is visible below the mask.
 */
#include "platform/ui/RectMask2D.h"

#include "platform/engine/Redraw.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace engine {

void RectMask2D::SetPadding(Vector4 padding) {
    if (padding_ == padding) return;
    padding_ = padding;
    Redraw::Request();
}

RectTransform* RectMask2D::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

Rect RectMask2D::canvasRect() const {
    const RectTransform* rect = rectTransform();
    if (!rect) return Rect();
    const Rect r = rect->rect();
    // Padding is x left, y bottom, z right, w top: 10 on each side turns 100 x 50 into 80 x 30.
    return Rect::MinMaxRect(r.XMin() + padding_.x, r.YMin() + padding_.y, r.XMax() - padding_.z, r.YMax() - padding_.w);
}

bool RectMask2D::IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const {
    // An inactive mask does not clip, so it lets each point through.
    if (!IsActive()) return true;
    return RectTransformUtility::RectangleContainsScreenPoint(rectTransform(), screenPoint, eventCamera, padding_);
}

void RectMask2D::OnEnable() { Redraw::Request(); }

void RectMask2D::OnDisable() { Redraw::Request(); }

void RectMask2D::Fields(FieldVisitor& visitor) {
    UIBehaviour::Fields(visitor);
    visitor.Field("padding", padding_);
    // Softness travels through the visitor as floats and is rounded back to whole numbers on
    // reading.
    Vector2 softness(static_cast<float>(softness_.x), static_cast<float>(softness_.y));
    visitor.Field("softness", softness);
    if (visitor.IsReading()) {
        softness_ = Vector2Int(Mathf::RoundToInt(softness.x), Mathf::RoundToInt(softness.y));
        Redraw::Request();
    }
}

}  // namespace engine
