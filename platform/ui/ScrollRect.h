#pragma once
// ScrollRect: moves `content` inside `viewport` (or its own rect) by dragging and the mouse wheel, with
// elastic or clamped edges and inertia.
//
// What a caller must know:
// - Bounds are the content's and the view's rectangles in the view's local space. Content smaller than the
//   view counts as view-sized (placed by its pivot), so it rests where its pivot puts it.
// - movementType: Unrestricted lets the content go anywhere; Clamped keeps it within the view; Elastic
//   lets a drag pull it past the edge with growing resistance, and springs it back over about `elasticity`
//   seconds when released.
// - inertia: after a release the content keeps the drag's velocity, multiplied by decelerationRate every
//   second, until it drops below 1 unit/s. velocity is in content units per second.
// - The wheel moves the content by scrollDelta × scrollSensitivity (wheel up shows what is above).
// - Moving runs on the frame loop's LateUpdate phase with unscaled time, and only while something moves (a
//   drag, a spring-back, inertia): a resting scroll view costs no frames.
// - normalizedPosition: 0 shows the content's left/bottom edge, 1 its right/top edge; setting it stops
//   the movement along that axis. Reading it while the content fits the view gives 0 or 1.
// - onValueChanged is raised (with normalizedPosition) in the frame's LateUpdate after the position or the
//   bounds changed.
// - Nested scroll views: a drag that starts mostly along an axis this view does not scroll is handed to the
//   nearest drag handler above it (its pointerDrag is pointed there), so a vertical list inside a
//   horizontal pager lets sideways swipes page. A ScrollDragLink beside it names another scroll view to
//   hand them to instead.
// - Scrollbars given to it are kept in step (value and size; AutoHide modes hide them while the content
//   fits) and move the content when dragged.
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/CallList.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/store/Math.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/UIBehaviour.h"

namespace engine {

class RectTransform;
class Scrollbar;

enum class ScrollMovementType { Unrestricted, Elastic, Clamped };
template <>
struct EnumNames<ScrollMovementType> {
    static constexpr std::string_view names[] = {"Unrestricted", "Elastic", "Clamped"};
};

enum class ScrollbarVisibility { Permanent, AutoHide, AutoHideAndExpandViewport };
template <>
struct EnumNames<ScrollbarVisibility> {
    static constexpr std::string_view names[] = {"Permanent", "AutoHide", "AutoHideAndExpandViewport"};
};

// ScrollRect's value-changed event: listeners added in code get the normalized position; calls wired in a
// scene document run without an argument.
class ScrollRectEvent {
public:
    explicit ScrollRectEvent(Object* owner = nullptr) : persistent_(owner) {}
    ScrollRectEvent(const ScrollRectEvent&) = delete;
    ScrollRectEvent& operator=(const ScrollRectEvent&) = delete;
    ~ScrollRectEvent() { *alive_ = false; }

    ListenerToken AddListener(std::function<void(Vector2)> listener) { return listeners_.Add(std::move(listener)); }
    bool RemoveListener(ListenerToken token) { return listeners_.Remove(token); }
    void RemoveAllListeners() { listeners_.Clear(); }
    std::size_t ListenerCount() const { return listeners_.Count(); }
    CallList& persistentCalls() { return persistent_; }

    void Invoke(Vector2 value) {
        auto alive = alive_;
        persistent_.Invoke();
        if (*alive) listeners_.Invoke(value);
    }

    void Fields(FieldVisitor& visitor) { persistent_.Fields(visitor); }

private:
    CallList persistent_;
    Event<Vector2> listeners_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class ScrollRect : public UIBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    using MovementType = ScrollMovementType;

    ScrollRect() = default;

