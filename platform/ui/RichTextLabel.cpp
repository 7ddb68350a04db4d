/*
 * Turns a label's own settings into the shared text layout settings and reads results back from
 * the layout. A setter stores its value and calls TextChanged; later Populate builds the settings,
 * lays out the text and, in ellipsis mode, searches for the longest start that fits. Link lists,
 * the current font size and forced updates all go through GetLayout. Two caches live in mutable
 * state: the ellipsis decision, keyed by a hash of the settings, and the link info, keyed by the
 * layout it was built from.
 */
#include "platform/ui/RichTextLabel.h"

#include <algorithm>
#include <utility>

#include "platform/render/Utf8.h"

namespace engine {

namespace {

// The width is tested only with wrapping off, where a long line runs past the side of the box.
// Half a unit of slack absorbs rounding: in a box 200 wide, content of 200.4 fits and 200.6 does
// not.
bool Overflows(const TextLayoutResult& layout, const TextSettings& settings) {
    if (layout.truncated) return true;
    return settings.horizontalOverflow == HorizontalWrapMode::Overflow && layout.contentWidth > settings.size.x + 0.5f;
}

}  // namespace

// Clamping comes before the comparison, so asking for 0 on a label already at size 1 changes
// nothing and triggers no new layout. The other setters likewise return early on an equal value.
void RichTextLabel::SetFontSize(float size) {
    size = std::max(1.0f, size);
    if (fontSize_ == size) return;
    fontSize_ = size;
    TextChanged();
}

void RichTextLabel::SetEnableAutoSizing(bool value) {
    if (enableAutoSizing_ == value) return;
    enableAutoSizing_ = value;
    TextChanged();
}

void RichTextLabel::SetFontSizeMin(float size) {
    size = std::max(1.0f, size);
    if (fontSizeMin_ == size) return;
    fontSizeMin_ = size;
    TextChanged();
}

void RichTextLabel::SetFontSizeMax(float size) {
    size = std::max(1.0f, size);
    if (fontSizeMax_ == size) return;
    fontSizeMax_ = size;
    TextChanged();
}

void RichTextLabel::SetFontStyle(FontStyle style) {
    if (fontStyle_ == style) return;
    fontStyle_ = style;
    TextChanged();
}

void RichTextLabel::SetAlignment(TextAlignmentOptions alignment) {
    if (alignment_ == alignment) return;
    alignment_ = alignment;
    TextChanged();
}

void RichTextLabel::SetMargin(Vector4 margin) {
    if (margin_ == margin) return;
    margin_ = margin;
    TextChanged();
}

void RichTextLabel::SetEnableWordWrapping(bool value) {
    if (enableWordWrapping_ == value) return;
    enableWordWrapping_ = value;
    TextChanged();
}

void RichTextLabel::SetOverflowMode(TextOverflowModes mode) {
    if (overflowMode_ == mode) return;
    overflowMode_ = mode;
    TextChanged();
}

void RichTextLabel::SetLineSpacing(float spacing) {
    if (lineSpacing_ == spacing) return;
    lineSpacing_ = spacing;
    TextChanged();
}

void RichTextLabel::SetRichText(bool value) {
    if (richText_ == value) return;
    richText_ = value;
    TextChanged();
}

// The rect's origin is its bottom-left corner, so y moves by the bottom margin while the height
// loses both. An area of (-50, -20, 100, 40) with margin (5, 2, 10, 4) becomes (-45, -16, 85, 34).
Rect RichTextLabel::TextArea() const {
    Rect r = TextGraphic::TextArea();
    // margin is (left, top, right, bottom)
    return Rect(r.x + margin_.x, r.y + margin_.w, r.width - margin_.x - margin_.z, r.height - margin_.y - margin_.w);
}

void RichTextLabel::FillSettings(TextSettings& s) const {
    s.fontSize = std::max(1, Mathf::RoundToInt(fontSize_));
    s.fontStyle = fontStyle_;
    s.color = color();
    // The cast goes by number, so both enums must keep the same value for the same alignment;
    // reordering either one would silently misalign text.
    s.alignment = static_cast<TextAnchor>(static_cast<int>(alignment_));
    s.horizontalOverflow = enableWordWrapping_ ? HorizontalWrapMode::Wrap : HorizontalWrapMode::Overflow;
    // Ellipsis also asks for truncation, because the truncated flag is how Populate learns that
    // the text ran out of height.
    switch (overflowMode_) {
        case TextOverflowModes::Ellipsis:
        case TextOverflowModes::Truncate:
        case TextOverflowModes::Page: s.verticalOverflow = VerticalWrapMode::Truncate; break;
        default: s.verticalOverflow = VerticalWrapMode::Overflow; break;
    }
    // The label's spacing is a percentage added to normal: 0 gives a factor of 1, 20 gives 1.2.
    s.lineSpacing = 1.0f + lineSpacing_ / 100.0f;
    s.resizeTextForBestFit = enableAutoSizing_;
    s.resizeTextMinSize = std::max(1, Mathf::RoundToInt(fontSizeMin_));
    s.resizeTextMaxSize = std::max(1, Mathf::RoundToInt(fontSizeMax_));
    s.supportRichText = richText_;
}

const TextLayoutResult& RichTextLabel::Populate(float scale) const {
    TextSettings full = ScaledSettings(scale, TextArea().Size());
    if (overflowMode_ != TextOverflowModes::Ellipsis) return generator_.Populate(full);

    // The search below costs several layouts, so its outcome is kept while the settings hash is
    // unchanged. A repeated call then goes straight to either the full or the shortened settings.
    const std::uint64_t key = full.Hash();
    if (ellipsisDecided_ && key == ellipsisKey_) return generator_.Populate(ellipsisCut_ ? ellipsisSettings_ : full);

    const TextLayoutResult& layout = generator_.Populate(full);
    ellipsisKey_ = key;
    ellipsisDecided_ = true;
    ellipsisCut_ = Overflows(layout, full);
    if (!ellipsisCut_) return layout;

    // The longest start of the visible text that fits with "…" after it.
    const std::u32string visible = layout.visibleText;
    // The cut works on the visible text, where tags are already resolved, so parsing is switched
    // off; otherwise a literal "<" could be read as markup. The shortened text is laid out without
    // tag styling.
    TextSettings probe = full;
    probe.supportRichText = false;
    // Counting in UTF-32 units keeps a multi-byte character from being split. Trailing spaces and
    // line breaks go first, so "Hello " becomes "Hello…" and the mark never lands alone on a new
    // line because of a break before it.
    auto cut = [&](std::size_t count) {
        std::u32string head = visible.substr(0, count);
        while (!head.empty() && (head.back() == U' ' || head.back() == U'\n')) head.pop_back();
        return Utf8::Encode(head) + "\xE2\x80\xA6";
    };
    // Binary search over the number of characters kept. With 10 characters of which 6 fit, mid
    // runs 5 (fits), 8 (too long), 6 (fits), 7 (too long), leaving best at 6. If nothing fits,
    // best stays 0 and the ellipsis stands alone.
    std::size_t low = 0, high = visible.size(), best = 0;
    while (low <= high) {
        const std::size_t mid = (low + high) / 2;
        probe.text = cut(mid);
        if (!Overflows(TextLayout::Layout(probe), probe)) {
            best = mid;
            low = mid + 1;
        } else {
            // The counters are unsigned, so subtracting one from 0 would wrap to a huge value and
            // keep the loop going.
            if (mid == 0) break;
            high = mid - 1;
        }
    }
    probe.text = cut(best);
    ellipsisSettings_ = std::move(probe);
    return generator_.Populate(ellipsisSettings_);
}

// Layout runs at pixel scale, so the size is divided back: 48 laid out at 2 pixels per unit
// reports 24.
float RichTextLabel::currentFontSize() const { return static_cast<float>(GetLayout().fontSize) / pixelsPerUnit(); }

void RichTextLabel::ForceMeshUpdate() { (void)GetLayout(); }

const TextInfo& RichTextLabel::textInfo() const {
    // GetLayout must run before the count is read, since it may itself produce a new layout. The
    // cached info is reused only if both the count and the result's address match.
    const TextLayoutResult& layout = GetLayout();
    if (textInfoLayoutCount_ == generator_.layoutCount() && textInfoLayout_ == &layout) return textInfo_;
    textInfoLayoutCount_ = generator_.layoutCount();
    textInfoLayout_ = &layout;

    TextInfo info;
    info.characterCount = static_cast<int>(layout.visibleText.size());
    info.lineCount = static_cast<int>(layout.lines.size());
    // Links in text order, each with the characters of its runs in logical order.
    struct Piece {
        std::size_t begin;
        std::size_t end;
        std::string id;
    };
    std::vector<Piece> pieces;
    for (const TextLine& line : layout.lines)
        for (const TextRun& run : line.runs)
            if (!run.linkId.empty()) pieces.push_back({run.charBegin, run.charEnd, run.linkId});
    // Runs are collected line by line and may be stored out of text order within a line, so they
    // are sorted by first character before their text is joined.
    std::sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) { return a.begin < b.begin; });
    for (const Piece& piece : pieces) {
        // Pieces with the same id share one entry, so a link wrapped over two lines is listed once
        // with its text joined. Pieces a, b, a give two entries, a then b.
        auto it = std::find_if(info.linkInfo.begin(), info.linkInfo.end(),
                               [&](const TextLinkInfo& l) { return l.linkId == piece.id; });
        if (it == info.linkInfo.end()) {
            info.linkInfo.push_back({piece.id, {}});
            it = info.linkInfo.end() - 1;
        }
        // The end is clamped to the visible text, and the check after it also keeps substr from
        // being called with a start past the end, which would throw.
        const std::size_t end = std::min(piece.end, layout.visibleText.size());
        if (piece.begin < end) it->linkText += Utf8::Encode(layout.visibleText.substr(piece.begin, end - piece.begin));
    }
    info.linkCount = static_cast<int>(info.linkInfo.size());
    textInfo_ = std::move(info);
    return textInfo_;
}

