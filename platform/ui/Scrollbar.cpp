/*
 * Keeps a value between 0 and 1 and shows it by driving the anchors of a handle inside its parent.
 * Writes to the value go through Set, which moves the handle and then notifies listeners; loading
 * through Fields writes it directly and leaves the handle to OnEnable. A drag runs the other way:
 * OnBeginDrag records where the handle was grabbed, and OnDrag turns the pointer position back
 * into a value. Both directions share size_, axis() and reverseValue(), so the mapping in
 * UpdateVisuals and its inverse in OnDrag must change together.
 */
#include "platform/ui/Scrollbar.h"

#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace engine {

namespace {

float Axis(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
void SetAxis(Vector2& v, int axis, float value) { (axis == 0 ? v.x : v.y) = value; }

}  // namespace

void Scrollbar::SetHandleRect(RectTransform* rect) {
    handleRect_ = rect;
    UpdateVisuals();
}

void Scrollbar::SetDirection(Direction direction) {
    direction_ = direction;
    UpdateVisuals();
}

// Snapping happens on reading; value_ keeps the unsnapped number. With 5 steps a stored 0.3 gives
// Round(1.2) / 4 = 0.25. A count of 0 or 1 means no snapping, which also keeps the divisor above
// zero.
float Scrollbar::value() const {
    float v = value_;
    if (numberOfSteps_ > 1) v = Mathf::Round(v * (numberOfSteps_ - 1)) / (numberOfSteps_ - 1);
    return v;
}

// Changes how far the handle can travel but not the value, so onValueChanged stays silent.
void Scrollbar::SetSize(float size) {
    const float s = Mathf::Clamp01(size);
    if (s == size_) return;
    size_ = s;
    UpdateVisuals();
}

void Scrollbar::SetNumberOfSteps(int steps) {
    numberOfSteps_ = steps < 0 ? 0 : steps;
    Set(value_, true);
    UpdateVisuals();
}

// 0 is horizontal and 1 vertical, the index that Axis and SetAxis expect.
int Scrollbar::axis() const {
    return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1;
}

bool Scrollbar::reverseValue() const {
    return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
}

void Scrollbar::Set(float value, bool sendCallback) {
    const float before = this->value();
    value_ = Mathf::Clamp01(value);
    const float after = this->value();
    // Compares snapped values: a move within the same step is stored but neither redraws nor
    // notifies.
    if (before == after) return;
    UpdateVisuals();
    // Comes last, so listeners find the new value and the handle already in place.
    if (sendCallback) onValueChanged.Invoke(after);
}

void Scrollbar::UpdateVisuals() {
    RectTransform* handle = handleRect_.Get();
    if (!handle) return;
    const int a = axis();
    // Only the part the handle leaves free is travel. With size 0.2 and value 0.25, movement is
    // 0.2 and the anchors run from 0.2 to 0.4, or from 0.6 to 0.8 when reversed. The other axis
    // stays stretched over 0 to 1.
    const float movement = Mathf::Clamp01(value()) * (1.0f - size_);
    Vector2 anchorMin{0, 0};
    Vector2 anchorMax{1, 1};
    if (reverseValue()) {
        SetAxis(anchorMin, a, 1.0f - movement - size_);
        SetAxis(anchorMax, a, 1.0f - movement);
    } else {
        SetAxis(anchorMin, a, movement);
        SetAxis(anchorMax, a, movement + size_);
    }
    if (handle->anchorMin() != anchorMin || handle->anchorMax() != anchorMax)
        handle->SetAnchorsAndPivot(anchorMin, anchorMax, handle->pivot());
}

bool Scrollbar::MayDrag(const PointerEventData& eventData) const {
    return IsActive() && IsInteractable() && eventData.button == PointerEventData::InputButton::Left;
}

void Scrollbar::OnInitializePotentialDrag(PointerEventData& eventData) { eventData.useDragThreshold = false; }

void Scrollbar::OnBeginDrag(PointerEventData& eventData) {
    grabbed_ = false;
    RectTransform* handle = handleRect_.Get();
    if (!MayDrag(eventData) || !handle || !handle->parentRectTransform()) return;
    // A drag that starts off the handle keeps this zero offset, so OnDrag centres the handle on
    // the pointer. Otherwise the grabbed point stays under the pointer.
    offset_ = {};
    const Vector2 pressPoint = eventData.pointerPressRaycast.screenPosition;
    Vector2 local;
    if (RectTransformUtility::RectangleContainsScreenPoint(handle, pressPoint, eventData.enterEventCamera()) &&
        RectTransformUtility::ScreenPointToLocalPointInRectangle(handle, pressPoint, eventData.pressEventCamera(),
                                                                 local))
        offset_ = local - handle->rect().Center();
    grabbed_ = true;
}

void Scrollbar::OnDrag(PointerEventData& eventData) {
    RectTransform* handle = handleRect_.Get();
    // MayDrag is asked again on each move, so a bar that turns non-interactable stops following a
    // drag already under way.
    if (!grabbed_ || !MayDrag(eventData) || !handle) return;
    RectTransform* container = handle->parentRectTransform();
    if (!container) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(container, eventData.position,
                                                                  eventData.pressEventCamera(), local))
        return;
    const int a = axis();
    // Measured from the container rect's own corner, since local coordinates start at its pivot.
    const Vector2 handleCenter = local - offset_ - container->rect().Position();
    const float handleLength = Axis(container->rect().Size(), a) * size_;
    const float corner = Axis(handleCenter, a) - handleLength * 0.5f;
    const float remaining = Axis(container->rect().Size(), a) * (1.0f - size_);
    // A handle that fills the area has nowhere to go, and the division below needs a non-zero
    // travel.
    if (remaining <= 0.0f) return;
    // Inverse of UpdateVisuals: in an area 100 long with size 0.2, a handle centre at 50 gives
    // corner 40, remaining 80 and t 0.5.
    const float t = Mathf::Clamp01(corner / remaining);
    SetValue(reverseValue() ? 1.0f - t : t);
}

void Scrollbar::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Scrollbar::Fields(FieldVisitor& visitor) {
    Selectable::Fields(visitor);
    visitor.Field("handleRect", handleRect_);
    visitor.Field("direction", direction_);
    visitor.Field("value", value_);
    visitor.Field("size", size_);
    visitor.Field("numberOfSteps", numberOfSteps_);
    visitor.Field("onValueChanged", onValueChanged);
    if (visitor.IsReading()) {
        // Loaded numbers bypass the setters, so their ranges are restored here, without raising
        // onValueChanged.
        value_ = Mathf::Clamp01(value_);
        size_ = Mathf::Clamp01(size_);
        if (numberOfSteps_ < 0) numberOfSteps_ = 0;
    }
}

}  // namespace engine
