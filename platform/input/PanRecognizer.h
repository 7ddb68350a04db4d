#pragma once
// PanRecognizer: a drag of one or more fingers anywhere on the screen. It follows the centre of the
// touches while their number is within the touch range (minimumNumberOfTouches to
// maximumNumberOfTouches).
//
// - Recognised once the centre has moved at least minimumDistanceCm from where the touches began
//   (centimetres on the screen, turned into pixels with the kit's screen DPI), then in every frame the
//   centre moves: each `recognized` carries deltaTranslation, the centre's movement since the previous
//   report (the first report carries the whole way from the start), in screen pixels, y up.
// - `complete` follows a recognised pan when the touches leave the range (a lift below the minimum, or
//   more fingers than the maximum); an unrecognised one ends silently. Adding or lifting a finger within
//   the range restarts the centre without a jump.
// - Main thread only.
#include <string>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/input/GestureRecognizer.h"
#include "platform/store/Math.h"

namespace engine {

class PanRecognizer : public GestureRecognizer {
public:
    explicit PanRecognizer(int minimumTouches = 1, int maximumTouches = 2, float minimumDistanceCm = 0.5f)
        : minimumNumberOfTouches(minimumTouches),
          maximumNumberOfTouches(maximumTouches),
          minimumDistanceCm(minimumDistanceCm) {}

    int minimumNumberOfTouches;
    int maximumNumberOfTouches;
    float minimumDistanceCm;

    Event<PanRecognizer&> recognized;
    Event<PanRecognizer&> complete;

    Vector2 deltaTranslation() const { return delta_; }
    bool isRecognized() const { return recognized_; }
    // The minimum distance in screen pixels at the kit's DPI.
    float MinimumDistancePixels() const;

    void Feed(const std::vector<Touch>& touches) override;
    void Forget() override;
    // "PanRecognizer: touches 1-2, min 0.5 cm, state Recognized, delta (3, -1)"
    std::string Description() const override;

private:
    bool tracking_ = false;
    bool recognized_ = false;
    int count_ = 0;
    Vector2 start_;
    Vector2 last_;
    Vector2 delta_;
};

}  // namespace engine