// The result indexes textInfo().linkInfo; -1 means no link was found at the point.
int RichTextLabel::FindIntersectingLink(Vector2 screenPoint, const Camera* camera) const {
    const std::string id = FindLinkAt(screenPoint, camera);
    if (id.empty()) return -1;
    const auto& links = textInfo().linkInfo;
    for (std::size_t i = 0; i < links.size(); ++i)
        if (links[i].linkId == id) return static_cast<int>(i);
    return -1;
}

// Measures at pixel scale, converts back, then adds the margins. A measured width of 300 at scale
// 2 with side margins 5 and 10 gives 165.
Vector2 RichTextLabel::PreferredFor(const std::string& text, float wrapWidth) const {
    const float scale = pixelsPerUnit();
    const Rect area = TextArea();
    TextSettings s = ScaledSettings(scale, Vector2(wrapWidth, area.height));
    s.text = text;
    return {TextLayout::PreferredWidth(s) / scale + margin_.x + margin_.z,
            TextLayout::PreferredHeight(s) / scale + margin_.y + margin_.w};
}

float RichTextLabel::preferredWidth() const { return TextGraphic::preferredWidth() + margin_.x + margin_.z; }

float RichTextLabel::preferredHeight() const { return TextGraphic::preferredHeight() + margin_.y + margin_.w; }

