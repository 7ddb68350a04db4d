#pragma once
// The pieces of the gesture recognisers' text forms: rectangles and points in one fixed style.
#include <string>

#include "platform/store/Math.h"

namespace engine::gesturetext {

// A number with up to two decimals, trailing zeros dropped ("0.5", "12").
std::string NumberText(float value);
// "(x, y, width, height)" with up to two decimals.
std::string RectText(const Rect& rect);
// "(x, y)" with up to two decimals.
std::string PointText(Vector2 point);

}  // namespace engine::gesturetext
