#pragma once
// TextGraphic: what the UI's text elements (Text, RichTextLabel) share: the text, the font by name, layout
// through a TextGenerator at the canvas's pixel scale, drawing, layout sizes, links and the caret an
// InputField shows.
//
// What a caller must know:
// - font() is a font NAME resolved through FontLibrary::Get ("Amiri", "Fonts/Amiri", "DejaVuSans"); empty
//   means the default font. A name that matches nothing draws with the default font (FontLibrary logs it).
// - Text is laid out in pixels: font sizes and the rect are multiplied by the canvas's scale factor, so text
//   stays sharp under a CanvasScaler; everything reported back (preferred sizes, rects) is in canvas units.
// - As a layout element: preferredWidth is the widest line unwrapped, preferredHeight the height wrapped to
//   the current width (both at fontSize, not best fit); min 0, flexible unset, priority 0. Changing the
//   text or anything that moves it marks the layout for rebuild.
// - Links (<link="id">…</link>, with rich text on): FindLinkAt gives the id under a screen point. While the
//   text shows a link the element is a click handler: a click pressed and released on the same link raises
//   onLinkClicked(id). NOTE: a linked text inside a Button then takes clicks on itself from the button.
// - The layout is redone only when something it depends on changes; unchanged text costs a compare.
// - Main thread only.
#include <cstddef>
#include <string>

#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/render/TextGenerator.h"
#include "platform/render/TextLayout.h"
#include "platform/render/TextSettings.h"
#include "platform/store/Math.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/ILayoutElement.h"
#include "platform/ui/MaskableGraphic.h"

namespace engine {

class Camera;
class Font;

// The caret (and selection) an InputField draws over its text. Positions are visible characters (code
// points of the displayed text).
struct TextCaret {
    bool visible = false;  // selection and caret shown (the field is focused)
    bool caretOn = true;   // the caret's blink phase
    std::size_t position = 0;
    std::size_t selectionAnchor = 0;  // == position: no selection
    Color caretColor{50.0f / 255.0f, 50.0f / 255.0f, 50.0f / 255.0f, 1.0f};
    Color selectionColor{168.0f / 255.0f, 206.0f / 255.0f, 1.0f, 192.0f / 255.0f};
    float width = 1.0f;  // canvas units
    bool operator==(const TextCaret&) const = default;
};

class TextGraphic : public MaskableGraphic,
                    public ILayoutElement,
                    public IPointerClickHandler,
                    public IEventHandlerFilter {
public:
    const std::string& text() const { return text_; }
    virtual void SetText(std::string text);
    const std::string& font() const { return fontName_; }
    void SetFont(std::string fontName);
    // The font the name resolves to (nullptr: the default font).
    Font* fontAsset() const;

    // Canvas units to layout pixels: the canvas's scale factor (1 without a canvas).
    float pixelsPerUnit() const;
    // The layout as drawn at the current size and scale (laid out now if needed). Positions are pixels,
    // relative to the bottom-left of the text area.
    const TextLayoutResult& GetLayout() const;
    // The local rect (relative to the pivot, as rect()) the text is laid out in.
    virtual Rect TextArea() const;

    // The unwrapped width of `text` laid out with this element's settings, in canvas units.
    float MeasureWidth(const std::string& text) const;

    // The id of the link under the screen point (empty when none). camera: the canvas's event camera.
    std::string FindLinkAt(Vector2 screenPoint, const Camera* camera) const;
    // The link rectangles of id in local space (one per line it covers).
    std::vector<Rect> LinkRects(const std::string& id) const;
    Event<std::string> onLinkClicked;

    const TextCaret& caret() const { return caret_; }
    void SetCaret(const TextCaret& caret);

    void Draw(Renderer2D& renderer, const UiDrawContext& context) override;
    void OnPointerClick(PointerEventData& eventData) override;
    bool HandlesEvent(const std::type_info& handlerInterface) const override;

    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float minWidth() const override { return 0.0f; }
    float preferredWidth() const override;
    float flexibleWidth() const override { return -1.0f; }
    float minHeight() const override { return 0.0f; }
    float preferredHeight() const override;
    float flexibleHeight() const override { return -1.0f; }
    int layoutPriority() const override { return 0; }

    // Layouts and renders done so far (the cache at work shows here).
    const TextGenerator& cachedTextGenerator() const { return generator_; }

    void Fields(FieldVisitor& visitor) override;

protected:
    TextGraphic() = default;

    // The element's own settings in canvas units (text, font and size are filled in by the base).
    virtual void FillSettings(TextSettings& settings) const = 0;
    // Lays out at `scale` pixels per unit; a subclass may replace the settings (ellipsis).
    virtual const TextLayoutResult& Populate(float scale) const;
    // True when drawing is clipped to the text area.
    virtual bool ClipsToArea() const { return false; }
    TextSettings ScaledSettings(float scale, Vector2 areaSize) const;
    // Call when a setting the layout depends on changed.
    void TextChanged();

    mutable TextGenerator generator_;

private:
    void DrawSelection(Renderer2D& renderer, const UiDrawContext& context, const TextLayoutResult& layout, Rect area,
                       float scale);

    std::string text_;
    std::string fontName_;
    mutable Ref<Font> resolvedFont_;
    mutable std::string resolvedName_;
    mutable bool resolved_ = false;
    TextCaret caret_;
};

}  // namespace engine
