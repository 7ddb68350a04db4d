// URL helpers: escaping round trips, query building and parsing, schemes, and what may be logged.
#include <gtest/gtest.h>

#include "platform/net/Url.h"

namespace engine {
namespace {

TEST(UrlTest, EscapeAndUnescape) {
    struct Case {
        std::string text, escaped;
    };
    const std::vector<Case> cases = {
        {"plain-text_1.2~", "plain-text_1.2~"},
        {"a b&c=d/e?f#g+h", "a%20b%26c%3Dd%2Fe%3Ff%23g%2Bh"},
        {"قصة", "%D9%82%D8%B5%D8%A9"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Url::Escape(c.text), c.escaped);
        EXPECT_EQ(Url::Unescape(c.escaped), c.text);
    }
    EXPECT_EQ(Url::Unescape("100%"), "100%") << "a malformed escape stays as it is";
    EXPECT_EQ(Url::Unescape("%zz%4"), "%zz%4");
    EXPECT_EQ(Url::Unescape("%4a%4A"), "JJ");
    EXPECT_EQ(Url::Unescape("a+b"), "a+b");
    EXPECT_EQ(Url::Unescape("a+b", true), "a b");
}

TEST(UrlTest, QueriesAreBuiltAndParsedInOrder) {
    const Url::Fields fields = {{"name", "Zorla Star"}, {"tag", "a&b"}, {"empty", ""}};
    EXPECT_EQ(Url::BuildQuery(fields), "name=Zorla%20Star&tag=a%26b&empty=");
    EXPECT_EQ(Url::ParseQuery("?" + Url::BuildQuery(fields)), fields);
    EXPECT_EQ(Url::ParseQuery("a=1+2&&flag"), (Url::Fields{{"a", "1 2"}, {"flag", ""}}));
    EXPECT_EQ(Url::WithQuery("http://h/p", {{"a", "1"}}), "http://h/p?a=1");
    EXPECT_EQ(Url::WithQuery("http://h/p?x=0#top", {{"a", "1"}}), "http://h/p?x=0&a=1#top");
    EXPECT_EQ(Url::WithQuery("http://h/p", {}), "http://h/p");
}

TEST(UrlTest, SchemesAndLogForm) {
    EXPECT_EQ(Url::Scheme("HTTPS://example.com"), "https");
    EXPECT_EQ(Url::Scheme("no scheme"), "");
    EXPECT_EQ(Url::Scheme("/abs/path:with-colon"), "");
    EXPECT_TRUE(Url::IsHttp("Http://x"));
    EXPECT_FALSE(Url::IsHttp("file:///x"));
    EXPECT_TRUE(Url::IsFile("file:///x"));
    EXPECT_TRUE(Url::HasScheme("ftp://x", "FTP"));

    EXPECT_EQ(Url::ForLog("https://api.example.com/v1/login?key=SECRET#frag"), "https://api.example.com/v1/login");
    EXPECT_EQ(Url::ForLog("https://user:pass@host:8080/path?q=1"), "https://host:8080/path");
    EXPECT_EQ(Url::ForLog("https://logs.example.com/inputs/0f8e2a1c-token/tag/app"),
              "https://logs.example.com/inputs/***/tag/app");
    EXPECT_EQ(Url::FromFilePath("/tmp/a dir/story.json"), "file:///tmp/a%20dir/story.json");
}

}  // namespace
}  // namespace engine
