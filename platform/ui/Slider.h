#pragma once
// Slider: a value between minValue and maxValue set by dragging a handle (or pressing on the track).
//
// What a caller must know:
// - fillRect is stretched from the start of its parent (the fill area) to the value: its anchors are set
//   (an Image of type Filled gets fillAmount instead). handleRect is anchored at the value along its parent
//   (the handle slide area). Both are driven: anchors set on them by hand are overwritten.
// - A press on the track jumps the value there; a press on the handle keeps the grab offset. Dragging
//   starts at once (no drag threshold). Only the left button or a finger, while interactable.
// - SetValue clamps to [minValue, maxValue] (rounded with wholeNumbers) and raises onValueChanged when the
//   value changes; SetValueWithoutNotify does not raise it. Changing the range re-clamps the value.
// - direction: LeftToRight and BottomToTop grow from the left/bottom; the other two are reversed.
#include "platform/engine/CallList.h"
#include "platform/engine/Ref.h"
#include "platform/store/Math.h"
#include "platform/ui/Selectable.h"

namespace engine {

class Camera;
class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
template <>
struct EnumNames<SliderDirection> {
    static constexpr std::string_view names[] = {"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"};
};

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    using Direction = SliderDirection;

    Slider() = default;

    RectTransform* fillRect() const { return fillRect_.Get(); }
    void SetFillRect(RectTransform* rect);
    RectTransform* handleRect() const { return handleRect_.Get(); }
    void SetHandleRect(RectTransform* rect);
    Direction direction() const { return direction_; }
    void SetDirection(Direction direction);
    float minValue() const { return minValue_; }
    void SetMinValue(float value);
    float maxValue() const { return maxValue_; }
    void SetMaxValue(float value);
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool value);
    float value() const;
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    float normalizedValue() const;
    void SetNormalizedValue(float value);

    CallListOf<float> onValueChanged{this};

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;

    void Fields(FieldVisitor& visitor) override;

protected:
    void OnEnable() override;

private:
    int axis() const;
    bool reverseValue() const;
    float ClampValue(float value) const;
    void Set(float value, bool sendCallback);
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& eventData, const Camera* camera);
    bool MayDrag(const PointerEventData& eventData) const;

    Ref<RectTransform> fillRect_;
    Ref<RectTransform> handleRect_;
    Direction direction_ = Direction::LeftToRight;
    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    bool wholeNumbers_ = false;
    float value_ = 0.0f;
    Vector2 offset_;
};

}  // namespace engine
