#pragma once
// TextSettings: everything a text's layout and image depend on, as one value. Two equal settings give the
// same layout and the same pixels, which is what TextGenerator's cache relies on.
//
// What a caller must know:
// - Units are pixels. To draw sharp text under a scaled canvas, multiply fontSize, the sizes and `size`
//   by the scale factor and divide what comes back.
// - font: nullptr means FontLibrary::Default(). Arabic runs use FontLibrary::Arabic() whatever the font.
// - resizeTextForBestFit: fontSize is ignored; the largest size in [resizeTextMinSize, resizeTextMaxSize]
//   whose layout fits the rect is used (see TextLayout).
#include <cstdint>
#include <string>

#include "platform/engine/Ref.h"
#include "platform/render/TextTypes.h"
#include "platform/store/Math.h"

namespace engine {

class Font;

struct TextSettings {
    std::string text;
    Ref<Font> font;
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    Color color = Color::White();
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1.0f;
    Vector2 size;  // the rect to lay out in, pixels
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
    bool supportRichText = true;

    bool operator==(const TextSettings&) const = default;

    // Over every field. LayoutHash leaves out the colour, which does not move anything.
    std::uint64_t Hash() const;
    std::uint64_t LayoutHash() const;
};

}  // namespace engine
