/*
 * Formats numbers, points and rectangles as short text for the recognisers' descriptions.
 */
#include "platform/input/GestureText.h"

#include <fmt/format.h>

namespace engine::gesturetext {

std::string NumberText(float value) {
    std::string text = fmt::format("{:.2f}", value);
    while (!text.empty() && text.back() == '0') text.pop_back();
    // The fixed two decimals guarantee a point that stops the zero trimming, so 100 goes "100.00",
    // "100.", "100". A tiny negative such as -0.001 ends as "-0" and becomes "0".
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text == "-0" ? "0" : text;
}

std::string RectText(const Rect& rect) {
    return "(" + NumberText(rect.x) + ", " + NumberText(rect.y) + ", " + NumberText(rect.width) + ", " +
           NumberText(rect.height) + ")";
}

std::string PointText(Vector2 point) { return "(" + NumberText(point.x) + ", " + NumberText(point.y) + ")"; }

}  // namespace engine::gesturetext
