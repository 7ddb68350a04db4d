#pragma once
// RichTextLabel: the auto-sizing rich text element scene code uses for most labels (see TextGraphic for
// fonts, scaling and links). Rich text is on by default.
//
// What a caller must know:
// - Sizes are in canvas units; fontSize is a float (laid out at the nearest whole pixel size). Defaults:
//   36, white, TopLeft, word wrapping on, overflow Overflow.
// - margin (left, top, right, bottom) insets the text area inside the rect; preferred sizes include it.
// - enableAutoSizing picks the largest size in [fontSizeMin, fontSizeMax] at which the text fits the text
//   area; currentFontSize() reports the size used after a layout (ForceMeshUpdate lays out now).
// - overflowMode: Overflow (also ScrollRect, Linked) draws every line; Truncate (also Page) drops lines that
//   do not fit the height; Masking draws everything but clips it to the text area; Ellipsis cuts the text
//   where it stops fitting and ends it with "…". NOTE: a text cut by Ellipsis loses its rich-text styling.
// - lineSpacing is extra space between lines in hundredths of the line height (0: none; may be negative).
// - textInfo() describes the current layout: characters (visible, newlines included), lines and links in
//   text order; FindIntersectingLink returns an index into textInfo().linkInfo, or -1.
// - GetPreferredValues(text) measures a text with this element's settings without showing it.
// - Setters request a redraw and mark the layout for rebuild.
#include <string>
#include <vector>

#include "platform/ui/TextGraphic.h"

namespace engine {

enum class TextAlignmentOptions { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };
template <>
struct EnumNames<TextAlignmentOptions> {
    static constexpr std::string_view names[] = {"TopLeft", "Top",        "TopRight", "Left",       "Center",
                                                 "Right",   "BottomLeft", "Bottom",   "BottomRight"};
};

enum class TextOverflowModes { Overflow, Ellipsis, Masking, Truncate, ScrollRect, Page, Linked };
template <>
struct EnumNames<TextOverflowModes> {
    static constexpr std::string_view names[] = {"Overflow",   "Ellipsis", "Masking", "Truncate",
                                                 "ScrollRect", "Page",     "Linked"};
};

struct TextLinkInfo {
    std::string linkId;
    std::string linkText;  // the link's visible text
    const std::string& GetLinkID() const { return linkId; }
    const std::string& GetLinkText() const { return linkText; }
};

struct TextInfo {
    int characterCount = 0;
    int lineCount = 0;
    int linkCount = 0;
    std::vector<TextLinkInfo> linkInfo;
};

class RichTextLabel : public TextGraphic {
public:
    RichTextLabel() = default;

    float fontSize() const { return fontSize_; }
    // At least 1.
    void SetFontSize(float size);
    bool enableAutoSizing() const { return enableAutoSizing_; }
    void SetEnableAutoSizing(bool value);
    float fontSizeMin() const { return fontSizeMin_; }
    void SetFontSizeMin(float size);
    float fontSizeMax() const { return fontSizeMax_; }
    void SetFontSizeMax(float size);
    FontStyle fontStyle() const { return fontStyle_; }
    void SetFontStyle(FontStyle style);
    TextAlignmentOptions alignment() const { return alignment_; }
    void SetAlignment(TextAlignmentOptions alignment);
    // left, top, right, bottom
    Vector4 margin() const { return margin_; }
    void SetMargin(Vector4 margin);
    bool enableWordWrapping() const { return enableWordWrapping_; }
    void SetEnableWordWrapping(bool value);
    TextOverflowModes overflowMode() const { return overflowMode_; }
    void SetOverflowMode(TextOverflowModes mode);
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing);
    bool richText() const { return richText_; }
    void SetRichText(bool value);

    // The size the last layout used (auto sizing's choice), in canvas units.
    float currentFontSize() const;
    // Lays the text out now (after changes made this frame, before reading textInfo or sizes).
    void ForceMeshUpdate();
    const TextInfo& textInfo() const;

    // Preferred width and height of the current text / of `text`, margins included; `width` wraps at that
    // width instead of the current one.
    Vector2 GetPreferredValues() const { return {preferredWidth(), preferredHeight()}; }
    Vector2 GetPreferredValues(const std::string& text) const;
    Vector2 GetPreferredValues(const std::string& text, float width, float height) const;

    // Index into textInfo().linkInfo of the link under the screen point, or -1.
    int FindIntersectingLink(Vector2 screenPoint, const Camera* camera) const;

    Rect TextArea() const override;
    float preferredWidth() const override;
    float preferredHeight() const override;

    void Fields(FieldVisitor& visitor) override;

protected:
    void FillSettings(TextSettings& settings) const override;
    const TextLayoutResult& Populate(float scale) const override;
    bool ClipsToArea() const override { return overflowMode_ == TextOverflowModes::Masking; }

private:
    Vector2 PreferredFor(const std::string& text, float wrapWidth) const;

    float fontSize_ = 36.0f;
    bool enableAutoSizing_ = false;
    float fontSizeMin_ = 18.0f;
    float fontSizeMax_ = 72.0f;
    FontStyle fontStyle_ = FontStyle::Normal;
    TextAlignmentOptions alignment_ = TextAlignmentOptions::TopLeft;
    Vector4 margin_;
    bool enableWordWrapping_ = true;
    TextOverflowModes overflowMode_ = TextOverflowModes::Overflow;
    float lineSpacing_ = 0.0f;
    bool richText_ = true;

    // Ellipsis: the cut settings, kept for as long as the full settings stay the same.
    mutable std::uint64_t ellipsisKey_ = 0;
    mutable bool ellipsisDecided_ = false;
    mutable bool ellipsisCut_ = false;
    mutable TextSettings ellipsisSettings_;

    mutable TextInfo textInfo_;
    mutable int textInfoLayoutCount_ = -1;
    mutable const TextLayoutResult* textInfoLayout_ = nullptr;
};

}  // namespace engine
