/*
 * Stores whether masks clip this graphic, and marks the vertices dirty when the setter changes
 * that.
 */
#include "platform/ui/MaskableGraphic.h"

namespace engine {

void MaskableGraphic::SetMaskable(bool value) {
    if (maskable_ == value) return;
    maskable_ = value;
    SetVerticesDirty();
}

void MaskableGraphic::Fields(FieldVisitor& visitor) {
    Graphic::Fields(visitor);
    visitor.Field("maskable", maskable_);
}

}  // namespace engine
