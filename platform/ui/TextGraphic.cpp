/*
 * Lays out a text in pixels, draws it, and answers size and link queries in canvas units. Populate
 * is the centre: it combines the subclass's FillSettings with the text, font and rect in
 * ScaledSettings and passes the result to generator_, which keeps the layout. Drawing, GetLayout
 * and the link queries all go through Populate, then convert between layout pixels and local space
 * using the scale and the corner of TextArea. The setters only mark things dirty, and the font
 * name is resolved when first needed.
 */
#include "platform/ui/TextGraphic.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/render/Font.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/Renderer2D.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace engine {

void TextGraphic::SetText(std::string text) {
    if (text_ == text) return;
    text_ = std::move(text);
    TextChanged();
}

void TextGraphic::SetFont(std::string fontName) {
    if (fontName_ == fontName) return;
    fontName_ = std::move(fontName);
    resolved_ = false;
    TextChanged();
}

// The lookup result is cached in mutable members and repeated when the name changes, the font is
// destroyed or resolved_ is cleared. resolved_ is kept apart from the reference because a null
// font is a valid answer: it stands for the default font.
Font* TextGraphic::fontAsset() const {
    if (!resolved_ || resolvedName_ != fontName_ || (resolvedFont_.WasDestroyed())) {
        resolvedName_ = fontName_;
        resolvedFont_ = fontName_.empty() ? Ref<Font>() : Ref<Font>(FontLibrary::Get(fontName_));
        resolved_ = true;
    }
    return resolvedFont_.Get();
}

// Both marks are needed: the first redraws the text, the second lets layout parents pick up the
// new preferred sizes.
void TextGraphic::TextChanged() {
    SetVerticesDirty();
    SetLayoutDirty();
}

// The result is always above zero, because callers divide by it; a zero or negative canvas scale
// counts as 1.
float TextGraphic::pixelsPerUnit() const {
    const Canvas* c = canvas();
    const float scale = c ? c->scaleFactor() : 1.0f;
    return scale > 0.0f ? scale : 1.0f;
}

Rect TextGraphic::TextArea() const {
    const RectTransform* rect = rectTransform();
    return rect ? rect->rect() : Rect();
}

// FillSettings must run first: its sizes are scaled in place below, and any text, font or area it
// sets is overwritten. At scale 1.5 a font size of 14 becomes 21; at scale 0.3 a size of 1 would
// round to 0 and is held at 1. A negative area becomes zero.
TextSettings TextGraphic::ScaledSettings(float scale, Vector2 areaSize) const {
    TextSettings s;
    FillSettings(s);
    s.text = text_;
    s.font = fontAsset();
    auto px = [scale](int size) { return std::max(1, Mathf::RoundToInt(static_cast<float>(size) * scale)); };
    s.fontSize = px(s.fontSize);
    s.resizeTextMinSize = px(s.resizeTextMinSize);
    s.resizeTextMaxSize = px(s.resizeTextMaxSize);
    s.size = Vector2(std::max(0.0f, areaSize.x * scale), std::max(0.0f, areaSize.y * scale));
    return s;
}

const TextLayoutResult& TextGraphic::Populate(float scale) const {
    return generator_.Populate(ScaledSettings(scale, TextArea().Size()));
}

const TextLayoutResult& TextGraphic::GetLayout() const { return Populate(pixelsPerUnit()); }

// Asks the generator directly instead of going through Populate, so a subclass that replaces the
// settings there does not change its preferred size.
float TextGraphic::preferredWidth() const {
    const float scale = pixelsPerUnit();
    return generator_.PreferredWidth(ScaledSettings(scale, TextArea().Size())) / scale;
}

float TextGraphic::preferredHeight() const {
    const float scale = pixelsPerUnit();
    return generator_.PreferredHeight(ScaledSettings(scale, TextArea().Size())) / scale;
}

// Measures through TextLayout rather than generator_, so measuring some other string leaves the
// cached layout of the element's own text alone.
float TextGraphic::MeasureWidth(const std::string& text) const {
    const float scale = pixelsPerUnit();
    TextSettings s = ScaledSettings(scale, TextArea().Size());
    s.text = text;
    return TextLayout::PreferredWidth(s) / scale;
}

// The point goes from screen to pivot-relative local space, then to pixels from the area's
// bottom-left corner. With the area at (-50, -10) and scale 2, local (-30, 0) becomes (20, 10) and
// then (40, 20) in the layout.
std::string TextGraphic::FindLinkAt(Vector2 screenPoint, const Camera* camera) const {
    const RectTransform* rect = rectTransform();
    if (!rect) return {};
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local)) return {};
    const float scale = pixelsPerUnit();
    const TextLayoutResult& layout = Populate(scale);
    if (layout.linkRects.empty()) return {};
    const Rect area = TextArea();
    return layout.LinkAt((local - area.Position()) * scale);
}

