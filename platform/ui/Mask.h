#pragma once
// Mask: clips the drawing and the raycasts of everything below it to the rect of the Graphic on its own
// object (put it next to an Image). showMaskGraphic=false hides that graphic itself while still clipping.
//
// NOTE: the clip is the screen bounding rectangle of the graphic's rect — exact for unrotated rectangular
// masks; a round sprite or a rotated mask clips to its bounding box (no per-pixel stencil).
// Masks nest: clips intersect. A Mask without a graphic on its object clips nothing (one warning).
#include "platform/engine/RefField.h"
#include "platform/ui/ICanvasRaycastFilter.h"
#include "platform/ui/UIBehaviour.h"

namespace engine {

class Graphic;
class RectTransform;

class Mask : public UIBehaviour, public ICanvasRaycastFilter {
public:
    Mask() = default;

    bool showMaskGraphic() const { return showMaskGraphic_; }
    void SetShowMaskGraphic(bool value);
    Graphic* graphic() const;
    RectTransform* rectTransform() const;
    // Enabled, active and with a graphic.
    bool MaskEnabled() const;

    bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const override;
    void Fields(FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool showMaskGraphic_ = true;
    mutable bool warnedNoGraphic_ = false;
};

}  // namespace engine
