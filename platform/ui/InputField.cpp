/*
 * Keeps an editable text with a caret and selection, filters what goes into it, and shows the
 * stretch that fits in a Text label. Program-set text goes through Sanitize; typed keys go from
 * OnUpdateSelected through Insert, Backspace or ForwardDelete to ReplaceSelection. Both routes end
 * in UpdateLabel, which pushes text and caret to the label. text_ is UTF-8, while caret_, anchor_
 * and drawStart_ count decoded characters, so edits decode, change and encode again. Event
 * listeners may destroy the field, so the edit helpers return false when it is gone and callers
 * must then stop at once.
 */
#include "platform/ui/InputField.h"

#include <algorithm>

#include "platform/engine/Debug.h"
#include "platform/engine/Routine.h"
#include "platform/input/Input.h"
#include "platform/render/Utf8.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/Text.h"

namespace engine {

namespace {

bool IsAsciiLetter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }
bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
// Letters of any script count for names (Arabic names among them); only ASCII ones change case.
bool IsNameLetter(char32_t c) { return IsAsciiLetter(c) || (c >= 0x00C0 && c != 0x00D7 && c != 0x00F7 && c != 0x00A0); }

}  // namespace

// Decides what becomes of ch if put at index pos of text: the result is the character to store,
// possibly with its case changed, or 0 to refuse it. text must be the content without any
// selection about to be replaced, as Insert and Sanitize pass it.
char32_t InputField::Validate(CharacterValidation validation, const std::u32string& text, std::size_t pos,
                              char32_t ch) {
    pos = std::min(pos, text.size());
    switch (validation) {
        case CharacterValidation::None: return ch;
        case CharacterValidation::Integer:
        case CharacterValidation::Decimal: {
            const bool startsWithDash = !text.empty() && text[0] == U'-';
            if (pos == 0 && startsWithDash) return 0;  // nothing goes before the sign
            if (IsDigit(ch)) return ch;
            if (ch == U'-' && pos == 0) return ch;
            // One point is allowed anywhere after a sign, even first, so ".5" can be typed; a
            // second one is refused.
            if (ch == U'.' && validation == CharacterValidation::Decimal && text.find(U'.') == std::u32string::npos)
                return ch;
            return 0;
        }
        case CharacterValidation::Alphanumeric: return IsAsciiLetter(ch) || IsDigit(ch) ? ch : 0;
        case CharacterValidation::Name: {
            // The start of the text counts as following a space, so the first letter is treated as
            // the start of a word.
            const char32_t before = pos > 0 ? text[pos - 1] : U' ';
            const char32_t after = pos < text.size() ? text[pos] : U'\0';
            if (IsNameLetter(ch)) {
                if (!IsAsciiLetter(ch)) return ch;
                const bool wordStart = pos == 0 || before == U' ';
                // Capitalises word starts and lowers capitals inside words: "mary ANN" fed in
                // character by character gives "Mary Ann". After an apostrophe either case stays,
                // so both "O'Brien" and "O'brien" can be entered.
                if (wordStart && ch >= U'a' && ch <= U'z') return ch - U'a' + U'A';
                if (!wordStart && before != U'\'' && ch >= U'A' && ch <= U'Z') return ch - U'A' + U'a';
                return ch;
            }
            if (ch == U'\'') {
                // One apostrophe per text, and it must follow a letter. The checks on the
                // character after pos matter only when inserting in the middle, since at the end
                // it is 0.
                if (text.find(U'\'') != std::u32string::npos) return 0;
                if (pos == 0 || before == U' ' || before == U'\'' || after == U' ' || after == U'\'') return 0;
                return ch;
            }
            if (ch == U' ') {
                if (pos == 0 || before == U' ' || before == U'\'' || after == U' ' || after == U'\'') return 0;
                return ch;
            }
            return 0;
        }
        case CharacterValidation::EmailAddress:
            if (IsAsciiLetter(ch) || IsDigit(ch)) return ch;
            // Only the characters and the single @ are checked, not the shape of the address,
            // because a half-typed address has to be accepted too.
            if (ch == U'@') return text.find(U'@') == std::u32string::npos ? ch : 0;
            if (ch == U'.' || ch == U'_' || ch == U'-' || ch == U'+') return ch;
            return 0;
    }
    return 0;
}

// Fires anyFocusedChanged only when the overall answer flips. If one field gains focus before
// another loses it, the count goes 1, 2, 1 and no event is sent.
void InputField::ChangeFocusCount(int delta) {
    const bool before = anyFocused();
    focusedCount_ = std::max(0, focusedCount_ + delta);
    if (anyFocused() != before) anyFocusedChanged.Invoke(anyFocused());
}

