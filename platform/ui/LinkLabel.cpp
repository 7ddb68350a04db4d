/*
 * Draws the rich text first, then a filled line under each link box, worked out afresh from the
 * current link layout on each draw.
 */
#include "platform/ui/LinkLabel.h"

#include <algorithm>

#include "platform/ui/RectTransform.h"

namespace engine {

std::vector<Rect> LinkLabel::UnderlineRects() const {
    std::vector<Rect> out;
    const float thickness = std::max(underlineThickness, 0.0f);
    for (const TextLinkInfo& link : textInfo().linkInfo)
        for (const Rect& box : LinkRects(link.linkId))
            out.emplace_back(box.x, box.y - underlineOffset - thickness, box.width, thickness);
    return out;
}

void LinkLabel::Draw(Renderer2D& renderer, const UiDrawContext& context) {
    RichTextLabel::Draw(renderer, context);
    RectTransform* rect = rectTransform();
    if (!rect) return;
    Color lineColor = underlineColor.a > 0.0f ? context.Tint(underlineColor) : DrawColor(context);
    if (lineColor.a <= 0.0f) return;
    const float pixelHeight = context.PixelScale(*rect).y;
    for (Rect line : UnderlineRects()) {
        // Thin lines grow to one pixel: at 0.25 pixels per unit, a height of 2 covers half a pixel
        // and becomes 4. Since y stays put, the line grows towards the text.
        if (pixelHeight > 0.0f && line.height * pixelHeight < 1.0f) line.height = 1.0f / pixelHeight;
        context.FillRect(renderer, *rect, line, lineColor);
    }
}

void LinkLabel::Fields(FieldVisitor& visitor) {
    RichTextLabel::Fields(visitor);
    visitor.Field("underlineThickness", underlineThickness);
    visitor.Field("underlineOffset", underlineOffset);
    visitor.Field("underlineColor", underlineColor);
}

}  // namespace engine