Vector2 RichTextLabel::GetPreferredValues(const std::string& text) const {
    return PreferredFor(text, TextArea().width);
}

// The given width includes the margins, so 200 with side margins 5 and 10 wraps at 185. The height
// has no influence on the result.
Vector2 RichTextLabel::GetPreferredValues(const std::string& text, float width, float /*height*/) const {
    return PreferredFor(text, width - margin_.x - margin_.z);
}

void RichTextLabel::Fields(FieldVisitor& visitor) {
    TextGraphic::Fields(visitor);
    visitor.Field("fontSize", fontSize_);
    visitor.Field("enableAutoSizing", enableAutoSizing_);
    visitor.Field("fontSizeMin", fontSizeMin_);
    visitor.Field("fontSizeMax", fontSizeMax_);
    visitor.Field("fontStyle", fontStyle_);
    visitor.Field("alignment", alignment_);
    visitor.Field("margin", margin_);
    visitor.Field("enableWordWrapping", enableWordWrapping_);
    visitor.Field("overflowMode", overflowMode_);
    visitor.Field("lineSpacing", lineSpacing_);
    visitor.Field("richText", richText_);
    // Reading writes the fields directly and bypasses the setters, so their lower limit of 1 is
    // applied again here, and the remembered ellipsis decision is dropped.
    if (visitor.IsReading()) {
        fontSize_ = std::max(1.0f, fontSize_);
        fontSizeMin_ = std::max(1.0f, fontSizeMin_);
        fontSizeMax_ = std::max(1.0f, fontSizeMax_);
        ellipsisDecided_ = false;
    }
}

}  // namespace engine
