/*
 * Keeps one object's layout overrides and asks LayoutRebuilder for a new pass when they may change
 * the result. Setters, a new parent, loading and enabling go through SetDirty, which does nothing
 * while the component is inactive; disabling marks the layout directly. Sizes are stored as given,
 * without clamping.
 */
#include "platform/ui/LayoutElement.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"

namespace engine {

namespace {
template <class T>
bool Assign(T& field, T value) {
    // Setting an equal value schedules nothing. A NaN never compares equal, so it would mark the
    // layout on every call.
    if (field == value) return false;
    field = value;
    return true;
}
}  // namespace

void LayoutElement::SetIgnoreLayout(bool value) {
    if (Assign(ignoreLayout_, value)) SetDirty();
}
void LayoutElement::SetMinWidth(float value) {
    if (Assign(minWidth_, value)) SetDirty();
}
void LayoutElement::SetMinHeight(float value) {
    if (Assign(minHeight_, value)) SetDirty();
}
void LayoutElement::SetPreferredWidth(float value) {
    if (Assign(preferredWidth_, value)) SetDirty();
}
void LayoutElement::SetPreferredHeight(float value) {
    if (Assign(preferredHeight_, value)) SetDirty();
}
void LayoutElement::SetFlexibleWidth(float value) {
    if (Assign(flexibleWidth_, value)) SetDirty();
}
void LayoutElement::SetFlexibleHeight(float value) {
    if (Assign(flexibleHeight_, value)) SetDirty();
}
void LayoutElement::SetLayoutPriority(int value) {
    if (Assign(layoutPriority_, value)) SetDirty();
}

void LayoutElement::SetDirty() {
    // Values set while inactive are still stored; the mark made in OnEnable brings them into the
    // layout.
    if (!IsActive()) return;
    LayoutRebuilder::MarkLayoutForRebuild(dynamic_cast<RectTransform*>(transform()));
}

void LayoutElement::OnEnable() { SetDirty(); }

// Skips SetDirty because its IsActive check could drop the mark here, leaving the old overrides
// applied.
void LayoutElement::OnDisable() { LayoutRebuilder::MarkLayoutForRebuild(dynamic_cast<RectTransform*>(transform())); }

void LayoutElement::OnTransformParentChanged() { SetDirty(); }

void LayoutElement::Fields(FieldVisitor& visitor) {
    UIBehaviour::Fields(visitor);
    visitor.Field("ignoreLayout", ignoreLayout_);
    visitor.Field("minWidth", minWidth_);
    visitor.Field("minHeight", minHeight_);
    visitor.Field("preferredWidth", preferredWidth_);
    visitor.Field("preferredHeight", preferredHeight_);
    visitor.Field("flexibleWidth", flexibleWidth_);
    visitor.Field("flexibleHeight", flexibleHeight_);
    visitor.Field("layoutPriority", layoutPriority_);
    // Reading writes the fields without their setters, so one mark here covers them all.
    if (visitor.IsReading()) SetDirty();
}

}  // namespace engine
