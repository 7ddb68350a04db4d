/*
 * Follows one finger from a press inside the rectangle until it lifts or disappears, turning its
 * path into selected, deselected and touchUpInside events. While finger_ holds an id, Feed looks
 * at that finger alone; otherwise it searches for a new press. Forget returns it to idle, where
 * finger_ is -1.
 */
#include "platform/input/ButtonRecognizer.h"

#include <algorithm>

#include "platform/input/GestureText.h"

namespace engine {

namespace {
bool Inside(const Rect& r, Vector2 p) {
    return p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height;
}
}  // namespace

Rect ButtonRecognizer::HighlightRect() const {
    return Rect(rect_.x - highlightExpansion, rect_.y - highlightExpansion, rect_.width + 2 * highlightExpansion,
                rect_.height + 2 * highlightExpansion);
}

void ButtonRecognizer::Feed(const std::vector<Touch>& touches) {
    if (finger_ >= 0) {
        auto held = std::find_if(touches.begin(), touches.end(), [&](const Touch& t) { return t.fingerId == finger_; });
        if (held == touches.end() || held->phase == TouchPhase::Canceled) {
            Forget();
            return;
        }
        // A press is tested against rect_, a hold against the grown rectangle: with a left edge at
        // 100 and expansion 10, a press at 95 is ignored, but a held finger may slide to 95 and
        // stay selected.
        const bool inside = Inside(HighlightRect(), held->position);
        if (held->phase == TouchPhase::Ended) {
            // Cleared before the event, so a handler already finds isSelected() false.
            Forget();
            if (inside) touchUpInside.Invoke(*this);
            return;
        }
        if (selected_ && !inside) {
            selected_ = false;
            deselected.Invoke(*this);
        } else if (!selected_ && inside) {
            selected_ = true;
            selected.Invoke(*this);
        }
        return;
    }
    for (const Touch& touch : touches) {
        if (touch.phase != TouchPhase::Began || !Inside(rect_, touch.position)) continue;
        finger_ = touch.fingerId;
        selected_ = true;
        selected.Invoke(*this);
        return;
    }
}

std::string ButtonRecognizer::Description() const {
    return "ButtonRecognizer: rect " + gesturetext::RectText(rect_) + ", expansion " +
           gesturetext::NumberText(highlightExpansion) + ", z " + std::to_string(zIndex) + ", state " +
           (isSelected()   ? "Selected"
            : finger_ >= 0 ? "Held outside"
                           : "Possible");
}

}  // namespace engine
