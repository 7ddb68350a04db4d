#pragma once
// Touch: one finger on the screen as Input reports it for the current frame (a plain record).
//
// - Positions are engine screen space: pixels, origin at the bottom-left, y up.
// - phase: Began in the frame the finger went down, Moved in a frame it moved, Stationary in a frame it
//   stayed, Ended in the frame it lifted (or Canceled when the system took it away); the touch is gone
//   the frame after. A finger that goes down and moves in the same frame reads Began.
// - deltaPosition is the movement since the previous frame (zero in the Began frame).
// - tapCount counts quick taps at the same place: 2 for the second tap of a double tap.
#include "platform/store/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
};

}  // namespace engine
