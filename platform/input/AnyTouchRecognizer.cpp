#include "platform/input/AnyTouchRecognizer.h"

#include <algorithm>
#include <vector>

#include "platform/input/GestureText.h"

namespace engine {

bool AnyTouchRecognizer::Contains(Vector2 point) const {
    return point.x >= rect_.x && point.x <= rect_.x + rect_.width && point.y >= rect_.y &&
           point.y <= rect_.y + rect_.height;
}

std::string AnyTouchRecognizer::Description() const {
    return "AnyTouchRecognizer: rect " + gesturetext::RectText(rect_) +
           ", touches inside: " + std::to_string(inside_.size());
}

void AnyTouchRecognizer::Feed(const std::vector<Touch>& touches) {
    // A followed finger that is no longer listed went away without an end we saw: it left.
    std::vector<int> vanished;
    for (int finger : inside_) {
        auto listed =
            std::find_if(touches.begin(), touches.end(), [&](const Touch& t) { return t.fingerId == finger; });
        if (listed == touches.end()) vanished.push_back(finger);
    }
    for (int finger : vanished) {
        inside_.erase(finger);
        Touch gone;
        gone.fingerId = finger;
        gone.phase = TouchPhase::Canceled;
        exited.Invoke(gone);
    }
    for (const Touch& touch : touches) {
        const bool wasInside = inside_.count(touch.fingerId) > 0;
        const bool ended = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
        const bool isInside = Contains(touch.position);
        if (!wasInside) {
            // A touch that begins and ends in one frame never was inside long enough to enter.
            if (isInside && !ended) {
                inside_.insert(touch.fingerId);
                entered.Invoke(touch);
            }
        } else if (ended || !isInside) {
            inside_.erase(touch.fingerId);
            exited.Invoke(touch);
        }
    }
}

}  // namespace engine
