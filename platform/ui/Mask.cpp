/*
 * Decides whether this object masks, and answers raycast checks with its rect. MaskEnabled is the
 * shared test: active and with a Graphic beside it. Changes that affect the picture request a
 * redraw.
 */
#include "platform/ui/Mask.h"

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Redraw.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace engine {

void Mask::SetShowMaskGraphic(bool value) {
    if (showMaskGraphic_ == value) return;
    showMaskGraphic_ = value;
    Redraw::Request();
}

Graphic* Mask::graphic() const { return GetComponent<Graphic>(); }

RectTransform* Mask::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

bool Mask::MaskEnabled() const {
    if (!IsActive()) return false;
    if (graphic()) return true;
    // The flag is never reset, so repeated checks log one warning per Mask; it is mutable because
    // this method is const.
    if (!warnedNoGraphic_) {
        warnedNoGraphic_ = true;
        Debug::LogWarning("Mask: '" + gameObject()->Path() + "' has no Graphic to mask with; it clips nothing");
    }
    return false;
}

bool Mask::IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const {
    // A mask that is not in effect must let the point through, since false would block raycasts.
    if (!MaskEnabled()) return true;
    return RectTransformUtility::RectangleContainsScreenPoint(rectTransform(), screenPoint, eventCamera);
}

void Mask::OnEnable() { Redraw::Request(); }

void Mask::OnDisable() { Redraw::Request(); }

void Mask::Fields(FieldVisitor& visitor) {
    UIBehaviour::Fields(visitor);
    visitor.Field("showMaskGraphic", showMaskGraphic_);
}

}  // namespace engine