void InputField::SetTextComponent(Text* text) {
    textComponent_ = text;
    if (text) text->SetSupportRichText(false);
    UpdateLabel();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
    placeholder_ = placeholder;
    UpdateLabel();
}

// A password gives one mask character per text character, so caret positions in the text also hold
// in the shown string.
std::string InputField::displayedText() const {
    if (inputType_ != InputType::Password) return text_;
    std::string masked;
    const std::size_t count = Length();
    for (std::size_t i = 0; i < count; ++i) Utf8::Append(masked, asteriskChar_);
    return masked;
}

std::size_t InputField::Length() const { return Utf8::Length(text_); }

// 0 or less means no limit. Sanitizing the present text again cuts it to a new lower limit and
// reports the change through onValueChanged.
void InputField::SetCharacterLimit(int limit) {
    characterLimit_ = std::max(0, limit);
    SetTextInternal(text_, true);
}

void InputField::SetContentType(ContentType type) {
    contentType_ = type;
    ApplyContentType();
    // Existing text must meet the new rules: "12.5" switched to IntegerNumber becomes "125", and
    // onValueChanged fires.
    SetTextInternal(text_, true);
    UpdateLabel();
}

// Sets the input type, validation and line type that go with contentType_. Standard and
// Autocorrected leave lineType_ as it is, and Custom leaves all three alone.
void InputField::ApplyContentType() {
    switch (contentType_) {
        case ContentType::Standard:
            inputType_ = InputType::Standard;
            characterValidation_ = CharacterValidation::None;
            break;
        case ContentType::Autocorrected:
            inputType_ = InputType::AutoCorrect;
            characterValidation_ = CharacterValidation::None;
            break;
        case ContentType::IntegerNumber:
            lineType_ = LineType::SingleLine;
            inputType_ = InputType::Standard;
            characterValidation_ = CharacterValidation::Integer;
            break;
        case ContentType::DecimalNumber:
            lineType_ = LineType::SingleLine;
            inputType_ = InputType::Standard;
            characterValidation_ = CharacterValidation::Decimal;
            break;
        case ContentType::Alphanumeric:
            lineType_ = LineType::SingleLine;
            inputType_ = InputType::Standard;
            characterValidation_ = CharacterValidation::Alphanumeric;
            break;
        case ContentType::Name:
            lineType_ = LineType::SingleLine;
            inputType_ = InputType::Standard;
            characterValidation_ = CharacterValidation::Name;
            break;
        case ContentType::EmailAddress:
            lineType_ = LineType::SingleLine;
            inputType_ = InputType::Standard;
            characterValidation_ = CharacterValidation::EmailAddress;
            break;
        case ContentType::Password:
            lineType_ = LineType::SingleLine;
            inputType_ = InputType::Password;
            characterValidation_ = CharacterValidation::None;
            break;
        case ContentType::Pin:
            lineType_ = LineType::SingleLine;
            inputType_ = InputType::Password;
            characterValidation_ = CharacterValidation::Integer;
            break;
        case ContentType::Custom: break;
    }
}

// Call after storing a changed input type, validation or line type. It turns the content type into
// Custom if the three settings no longer match it; a Pin field given InputType::Standard becomes
// Custom, keeping its Integer validation.
void InputField::MarkCustom() {
    const InputType input = inputType_;
    const CharacterValidation validation = characterValidation_;
    const LineType line = lineType_;
    // Overwrites the three settings with the content type's own, which is why they were copied
    // first. For Custom it changes nothing, so the comparison below matches and the type stays
    // Custom.
    ApplyContentType();
    // Still what the content type makes it (Standard keeps any line type): keep the content type.
    if (inputType_ == input && characterValidation_ == validation && lineType_ == line) return;
    inputType_ = input;
    characterValidation_ = validation;
    lineType_ = line;
    contentType_ = ContentType::Custom;
}

void InputField::SetInputType(InputType type) {
    inputType_ = type;
    MarkCustom();
    UpdateLabel();
}

// Unlike the input type, which affects only how text is shown, a new validation can remove
// characters already entered, so the text is filtered again.
void InputField::SetCharacterValidation(CharacterValidation validation) {
    characterValidation_ = validation;
    MarkCustom();
    SetTextInternal(text_, true);
}

void InputField::SetLineType(LineType type) {
    lineType_ = type;
    MarkCustom();
    UpdateLabel();
}

