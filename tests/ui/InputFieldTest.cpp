// InputField: focus by tap and loss by pressing elsewhere, typing and keys, validation per content type,
// the character limit, password masking, and the end-of-edit events.
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "tests/ui/ControlsFixture.h"

namespace uitest {
namespace {

// Runs one text field through simulated taps, typed characters and keys, and checks the text, the
// label drawn for it and the events it raises. SetUp builds the field with its label and
// placeholder, then subscribes three listeners that write into one list, so a test can check the
// order across different events as well as their contents. Tests clear that list once their setup
// steps have filled it with events they don't check. Editing needs focus first, gained by a tap or
// from code, and a press at an empty spot ends it.
class InputFieldTest : public ControlsFixture {
protected:
    void SetUp() override {
        ControlsFixture::SetUp();
        Image* background = MakeImage(canvas_->transform(), "Name", {100, 100}, {300, 40}, Color::White());
        // Stretched over the background and 10 units narrower, so the 300-wide field leaves 290
        // for text. The long-line test depends on this width being limited.
        RectTransform* textRect =
            MakeRect(background->transform(), "Text", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-10, 0});
        label_ = textRect->gameObject()->AddComponent<Text>();
        label_->SetFontSize(20);
        RectTransform* placeholderRect =
            MakeRect(background->transform(), "Placeholder", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-10, 0});
        placeholder_ = placeholderRect->gameObject()->AddComponent<Text>();
        placeholder_->SetText("Your name...");
        field_ = background->gameObject()->AddComponent<InputField>();
        field_->SetTextComponent(label_);
        field_->SetPlaceholder(placeholder_);
        field_->onValueChanged.AddListener([this](const std::string& t) { events_.push_back("value:" + t); });
        field_->onEndEdit.AddListener([this](const std::string& t) { events_.push_back("end:" + t); });
        field_->onSubmit.AddListener([this](const std::string& t) { events_.push_back("submit:" + t); });
        Frame();
    }
    // The point is the middle of a 300 by 40 rectangle with its corner at (100, 100). Moving the
    // field in SetUp means moving this point too.
    void Focus() { Click({250, 120}); }

    Text* label_ = nullptr;
    Text* placeholder_ = nullptr;
    InputField* field_ = nullptr;
    // Entries are "value:", "end:" or "submit:" followed by the text passed to the listener, in
    // the order raised.
    Strings events_;
};

TEST_F(InputFieldTest, TapFocusesTypingEditsAndPressingElsewhereEnds) {
    Strings focusChanges;
    const auto token = InputField::anyFocusedChanged.Add([&](bool on) { focusChanges.push_back(on ? "on" : "off"); });
    EXPECT_TRUE(placeholder_->enabled());
    Focus();
    EXPECT_TRUE(field_->isFocused());
    EXPECT_TRUE(InputField::anyFocused());
    EXPECT_EQ(eventSystem_->currentSelectedGameObject(), field_->gameObject());

    Type("abc");
    EXPECT_EQ(field_->text(), "abc");
    EXPECT_EQ(label_->text(), "abc");
    EXPECT_FALSE(placeholder_->enabled());
    EXPECT_EQ(field_->caretPosition(), 3);
    EXPECT_TRUE(label_->caret().visible);
    // Backspace turns "abc" into "ab" with the caret at 2, and the left arrow moves it to 1, so
    // the X lands between the letters.
    Key(KeyCode::Backspace);
    Key(KeyCode::LeftArrow);
    Type("X");
    EXPECT_EQ(field_->text(), "aXb");
    // Home puts the caret at 0, and Delete removes the character after it, here the "a".
    Key(KeyCode::Home);
    Key(KeyCode::Delete);
    EXPECT_EQ(field_->text(), "Xb");
    // Six edits give six entries. The left arrow and Home add none, because moving the caret
    // leaves the text as it was.
    EXPECT_EQ(events_, (Strings{"value:a", "value:ab", "value:abc", "value:ab", "value:aXb", "value:Xb"}));

    events_.clear();
    Click({600, 400});
    EXPECT_FALSE(field_->isFocused());
    EXPECT_FALSE(InputField::anyFocused());
    EXPECT_FALSE(label_->caret().visible);
    EXPECT_EQ(events_, (Strings{"end:Xb"}));
    Type("zzz");
    EXPECT_EQ(field_->text(), "Xb") << "typing goes nowhere without focus";
    EXPECT_EQ(focusChanges, (Strings{"on", "off"}));
    // The event is shared by all fields and the listener holds a reference to a local list, so it
    // must be removed before that list goes out of scope.
    InputField::anyFocusedChanged.Remove(token);
}

TEST_F(InputFieldTest, ReturnSubmitsAndEndsTheEdit) {
    Focus();
    Type("hi");
    events_.clear();
    Key(KeyCode::Return);
    // Submit comes before the end of the edit, and both carry the same text.
    EXPECT_EQ(events_, (Strings{"submit:hi", "end:hi"}));
    EXPECT_EQ(field_->text(), "hi");
    EXPECT_FALSE(field_->isFocused());

    // Tapping it again focuses it again, with everything selected: typing replaces the text.
    Focus();
    EXPECT_TRUE(field_->isFocused());
    // Without the selection the result would be "hinew".
    Type("new");
    EXPECT_EQ(field_->text(), "new");
}

TEST_F(InputFieldTest, PasswordShowsOnlyAsterisks) {
    field_->SetContentType(InputFieldContentType::Password);
    Focus();
    Type("abcd");
    EXPECT_EQ(field_->text(), "abcd");
    EXPECT_EQ(label_->text(), "****");
    EXPECT_EQ(field_->displayedText(), "****");
    // The label is redrawn by the setter itself: there is no further typing or Frame before the
    // check. One mark stands for each character, though this one takes three bytes.
    field_->SetAsteriskChar(U'\u2022');
    EXPECT_EQ(label_->text(), "\u2022\u2022\u2022\u2022");
}

