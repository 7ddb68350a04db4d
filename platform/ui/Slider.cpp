/*
 * Keeps a number within a range and shows it by moving the anchors of a fill and a handle. Pointer
 * presses and drags go through UpdateDrag, which turns a screen point into a 0..1 position and
 * passes it to SetNormalizedValue. That ends in Set, where the value is clamped, stored, shown and
 * then announced. UpdateVisuals derives the anchors from the stored state alone, so it can be
 * called again after any change.
 */
#include "platform/ui/Slider.h"

#include "platform/ui/Image.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace engine {

namespace {

float Axis(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
void SetAxis(Vector2& v, int axis, float value) { (axis == 0 ? v.x : v.y) = value; }

}  // namespace

void Slider::SetFillRect(RectTransform* rect) {
    fillRect_ = rect;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
    handleRect_ = rect;
    UpdateVisuals();
}

void Slider::SetDirection(Direction direction) {
    direction_ = direction;
    UpdateVisuals();
}

void Slider::SetMinValue(float value) {
    minValue_ = value;
    // Set returns early when the clamped value is unchanged, yet the normalized position may still
    // move: value 5 in 0..10 sits at 0.5, but in 0..20 at 0.25. Hence the separate UpdateVisuals
    // call below.
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetMaxValue(float value) {
    maxValue_ = value;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool value) {
    wholeNumbers_ = value;
    Set(value_, true);
    UpdateVisuals();
}

// Rounds on reading as well, since Fields exposes value_ directly and OnEnable clamps it only
// later.
float Slider::value() const { return wholeNumbers_ ? Mathf::Round(value_) : value_; }

float Slider::normalizedValue() const {
    // An empty range has no meaningful position, so it counts as the start.
    if (Mathf::Approximately(minValue_, maxValue_)) return 0.0f;
    return Mathf::InverseLerp(minValue_, maxValue_, value());
}

void Slider::SetNormalizedValue(float value) { SetValue(Mathf::Lerp(minValue_, maxValue_, value)); }

int Slider::axis() const {
    return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1;
}

bool Slider::reverseValue() const {
    return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
}

float Slider::ClampValue(float value) const {
    // The limits may be given in either order; sorting them keeps the clamp valid when minValue is
    // above maxValue.
    const float low = Mathf::Min(minValue_, maxValue_);
    const float high = Mathf::Max(minValue_, maxValue_);
    float v = Mathf::Clamp(value, low, high);
    if (wholeNumbers_) v = Mathf::Round(v);
    return v;
}

void Slider::Set(float value, bool sendCallback) {
    const float v = ClampValue(value);
    if (value_ == v) return;
    value_ = v;
    // The visuals are updated before listeners run, so a listener sees anchors that match the new
    // value.
    UpdateVisuals();
    if (sendCallback) onValueChanged.Invoke(v);
}

void Slider::UpdateVisuals() {
    const float normalized = normalizedValue();
    const int a = axis();
    if (RectTransform* fill = fillRect_.Get()) {
        Vector2 anchorMin{0, 0};
        Vector2 anchorMax{1, 1};
        Image* image = fill->gameObject()->GetComponent<Image>();
        // A Filled image shows the value by its fill amount, so its anchors stay stretched over
        // the whole parent.
        if (image && image->type() == ImageType::Filled) {
            image->SetFillAmount(normalized);
        } else if (reverseValue()) {
            // Reversed sliders keep the far edge fixed: at 0.25 with RightToLeft the fill spans
            // 0.75 to 1.
            SetAxis(anchorMin, a, 1.0f - normalized);
        } else {
            SetAxis(anchorMax, a, normalized);
        }
        if (fill->anchorMin() != anchorMin || fill->anchorMax() != anchorMax)
            fill->SetAnchorsAndPivot(anchorMin, anchorMax, fill->pivot());
    }
    if (RectTransform* handle = handleRect_.Get()) {
        Vector2 anchorMin{0, 0};
        Vector2 anchorMax{1, 1};
        const float at = reverseValue() ? 1.0f - normalized : normalized;
        // Both anchors meet at the value along the slider's axis, while the other axis stays
        // stretched from 0 to 1.
        SetAxis(anchorMin, a, at);
        SetAxis(anchorMax, a, at);
        if (handle->anchorMin() != anchorMin || handle->anchorMax() != anchorMax)
            handle->SetAnchorsAndPivot(anchorMin, anchorMax, handle->pivot());
    }
}

bool Slider::MayDrag(const PointerEventData& eventData) const {
    return IsActive() && IsInteractable() && eventData.button == PointerEventData::InputButton::Left;
}

void Slider::UpdateDrag(const PointerEventData& eventData, const Camera* camera) {
    RectTransform* handle = handleRect_.Get();
    RectTransform* fill = fillRect_.Get();
    // The handle's parent is the track to measure against; the fill's parent serves when there is
    // no handle or it has no parent.
    RectTransform* clickRect = handle ? handle->parentRectTransform() : nullptr;
    if (!clickRect && fill) clickRect = fill->parentRectTransform();
    if (!clickRect) return;
    const int a = axis();
    const float length = Axis(clickRect->rect().Size(), a);
    if (length <= 0.0f) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(clickRect, eventData.position, camera, local)) return;
    // Makes the point count from the rectangle's corner, so that dividing by length gives a
    // fraction.
    local -= clickRect->rect().Position();
    // Taking off the grab offset keeps the handle from jumping under the pointer. On a track 200
    // long, 60 with an offset of 10 gives 0.25, or 0.75 when reversed.
    const float t = Mathf::Clamp01(Axis(local - offset_, a) / length);
    SetNormalizedValue(reverseValue() ? 1.0f - t : t);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    if (!MayDrag(eventData)) return;
    // The base class's press handling can lead to this slider being destroyed, so no member is
    // touched until self is checked.
    Ref<Slider> self(this);
    Selectable::OnPointerDown(eventData);
    if (!self) return;
    // Clears the offset of an earlier grab; a press on the track must put the value right at the
    // pointer.
    offset_ = {};
    RectTransform* handle = handleRect_.Get();
    const Vector2 pressPoint = eventData.pointerPressRaycast.screenPosition;
    Vector2 local;
    if (handle && handle->parentRectTransform() &&
        RectTransformUtility::RectangleContainsScreenPoint(handle, pressPoint, eventData.enterEventCamera()) &&
        RectTransformUtility::ScreenPointToLocalPointInRectangle(handle, pressPoint, eventData.pressEventCamera(),
                                                                 local)) {
        // A press on the handle only records where it was grabbed and leaves the value as it is.
        offset_ = local;
    } else {
        UpdateDrag(eventData, eventData.pressEventCamera());
    }
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (!MayDrag(eventData)) return;
    UpdateDrag(eventData, eventData.pressEventCamera());
}

// ProcessPress turns the threshold on before this call, so clearing it here lets the first
// movement start the drag.
void Slider::OnInitializePotentialDrag(PointerEventData& eventData) { eventData.useDragThreshold = false; }

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Written directly instead of through Set, so enabling the slider does not raise
    // onValueChanged.
    value_ = ClampValue(value_);
    UpdateVisuals();
}

void Slider::Fields(FieldVisitor& visitor) {
    Selectable::Fields(visitor);
    visitor.Field("fillRect", fillRect_);
    visitor.Field("handleRect", handleRect_);
    visitor.Field("direction", direction_);
    visitor.Field("minValue", minValue_);
    visitor.Field("maxValue", maxValue_);
    visitor.Field("wholeNumbers", wholeNumbers_);
    visitor.Field("value", value_);
    visitor.Field("onValueChanged", onValueChanged);
}

}  // namespace engine
