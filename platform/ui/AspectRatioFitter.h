#pragma once
// AspectRatioFitter: keeps its RectTransform at aspectRatio (width / height).
// WidthControlsHeight / HeightControlsWidth derive one side from the other; FitInParent makes the largest
// rect of that ratio inside the parent, EnvelopeParent the smallest covering it (both centred on the
// parent, anchors stretched, offsets set). None does nothing. Applied in the layout pass.
#include "platform/engine/RefField.h"
#include "platform/ui/ILayoutElement.h"
#include "platform/ui/UIBehaviour.h"

namespace engine {

class RectTransform;

enum class AspectMode { None, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };
template <>
struct EnumNames<AspectMode> {
    static constexpr std::string_view names[] = {"None", "WidthControlsHeight", "HeightControlsWidth", "FitInParent",
                                                 "EnvelopeParent"};
};

class AspectRatioFitter : public UIBehaviour, public ILayoutSelfController {
public:
    AspectRatioFitter() = default;

    AspectMode aspectMode() const { return aspectMode_; }
    void SetAspectMode(AspectMode mode);
    float aspectRatio() const { return aspectRatio_; }
    // At least 0.001.
    void SetAspectRatio(float ratio);

    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
    void SetDirty();

    void Fields(FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override;

private:
    void UpdateRect();

    AspectMode aspectMode_ = AspectMode::None;
    float aspectRatio_ = 1.0f;
    bool updating_ = false;
};

}  // namespace engine