void InputField::SetAsteriskChar(char32_t c) {
    // A zero character falls back to an asterisk.
    asteriskChar_ = c ? c : U'*';
    UpdateLabel();
}

void InputField::SetCaretBlinkRate(float rate) {
    caretBlinkRate_ = std::max(0.0f, rate);
    // The running blink routine was given its period when it started, so a new rate needs a
    // restart.
    if (focused_) RestartBlink();
}

void InputField::SetCaretWidth(float width) {
    caretWidth_ = std::max(0.0f, width);
    UpdateLabel();
}

void InputField::SetCaretColor(Color color) {
    caretColor_ = color;
    UpdateLabel();
}

void InputField::SetSelectionColor(Color color) {
    selectionColor_ = color;
    UpdateLabel();
}

// Filters text as if it were typed at the end of an empty field, so each character is judged
// against those accepted so far. With validation Integer and limit 3, "1a234" gives "123": refused
// characters don't use up the limit.
std::string InputField::Sanitize(const std::string& text) const {
    std::u32string out;
    for (char32_t c : Utf8::Decode(text)) {
        if (!multiLine() && (c == U'\n' || c == U'\r')) continue;
        // Drops control characters except newline and tab. In a multi-line field this also removes
        // the carriage return, so "a\r\nb" becomes "a\nb".
        if (c < 0x20 && c != U'\n' && c != U'\t') continue;
        if (characterLimit_ > 0 && out.size() >= static_cast<std::size_t>(characterLimit_)) break;
        const char32_t accepted = Validate(characterValidation_, out, out.size(), c);
        if (accepted) out.push_back(accepted);
    }
    return Utf8::Encode(out);
}

// Replaces the whole text. When filtering leaves it unchanged the label is still refreshed, but no
// event is sent.
void InputField::SetTextInternal(std::string text, bool sendCallback) {
    std::string clean = Sanitize(text);
    if (clean == text_) {
        UpdateLabel();
        return;
    }
    text_ = std::move(clean);
    const std::size_t length = Length();
    // Shorter text may leave the caret or anchor past its end, so both are pulled back before the
    // label is drawn.
    caret_ = std::min(caret_, length);
    anchor_ = std::min(anchor_, length);
    UpdateLabel();
    // Comes last, so a listener sees the text, caret and label already in step.
    if (sendCallback) onValueChanged.Invoke(text_);
}

void InputField::SetCaretPosition(int position) {
    const std::size_t p = static_cast<std::size_t>(std::clamp(position, 0, static_cast<int>(Length())));
    caret_ = anchor_ = p;
    RestartBlink();
    UpdateLabel();
}

// Moves only the fixed end of the selection; SetSelectionFocusPosition moves the caret end. The
// selection is the span between the two, in either order, and is empty when they are equal.
void InputField::SetSelectionAnchorPosition(int position) {
    anchor_ = static_cast<std::size_t>(std::clamp(position, 0, static_cast<int>(Length())));
    UpdateLabel();
}

void InputField::SetSelectionFocusPosition(int position) {
    caret_ = static_cast<std::size_t>(std::clamp(position, 0, static_cast<int>(Length())));
    UpdateLabel();
}

void InputField::SelectAll() {
    anchor_ = 0;
    caret_ = Length();
    UpdateLabel();
}

void InputField::MoveTextStart(bool shift) { MoveCaret(0, shift); }

void InputField::MoveTextEnd(bool shift) { MoveCaret(Length(), shift); }

// Positions past the end are clamped, so callers may pass caret_ + 1. With extend the anchor stays
// put and the selection grows or shrinks; otherwise it collapses to the caret.
void InputField::MoveCaret(std::size_t position, bool extend) {
    caret_ = std::min(position, Length());
    if (!extend) anchor_ = caret_;
    RestartBlink();
    UpdateLabel();
}

bool InputField::MayFocus() const { return IsActive() && IsInteractable() && textComponent_; }

// Prefers to go through the event system, so that selection and focus agree. Without one, during
// another selection change, or when the object is already selected, it focuses directly.
void InputField::ActivateInputField() {
    if (!MayFocus()) return;
    EventSystem* system = EventSystem::current();
    if (system && system->currentSelectedGameObject() != gameObject() && !system->alreadySelecting()) {
        system->SetSelectedGameObject(gameObject());  // focuses through OnSelect
        // Selecting runs other objects' handlers, which may destroy this field.
        if (!IsAlive()) return;
    }
    // Does nothing if OnSelect has already focused the field.
    Activate();
}

