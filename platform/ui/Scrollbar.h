#pragma once
// Scrollbar: a handle that slides along its parent (the sliding area) to a value between 0 and 1, with a size
// (the handle's share of the area, 0..1). A ScrollRect drives the value and size of the scrollbars it is
// given and follows them when they are dragged.
//
// What a caller must know:
// - The handle's anchors are driven: it spans size × the area, placed at value along what is left.
// - Dragging the handle moves the value; a press elsewhere on the bar does nothing. numberOfSteps > 1
//   snaps the value to that many evenly spaced steps.
// - SetValue raises onValueChanged when the value changes; SetValueWithoutNotify does not.
#include "platform/engine/CallList.h"
#include "platform/engine/Ref.h"
#include "platform/store/Math.h"
#include "platform/ui/Selectable.h"

namespace engine {

class RectTransform;

enum class ScrollbarDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
template <>
struct EnumNames<ScrollbarDirection> {
    static constexpr std::string_view names[] = {"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"};
};

class Scrollbar : public Selectable,
                  public IBeginDragHandler,
                  public IDragHandler,
                  public IInitializePotentialDragHandler {
public:
    using Direction = ScrollbarDirection;

    Scrollbar() = default;

    RectTransform* handleRect() const { return handleRect_.Get(); }
    void SetHandleRect(RectTransform* rect);
    Direction direction() const { return direction_; }
    void SetDirection(Direction direction);
    float value() const;
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    float size() const { return size_; }
    // Clamped to [0, 1].
    void SetSize(float size);
    int numberOfSteps() const { return numberOfSteps_; }
    void SetNumberOfSteps(int steps);

    CallListOf<float> onValueChanged{this};

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;

    void Fields(FieldVisitor& visitor) override;

protected:
    void OnEnable() override;

private:
    int axis() const;
    bool reverseValue() const;
    void Set(float value, bool sendCallback);
    void UpdateVisuals();
    bool MayDrag(const PointerEventData& eventData) const;

    Ref<RectTransform> handleRect_;
    Direction direction_ = Direction::LeftToRight;
    float value_ = 0.0f;
    float size_ = 0.2f;
    int numberOfSteps_ = 0;
    Vector2 offset_;
    bool grabbed_ = false;
};

}  // namespace engine
