#pragma once
// A typewriter tween for any text property, through a getter/setter pair: the new text appears
// character by character, replacing the old one from the front.
//
// - Characters are code points (UTF-8 in and out). With richText, tags such as <b> or <color=#f00> are
//   copied whole as soon as the text reaches them and take no time; a '<' with no '>' after it is text.
// - At progress p the setter receives the first round-down(p * n) visible characters of the new text
//   (n of them in all), followed by whatever is left of the old text (tags dropped) beyond that count.
//   The last step sets the new text exactly.
// - target: the object the text belongs to (so destroying it kills the tween); may be null.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/tween/Tween.h"

namespace engine {

class Object;
class TextGraphic;

std::shared_ptr<Tween> DOText(Object* target, std::function<std::string()> getter,
                              std::function<void(std::string)> setter, std::string endValue, float duration,
                              bool richText = true);

// The typewriter on a UI text (Text or RichTextLabel).
std::shared_ptr<Tween> DOText(TextGraphic* text, std::string endValue, float duration, bool richText = true);

namespace detail {
// The text shown at linear progress in [0, 1] (see above).
std::string TypewriterText(std::string_view from, std::string_view to, float progress, bool richText);
}  // namespace detail

}  // namespace engine