void InputField::Activate() {
    // Leaving early when already focused keeps the focus count at one per field and preserves the
    // caret and selection.
    if (focused_ || !MayFocus()) return;
    // Must be set before RestartBlink, which starts no blinking for an unfocused field.
    focused_ = true;
    wasCanceled_ = false;
    if (onFocusSelectAll_) {
        anchor_ = 0;
        caret_ = Length();
    } else {
        caret_ = anchor_ = Length();
    }
    ChangeFocusCount(1);
    RestartBlink();
    UpdateLabel();
}

// Ends editing and collapses the selection. The focused_ test lets Escape, submit, deselect and
// disable all call it while onEndEdit fires once per focus.
void InputField::DeactivateInputField() {
    if (!focused_) return;
    focused_ = false;
    anchor_ = caret_;
    if (blink_) StopCoroutine(blink_);
    blink_.reset();
    ChangeFocusCount(-1);
    UpdateLabel();
    onEndEdit.Invoke(text_);
}

// Makes the caret visible at once and starts its blink period afresh, so it doesn't vanish while
// the user types or moves it. It doesn't redraw; callers follow it with UpdateLabel where needed.
void InputField::RestartBlink() {
    caretOn_ = true;
    if (!focused_) return;
    if (blink_) StopCoroutine(blink_);
    blink_.reset();
    // A rate of 0 leaves the caret steadily on. A rate of 2 per second gives a half period of 0.25
    // s on and 0.25 s off.
    if (caretBlinkRate_ > 0.0f && gameObject()->activeInHierarchy())
        blink_ = StartCoroutine(Blink(0.5f / caretBlinkRate_));
}

// Never ends by itself; RestartBlink and DeactivateInputField stop it. It waits in real time, so
// the caret doesn't depend on the game's time scale.
Routine InputField::Blink(float halfPeriod) {
    for (;;) {
        co_await WaitForSecondsRealtime(halfPeriod);
        caretOn_ = !caretOn_;
        UpdateLabel();
    }
}

// Returns false if a listener destroyed the field, after which no member may be touched.
bool InputField::SendValueChanged() {
    Ref<InputField> self(this);
    RestartBlink();
    UpdateLabel();
    onValueChanged.Invoke(text_);
    return static_cast<bool>(self);
}

// Replaces the selected span, or inserts at the caret when nothing is selected. In "hello" with
// anchor 1 and caret 4, putting in "a" gives "hao" with the caret at 2. The new text isn't
// filtered here; Insert does that beforehand.
bool InputField::ReplaceSelection(std::u32string_view with) {
    std::u32string text = Utf8::Decode(text_);
    const std::size_t from = std::min({caret_, anchor_, text.size()});
    const std::size_t to = std::min(std::max(caret_, anchor_), text.size());
    text.replace(from, to - from, with);
    text_ = Utf8::Encode(text);
    caret_ = anchor_ = from + with.size();
    return SendValueChanged();
}

// True means the field still exists, not that a character went in: read-only, full and refused
// input also return true.
bool InputField::Insert(char32_t ch) {
    if (readOnly_) return true;
    std::u32string text = Utf8::Decode(text_);
    const std::size_t from = std::min({caret_, anchor_, text.size()});
    const std::size_t to = std::min(std::max(caret_, anchor_), text.size());
    // Removes the selection from a local copy first, so typing over a selection works in a full
    // field and validation sees the text as it will be. If the character is refused, the real text
    // and selection stay untouched.
    text.erase(from, to - from);
    if (characterLimit_ > 0 && text.size() >= static_cast<std::size_t>(characterLimit_)) return true;
    const char32_t accepted = Validate(characterValidation_, text, from, ch);
    if (!accepted) return true;
    const char32_t insert[1] = {accepted};
    return ReplaceSelection(std::u32string_view(insert, 1));
}

bool InputField::Backspace() {
    if (readOnly_) return true;
    if (caret_ != anchor_) return ReplaceSelection({});
    if (caret_ == 0) return true;
    // Selects the character before the caret, so a single deletion takes the same path as deleting
    // a selection.
    anchor_ = caret_ - 1;
    return ReplaceSelection({});
}

bool InputField::ForwardDelete() {
    if (readOnly_) return true;
    if (caret_ != anchor_) return ReplaceSelection({});
    if (caret_ >= Length()) return true;
    anchor_ = caret_ + 1;
    return ReplaceSelection({});
}

