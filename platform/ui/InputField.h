#pragma once
// InputField: an editable single- or multi-line text box over a Text (textComponent), with a placeholder
// shown while it is empty.
//
// What a caller must know:
// - Focus: a tap selects it through the EventSystem and focuses it (isFocused); a press elsewhere deselects
//   it, which ends the edit. ActivateInputField / DeactivateInputField do the same from code. Ending an
//   edit raises onEndEdit(text). Focusing selects all the text when onFocusSelectAll is on (the default),
//   so typing replaces it.
// - Typing: while focused, every frame's Input::inputString() is applied in order (characters inserted at
//   the caret, replacing the selection; '\b' deletes backwards); Delete, Left/Right arrows, Home and End act
//   through Input::GetKeyDown (Shift extends the selection). Return on a single-line or multi-line-submit
//   field raises onSubmit(text) and ends the edit; multi-line-newline fields insert a newline. Escape ends
//   the edit (wasCanceled() reads true after it).
// - Each accepted character passes characterValidation (contentType sets it: IntegerNumber digits and a
//   leading '-', DecimalNumber also one '.', Alphanumeric ASCII letters and digits, Name letters with single
//   spaces and one apostrophe and capitalised words, EmailAddress ASCII letters, digits, one '@' and ._-+)
//   and characterLimit (code points; 0 for none). Rejected characters are dropped silently.
// - text is the real value; a Password (or Pin) field shows asteriskChar once per character. The text
//   component shows the displayed text with rich text switched off; a single line too long for it shows
//   the stretch around the caret.
// - onValueChanged(text) is raised for every edit and for SetText; SetTextWithoutNotify is silent. SetText
//   applies validation and the limit too.
// - readOnly fields focus and move the caret but do not change. Non-interactable fields do not focus.
// - The caret blinks caretBlinkRate times per second (0: steady) while focused, on unscaled time.
// - anyFocused() tells the desktop window whether to run the platform's text input (IME, on-screen keys);
//   anyFocusedChanged is raised when it flips.
// - Positions (caret, selection) count code points of the text.
#include <cstddef>
#include <memory>
#include <string>

#include "platform/engine/CallList.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Selectable.h"

namespace engine {

class Coroutine;
class Graphic;
class Routine;
class Text;

enum class InputFieldContentType {
    Standard,
    Autocorrected,
    IntegerNumber,
    DecimalNumber,
    Alphanumeric,
    Name,
    EmailAddress,
    Password,
    Pin,
    Custom
};
template <>
struct EnumNames<InputFieldContentType> {
    static constexpr std::string_view names[] = {"Standard",     "Autocorrected", "IntegerNumber", "DecimalNumber",
                                                 "Alphanumeric", "Name",          "EmailAddress",  "Password",
                                                 "Pin",          "Custom"};
};

enum class InputFieldInputType { Standard, AutoCorrect, Password };
template <>
struct EnumNames<InputFieldInputType> {
    static constexpr std::string_view names[] = {"Standard", "AutoCorrect", "Password"};
};

enum class InputFieldCharacterValidation { None, Integer, Decimal, Alphanumeric, Name, EmailAddress };
template <>
struct EnumNames<InputFieldCharacterValidation> {
    static constexpr std::string_view names[] = {"None", "Integer", "Decimal", "Alphanumeric", "Name", "EmailAddress"};
};

enum class InputFieldLineType { SingleLine, MultiLineSubmit, MultiLineNewline };
template <>
struct EnumNames<InputFieldLineType> {
    static constexpr std::string_view names[] = {"SingleLine", "MultiLineSubmit", "MultiLineNewline"};
};

class InputField : public Selectable, public IUpdateSelectedHandler, public IPointerClickHandler {
public:
    using ContentType = InputFieldContentType;
    using InputType = InputFieldInputType;
    using CharacterValidation = InputFieldCharacterValidation;
    using LineType = InputFieldLineType;

    InputField() = default;

    Text* textComponent() const { return textComponent_.Get(); }
    void SetTextComponent(Text* text);
    Graphic* placeholder() const { return placeholder_.Get(); }
    void SetPlaceholder(Graphic* placeholder);

    const std::string& text() const { return text_; }
    void SetText(std::string text) { SetTextInternal(std::move(text), true); }
    void SetTextWithoutNotify(std::string text) { SetTextInternal(std::move(text), false); }
    // What the text component shows: the text, or one asteriskChar per character for passwords.
    std::string displayedText() const;