TEST_F(InputFieldTest, ContentTypesRefuseCharactersTheyDoNotTake) {
    struct Case {
        InputFieldContentType type;
        const char* typed;
        const char* expected;
    };
    // Several rows mix characters refused outright with ones refused because of what came before.
    // A second "@", a second decimal point, a minus after the start, a second space in a row and a
    // second apostrophe are all dropped, while the first of each stays. Name also capitalises the
    // start of each word, but not the letter after the apostrophe.
    const Case cases[] = {
        {InputFieldContentType::EmailAddress, "a b!c@d@e.f+g_h-i", "abc@de.f+g_h-i"},
        {InputFieldContentType::IntegerNumber, "-12a-3.4", "-1234"},
        {InputFieldContentType::DecimalNumber, "1.2.3x", "1.23"},
        {InputFieldContentType::Pin, "12ab34", "1234"},
        {InputFieldContentType::Alphanumeric, "ab-1_2 C", "ab12C"},
        {InputFieldContentType::Name, "john  o'neil'x smith", "John O'neilx Smith"},
        {InputFieldContentType::Standard, "any thing! @", "any thing! @"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        field_->SetContentType(c.type);
        // Empties the field before the tap, so text left by the previous case can't affect rules
        // that look at earlier characters.
        field_->SetTextWithoutNotify("");
        Focus();
        Type(c.typed);
        EXPECT_EQ(field_->text(), c.expected);
        // Ends this edit, so the next case starts with a fresh tap under its own content type.
        Click({600, 400});
    }
    // Text set from code goes through the same rules.
    field_->SetContentType(InputFieldContentType::IntegerNumber);
    field_->SetText("4x2");
    EXPECT_EQ(field_->text(), "42");
}

TEST_F(InputFieldTest, CharacterLimitCountsCharactersNotBytes) {
    field_->SetCharacterLimit(5);
    Focus();
    Type("abcdefg");
    EXPECT_EQ(field_->text(), "abcde");
    field_->SetText("");
    Type("\xd8\xb3\xd9\x84\xd8\xa7\xd9\x85 \xd8\xb9\xd9\x84\xd9\x8a\xd9\x83\xd9\x85");  // Arabic, 4 + 1 + 4 letters
    // Five characters are kept, four letters and the space, which take 9 bytes. A limit of 5 bytes
    // would have cut the third letter in half.
    EXPECT_EQ(field_->text(), "\xd8\xb3\xd9\x84\xd8\xa7\xd9\x85 ");
    // Lowering the limit shortens text already in the field: two letters, four bytes, remain.
    field_->SetCharacterLimit(2);
    EXPECT_EQ(field_->text(), "\xd8\xb3\xd9\x84");
}

TEST_F(InputFieldTest, LongSingleLineShowsTheStretchAroundTheCaret) {
    Focus();
    const std::string typed = "the quick brown fox jumps over the lazy dog again and again";
    Type(typed);
    EXPECT_EQ(field_->text(), typed);
    const std::string& shown = label_->text();
    // Must stop the test on failure: the next line subtracts these unsigned sizes, and a longer
    // label would wrap the result round.
    ASSERT_LT(shown.size(), typed.size());
    EXPECT_EQ(typed.substr(typed.size() - shown.size()), shown) << "the end, where the caret is";
    EXPECT_LE(label_->MeasureWidth(shown), label_->TextArea().width);
    // The label's caret counts from the start of the visible stretch, not of the whole text.
    EXPECT_EQ(label_->caret().position, shown.size());
    Key(KeyCode::Home);
    EXPECT_EQ(typed.substr(0, label_->text().size()), label_->text()) << "the start, after Home";
    EXPECT_EQ(label_->caret().position, 0u);
}

TEST_F(InputFieldTest, ReadOnlyAndNonInteractableFields) {
    field_->SetText("fixed");
    field_->SetReadOnly(true);
    Focus();
    EXPECT_TRUE(field_->isFocused());
    Type("x");
    Key(KeyCode::Backspace);
    EXPECT_EQ(field_->text(), "fixed");
    // Drops the focus gained while read-only, so the later check can't pass or fail because of it.
    Click({600, 400});

    field_->SetReadOnly(false);
    field_->SetInteractable(false);
    Focus();
    EXPECT_FALSE(field_->isFocused());
    // The refusal covers activation from code as well as taps.
    field_->ActivateInputField();
    EXPECT_FALSE(field_->isFocused());
}

TEST_F(InputFieldTest, ActivatedFromCodeAndCaretBlinks) {
    field_->SetText("hello");
    events_.clear();
    field_->ActivateInputField();
    EXPECT_TRUE(field_->isFocused());
    EXPECT_EQ(eventSystem_->currentSelectedGameObject(), field_->gameObject());
    // Anchor 0 and caret 5 span all of "hello", the same full selection that a repeated tap makes.
    EXPECT_EQ(field_->selectionAnchorPosition(), 0);
    EXPECT_EQ(field_->caretPosition(), 5);

    const bool on = label_->caret().caretOn;
    Runtime::Get().StepFor(0.7);
    EXPECT_NE(label_->caret().caretOn, on) << "blinked";

    field_->DeactivateInputField();
    EXPECT_EQ(events_, (Strings{"end:hello"}));
    field_->DeactivateInputField();
    EXPECT_EQ(events_.size(), 1u) << "ending twice raises once";
}

}  // namespace
}  // namespace uitest