// Reverses the conversion in FindLinkAt: pixels are divided by the scale and then shifted by the
// area's corner. An unknown id gives an empty list.
std::vector<Rect> TextGraphic::LinkRects(const std::string& id) const {
    const float scale = pixelsPerUnit();
    const TextLayoutResult& layout = Populate(scale);
    std::vector<Rect> out;
    const auto it = layout.linkRects.find(id);
    if (it == layout.linkRects.end()) return out;
    const Rect area = TextArea();
    for (const Rect& r : it->second)
        out.emplace_back(area.x + r.x / scale, area.y + r.y / scale, r.width / scale, r.height / scale);
    return out;
}

// The caret has no part in the layout, so only a redraw is requested and blinking does not trigger
// a rebuild.
void TextGraphic::SetCaret(const TextCaret& caret) {
    if (caret_ == caret) return;
    caret_ = caret;
    SetVerticesDirty();
}

// Only the click interface depends on the content; other handler interfaces are accepted as they
// are. A text containing '<' may be laid out here to find out whether it really has a link.
bool TextGraphic::HandlesEvent(const std::type_info& handlerInterface) const {
    if (handlerInterface != typeid(IPointerClickHandler)) return true;
    // Cheap refusal first: no tag, no link.
    if (text_.find('<') == std::string::npos) return false;
    return !GetLayout().linkRects.empty();
}

// Press and release are both tested against the current layout and must hit the same link, so
// dragging from one link to another raises nothing. The listeners run last, with a local copy of
// the id, and no member is used after them.
void TextGraphic::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    const Canvas* c = canvas();
    const Camera* camera = c ? c->eventCamera() : nullptr;
    const std::string link = FindLinkAt(eventData.position, camera);
    if (link.empty() || FindLinkAt(eventData.pressPosition, camera) != link) return;
    eventData.Use();
    onLinkClicked.Invoke(link);
}

// Fills the selected part of each line. The anchor may lie on either side of the caret, hence the
// ordering into from and to. Selecting 3 to 12 over lines covering 0 to 8 and 8 to 20 fills 3 to 8
// and 8 to 12. The caller must have checked that the RectTransform exists.
void TextGraphic::DrawSelection(Renderer2D& renderer, const UiDrawContext& context, const TextLayoutResult& layout,
                                Rect area, float scale) {
    const std::size_t from = std::min(caret_.position, caret_.selectionAnchor);
    const std::size_t to = std::max(caret_.position, caret_.selectionAnchor);
    const RectTransform* rect = rectTransform();
    for (const TextLine& line : layout.lines) {
        const std::size_t a = std::max(from, line.charBegin);
        const std::size_t b = std::min(to, line.charEnd);
        if (a >= b) continue;
        float x0 = TextLayout::CaretRect(layout, a).x;
        float x1 = TextLayout::CaretRect(layout, b).x;
        // The later character can lie further left, as in right-to-left text, and the rectangle
        // needs a positive width.
        if (x1 < x0) std::swap(x0, x1);
        const Rect pixels(x0, line.top - line.height, x1 - x0, line.height);
        const Rect local(area.x + pixels.x / scale, area.y + pixels.y / scale, pixels.width / scale,
                         pixels.height / scale);
        context.FillRect(renderer, *rect, local, context.Tint(caret_.selectionColor));
    }
}

// Paints back to front: selection, text, caret. The scale comes from the draw context rather than
// pixelsPerUnit, so the layout matches the target being drawn. There must be no return between the
// clip push and its pop.
void TextGraphic::Draw(Renderer2D& renderer, const UiDrawContext& context) {
    const RectTransform* rect = rectTransform();
    if (!rect) return;
    const float scale = context.scaleFactor > 0.0f ? context.scaleFactor : 1.0f;
    const TextLayoutResult& layout = Populate(scale);
    const Rect area = TextArea();
    const bool clip = ClipsToArea();
    if (clip) renderer.PushClipRect(context.ScreenRect(*rect, area));

    if (caret_.visible && caret_.position != caret_.selectionAnchor)
        DrawSelection(renderer, context, layout, area, scale);
    // Without a texture only the text is skipped; the caret below is still drawn.
    if (Texture* texture = generator_.texture()) {
        const Rect pixels = generator_.textureRect();
        const Rect local(area.x + pixels.x / scale, area.y + pixels.y / scale, pixels.width / scale,
                         pixels.height / scale);
        const Color tint = generator_.tint() * canvasRendererColor();
        context.DrawTexture(renderer, *rect, texture, Rect(), local, context.Tint(tint));
    }
    if (caret_.visible && caret_.caretOn) {
        const Rect pixels = TextLayout::CaretRect(layout, caret_.position);
        // The caret is at least one pixel wide: at scale 0.5 a width of 1 unit would cover half a
        // pixel, so 1 / 0.5 = 2 units are used.
        const Rect local(area.x + pixels.x / scale, area.y + pixels.y / scale, std::max(caret_.width, 1.0f / scale),
                         pixels.height / scale);
        context.FillRect(renderer, *rect, local, context.Tint(caret_.caretColor * canvasRendererColor()));
    }

    if (clip) renderer.PopClipRect();
}

void TextGraphic::Fields(FieldVisitor& visitor) {
    MaskableGraphic::Fields(visitor);
    visitor.Field("text", text_);
    visitor.Field("font", fontName_);
    // The name may have been replaced without SetFont, so the cached font is dropped.
    if (visitor.IsReading()) resolved_ = false;
}

}  // namespace engine