    int characterLimit() const { return characterLimit_; }
    // Negative values become 0 (no limit). A shorter limit cuts the text.
    void SetCharacterLimit(int limit);
    ContentType contentType() const { return contentType_; }
    void SetContentType(ContentType type);
    InputType inputType() const { return inputType_; }
    void SetInputType(InputType type);
    CharacterValidation characterValidation() const { return characterValidation_; }
    void SetCharacterValidation(CharacterValidation validation);
    LineType lineType() const { return lineType_; }
    void SetLineType(LineType type);
    bool multiLine() const { return lineType_ != LineType::SingleLine; }
    char32_t asteriskChar() const { return asteriskChar_; }
    void SetAsteriskChar(char32_t c);
    bool readOnly() const { return readOnly_; }
    void SetReadOnly(bool value) { readOnly_ = value; }
    bool onFocusSelectAll() const { return onFocusSelectAll_; }
    void SetOnFocusSelectAll(bool value) { onFocusSelectAll_ = value; }
    float caretBlinkRate() const { return caretBlinkRate_; }
    void SetCaretBlinkRate(float rate);
    float caretWidth() const { return caretWidth_; }
    void SetCaretWidth(float width);
    Color caretColor() const { return caretColor_; }
    void SetCaretColor(Color color);
    Color selectionColor() const { return selectionColor_; }
    void SetSelectionColor(Color color);

    bool isFocused() const { return focused_; }
    bool wasCanceled() const { return wasCanceled_; }
    int caretPosition() const { return static_cast<int>(caret_); }
    // Moves the caret and collapses the selection (clamped to the text).
    void SetCaretPosition(int position);
    int selectionAnchorPosition() const { return static_cast<int>(anchor_); }
    void SetSelectionAnchorPosition(int position);
    int selectionFocusPosition() const { return static_cast<int>(caret_); }
    void SetSelectionFocusPosition(int position);
    void SelectAll();
    void MoveTextStart(bool shift);
    void MoveTextEnd(bool shift);

    void ActivateInputField();
    void DeactivateInputField();

    CallListOf<std::string> onValueChanged{this};
    CallListOf<std::string> onEndEdit{this};
    CallListOf<std::string> onSubmit{this};

    // The character to insert for `ch` typed at `position` of `text` under `validation`, or 0 to refuse it.
    static char32_t Validate(CharacterValidation validation, const std::u32string& text, std::size_t position,
                             char32_t ch);

    static bool anyFocused() { return focusedCount_ > 0; }
    static inline Event<bool> anyFocusedChanged;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerClick(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;
    void OnUpdateSelected(BaseEventData& eventData) override;

    void Fields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetTextInternal(std::string text, bool sendCallback);
    // text with validation and the limit applied, as if typed.
    std::string Sanitize(const std::string& text) const;
    void ApplyContentType();
    void MarkCustom();
    void Activate();
    bool MayFocus() const;
    // Edits; each returns false when the field was destroyed by a callback.
    bool Insert(char32_t ch);
    bool Backspace();
    bool ForwardDelete();
    bool ReplaceSelection(std::u32string_view with);
    bool SendValueChanged();
    void MoveCaret(std::size_t position, bool extend);
    std::size_t Length() const;
    void UpdateLabel();
    void RestartBlink();
    Routine Blink(float halfPeriod);
    void ChangeFocusCount(int delta);

    Ref<Text> textComponent_;
    Ref<Graphic> placeholder_;
    std::string text_;
    int characterLimit_ = 0;
    ContentType contentType_ = ContentType::Standard;
    InputType inputType_ = InputType::Standard;
    CharacterValidation characterValidation_ = CharacterValidation::None;
    LineType lineType_ = LineType::SingleLine;
    char32_t asteriskChar_ = U'*';
    bool readOnly_ = false;
    bool onFocusSelectAll_ = true;
    float caretBlinkRate_ = 0.85f;
    float caretWidth_ = 1.0f;
    Color caretColor_{50.0f / 255.0f, 50.0f / 255.0f, 50.0f / 255.0f, 1.0f};
    Color selectionColor_{168.0f / 255.0f, 206.0f / 255.0f, 1.0f, 192.0f / 255.0f};

    bool focused_ = false;
    bool wasCanceled_ = false;
    bool caretOn_ = true;
    std::size_t caret_ = 0;
    std::size_t anchor_ = 0;
    std::size_t drawStart_ = 0;  // first character shown of a single line too long for the box
    std::shared_ptr<Coroutine> blink_;

    static inline int focusedCount_ = 0;
};

}  // namespace engine