void InputField::OnUpdateSelected(BaseEventData& eventData) {
    if (!focused_) return;
    eventData.Use();
    Ref<InputField> self(this);
    const bool shift = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
    if (Input::GetKeyDown(KeyCode::Escape)) {
        // Set before deactivating, so it already holds when onEndEdit fires. The text typed so far
        // is kept.
        wasCanceled_ = true;
        DeactivateInputField();
        return;
    }
    if (Input::GetKeyDown(KeyCode::Delete) && !ForwardDelete()) return;
    // A value listener may have ended the focus even though the field still exists.
    if (!self || !focused_) return;
    if (Input::GetKeyDown(KeyCode::LeftArrow)) {
        const std::size_t from = std::min(caret_, anchor_);
        // Without Shift, an arrow key collapses a selection to its edge instead of stepping: with
        // anchor 2 and caret 5, Left goes to 2 and Right to 5. With no selection, or with Shift,
        // the caret moves by one.
        MoveCaret(caret_ != anchor_ && !shift ? from : (caret_ > 0 ? caret_ - 1 : 0), shift);
    }
    if (Input::GetKeyDown(KeyCode::RightArrow)) {
        const std::size_t to = std::max(caret_, anchor_);
        MoveCaret(caret_ != anchor_ && !shift ? to : caret_ + 1, shift);
    }
    if (Input::GetKeyDown(KeyCode::Home)) MoveTextStart(shift);
    if (Input::GetKeyDown(KeyCode::End)) MoveTextEnd(shift);

    // One frame can bring several characters, handled in order. The rest are dropped once the
    // field is destroyed or loses focus.
    for (char32_t c : Utf8::Decode(Input::inputString())) {
        if (c == U'\b') {
            if (!Backspace()) return;
        } else if (c == U'\n' || c == U'\r') {
            // Only MultiLineNewline stores Enter, as a newline for either line-end character. The
            // other line types submit, so onSubmit fires first and onEndEdit follows from the
            // deactivation.
            if (lineType_ == LineType::MultiLineNewline) {
                if (!Insert(U'\n')) return;
            } else {
                onSubmit.Invoke(text_);
                if (!self) return;
                DeactivateInputField();
                return;
            }
        } else if (c >= 0x20 || c == U'\t') {
            if (c == U'\t' && !multiLine()) continue;
            if (!Insert(c)) return;
        }
        if (!self || !focused_) return;
    }
}

void InputField::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left || !MayFocus()) {
        Selectable::OnPointerDown(eventData);
        return;
    }
    Ref<InputField> self(this);
    // Read before the base call, which may focus the field. The press that gives focus thus leaves
    // the caret or selection as Activate set it, and only a later press places the caret.
    const bool hadFocus = focused_;
    Selectable::OnPointerDown(eventData);  // selects it, which focuses it
    if (!self || !hadFocus || !focused_) return;
    // A press inside a focused field puts the caret there.
    Text* label = textComponent_.Get();
    RectTransform* rect = label ? label->rectTransform() : nullptr;
    if (!rect) return;
    const Canvas* c = label->canvas();
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, eventData.position,
                                                                  c ? c->eventCamera() : nullptr, local))
        return;
    const float scale = label->pixelsPerUnit();
    const TextLayoutResult& layout = label->GetLayout();
    // The point is made relative to the text area's origin and scaled from canvas units to the
    // layout's pixels.
    const std::size_t index = TextLayout::CharacterIndexAt(layout, (local - label->TextArea().Position()) * scale);
    // The label holds only the visible stretch, so its start is added: with drawStart_ 7, a hit at
    // index 3 means character 10.
    MoveCaret(drawStart_ + index, false);
}

void InputField::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    // Refocuses a field that is still selected but stopped editing after Enter or Escape. When it
    // is already focused this changes nothing, so the caret placed by the press stays.
    ActivateInputField();
}

void InputField::OnSelect(BaseEventData& eventData) {
    Selectable::OnSelect(eventData);
    Activate();
}

void InputField::OnDeselect(BaseEventData& eventData) {
    Ref<InputField> self(this);
    // Fires onEndEdit, whose listener may destroy the field; hence the check before the base class
    // is called.
    DeactivateInputField();
    if (!self) return;
    Selectable::OnDeselect(eventData);
}