    RectTransform* content() const { return content_.Get(); }
    void SetContent(RectTransform* content);
    RectTransform* viewport() const { return viewport_.Get(); }
    void SetViewport(RectTransform* viewport);
    // viewport, or this object's RectTransform without one.
    RectTransform* viewRect() const;
    bool horizontal() const { return horizontal_; }
    void SetHorizontal(bool value) {
        horizontal_ = value;
        Wake();
    }
    bool vertical() const { return vertical_; }
    void SetVertical(bool value) {
        vertical_ = value;
        Wake();
    }
    MovementType movementType() const { return movementType_; }
    void SetMovementType(MovementType type) {
        movementType_ = type;
        Wake();
    }
    float elasticity() const { return elasticity_; }
    void SetElasticity(float seconds) { elasticity_ = seconds; }
    bool inertia() const { return inertia_; }
    void SetInertia(bool value) { inertia_ = value; }
    float decelerationRate() const { return decelerationRate_; }
    // Clamped to [0, 1].
    void SetDecelerationRate(float rate) { decelerationRate_ = Mathf::Clamp01(rate); }
    float scrollSensitivity() const { return scrollSensitivity_; }
    void SetScrollSensitivity(float value) { scrollSensitivity_ = value; }
    Scrollbar* horizontalScrollbar() const { return horizontalScrollbar_.Get(); }
    void SetHorizontalScrollbar(Scrollbar* scrollbar);
    Scrollbar* verticalScrollbar() const { return verticalScrollbar_.Get(); }
    void SetVerticalScrollbar(Scrollbar* scrollbar);
    ScrollbarVisibility horizontalScrollbarVisibility() const { return horizontalVisibility_; }
    void SetHorizontalScrollbarVisibility(ScrollbarVisibility v) {
        horizontalVisibility_ = v;
        Wake();
    }
    ScrollbarVisibility verticalScrollbarVisibility() const { return verticalVisibility_; }
    void SetVerticalScrollbarVisibility(ScrollbarVisibility v) {
        verticalVisibility_ = v;
        Wake();
    }

    Vector2 velocity() const { return velocity_; }
    void SetVelocity(Vector2 velocity) {
        velocity_ = velocity;
        Wake();
    }
    void StopMovement() { velocity_ = {}; }
    bool isDragging() const { return dragging_; }

    Vector2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    void SetNormalizedPosition(Vector2 value);
    float horizontalNormalizedPosition() const { return NormalizedPosition(0); }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPositionOnAxis(value, 0); }
    float verticalNormalizedPosition() const { return NormalizedPosition(1); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPositionOnAxis(value, 1); }

    ScrollRectEvent onValueChanged{this};

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

    void Fields(FieldVisitor& visitor) override;

    // ---- used by the frame loop ----
    // One LateUpdate step of movement (springs, inertia, scrollbars, onValueChanged).
    virtual void Tick(float unscaledDeltaTime);
    // True while it needs frames to go on moving.
    virtual bool IsMoving() const { return moving_; }
    static const std::vector<ScrollRect*>& ActiveScrollRects();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override;

    // The content's and the view's rectangles in the view's local space.
    Rect ViewBounds() const;
    Rect ContentBounds() const;
    // How far the content must move so that, moved by delta first, it would rest inside the rules.
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    float NormalizedPosition(int axis) const;
    void SetNormalizedPositionOnAxis(float value, int axis);
    // Asks for frames: the content may need to move.
    void Wake();
    // Rebuilds pending layouts so bounds are current.
    static void EnsureLayoutHasRebuilt();
    // The drag handler a drag is handed to: the linked scroll view (ScrollDragLink), else the one above this
    // object (nullptr at the top).
    GameObject* ParentDragHandler() const;

private:
    void UpdateScrollbars(Vector2 offset);
    void UpdateScrollbarVisibility();
    void BindScrollbars(bool bind);

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
    MovementType movementType_ = MovementType::Elastic;
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;
    float scrollSensitivity_ = 1.0f;
    Ref<Scrollbar> horizontalScrollbar_;
    Ref<Scrollbar> verticalScrollbar_;
    ScrollbarVisibility horizontalVisibility_ = ScrollbarVisibility::Permanent;
    ScrollbarVisibility verticalVisibility_ = ScrollbarVisibility::Permanent;

    Vector2 velocity_;
    bool dragging_ = false;
    bool scrolling_ = false;
    bool moving_ = true;
    Vector2 pointerStartLocalCursor_;
    Vector2 contentStartPosition_;
    Vector2 prevPosition_;
    Rect prevViewBounds_;
    Rect prevContentBounds_;
    bool hasPrev_ = false;
    ListenerToken horizontalBinding_ = 0;
    ListenerToken verticalBinding_ = 0;
};

}  // namespace engine
