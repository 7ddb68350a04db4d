#pragma once
// LayoutGroup: the base of components that place their child RectTransforms (horizontal, vertical, grid).
//
// - The children laid out are the direct child RectTransforms that are active in the hierarchy and not
//   marked ignoreLayout, in sibling order.
// - A group drives its children's anchors, positions and (where it controls them) sizes; values set on
//   those by hand are overwritten by the next rebuild.
// - It reports its own min/preferred/flexible sizes (children plus padding) as a layout element, so a
//   ContentSizeFitter on the same object, or a parent group, can size it.
// - It rebuilds when enabled or disabled, when a setter changes it, when its children change (added,
//   removed, reordered, activated or deactivated — noticed by the UI's frame system) and when its own
//   rect is resized while it is a layout root.
#include <cstdint>
#include <vector>

#include "platform/engine/RefField.h"
#include "platform/render/TextTypes.h"
#include "platform/store/Math.h"
#include "platform/ui/ILayoutElement.h"
#include "platform/ui/RectOffset.h"
#include "platform/ui/UIBehaviour.h"

namespace engine {

class RectTransform;

class LayoutGroup : public UIBehaviour, public ILayoutElement, public ILayoutGroup {
public:
    const RectOffset& padding() const { return padding_; }
    void SetPadding(RectOffset padding);
    TextAnchor childAlignment() const { return childAlignment_; }
    void SetChildAlignment(TextAnchor alignment);
    RectTransform* rectTransform() const;

    // ILayoutElement: the base collects the children; subclasses add their sizes.
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override = 0;
    float minWidth() const override { return totalMin_[0]; }
    float preferredWidth() const override { return totalPreferred_[0]; }
    float flexibleWidth() const override { return totalFlexible_[0]; }
    float minHeight() const override { return totalMin_[1]; }
    float preferredHeight() const override { return totalPreferred_[1]; }
    float flexibleHeight() const override { return totalFlexible_[1]; }
    int layoutPriority() const override { return 0; }

    // Marks this group's layout for rebuild.
    void SetDirty();

    void Fields(FieldVisitor& visitor) override;

    // ---- used by the UI's frame system ----
    // Every enabled group on an active object.
    static const std::vector<LayoutGroup*>& ActiveGroups();
    // Marks the group dirty when its children (or their active flags) differ from the last check.
    void CheckChildrenChanged();

protected:
    LayoutGroup() = default;

    // The children being laid out, as collected by the last CalculateLayoutInputHorizontal.
    const std::vector<RectTransform*>& rectChildren() const { return rectChildren_; }
    void CollectChildren();

    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    float GetTotalMinSize(int axis) const { return totalMin_[axis]; }
    float GetTotalPreferredSize(int axis) const { return totalPreferred_[axis]; }
    float GetTotalFlexibleSize(int axis) const { return totalFlexible_[axis]; }
    // Where content of requiredSpace (padding excluded) starts along axis, from the left or top edge.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    // 0, 0.5 or 1 along axis from childAlignment (axis 1 counts from the top).
    float GetAlignmentOnAxis(int axis) const;
    // Places child along axis at pos from the left/top edge with the given size (scaled by scaleFactor for
    // the position only), anchoring it to the top-left.
    void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size, float scaleFactor = 1.0f);
    // Same, keeping the child's own size.
    void SetChildAlongAxisKeepSize(RectTransform* child, int axis, float pos, float scaleFactor = 1.0f);
    // Sets a field and marks dirty when it changed.
    template <class T>
    void SetProperty(T& field, const T& value) {
        if (field == value) return;
        field = value;
        SetDirty();
    }

    void OnEnable() override;
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override;
    void OnTransformChildrenChanged() override;

private:
    bool IsLayoutRoot() const;
    std::uint64_t ChildrenSignature() const;

    RectOffset padding_;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;
    std::vector<RectTransform*> rectChildren_;
    float totalMin_[2] = {0, 0};
    float totalPreferred_[2] = {0, 0};
    float totalFlexible_[2] = {0, 0};
    std::uint64_t childrenSignature_ = 0;
};

}  // namespace engine
