// Rich text: the tags the app's texts use become styled spans; anything that is not a well-formed,
// balanced tag is shown exactly as typed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/RichText.h"

namespace engine {
namespace {

// Spans as `attrs:"text"` joined by spaces; attrs are b, i, c=RRGGBBAA, s=N, l=id, comma separated.
std::string Describe(const std::vector<TextSpan>& spans) {
    std::string out;
    for (const TextSpan& span : spans) {
        // Attributes are pushed in one fixed order, so an expected string follows that order and
        // not the nesting of the tags: "<link=a><color=blue><b>A" gives b, then c, then l.
        std::vector<std::string> attrs;
        if (span.bold) attrs.push_back("b");
        if (span.italic) attrs.push_back("i");
        if (span.color) attrs.push_back("c=" + ColorUtility::ToHtmlStringRGBA(*span.color));
        // Size zero stands for no size of its own, so such a span prints no s=.
        if (span.size) attrs.push_back("s=" + std::to_string(span.size));
        if (!span.linkId.empty()) attrs.push_back("l=" + span.linkId);
        // The separator goes in only once something is written, so an empty span list gives "". A
        // span with empty text would still print :"", so the "<b></b>" case also checks that no
        // empty span comes out.
        if (!out.empty()) out += ' ';
        for (std::size_t i = 0; i < attrs.size(); ++i) out += (i ? "," : "") + attrs[i];
        out += ":\"" + span.text + "\"";
    }
    return out;
}

struct ParseCase {
    const char* input;
    const char* expected;
};

class RichTextParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(RichTextParse, GivesTheseSpans) {
    // Describe returns a std::string, so this compares characters and not the two pointers.
    EXPECT_EQ(Describe(RichText::Parse(GetParam().input)), GetParam().expected) << "input: " << GetParam().input;
}

// Six-digit colours come out with FF as alpha. An inner colour replaces the outer one, which
// returns after the inner close: red, blue, red. Cases are named by index, so inserting one
// renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    Tags, RichTextParse,
    ::testing::Values(ParseCase{"plain text", R"(:"plain text")"}, ParseCase{"a<b>b</b>c", R"(:"a" b:"b" :"c")"},
                      ParseCase{"<B>x</B>", R"(b:"x")"}, ParseCase{"<b>x<i>y</i></b>z", R"(b:"x" b,i:"y" :"z")"},
                      ParseCase{"<color=#FF000080>r</color>", R"(c=FF000080:"r")"},
                      ParseCase{"<color=#00ff00>g</color>", R"(c=00FF00FF:"g")"},
                      ParseCase{"<color=red>r</color>", R"(c=FF0000FF:"r")"},
                      ParseCase{"<color=\"#0000FF\">q</color>", R"(c=0000FFFF:"q")"},
                      ParseCase{"<color=red>r<color=blue>b</color>r</color>",
                                R"(c=FF0000FF:"r" c=0000FFFF:"b" c=FF0000FF:"r")"},
                      ParseCase{"<size=30>big</size> small", R"(s=30:"big" :" small")"},
                      ParseCase{"<link=\"home\">Home</link>", R"(l=home:"Home")"},
                      ParseCase{"<link=shop>Shop</link>", R"(l=shop:"Shop")"},
                      ParseCase{"<link=a><color=blue><b>A</b></color></link>", R"(b,c=0000FFFF,l=a:"A")"},
                      ParseCase{"<b></b>", ""}, ParseCase{"", ""}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// In "<b><i>x</b></i>" the innermost open tag at </b> is i, so </b> becomes text; </i> then closes
// i, and the b left open turns back into its typed characters. That gives a plain "<b>" followed
// by an italic "x</b>".
INSTANTIATE_TEST_SUITE_P(
    BadTagsStayLiteral, RichTextParse,
    ::testing::Values(ParseCase{"<b>bold", R"(:"<b>bold")"}, ParseCase{"x</b>", R"(:"x</b>")"},
                      ParseCase{"<u>x</u>", R"(:"<u>x</u>")"},
                      ParseCase{"<size=big>x</size>", R"(:"<size=big>x</size>")"},
                      ParseCase{"<size=0>x</size>", R"(:"<size=0>x</size>")"},
                      ParseCase{"<color=#GG0000>x</color>", R"(:"<color=#GG0000>x</color>")"},
                      ParseCase{"<color=>x</color>", R"(:"<color=>x</color>")"},
                      ParseCase{"<link=>x</link>", R"(:"<link=>x</link>")"},
                      ParseCase{"<b=1>x</b>", R"(:"<b=1>x</b>")"},
                      // Crossed tags: the close that does not match the innermost open tag is literal.
                      ParseCase{"<b><i>x</b></i>", R"(:"<b>" i:"x</b>")"}, ParseCase{"<b>a</i>b</b>", R"(b:"a</i>b")"},
                      ParseCase{"a < b > c", R"(:"a < b > c")"}, ParseCase{"<<b>x</b>>", R"(:"<" b:"x" :">")"},
                      ParseCase{"2 <3", R"(:"2 <3")"}, ParseCase{"</color>", R"(:"</color>")"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(RichText, OffMeansEveryCharacterIsLiteral) {
    EXPECT_EQ(Describe(RichText::Parse("<b>x</b> <color=red>y</color>", false)), R"(:"<b>x</b> <color=red>y</color>")");
}

// The Arabic letters take several UTF-8 bytes each and must come through whole, while the final
// "<3" has no closing bracket and stays.
TEST(RichText, StripTagsKeepsLiteralTagsAndMultibyteText) {
    EXPECT_EQ(RichText::StripTags("<b>مرحبا</b> <i>world</i> <3"), "مرحبا world <3");
}

TEST(RichText, HugeOrHostileInputNeverFails) {
    std::string deep;
    // Opens 4000 nested tags, 12001 characters with the x, so a parser that recursed per tag or
    // rescanned the text for each one would show it here.
    for (int i = 0; i < 2000; ++i) deep += "<b><i>";
    deep += "x";
    const auto spans = RichText::Parse(deep);
    ASSERT_FALSE(spans.empty());
    EXPECT_EQ(RichText::StripTags(deep), deep);  // nothing closes, so everything is literal

    // This link is closed and differs from the accepted ones only in its 1000-character id, so the
    // expectation pins an upper limit on what counts as a tag.
    std::string longTag = "<link=" + std::string(1000, 'a') + ">x</link>";
    EXPECT_EQ(RichText::StripTags(longTag), longTag);
}

}  // namespace
}  // namespace engine
