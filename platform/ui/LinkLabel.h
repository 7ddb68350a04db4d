#pragma once
// LinkLabel: a rich-text label whose links (<link="id">…</link>) are underlined and answer taps with
// onLinkClicked(id) (see TextGraphic); what a link opens is the caller's choice (web and "mailto:"
// links through UrlOpener).
//
// - underlineThickness: canvas units (at least one screen pixel is drawn); underlineOffset: canvas units
//   below the link's box (negative: up into it).
// - underlineColor: the line's colour; with alpha 0 the label's own colour is used.
#include "platform/ui/RichTextLabel.h"

namespace engine {

class LinkLabel : public RichTextLabel {
public:
    float underlineThickness = 2.0f;
    float underlineOffset = 0.0f;
    Color underlineColor{0, 0, 0, 0};

    // The underlines' rectangles in the label's local space, in link order (after a layout).
    std::vector<Rect> UnderlineRects() const;

    void Draw(Renderer2D& renderer, const UiDrawContext& context) override;
    void Fields(FieldVisitor& visitor) override;
};

}  // namespace engine
