#pragma once
// TouchPadRecognizer: a screen rectangle that reads a finger's place inside it as a value from -1 to 1
// on each axis (the centre is 0, the left and bottom edges -1), shaped by an input curve.
//
// - The first finger that begins inside is followed until it lifts; while it is down `value` is its place
//   (clamped to the rectangle) with the curve applied to each axis's magnitude, the sign kept. Each frame
//   the value changes, `changed` is raised; the lift brings the value back to (0, 0) and raises `changed`
//   once more.
// - inputCurve maps 0..1 to 0..1; an empty one is the straight line.
// - Main thread only.
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/input/GestureRecognizer.h"
#include "platform/store/Math.h"

namespace engine {

class TouchPadRecognizer : public GestureRecognizer {
public:
    explicit TouchPadRecognizer(Rect screenRect) : rect_(screenRect) {}

    std::function<float(float)> inputCurve;
    Event<TouchPadRecognizer&> changed;

    const Rect& rect() const { return rect_; }
    Vector2 value() const { return value_; }
    bool isTouching() const { return finger_ >= 0; }

    void Feed(const std::vector<Touch>& touches) override;
    void Forget() override {
        finger_ = -1;
        value_ = {0, 0};
    }
    // "TouchPadRecognizer: rect (x, y, width, height), value (0.5, -1)"
    std::string Description() const override;
    bool ClaimsTouch(int fingerId) const override { return fingerId == finger_; }
    bool CompetesForTouches() const override { return true; }

private:
    float Shape(float raw) const;
    Rect rect_;
    int finger_ = -1;
    Vector2 value_;
};

}  // namespace engine