// Brings placeholder, label text and caret in line with the field's state. Call it after changing
// anything that shows.
void InputField::UpdateLabel() {
    if (Graphic* p = placeholder_.Get()) p->SetEnabled(text_.empty());
    Text* label = textComponent_.Get();
    if (!label) return;
    const std::string shown = displayedText();
    const std::size_t length = Length();
    // Clamped again because Fields reads text_ directly without adjusting the caret.
    const std::size_t caret = std::min(caret_, length);
    const std::size_t anchor = std::min(anchor_, length);

    // A single line longer than the box shows the stretch around the caret.
    std::string visible = shown;
    std::size_t end = length;
    const float width = label->TextArea().width;
    if (!multiLine() && width > 0.0f && label->MeasureWidth(shown) > width) {
        const std::u32string all = Utf8::Decode(shown);
        auto fits = [&](std::size_t from, std::size_t to) {
            return label->MeasureWidth(Utf8::Encode(all.substr(from, to - from))) <= width;
        };
        // Keeps the previous start where possible, so the text scrolls only when the caret leaves
        // the visible stretch. With "abcdefgh", room for four equally wide characters, start 0 and
        // caret 6, the start moves to 2 and "cdef" is shown; moving the caret back to 4 shows the
        // same stretch.
        drawStart_ = std::min(drawStart_, caret);
        while (drawStart_ < caret && !fits(drawStart_, caret)) ++drawStart_;
        // Grows the stretch to the right of the caret first, then back to the left, so that
        // deleting at the end of a long text refills the box.
        end = caret;
        while (end < all.size() && fits(drawStart_, end + 1)) ++end;
        while (drawStart_ > 0 && fits(drawStart_ - 1, end)) --drawStart_;
        visible = Utf8::Encode(all.substr(drawStart_, end - drawStart_));
    } else {
        drawStart_ = 0;
    }
    label->SetText(visible);

    // Converts text positions to label positions. Ends outside the visible stretch stick to its
    // edge: with characters 2 to 6 shown, an anchor at 0 becomes 0 and a caret at 5 becomes 3.
    auto toShown = [&](std::size_t position) { return std::clamp(position, drawStart_, end) - drawStart_; };
    TextCaret shownCaret;
    shownCaret.visible = focused_;
    shownCaret.caretOn = caretOn_;
    shownCaret.position = toShown(caret);
    shownCaret.selectionAnchor = toShown(anchor);
    shownCaret.caretColor = caretColor_;
    shownCaret.selectionColor = selectionColor_;
    shownCaret.width = caretWidth_;
    label->SetCaret(shownCaret);
}

void InputField::Awake() {
    Selectable::Awake();
    // Repeated here because a label assigned through Fields hasn't passed through
    // SetTextComponent.
    if (Text* label = textComponent_.Get()) label->SetSupportRichText(false);
    UpdateLabel();
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    UpdateLabel();
}

void InputField::OnDisable() {
    // Ends editing first, so the focus count drops and the blink routine stops when a focused
    // field is disabled.
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::Fields(FieldVisitor& visitor) {
    Selectable::Fields(visitor);
    visitor.Field("textComponent", textComponent_);
    visitor.Field("placeholder", placeholder_);
    visitor.Field("text", text_);
    visitor.Field("characterLimit", characterLimit_);
    visitor.Field("contentType", contentType_);
    visitor.Field("inputType", inputType_);
    visitor.Field("characterValidation", characterValidation_);
    visitor.Field("lineType", lineType_);
    // The mask character passes through the visitor as a UTF-8 string. On reading, its first
    // character is taken, and an empty string gives an asterisk.
    std::string asterisk;
    Utf8::Append(asterisk, asteriskChar_);
    visitor.Field("asteriskChar", asterisk);
    visitor.Field("readOnly", readOnly_);
    visitor.Field("onFocusSelectAll", onFocusSelectAll_);
    visitor.Field("caretBlinkRate", caretBlinkRate_);
    visitor.Field("caretWidth", caretWidth_);
    visitor.Field("caretColor", caretColor_);
    visitor.Field("selectionColor", selectionColor_);
    visitor.Field("onValueChanged", onValueChanged);
    visitor.Field("onEndEdit", onEndEdit);
    visitor.Field("onSubmit", onSubmit);
    if (visitor.IsReading()) {
        const std::u32string decoded = Utf8::Decode(asterisk);
        asteriskChar_ = decoded.empty() ? U'*' : decoded.front();
        characterLimit_ = std::max(0, characterLimit_);
        caretBlinkRate_ = std::max(0.0f, caretBlinkRate_);
        // The content type wins over the separately read input type, validation and line type,
        // except that Standard and Autocorrected keep the line type that was read.
        if (contentType_ != ContentType::Custom) ApplyContentType();
    }
}

}  // namespace engine
