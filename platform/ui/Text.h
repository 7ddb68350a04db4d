#pragma once
// Text: a UI text element (see TextGraphic for fonts, scaling, layout sizes and links).
//
// What a caller must know:
// - Sizes (fontSize, the best-fit range) are in canvas units. Defaults: 14, dark grey, UpperLeft, wrapping,
//   vertical Truncate (lines that do not fit the rect's height are not drawn), rich text on.
// - resizeTextForBestFit ignores fontSize and uses the largest size in [resizeTextMinSize,
//   resizeTextMaxSize] at which the text fits; bestFitFontSize() reports it after a layout.
// - lineSpacing multiplies the line height.
// - Setters request a redraw and mark the layout for rebuild.
#include "platform/ui/TextGraphic.h"

namespace engine {

class Text : public TextGraphic {
public:
    Text();

    int fontSize() const { return fontSize_; }
    // At least 1.
    void SetFontSize(int size);
    FontStyle fontStyle() const { return fontStyle_; }
    void SetFontStyle(FontStyle style);
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor alignment);
    HorizontalWrapMode horizontalOverflow() const { return horizontalOverflow_; }
    void SetHorizontalOverflow(HorizontalWrapMode mode);
    VerticalWrapMode verticalOverflow() const { return verticalOverflow_; }
    void SetVerticalOverflow(VerticalWrapMode mode);
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing);
    bool resizeTextForBestFit() const { return resizeTextForBestFit_; }
    void SetResizeTextForBestFit(bool value);
    int resizeTextMinSize() const { return resizeTextMinSize_; }
    void SetResizeTextMinSize(int size);
    int resizeTextMaxSize() const { return resizeTextMaxSize_; }
    void SetResizeTextMaxSize(int size);
    bool supportRichText() const { return supportRichText_; }
    void SetSupportRichText(bool value);

    // The size the last layout used (best fit's choice), in canvas units.
    int bestFitFontSize() const;

    void Fields(FieldVisitor& visitor) override;

protected:
    void FillSettings(TextSettings& settings) const override;

private:
    int fontSize_ = 14;
    FontStyle fontStyle_ = FontStyle::Normal;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;
    float lineSpacing_ = 1.0f;
    bool resizeTextForBestFit_ = false;
    int resizeTextMinSize_ = 10;
    int resizeTextMaxSize_ = 40;
    bool supportRichText_ = true;
};

}  // namespace engine
