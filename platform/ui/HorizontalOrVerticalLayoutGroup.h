#pragma once
// HorizontalOrVerticalLayoutGroup: lays children out in a row (horizontal) or column (vertical).
//
// - Along the main axis children follow each other with `spacing` between them, inside padding. When
//   childControlWidth/Height is on, the group sets the child sizes from their layout sizes: each child
//   gets min, grows towards preferred as space allows, then shares what is left by flexible size
//   (childForceExpand… counts every child as at least 1 flexible). When the control is off the child keeps
//   its own size and the group only places it.
// - Across the main axis a child is as big as the space allows between its min and preferred size (all of
//   it when flexible), and is aligned by childAlignment.
// - When the children need less than the space and none is flexible, the whole run is placed by
//   childAlignment. reverseArrangement lays them out last child first.
// - childScaleWidth/Height: the children's local scale counts in their sizes.
#include "platform/ui/LayoutGroup.h"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing() const { return spacing_; }
    void SetSpacing(float spacing) { SetProperty(spacing_, spacing); }
    bool childForceExpandWidth() const { return childForceExpandWidth_; }
    void SetChildForceExpandWidth(bool value) { SetProperty(childForceExpandWidth_, value); }
    bool childForceExpandHeight() const { return childForceExpandHeight_; }
    void SetChildForceExpandHeight(bool value) { SetProperty(childForceExpandHeight_, value); }
    bool childControlWidth() const { return childControlWidth_; }
    void SetChildControlWidth(bool value) { SetProperty(childControlWidth_, value); }
    bool childControlHeight() const { return childControlHeight_; }
    void SetChildControlHeight(bool value) { SetProperty(childControlHeight_, value); }
    bool childScaleWidth() const { return childScaleWidth_; }
    void SetChildScaleWidth(bool value) { SetProperty(childScaleWidth_, value); }
    bool childScaleHeight() const { return childScaleHeight_; }
    void SetChildScaleHeight(bool value) { SetProperty(childScaleHeight_, value); }
    bool reverseArrangement() const { return reverseArrangement_; }
    void SetReverseArrangement(bool value) { SetProperty(reverseArrangement_, value); }

    void Fields(FieldVisitor& visitor) override;

protected:
    HorizontalOrVerticalLayoutGroup() = default;

    // Computes the group's sizes along axis (0 x, 1 y); isVertical says which way the children run.
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void GetChildSizes(RectTransform* child, int axis, bool controlSize, bool forceExpand, float& min, float& preferred,
                       float& flexible) const;

    float spacing_ = 0.0f;
    bool childForceExpandWidth_ = true;
    bool childForceExpandHeight_ = true;
    bool childControlWidth_ = true;
    bool childControlHeight_ = true;
    bool childScaleWidth_ = false;
    bool childScaleHeight_ = false;
    bool reverseArrangement_ = false;
};

}  // namespace engine
