#pragma once
// ContentSizeFitter: sizes its own RectTransform to its layout size — MinSize or PreferredSize of the layout
// elements on the same object (a layout group's children total, a text's size). Unconstrained leaves that
// axis alone. The size is set with the current anchors, around the pivot (a top-pivoted list grows
// downwards). Rebuilds when enabled, when a setter changes it and when its rect is resized.
#include "platform/engine/RefField.h"
#include "platform/ui/ILayoutElement.h"
#include "platform/ui/UIBehaviour.h"

namespace engine {

class RectTransform;

enum class FitMode { Unconstrained, MinSize, PreferredSize };
template <>
struct EnumNames<FitMode> {
    static constexpr std::string_view names[] = {"Unconstrained", "MinSize", "PreferredSize"};
};

class ContentSizeFitter : public UIBehaviour, public ILayoutSelfController {
public:
    ContentSizeFitter() = default;

    FitMode horizontalFit() const { return horizontalFit_; }
    void SetHorizontalFit(FitMode fit);
    FitMode verticalFit() const { return verticalFit_; }
    void SetVerticalFit(FitMode fit);

    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
    void SetDirty();

    void Fields(FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override;

private:
    void FitAlongAxis(int axis);

    FitMode horizontalFit_ = FitMode::Unconstrained;
    FitMode verticalFit_ = FitMode::Unconstrained;
};

}  // namespace engine
