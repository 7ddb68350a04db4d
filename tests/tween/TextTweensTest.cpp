// The typewriter tween: how much of the new text shows at a given progress, tags, UTF-8, and the run on
// the frame clock.
#include <gtest/gtest.h>

#include <string>

#include "TweenFixture.h"
#include "platform/tween/TextTweens.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace engine {
namespace {

using testing::TweenFixture;

// The number of characters shown is the visible length times progress, rounded down: 5 * 0.65 =
// 3.25 gives "Hel". The old text then continues from that same position, so "He" is followed by
// "cdefgh".
TEST(TypewriterTextTest, ShowsThePrefixOfTheNewTextThenTheRestOfTheOld) {
    struct Row {
        const char* what;
        const char* from;
        const char* to;
        float progress;
        bool richText;
        const char* shown;
    };
    // Tags don't count towards the length: "Hi there" has 8 visible characters, and 8 * 0.25 = 2
    // shows "Hi" with both its tags. With rich text off, "<b>Hi" counts as 5 characters, and 5 *
    // 0.4 = 2 leaves "<b".
    const Row rows[] = {
        {"nothing yet", "", "Hello", 0.0f, true, ""},
        {"rounds down", "", "Hello", 0.65f, true, "Hel"},
        {"all at the end", "", "Hello", 1.0f, true, "Hello"},
        {"replaces the old text from the front", "abcdefgh", "Hello", 0.4f, true, "Hecdefgh"},
        {"tags come whole and take no time: a closing tag comes with the last character", "", "<b>Hi</b> there", 0.25f,
         true, "<b>Hi</b>"},
        {"without rich text a tag is text", "", "<b>Hi", 0.4f, false, "<b"},
        {"a '<' without '>' is text", "", "a<b", 0.67f, true, "a<"},
        {"code points, not bytes", "", "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7", 0.4f, true, "\xD9\x85\xD8\xB1"},
        {"the old text's tags are dropped", "<i>abcd</i>", "XY", 0.5f, true, "Xbcd"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(detail::TypewriterText(row.from, row.to, row.progress, row.richText), row.shown);
    }
}

class TextTweensTest : public TweenFixture {};

TEST_F(TextTweensTest, TypesTheTextOverItsDurationAndEndsExactly) {
    std::string text = "old";
    // This form works through the getter and setter, and the null first argument does not stop it
    // from running. Both lambdas refer to `text`, which must stay alive while the tween runs.
    auto tween = DOText(
        nullptr, [&] { return text; }, [&](std::string s) { text = std::move(s); }, "Once upon a time", 1.05f);
    Step(5);
    // Seven characters already cover all three of "old", so nothing of it is left at the end.
    EXPECT_EQ(text, "Once up");  // 16 * 0.5 / 1.05 = 7.6 characters
    Step(6);
    EXPECT_EQ(text, "Once upon a time");
    EXPECT_FALSE(tween->IsActive());
}

TEST_F(TextTweensTest, TypesIntoAUiTextAndStopsWhenItIsDestroyed) {
    RectTransform* rect = RectTransform::Create("Label");
    Text* label = rect->gameObject()->AddComponent<Text>();
    label->SetText("");
    auto tween = DOText(label, "Salaam", 0.5f);
    Step(40);
    EXPECT_EQ(label->text(), "Salaam");

    auto second = DOText(label, "Salaam, friend", 1.0f);
    Step(2);
    // From here on `label` must not be used. The test asks only `second`, whose shared pointer
    // keeps the tween object readable after its target is gone.
    Object::Destroy(rect->gameObject());
    Step(60);  // the tween notices its target is gone and stops, without touching it
    EXPECT_FALSE(second->IsActive());
}

}  // namespace
}  // namespace engine
