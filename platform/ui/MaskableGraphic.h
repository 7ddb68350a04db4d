#pragma once
// MaskableGraphic: a Graphic that Mask and RectMask2D clip (Image, RawImage and Text derive from it).
// maskable=false draws the graphic unclipped even inside a mask (raycasts are still clipped by the mask's
// filter, as in the engine this mimics).
#include "platform/ui/Graphic.h"

namespace engine {

class MaskableGraphic : public Graphic {
public:
    bool maskable() const { return maskable_; }
    void SetMaskable(bool value);

    void Fields(FieldVisitor& visitor) override;

protected:
    MaskableGraphic() = default;

private:
    bool maskable_ = true;
};

}  // namespace engine
