/*
 * Holds the settings of a text element and hands them to the TextGraphic base, which does the
 * layout and drawing. Each setter returns early when the value is unchanged; otherwise it stores
 * the value and calls TextChanged, which asks for a redraw and a layout rebuild. FillSettings
 * copies the members out in canvas units, and the base scales the sizes to pixels afterwards.
 * Loading goes through Fields, which writes the members directly rather than through the setters.
 */
#include "platform/ui/Text.h"

#include <algorithm>

namespace engine {

Text::Text() { SetColor(Color(50.0f / 255.0f, 50.0f / 255.0f, 50.0f / 255.0f, 1.0f)); }

// The clamp comes before the comparison, so SetFontSize(0) on a text already at size 1 counts as
// unchanged and costs no new layout.
void Text::SetFontSize(int size) {
    size = std::max(1, size);
    if (fontSize_ == size) return;
    fontSize_ = size;
    TextChanged();
}

void Text::SetFontStyle(FontStyle style) {
    if (fontStyle_ == style) return;
    fontStyle_ = style;
    TextChanged();
}

void Text::SetAlignment(TextAnchor alignment) {
    if (alignment_ == alignment) return;
    alignment_ = alignment;
    TextChanged();
}

void Text::SetHorizontalOverflow(HorizontalWrapMode mode) {
    if (horizontalOverflow_ == mode) return;
    horizontalOverflow_ = mode;
    TextChanged();
}

void Text::SetVerticalOverflow(VerticalWrapMode mode) {
    if (verticalOverflow_ == mode) return;
    verticalOverflow_ = mode;
    TextChanged();
}

void Text::SetLineSpacing(float spacing) {
    if (lineSpacing_ == spacing) return;
    lineSpacing_ = spacing;
    TextChanged();
}

void Text::SetResizeTextForBestFit(bool value) {
    if (resizeTextForBestFit_ == value) return;
    resizeTextForBestFit_ = value;
    TextChanged();
}

void Text::SetResizeTextMinSize(int size) {
    size = std::max(1, size);
    if (resizeTextMinSize_ == size) return;
    resizeTextMinSize_ = size;
    TextChanged();
}

void Text::SetResizeTextMaxSize(int size) {
    size = std::max(1, size);
    if (resizeTextMaxSize_ == size) return;
    resizeTextMaxSize_ = size;
    TextChanged();
}

void Text::SetSupportRichText(bool value) {
    if (supportRichText_ == value) return;
    supportRichText_ = value;
    TextChanged();
}

// The layout's font size is in pixels, so it is divided by the scale and rounded back: a size of
// 14 at scale 1.3 is laid out at 18 pixels, and 18 / 1.3 = 13.85 gives 14 again. GetLayout may
// have to lay the text out first.
int Text::bestFitFontSize() const {
    const float scale = pixelsPerUnit();
    return Mathf::RoundToInt(static_cast<float>(GetLayout().fontSize) / scale);
}

void Text::FillSettings(TextSettings& s) const {
    s.fontSize = fontSize_;
    s.fontStyle = fontStyle_;
    s.color = color();
    s.alignment = alignment_;
    s.horizontalOverflow = horizontalOverflow_;
    s.verticalOverflow = verticalOverflow_;
    s.lineSpacing = lineSpacing_;
    s.resizeTextForBestFit = resizeTextForBestFit_;
    s.resizeTextMinSize = resizeTextMinSize_;
    s.resizeTextMaxSize = resizeTextMaxSize_;
    s.supportRichText = supportRichText_;
}

void Text::Fields(FieldVisitor& visitor) {
    TextGraphic::Fields(visitor);
    visitor.Field("fontSize", fontSize_);
    visitor.Field("fontStyle", fontStyle_);
    visitor.Field("alignment", alignment_);
    visitor.Field("horizontalOverflow", horizontalOverflow_);
    visitor.Field("verticalOverflow", verticalOverflow_);
    visitor.Field("lineSpacing", lineSpacing_);
    visitor.Field("resizeTextForBestFit", resizeTextForBestFit_);
    visitor.Field("resizeTextMinSize", resizeTextMinSize_);
    visitor.Field("resizeTextMaxSize", resizeTextMaxSize_);
    visitor.Field("supportRichText", supportRichText_);
    // Reading bypasses the setters, so their lower limit of 1 is applied again here.
    if (visitor.IsReading()) {
        fontSize_ = std::max(1, fontSize_);
        resizeTextMinSize_ = std::max(1, resizeTextMinSize_);
        resizeTextMaxSize_ = std::max(1, resizeTextMaxSize_);
    }
}

}  // namespace engine
