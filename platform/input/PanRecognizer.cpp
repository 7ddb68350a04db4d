/*
 * Reduces each touch list to a finger count and an average position, and moves from idle to
 * tracking to recognized on those two values. A call that starts tracking or sees a new finger
 * count only stores the new centre and reports nothing. Leaving the finger range resets everything
 * through Forget.
 */
#include "platform/input/PanRecognizer.h"

#include <cmath>

#include "platform/input/GestureKit.h"
#include "platform/input/GestureText.h"

namespace engine {

// 2.54 cm make an inch: 0.5 cm at 254 DPI is 50 pixels.
float PanRecognizer::MinimumDistancePixels() const { return minimumDistanceCm / 2.54f * GestureKit::screenDpi(); }

void PanRecognizer::Forget() {
    tracking_ = recognized_ = false;
    count_ = 0;
    delta_ = {0, 0};
}

void PanRecognizer::Feed(const std::vector<Touch>& touches) {
    Vector2 centre{0, 0};
    int count = 0;
    for (const Touch& touch : touches) {
        // A lifted finger is still listed in its last frame; counting it would delay the end of
        // the pan.
        if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) continue;
        centre = centre + touch.position;
        ++count;
    }
    if (count > 0) centre = centre * (1.0f / static_cast<float>(count));
    const bool inRange = count >= minimumNumberOfTouches && count <= maximumNumberOfTouches && count > 0;

    if (!inRange) {
        // Saved before Forget clears it; handlers of complete already see isRecognized() false and
        // a zero delta.
        const bool wasRecognized = recognized_;
        Forget();
        if (wasRecognized) complete.Invoke(*this);
        return;
    }
    if (!tracking_) {
        tracking_ = true;
        count_ = count;
        start_ = last_ = centre;
        return;
    }
    // Shifting start_ with the centre keeps the distance covered so far: start 100, last 130 and
    // new centre 180 give start 150, still 30 along.
    if (count != count_) {
        // Another finger within the range moves the centre: carry on from the new centre without a jump.
        start_ = start_ + (centre - last_);
        last_ = centre;
        count_ = count;
        return;
    }
    if (!recognized_) {
        const Vector2 moved = centre - start_;
        if (std::sqrt(moved.x * moved.x + moved.y * moved.y) < MinimumDistancePixels()) return;
        recognized_ = true;
        delta_ = moved;
        last_ = centre;
        recognized.Invoke(*this);
        return;
    }
    if (centre.x == last_.x && centre.y == last_.y) return;
    delta_ = centre - last_;
    last_ = centre;
    recognized.Invoke(*this);
}

std::string PanRecognizer::Description() const {
    return "PanRecognizer: touches " + std::to_string(minimumNumberOfTouches) + "-" +
           std::to_string(maximumNumberOfTouches) + ", min " + gesturetext::NumberText(minimumDistanceCm) +
           " cm, state " +
           (recognized_ ? "Recognized"
            : tracking_ ? "Began"
                        : "Possible") +
           ", delta " + gesturetext::PointText(delta_);
}

}  // namespace engine
