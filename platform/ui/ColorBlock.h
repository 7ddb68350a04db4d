#pragma once
// ColorBlock: the tints a Selectable's ColorTint transition fades its target graphic to, per state (a plain
// record). The drawn colour is the graphic's colour times the state's colour times colorMultiplier; the
// fade takes fadeDuration seconds of unscaled time.
#include "platform/engine/RefField.h"
#include "platform/store/Math.h"

namespace engine {

struct ColorBlock {
    Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color highlightedColor{245.0f / 255.0f, 245.0f / 255.0f, 245.0f / 255.0f, 1.0f};
    Color pressedColor{200.0f / 255.0f, 200.0f / 255.0f, 200.0f / 255.0f, 1.0f};
    Color selectedColor{245.0f / 255.0f, 245.0f / 255.0f, 245.0f / 255.0f, 1.0f};
    Color disabledColor{200.0f / 255.0f, 200.0f / 255.0f, 200.0f / 255.0f, 128.0f / 255.0f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;

    static ColorBlock defaultColorBlock() { return {}; }
    bool operator==(const ColorBlock&) const = default;

    void Fields(FieldVisitor& visitor) {
        visitor.Field("normalColor", normalColor);
        visitor.Field("highlightedColor", highlightedColor);
        visitor.Field("pressedColor", pressedColor);
        visitor.Field("selectedColor", selectedColor);
        visitor.Field("disabledColor", disabledColor);
        visitor.Field("colorMultiplier", colorMultiplier);
        visitor.Field("fadeDuration", fadeDuration);
    }
};

}  // namespace engine
