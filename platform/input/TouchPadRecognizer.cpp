/*
 * Captures one finger that begins inside the rectangle and converts its position into a value per
 * axis, raising changed only when that value differs from the stored one. finger_ is the whole
 * state: negative means free, otherwise the id being followed.
 */
#include "platform/input/TouchPadRecognizer.h"

#include <algorithm>
#include <cmath>

#include "platform/input/GestureText.h"

namespace engine {

float TouchPadRecognizer::Shape(float raw) const {
    const float magnitude = std::clamp(std::fabs(raw), 0.0f, 1.0f);
    const float shaped = inputCurve ? inputCurve(magnitude) : magnitude;
    return raw < 0 ? -shaped : shaped;
}

void TouchPadRecognizer::Feed(const std::vector<Touch>& touches) {
    if (finger_ < 0) {
        for (const Touch& touch : touches) {
            const Vector2 p = touch.position;
            if (touch.phase != TouchPhase::Began || p.x < rect_.x || p.x > rect_.x + rect_.width || p.y < rect_.y ||
                p.y > rect_.y + rect_.height)
                continue;
            finger_ = touch.fingerId;
            break;
        }
        if (finger_ < 0) return;
    }
    auto held = std::find_if(touches.begin(), touches.end(), [&](const Touch& t) { return t.fingerId == finger_; });
    if (held == touches.end() || held->phase == TouchPhase::Ended || held->phase == TouchPhase::Canceled) {
        // Read before Forget zeroes it; a finger lifted at exactly (0, 0) raises no event.
        const bool moved = value_.x != 0 || value_.y != 0;
        Forget();
        if (moved) changed.Invoke(*this);
        return;
    }
    Vector2 next{0, 0};
    // With x 100 and width 200, a finger at 250 gives 0.75 * 2 - 1 = 0.5. An axis without size
    // stays 0, avoiding a division by zero.
    if (rect_.width > 0) next.x = Shape((held->position.x - rect_.x) / rect_.width * 2 - 1);
    if (rect_.height > 0) next.y = Shape((held->position.y - rect_.y) / rect_.height * 2 - 1);
    if (next.x == value_.x && next.y == value_.y) return;
    value_ = next;
    changed.Invoke(*this);
}

std::string TouchPadRecognizer::Description() const {
    return "TouchPadRecognizer: rect " + gesturetext::RectText(rect_) + ", value " + gesturetext::PointText(value_);
}

}  // namespace engine
