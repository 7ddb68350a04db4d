/*
 * Moves a content rectangle inside a view rectangle by drag, wheel, scrollbar or code. Input
 * handlers change the content's anchored position and call Wake; the frame hook then calls Tick,
 * which glides or springs the content, updates the scrollbars and tells listeners, until nothing
 * moves and frames are no longer asked for. The geometry is worked out in the view's local space:
 * ContentBounds measures, CalculateOffset says how far the content must go back to cover the view,
 * and most moves go through SetContentAnchoredPosition, which holds locked axes still.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/ui/ExecuteEvents.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/ScrollDragLink.h"
#include "platform/ui/Scrollbar.h"

namespace engine {

namespace {

std::vector<ScrollRect*>& Registry() {
    static std::vector<ScrollRect*> rects;
    return rects;
}

// Moves every enabled scroll view once per frame, after layout (LateUpdate phase). Frames are asked for only
// while one is moving; a frame that runs for another reason lets resting ones notice content changes.
class ScrollRectFrameHook final : public FrameSystem {
public:
    static ScrollRectFrameHook& Get() {
        static ScrollRectFrameHook hook;
        return hook;
    }
    void OnPhase(FramePhase phase) override {
        if (phase != FramePhase::LateUpdate || Registry().empty()) return;
        // Tick runs listeners that may disable or destroy scroll views and so change the registry.
        // The loop therefore walks a copy of Refs and checks each one again before use.
        std::vector<Ref<ScrollRect>> rects(Registry().begin(), Registry().end());
        const float delta = Time::unscaledDeltaTime();
        for (const Ref<ScrollRect>& rect : rects)
            if (ScrollRect* r = rect.Get(); r && r->isActiveAndEnabled()) r->Tick(delta);
    }
    double SecondsUntilDue() const override {
        // One moving view is enough to ask for the next frame at once; otherwise the base class
        // decides.
        for (const ScrollRect* r : Registry())
            if (r->IsMoving()) return 0.0;
        return FrameSystem::SecondsUntilDue();
    }
    void Reset() override { Registry().clear(); }
};

float Axis(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
void SetAxis(Vector2& v, int axis, float value) { (axis == 0 ? v.x : v.y) = value; }

// Damps an overshoot so that the result grows ever more slowly and stays below viewSize. With a
// view of 500, an overshoot of 100 gives (1 - 1 / 1.11) * 500, about 49.5; the sign is kept.
float RubberDelta(float overStretching, float viewSize) {
    return (1.0f - (1.0f / ((std::fabs(overStretching) * 0.55f / viewSize) + 1.0f))) * viewSize *
           Mathf::Sign(overStretching);
}

bool SameRect(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

}  // namespace

const std::vector<ScrollRect*>& ScrollRect::ActiveScrollRects() { return Registry(); }

void ScrollRect::SetContent(RectTransform* content) {
    content_ = content;
    // Without a previous state the next Tick updates the scrollbars and calls the listeners even
    // if the numbers happen to match.
    hasPrev_ = false;
    Wake();
}

void ScrollRect::SetViewport(RectTransform* viewport) {
    viewport_ = viewport;
    hasPrev_ = false;
    Wake();
}

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport_.Get()) return v;
    return dynamic_cast<RectTransform*>(transform());
}

void ScrollRect::SetHorizontalScrollbar(Scrollbar* scrollbar) {
    // Unbinding must come before the reference changes, since BindScrollbars reaches the old bar
    // only through it; the old bar would otherwise go on scrolling this view.
    if (IsActive()) BindScrollbars(false);
    horizontalScrollbar_ = scrollbar;
    if (IsActive()) BindScrollbars(true);
    Wake();
}

void ScrollRect::SetVerticalScrollbar(Scrollbar* scrollbar) {
    if (IsActive()) BindScrollbars(false);
    verticalScrollbar_ = scrollbar;
    if (IsActive()) BindScrollbars(true);
    Wake();
}

// Removes the old listener first, so binding twice leaves one listener per bar. The listeners hold
// a Ref instead of a bare pointer, so a bar that outlives this view does nothing.
void ScrollRect::BindScrollbars(bool bind) {
    if (Scrollbar* bar = horizontalScrollbar_.Get()) {
        bar->onValueChanged.RemoveListener(horizontalBinding_);
        horizontalBinding_ = 0;
        if (bind) {
            Ref<ScrollRect> self(this);
            horizontalBinding_ = bar->onValueChanged.AddListener([self](float v) {
                if (ScrollRect* s = self.Get()) s->SetHorizontalNormalizedPosition(v);
            });
        }
    }
    if (Scrollbar* bar = verticalScrollbar_.Get()) {
        bar->onValueChanged.RemoveListener(verticalBinding_);
        verticalBinding_ = 0;
        if (bind) {
            Ref<ScrollRect> self(this);
            verticalBinding_ = bar->onValueChanged.AddListener([self](float v) {
                if (ScrollRect* s = self.Get()) s->SetVerticalNormalizedPosition(v);
            });
        }
    }
}

void ScrollRect::Wake() {
    // Stays set until a Tick finds the view at rest, so at least one Tick follows each wake.
    moving_ = true;
    Runtime::Get().RequestFrame();
}

void ScrollRect::EnsureLayoutHasRebuilt() {
    // Positions are computed from rectangles, which are stale while a rebuild is pending. The
    // second check avoids starting a rebuild from inside a running one.
    if (LayoutRebuilder::HasPending() && !LayoutRebuilder::IsRebuilding()) LayoutRebuilder::RebuildPending();
}

Rect ScrollRect::ViewBounds() const {
    RectTransform* view = viewRect();
    return view ? view->rect() : Rect();
}

// Takes the content's corners through world space into the view's space and boxes them, so scaled
// or rotated content is measured by its outer extent. Returns an empty rectangle without a content
// or a view.
Rect ScrollRect::ContentBounds() const {
    RectTransform* content = content_.Get();
    RectTransform* view = viewRect();
    if (!content || !view) return Rect();
    const auto corners = content->WorldCorners();
    const Matrix4x4 toView = view->worldToLocalMatrix();
    Vector2 min(Mathf::Infinity, Mathf::Infinity);
    Vector2 max(Mathf::NegativeInfinity, Mathf::NegativeInfinity);
    for (const Vector3& corner : corners) {
        const Vector3 p = toView.MultiplyPoint3x4(corner);
        min = Vector2::Min(min, Vector2(p));
        max = Vector2::Max(max, Vector2(p));
    }
    Vector2 size = max - min;
    Vector2 center = (min + max) * 0.5f;
    // Content smaller than the view behaves as if it were view-sized, placed by its pivot.
    const Rect viewBounds = ViewBounds();
    // For example, content 300 wide with pivot x 0 in a view 400 wide has an excess of 100: the
    // center moves right by 50 and the width becomes 400, so the left edge stays where it was and
    // the extra room lies to the right.
    const Vector2 excess = viewBounds.Size() - size;
    const Vector2 pivot = content->pivot();
    if (excess.x > 0) {
        center.x -= excess.x * (pivot.x - 0.5f);
        size.x = viewBounds.width;
    }
    if (excess.y > 0) {
        center.y -= excess.y * (pivot.y - 0.5f);
        size.y = viewBounds.height;
    }
    return Rect(center - size * 0.5f, size);
}

// Returns the shift that brings the content, once moved by delta, back to covering the view; zero
// means no gap. With a view from 0 to 400 and content from 0 to 1000, a delta of 50 opens a gap on
// the left and gives -50. Gaps up to 0.001 are ignored, so rounding does not keep a resting view
// awake. Locked axes stay at zero.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType_ == MovementType::Unrestricted) return offset;
    const Rect view = ViewBounds();
    const Rect content = ContentBounds();
    Vector2 min = content.Min() + delta;
    Vector2 max = content.Max() + delta;
    if (horizontal_) {
        const float maxOffset = view.XMax() - max.x;
        const float minOffset = view.XMin() - min.x;
        if (minOffset < -0.001f)
            offset.x = minOffset;
        else if (maxOffset > 0.001f)
            offset.x = maxOffset;
    }
    if (vertical_) {
        const float maxOffset = view.YMax() - max.y;
        const float minOffset = view.YMin() - min.y;
        if (maxOffset > 0.001f)
            offset.y = maxOffset;
        else if (minOffset < -0.001f)
            offset.y = minOffset;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* content = content_.Get();
    if (!content) return;
    const Vector2 current = content->anchoredPosition();
    // A locked axis keeps its present value whatever the caller asked for.
    if (!horizontal_) position.x = current.x;
    if (!vertical_) position.y = current.y;
    if (position != current) content->SetAnchoredPosition(position);
}

// 0 means the content's lower or left edge meets the view's, 1 the opposite edge. A view from 0 to
// 400 over content from -300 to 700 gives 300 / 600 = 0.5.
float ScrollRect::NormalizedPosition(int axis) const {
    const Rect view = ViewBounds();
    const Rect content = ContentBounds();
    const float contentSize = Axis(content.Size(), axis);
    const float viewSize = Axis(view.Size(), axis);
    const float viewMin = Axis(view.Min(), axis);
    const float contentMin = Axis(content.Min(), axis);
    // Nothing is hidden here, so the division below would be by zero or nearly so; the answer is
    // one end or the other.
    if (contentSize <= viewSize || Mathf::Approximately(contentSize, viewSize))
        return viewMin > contentMin ? 1.0f : 0.0f;
    return (viewMin - contentMin) / (contentSize - viewSize);
}

void ScrollRect::SetNormalizedPosition(Vector2 value) {
    SetNormalizedPositionOnAxis(value.x, 0);
    SetNormalizedPositionOnAxis(value.y, 1);
}

// The inverse of NormalizedPosition: value times the hidden length says where the content's min
// edge must lie, and the anchored position moves by the difference. With 600 hidden and a view
// starting at 0, 0.5 puts that edge at -300. The value is not clamped, and locked axes are moved
// too.
void ScrollRect::SetNormalizedPositionOnAxis(float value, int axis) {
    RectTransform* content = content_.Get();
    if (!content) return;
    EnsureLayoutHasRebuilt();
    const Rect view = ViewBounds();
    const Rect bounds = ContentBounds();
    const float hidden = Axis(bounds.Size(), axis) - Axis(view.Size(), axis);
    const float contentMin = Axis(view.Min(), axis) - value * hidden;
    Vector2 position = content->anchoredPosition();
    const float target = Axis(position, axis) + contentMin - Axis(bounds.Min(), axis);
    if (std::fabs(Axis(position, axis) - target) > 0.01f) {
        SetAxis(position, axis, target);
        content->SetAnchoredPosition(position);
        // A glide still under way would carry the content off the place just set.
        SetAxis(velocity_, axis, 0.0f);
    }
    Wake();
}

GameObject* ScrollRect::ParentDragHandler() const {
    if (const auto* link = gameObject()->GetComponent<ScrollDragLink>())
        if (ScrollRect* linked = link->Target()) return linked->gameObject();
    // The search starts at the parent, because from this object it would find this view itself.
    Transform* parent = transform()->parent();
    return parent ? ExecuteEvents::GetEventHandler<IDragHandler>(parent->gameObject()) : nullptr;
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    velocity_ = {};
    // An outer scroll view may be handed this drag: it must stop gliding too.
    if (GameObject* parent = ParentDragHandler())
        ExecuteEvents::Execute(parent, eventData, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left || !IsActive()) return;
    const Vector2 moved = eventData.position - eventData.pressPosition;
    // The larger movement picks the axis: (30, 10) asks for horizontal, and a tie counts as
    // vertical. If that axis is locked and there is no handler to pass the drag to, this view
    // takes it after all.
    const bool ours = std::fabs(moved.x) > std::fabs(moved.y) ? horizontal_ : vertical_;
    if (!ours) {
        if (GameObject* parent = ParentDragHandler()) {
            // Set before the call, so that a parent which passes the drag on in its turn has the
            // last word on who receives it.
            eventData.pointerDrag = parent;
            ExecuteEvents::Execute(parent, eventData, &IBeginDragHandler::OnBeginDrag);
            return;
        }
    }
    RectTransform* view = viewRect();
    RectTransform* content = content_.Get();
    if (!view || !content) return;
    EnsureLayoutHasRebuilt();
    // The pointer and content positions at the start are the fixed base for the whole drag. OnDrag
    // adds the total pointer movement to them, so errors do not build up from event to event.
    pointerStartLocalCursor_ = {};
    RectTransformUtility::ScreenPointToLocalPointInRectangle(view, eventData.position, eventData.pressEventCamera(),
                                                             pointerStartLocalCursor_);
    contentStartPosition_ = content->anchoredPosition();
    dragging_ = true;
    Wake();
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!dragging_ || eventData.button != PointerEventData::InputButton::Left || !IsActive()) return;
    RectTransform* view = viewRect();
    RectTransform* content = content_.Get();
    if (!view || !content) return;
    Vector2 localCursor;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(view, eventData.position,
                                                                  eventData.pressEventCamera(), localCursor))
        return;
    EnsureLayoutHasRebuilt();
    const Vector2 pointerDelta = localCursor - pointerStartLocalCursor_;
    Vector2 position = contentStartPosition_ + pointerDelta;
    // Past an edge, elastic content follows the pointer with growing resistance; clamped content stops.
    const Vector2 offset = CalculateOffset(position - content->anchoredPosition());
    position += offset;
    // Adding the offset has put the content exactly on the edge. The offset points back inside, so
    // subtracting its damped form moves the content out again by less than the pointer went.
    if (movementType_ == MovementType::Elastic) {
        const Rect viewBounds = ViewBounds();
        if (offset.x != 0) position.x = position.x - RubberDelta(offset.x, viewBounds.width);
        if (offset.y != 0) position.y = position.y - RubberDelta(offset.y, viewBounds.height);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    // The velocity is kept, so the following Ticks can go on gliding or spring back from an edge.
    dragging_ = false;
    Wake();
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
    if (!IsActive() || !content_) return;
    EnsureLayoutHasRebuilt();
    Vector2 delta = eventData.scrollDelta;
    // The wheel's up is the content's down.
    delta.y *= -1.0f;
    // A view that scrolls one way takes whichever wheel direction is larger: on a vertical view,
    // (5, -1) moves the content by 5 along y, before sensitivity.
    if (vertical_ && !horizontal_) {
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal_ && !vertical_) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    if (eventData.IsScrolling()) scrolling_ = true;
    Vector2 position = content_->anchoredPosition();
    position += delta * scrollSensitivity_;
    // Just the clamped type is corrected at once; elastic content may overshoot here and is
    // brought back by Tick.
    if (movementType_ == MovementType::Clamped) position += CalculateOffset(position - content_->anchoredPosition());
    SetContentAnchoredPosition(position);
    Wake();
}

// One frame of motion and reporting. It must run after layout, and the order inside matters: move
// the content, measure it again, tell bars and listeners, then decide whether to stay awake.
void ScrollRect::Tick(float deltaTime) {
    RectTransform* content = content_.Get();
    if (!content || !viewRect()) {
        moving_ = false;
        return;
    }
    EnsureLayoutHasRebuilt();
    Vector2 offset = CalculateOffset({});
    // The drag speed below divides by the time passed, so a zero delta skips motion, while the
    // bars and listeners are still served.
    if (deltaTime > 0.0f) {
        if (!dragging_ && (offset != Vector2() || velocity_ != Vector2())) {
            Vector2 position = content->anchoredPosition();
            for (int axis = 0; axis < 2; ++axis) {
                // Elastic content past an edge springs back on that axis even without inertia; the
                // other axis may glide meanwhile. SmoothDamp also updates speed, which is carried
                // to the next Tick in velocity_.
                if (movementType_ == MovementType::Elastic && Axis(offset, axis) != 0) {
                    float speed = Axis(velocity_, axis);
                    float smoothTime = elasticity_;
                    // A softer spring in the frame of a wheel movement, so the pull back does not
                    // fight the wheel.
                    if (scrolling_) smoothTime *= 3.0f;
                    const float from = Axis(content->anchoredPosition(), axis);
                    SetAxis(position, axis,
                            Mathf::SmoothDamp(from, from + Axis(offset, axis), speed, smoothTime, Mathf::Infinity,
                                              deltaTime));
                    if (std::fabs(speed) < 1.0f) speed = 0.0f;
                    // Settle exactly on the edge once the spring has all but arrived.
                    if (speed == 0.0f && std::fabs(Axis(position, axis) - (from + Axis(offset, axis))) < 0.5f)
                        SetAxis(position, axis, from + Axis(offset, axis));
                    SetAxis(velocity_, axis, speed);
                } else if (inertia_) {
                    // The rate is the share of speed left after one second, whatever the frame
                    // rate: at 0.1, a speed of 1000 falls to 100 in a second. The power alone
                    // would never reach zero, so speeds below 1 are cut off to let the view come
                    // to rest.
                    float speed = Axis(velocity_, axis) * std::pow(decelerationRate_, deltaTime);
                    if (std::fabs(speed) < 1.0f) speed = 0.0f;
                    SetAxis(velocity_, axis, speed);
                    SetAxis(position, axis, Axis(position, axis) + speed * deltaTime);
                } else {
                    SetAxis(velocity_, axis, 0.0f);
                }
            }
            if (movementType_ == MovementType::Clamped) {
                // The step is cut back so it ends on the edge. The new offset replaces the one
                // from before the move and is the one UpdateScrollbars receives.
                offset = CalculateOffset(position - content->anchoredPosition());
                position += offset;
            }
            SetContentAnchoredPosition(position);
        }
        if (dragging_ && inertia_) {
            // prevPosition_ is the position the last reporting Tick stored, so this is the drag's
            // current speed. Blending it in, by a fifth of the difference at 0.02 seconds, smooths
            // out jerks before the release turns it into a glide.
            const Vector2 newVelocity = (content->anchoredPosition() - prevPosition_) / deltaTime;
            velocity_ = Vector2::Lerp(velocity_, newVelocity, deltaTime * 10.0f);
        }
    }
    // Speed left on a locked axis could not move the content but would keep the view awake.
    if (!horizontal_) velocity_.x = 0;
    if (!vertical_) velocity_.y = 0;

    const Rect viewBounds = ViewBounds();
    const Rect contentBounds = ContentBounds();
    const Vector2 position = content->anchoredPosition();
    // Layout changes count as well as movement, since a resized content or view alters the
    // normalized position with no scrolling at all.
    if (!hasPrev_ || !SameRect(viewBounds, prevViewBounds_) || !SameRect(contentBounds, prevContentBounds_) ||
        position != prevPosition_) {
        UpdateScrollbars(offset);
        prevPosition_ = position;
        prevViewBounds_ = viewBounds;
        prevContentBounds_ = contentBounds;
        hasPrev_ = true;
        // A listener may destroy this view, so nothing of it may be touched after the call until
        // the Ref is checked. The previous state is stored beforehand, so a position set by a
        // listener shows up as a change in the next Tick.
        Ref<ScrollRect> self(this);
        onValueChanged.Invoke(normalizedPosition());
        if (!self) return;
    }
    UpdateScrollbarVisibility();
    scrolling_ = false;
    // Measured afresh, because offset may date from before the move and listeners may have shifted
    // the content.
    moving_ = dragging_ || velocity_ != Vector2() || CalculateOffset({}) != Vector2();
}

void ScrollRect::UpdateScrollbars(Vector2 offset) {
    const Rect view = ViewBounds();
    const Rect content = ContentBounds();
    if (Scrollbar* bar = horizontalScrollbar_.Get()) {
        // The handle shows the visible share: a view of 400 over content of 1000 gives 0.4, and
        // being 100 past an edge shrinks it to 0.3. Empty content fills the bar.
        bar->SetSize(content.width > 0 ? Mathf::Clamp01((view.width - std::fabs(offset.x)) / content.width) : 1.0f);
        // A notifying setter would come back through the bound listener into
        // SetNormalizedPositionOnAxis, which may stop the glide.
        bar->SetValueWithoutNotify(horizontalNormalizedPosition());
    }
    if (Scrollbar* bar = verticalScrollbar_.Get()) {
        bar->SetSize(content.height > 0 ? Mathf::Clamp01((view.height - std::fabs(offset.y)) / content.height) : 1.0f);
        bar->SetValueWithoutNotify(verticalNormalizedPosition());
    }
}

void ScrollRect::UpdateScrollbarVisibility() {
    const Rect view = ViewBounds();
    const Rect content = ContentBounds();
    auto apply = [](Scrollbar* bar, ScrollbarVisibility visibility, bool needed) {
        if (!bar || visibility == ScrollbarVisibility::Permanent) return;
        if (bar->gameObject()->activeSelf() != needed) bar->gameObject()->SetActive(needed);
    };
    // ContentBounds pads small content up to the view's size, so the two are often equal; the
    // margin keeps rounding from showing a bar that is not needed.
    apply(horizontalScrollbar_.Get(), horizontalVisibility_, content.width > view.width + 0.01f);
    apply(verticalScrollbar_.Get(), verticalVisibility_, content.height > view.height + 0.01f);
}

void ScrollRect::OnEnable() {
    Runtime::Get().AddSystem(&ScrollRectFrameHook::Get());
    auto& registry = Registry();
    // A second entry would make the hook tick this view twice in a frame.
    if (std::find(registry.begin(), registry.end(), this) == registry.end()) registry.push_back(this);
    BindScrollbars(true);
    hasPrev_ = false;
    Wake();
}

void ScrollRect::OnDisable() {
    std::erase(Registry(), this);
    BindScrollbars(false);
    // With the drag and speed dropped, a view enabled again does not resume an old glide, and
    // OnDrag ignores the pointer until a new drag begins.
    dragging_ = false;
    scrolling_ = false;
    velocity_ = {};
}

// A new size can open a gap at an edge or change which bars are needed; the next Tick finds out.
void ScrollRect::OnRectTransformDimensionsChange() { Wake(); }

void ScrollRect::Fields(FieldVisitor& visitor) {
    UIBehaviour::Fields(visitor);
    visitor.Field("content", content_);
    visitor.Field("horizontal", horizontal_);
    visitor.Field("vertical", vertical_);
    visitor.Field("movementType", movementType_);
    visitor.Field("elasticity", elasticity_);
    visitor.Field("inertia", inertia_);
    visitor.Field("decelerationRate", decelerationRate_);
    visitor.Field("scrollSensitivity", scrollSensitivity_);
    visitor.Field("viewport", viewport_);
    visitor.Field("horizontalScrollbar", horizontalScrollbar_);
    visitor.Field("verticalScrollbar", verticalScrollbar_);
    visitor.Field("horizontalScrollbarVisibility", horizontalVisibility_);
    visitor.Field("verticalScrollbarVisibility", verticalVisibility_);
    visitor.Field("onValueChanged", onValueChanged);
    // Above 1 the power in Tick would speed a glide up instead of slowing it.
    if (visitor.IsReading()) decelerationRate_ = Mathf::Clamp01(decelerationRate_);
}

}  // namespace engine
