/*
 * Exercises the JSON layer from both ends: records are written to text or a tree and read back,
 * and raw text goes through the parser, the any-case reader and the tree-free text writer. A
 * record describes itself through one Fields method that serves both directions, and the
 * Everything record carries a field of each kind under test, so most record tests share it. Where
 * a result has to match standard behaviour, nlohmann's own parser and writer act as the reference,
 * down to error positions and output bytes. Refused input is checked twice over: for the message,
 * and for the target record being left as it was. Each test builds its own records, so the tests
 * can run in any order.
 */
#include "platform/store/JsonRecord.h"

#include <cstdint>
#include <filesystem>
#include <iterator>
#include <limits>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include <gtest/gtest.h>

#include <fmt/format.h>

#include "platform/store/AtomicFile.h"
#include "platform/store/JsonReader.h"
#include "platform/store/JsonRecordTextWriter.h"
#include "platform/store/JsonText.h"
#include "platform/store/JsonTokenList.h"
#include "tests/support/DeepJson.h"
#include "tests/support/TempFolder.h"

namespace jsontest {

// The numeric values matter as well as the names: a stored 1 reads back as Loud, so reordering the
// enumerators changes the meaning of numbers in JSON.
enum class Tone { Soft, Loud, Sharp };

}  // namespace jsontest

// A specialization has to be declared in a namespace that encloses the template's own, which is
// why jsontest is closed before this point and reopened after it. It must also come before the
// first use of Tone as a field.
template <>
struct engine::EnumNames<jsontest::Tone> {
    // Listed in enumerator order, so that position 0 belongs to Soft and position 2 to Sharp. A
    // new enumerator needs its name at the same position.
    static constexpr std::string_view names[] = {"Soft", "Loud", "Sharp"};
};

namespace jsontest {

using namespace engine;
using nlohmann::json;
namespace fs = std::filesystem;

// The nested record, used alone, in a list and as a map value. It has to stay an aggregate with
// label first, because the tests build it as {"one", 1}.
struct Inner {
    std::string label;
    int count = 0;
    // One listing drives both writing and reading: the visitor gets references to the members, so
    // it can take values out or put them in. The strings are the JSON keys and are matched with
    // their exact case.
    void Fields(FieldVisitor& v) {
        v.Field("label", label);
        v.Field("count", count);
    }
    bool operator==(const Inner&) const = default;
};

// A member added here needs a line in Fields too. Without it the value is not written, and a round
// trip that sets it ends with the default and fails the comparison.
struct Everything {
    int number = 0;
    std::int64_t big = 0;
    unsigned hits = 0;
    float speed = 0;
    double ratio = 0;
    bool flag = false;
    std::string text;
    Tone tone = Tone::Soft;
    Vector2 offset;
    Color tint;
    std::vector<int> numbers;
    std::vector<std::string> words;
    std::vector<bool> bits;
    std::vector<Inner> rows;
    Inner main;
    std::map<std::string, float> weights;
    std::map<std::string, int> scores;  // stored as a key/value list
    std::map<int, Inner> byId;          // stored as a key/value list

    // The order of these calls is the order of the keys in the text from ToTextInFieldOrder; one
    // test checks that "number" comes before "big".
    void Fields(FieldVisitor& v) {
        v.Field("number", number);
        v.Field("big", big);
        v.Field("hits", hits);
        v.Field("speed", speed);
        v.Field("ratio", ratio);
        v.Field("flag", flag);
        v.Field("text", text);
        v.Field("tone", tone);
        v.Field("offset", offset);
        v.Field("tint", tint);
        v.Field("numbers", numbers);
        v.Field("words", words);
        v.Field("bits", bits);
        v.Field("rows", rows);
        v.Field("main", main);
        v.Field("weights", weights);
        // Maps passed to KeyValueList become an array of {"Key": ..., "Value": ...} objects, where
        // weights above becomes a plain JSON object. The array form lets byId have integer keys,
        // since member names in a JSON object are strings.
        KeyValueList(v, "scores", scores);
        KeyValueList(v, "byId", byId);
    }
    // Compares floats exactly, so a round trip must return the same value and not a near one. A
    // NaN is unequal even to itself, so records holding one have to be compared through their JSON
    // instead.
    bool operator==(const Everything&) const = default;
};

// ---- records ----

TEST(JsonRecordTest, RoundTripsEveryKindOfField) {
    struct Case {
        const char* name;
        Everything record;
    };
    std::vector<Case> cases;
    // An untouched record shows that empty strings, lists and maps survive too.
    cases.push_back({"defaults", {}});
    {
        Everything e;
        e.number = std::numeric_limits<int>::min();
        // 9223372036854775807 needs 63 bits. A double holds only 53, so passing this value through
        // one would round it and fail the comparison.
        e.big = std::numeric_limits<std::int64_t>::max();
        e.hits = std::numeric_limits<unsigned>::max();
        cases.push_back({"integer extremes", e});
    }
    {
        Everything e;
        e.speed = 0.1f;
        // Far below the smallest float, so the value would turn into zero if a double field were
        // narrowed to float on the way.
        e.ratio = -1.0e-300;
        // 3.4e38 lies just under the largest float, about 3.403e38, while the other component is
        // tiny and negative: both need an exponent in text.
        e.offset = Vector2(3.4e38f, -1.5e-8f);
        e.tint = Color(0.2f, 0.4f, 0.6f, 0.8f);
        cases.push_back({"floats", e});
    }
    {
        Everything e;
        // Mixes quotes, a backslash, control characters and text of two to four bytes per
        // character. The space after \x01 also ends the hex escape.
        e.text = "سلام \"quoted\" 'single' \\ back\nnew line\ttab \x01 😀 ü";
        // Entries made of commas and brackets show that string content is not taken for structure.
        e.words = {"", "a,b", "}{][", "ä"};
        cases.push_back({"strings", e});
    }
    {
        Everything e;
        e.flag = true;
        e.tone = Tone::Sharp;
        // A vector<bool> hands out proxy objects instead of bool references, so it cannot be
        // filled element by element like the other lists.
        e.bits = {true, false, true};
        cases.push_back({"bools and enums", e});
    }
    {
        Everything e;
        e.numbers = {1, -2, 3};
        e.rows = {{"one", 1}, {"", 0}, {"three", 3}};
        e.main = {"main", 5};
        cases.push_back({"lists and nested", e});
    }
    {
        Everything e;
        e.weights = {{"a", 0.5f}, {"ключ", 1.5f}, {"", 2}};
        e.scores = {{"math", 3}, {"art", -1}};
        // Covers a negative key. The entries come back sorted, -1 before 7, whatever the order
        // given here.
        e.byId = {{7, {"seven", 7}}, {-1, {"minus", 1}}};
        cases.push_back({"map and key/value lists", e});
    }
    for (const Case& c : cases) {
        for (JsonStyle style : {JsonStyle::Compact, JsonStyle::Pretty}) {
            // Both layouts must read back to an equal record, so whitespace may not carry meaning.
            const std::string text = JsonRecord::ToText(c.record, style);
            Everything back;
            back.number = 12345;  // must be overwritten, not kept
            auto read = JsonRecord::FromJson(text, back);
            ASSERT_TRUE(read.ok()) << c.name << ": " << read.error() << "\n" << text;
            EXPECT_TRUE(back == c.record) << c.name << "\n" << text;
        }
    }
}

struct Tally {
    std::map<std::string, int> counts;
    void Fields(FieldVisitor& v) { KeyValueList(v, "counts", counts); }
};

TEST(JsonRecordTest, KeyValueListsUseTheStoredFileForm) {
    Tally tally;
    tally.counts = {{"a", 1}, {"b", 2}};
    // The text can be compared as a whole because std::map iterates in key order, giving "a"
    // before "b".
    EXPECT_EQ(JsonRecord::ToText(tally), R"({"counts":[{"Key":"a","Value":1},{"Key":"b","Value":2}]})");

    // Reading replaces the contents; a repeated key keeps the last value.
    auto read = JsonRecord::FromJson(R"({"counts":[{"Key":"x","Value":5},{"Key":"x","Value":6}]})", tally);
    ASSERT_TRUE(read.ok()) << read.error();
    // The old entries "a" and "b" are gone, since a list that is present replaces the map instead
    // of merging into it. The extra parentheses keep the commas inside the braces from splitting
    // the macro's arguments.
    EXPECT_EQ(tally.counts, (std::map<std::string, int>{{"x", 6}}));

    // An unordered_map has no fixed iteration order, so a single entry keeps the expected array
    // predictable.
    std::unordered_map<std::string, double> hashed{{"k", 0.25}};
    // Holds a reference, so the visitor works on the caller's map and the map must outlive the
    // wrapper.
    struct Hashed {
        std::unordered_map<std::string, double>& map;
        void Fields(FieldVisitor& v) { KeyValueList(v, "m", map); }
    } wrapper{hashed};
    EXPECT_EQ(JsonRecord::ToJson(wrapper), json::parse(R"({"m":[{"Key":"k","Value":0.25}]})"));
}

TEST(JsonRecordTest, FloatsAreWrittenInTheirShortestForm) {
    Everything e;
    // 0.1f widened to double is 0.10000000149011612. The tree must hold the double nearest to the
    // short form, or dump() would print those extra digits.
    e.speed = 0.1f;
    e.offset = Vector2(0.3f, 2.5f);
    const json out = JsonRecord::ToJson(e);
    EXPECT_EQ(out["speed"].dump(), "0.1");
    EXPECT_EQ(out["offset"].dump(), "[0.3,2.5]");
    EXPECT_EQ(out["tone"], "Soft");
}

TEST(JsonRecordTest, LenientWhereItCostsNothing) {
    Everything e;
    e.text = "default";
    e.ratio = 9;
    e.rows = {{"kept", 1}};
    auto read = JsonRecord::FromJson(R"({
        "number": 3.0, "speed": 2, "ratio": null, "tone": 1,
        "unknownKey": {"anything": [1, 2]}, "Text": "wrong case is another key"
    })",
                                     e);
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_EQ(e.number, 3);          // a whole float for an int
    EXPECT_FLOAT_EQ(e.speed, 2.0f);  // an int for a float
    EXPECT_EQ(e.ratio, 9);           // null keeps the default
    EXPECT_EQ(e.tone, Tone::Loud);   // an enum by number
    EXPECT_EQ(e.text, "default");    // keys match exactly; missing keeps the default
    // No "rows" key was in the text, so the list stays. Contrast a key that is present, whose
    // value replaces the old contents.
    EXPECT_EQ(e.rows, (std::vector<Inner>{{"kept", 1}}));
}

TEST(JsonRecordTest, AWrongTypeNamesTheFieldAndLeavesTheRecordAlone) {
    struct Case {
        const char* json;
        const char* message;
    };
    // Messages locate the value by path: dots for members, [n] for list positions counted from 0.
    // In "rows[1].count" the second row is at fault. 5000000000 is a valid integer but exceeds the
    // int maximum of 2147483647, so it gets a range message and not a type message.
    const std::vector<Case> cases = {
        {R"({"number": "7"})", "field 'number': expected an integer, got string \"7\""},
        {R"({"number": 1.5})", "field 'number': expected an integer"},
        {R"({"number": 5000000000})", "field 'number': integer 5000000000 is out of range"},
        {R"({"flag": 1})", "field 'flag': expected true or false"},
        {R"({"speed": "fast"})", "field 'speed': expected a number"},
        {R"({"tone": "Medium"})", "field 'tone': 'Medium' is not one of the names"},
        {R"({"offset": [1]})", "field 'offset': expected [x, y]"},
        {R"({"numbers": {"a": 1}})", "field 'numbers': expected an array"},
        {R"({"rows": [{}, {"count": "x"}]})", "field 'rows[1].count': expected an integer"},
        {R"({"main": {"label": 3}})", "field 'main.label': expected a string"},
        {R"({"weights": {"a": true}})", "field 'weights.a': expected a number"},
        {R"({"scores": [{"Key": "a", "Value": "x"}]})", "field 'scores[0].Value': expected an integer"},
        {R"({"byId": [{"Key": "seven"}]})", "field 'byId[0].Key': expected an integer"},
        {R"([1, 2])", "expected a JSON object, got an array of 2"},
    };
    for (const Case& c : cases) {
        Everything e;
        e.number = 42;
        e.rows = {{"old", 1}};
        e.scores = {{"old", 1}};
        // The copy is what proves that a refused read changes nothing, even where earlier parts
        // were fine: in the "rows" case the first row is valid and only the second fails.
        const Everything before = e;
        auto read = JsonRecord::FromJson(c.json, e);
        ASSERT_FALSE(read.ok()) << c.json;
        // A substring match, so a message may say more than the part listed in the case.
        EXPECT_NE(read.error().find(c.message), std::string::npos) << c.json << " gave: " << read.error();
        EXPECT_TRUE(e == before) << c.json;
    }
}

TEST(JsonRecordTest, InvalidUtf8IsReplacedOnOutput) {
    Everything e;
    // Split in two because a hex escape takes in every hex digit that follows, and the "e" of
    // "end" is one. The "k" in "bad\xC0key" is not, so that literal can stay whole.
    e.text =
        "ok\xFF"
        "end";
    e.weights = {{"bad\xC0key", 1}};
    std::string text;
    // By default nlohmann's dump throws on a string that is not UTF-8, so the bad bytes have to be
    // dealt with for this call to succeed. EF BF BD, looked for below, is the replacement
    // character U+FFFD.
    ASSERT_NO_THROW(text = JsonRecord::ToText(e));
    EXPECT_NE(text.find("ok\xEF\xBF\xBD"
                        "end"),
              std::string::npos)
        << text;
    // Map keys need the same treatment as values, as both end up as JSON strings.
    EXPECT_NE(text.find("bad\xEF\xBF\xBDkey"), std::string::npos) << text;
    EXPECT_TRUE(JsonText::IsValidUtf8(text));

    // A JSON value built by hand with a bad string writes too.
    EXPECT_EQ(JsonText::Write(json("a\xFE")), "\"a\xEF\xBF\xBD\"");

    struct Case {
        std::string in;
        std::string out;
    };
    // The number of replacement characters follows from how far a sequence was valid. E2 82 is a
    // correct start that lacks its last byte, so the two bytes become one replacement. In ED A0 80
    // the second byte is not allowed after ED, so each of the three bytes is replaced by itself.
    const std::vector<Case> cases = {
        {"plain", "plain"},
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},                  // a 4-byte sequence is kept
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},                  // overlong
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // a surrogate
        {"\xE2\x82"
         "x",
         "\xEF\xBF\xBDx"},                                                         // cut short
        {"\xF4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // above U+10FFFF
    };
    for (const Case& c : cases) EXPECT_EQ(JsonText::ValidUtf8(c.in), c.out);
}

TEST(JsonRecordTest, SaveAndLoadAFile) {
    const testsupport::TempFolder temp("zorla-json");
    ASSERT_FALSE(temp.path().empty()) << "no temporary folder";
    const fs::path& dir = temp.path();
    // The "profiles" folder is not made here, so the save succeeds only if it creates missing
    // parent folders.
    const fs::path file = dir / "profiles" / "list.json";

    Everything e;
    e.text = "saved";
    e.scores = {{"a", 1}};
    ASSERT_TRUE(JsonRecord::Save(file, e).ok());
    Everything back;
    auto loaded = JsonRecord::Load(file, back);
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    EXPECT_TRUE(back == e);

    // Puts a string cut off in the middle into the same file, to see how Load treats a file that
    // exists but does not parse.
    ASSERT_TRUE(WriteFileAtomically(file, "{\"text\": \"cut").ok());
    Everything kept;
    kept.text = "kept";
    auto broken = JsonRecord::Load(file, kept);
    ASSERT_FALSE(broken.ok());
    // A load error names the file and also carries the parser's position, so it can be understood
    // without knowing which call failed.
    EXPECT_NE(broken.error().find("list.json"), std::string::npos) << broken.error();
    EXPECT_NE(broken.error().find("JSON parse error at line 1"), std::string::npos) << broken.error();
    EXPECT_EQ(kept.text, "kept");
    // A missing file is an error too, not an empty record.
    EXPECT_FALSE(JsonRecord::Load(dir / "missing.json", kept).ok());
}

// ---- parsing ----

TEST(JsonTextTest, MalformedJsonNamesLineColumnAndByte) {
    struct Case {
        std::string text;
        const char* position;
    };
    const std::vector<Case> cases = {
        {"{\n  \"a\": 1,\n  \"b\":@\n}", "line 3, column 7 (byte 19)"},
        {"[1, 2,", "line 1, column 7 (byte 7)"},  // the end of the input counts as read
        {"", "line 1, column 1 (byte 1)"},
        {"{\"a\": tru}", "line 1, column 10 (byte 10)"},
        {"{\"a\": \"\xFF\"}", "line 1, column 8 (byte 8)"},  // not UTF-8
        {"{} trailing", "line 1, column 6 (byte 6)"},        // the bad literal "tra" is read first
    };
    for (const Case& c : cases) {
        // Declared outside the macro, which puts its statement in a scope of its own. The starting
        // error makes sure a result that was not assigned cannot pass for a successful parse.
        Result<json> parsed = Error("not run");
        ASSERT_NO_THROW(parsed = JsonText::Parse(c.text)) << c.text;
        ASSERT_FALSE(parsed.ok()) << c.text;
        // rfind with start 0 can match only at the beginning, so this is a prefix test.
        EXPECT_EQ(parsed.error().rfind("JSON parse error at ", 0), 0u) << parsed.error();
        EXPECT_NE(parsed.error().find(c.position), std::string::npos) << c.text << " gave: " << parsed.error();
        // Our own position agrees with nlohmann's.
        try {
            const json unused = json::parse(c.text);
            ADD_FAILURE() << "nlohmann accepted " << unused.dump();
        } catch (const json::parse_error& e) {
            // nlohmann's message gives the line and column but not the byte in this form, so the
            // text from " (" on is cut off before comparing.
            const std::string ours(c.position);
            const std::string theirs = e.what();
            EXPECT_NE(theirs.find(ours.substr(0, ours.find(" ("))), std::string::npos) << theirs;
        }
    }
    // A byte-order mark is not an error.
    EXPECT_TRUE(JsonText::Parse("\xEF\xBB\xBF{\"a\": 1}").ok());
}

// Copying, writing and the record readers walk a value recursively: a value nested deeper than the cap is
// refused while it is read, before it is built, and the reading itself never recurses.
TEST(JsonTextTest, NestingDeeperThanTheCapIsRefusedWithoutRecursion) {
    struct Case {
        int levels;
        bool objects;
        bool accepted;
    };
    // Takes both sides of the cap, for arrays and objects alike, then depths at which a reader
    // that recursed per level would risk running out of stack.
    const Case cases[] = {
        {100, false, true},
        {100, true, true},  // a deep but real document
        {JsonText::kMaxDepth, false, true},
        {JsonText::kMaxDepth, true, true},
        {JsonText::kMaxDepth + 1, false, false},
        {JsonText::kMaxDepth + 1, true, false},
        {100'000, false, false},
        {100'000, true, false},
        {1'000'000, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.levels << (c.objects ? " objects" : " arrays"));
        const std::string text = testsupport::NestedJson(c.levels, c.objects);
        Result<json> parsed = JsonText::Parse(text);
        Result<nlohmann::ordered_json> ordered = JsonText::ParseOrdered(text);
        // The three entry points must agree on each text; a text accepted by one and refused by
        // another would show up here.
        EXPECT_EQ(JsonText::Accepts(text), c.accepted);
        ASSERT_EQ(parsed.ok(), c.accepted) << (parsed.ok() ? "" : parsed.error());
        ASSERT_EQ(ordered.ok(), c.accepted);
        if (c.accepted) {
            EXPECT_EQ(JsonText::Write(*parsed), text) << "read back as written";
            EXPECT_EQ(JsonText::Write(*ordered), text);
        } else {
            // The cap is spelt out in the message, so a change of JsonText::kMaxDepth needs this
            // text changed as well.
            EXPECT_EQ(parsed.error(), "JSON parse error: nested deeper than 512 levels");
            EXPECT_EQ(ordered.error(), parsed.error());
        }
    }
    // Past the cap inside a longer document, and with the rest of the text broken: still the depth.
    EXPECT_EQ(JsonText::Parse("{\"ok\":[1,2],\"deep\":" + testsupport::NestedJson(600, true) + ", oops").error(),
              "JSON parse error: nested deeper than 512 levels");
}

// The capped reader builds what nlohmann's own parse builds, member order included for the ordered form.
TEST(JsonTextTest, ReadsEveryDocumentAsNlohmannDoes) {
    std::vector<std::string> texts = {
        R"({"b":1,"a":[true,false,null],"c":{"z":"Zorla","y":-3,"x":18446744073709551615,"w":2.5e-3}})",
        R"([[],{},[{}],"\u0645\u0631\u062d\u0628\u0627 \ud83d\ude00", "\"quoted\"\n"])",
        R"({"same":1,"same":2})",  // the last member of a name wins
        "  42  ",
        "\"text\"",
        "\xEF\xBB\xBF{\"bom\":true}",
        "\xd9\x85\xd8\xb1",  // not JSON: the error matches too
    };
    // Objects past the size at which the ordered reader indexes their keys, with repeated keys on both
    // sides of it, nested inside each other.
    std::string large = "{";
    // 40 members share 23 names, so k0 to k16 occur twice: i = 0 and i = 23 both write "k0". Each
    // entry ends in a comma, which is valid only because another member follows the loop.
    for (int i = 0; i < 40; ++i) large += fmt::format("\"k{}\":{},", i % 23, i);
    large += "\"inner\":{";
    // 7 and 19 have no common factor, so the names run through m0 to m18 in a mixed order (m0, m7,
    // m14, m2 ...) before repeating.
    for (int i = 0; i < 40; ++i) large += fmt::format("\"m{}\":[{}],", (i * 7) % 19, i);
    // Repeats one inner and one outer name at the very end, when both objects are already large.
    large += "\"m3\":\"last\"},\"k0\":\"end\"}";
    texts.push_back(large);
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        Result<json> parsed = JsonText::Parse(text);
        Result<nlohmann::ordered_json> ordered = JsonText::ParseOrdered(text);
        // With exceptions turned off, a text that does not parse yields a discarded value instead
        // of a throw.
        const json theirs = json::parse(text, nullptr, false);
        const nlohmann::ordered_json theirsOrdered = nlohmann::ordered_json::parse(text, nullptr, false);
        ASSERT_EQ(parsed.ok(), !theirs.is_discarded());
        EXPECT_EQ(JsonText::Accepts(text), parsed.ok());
        // Past this point the results are dereferenced, which needs a parsed value.
        if (!parsed.ok()) continue;
        EXPECT_EQ(*parsed, theirs);
        // Comparing the dumped text makes the order of the members part of the check.
        EXPECT_EQ(ordered->dump(), theirsOrdered.dump()) << "members in the text's order";
    }
}

// A downloaded text may hold an object with a great many members: the ordered form reads it in one pass
// over its members, not one walk over the members so far per member.
TEST(JsonTextTest, OrderedObjectWithManyMembersReadsInOnePass) {
    // Large enough for the difference to be felt: looking through the members so far for each new
    // one would take about 400,000² / 2, or 80 billion, key comparisons.
    constexpr int kMembers = 400'000;
    std::string text = "{";
    for (int i = 0; i < kMembers; ++i) text += fmt::format("\"k{}\":{},", i, i);
    // Closes the list after the loop's last comma and repeats a name near the front, so the size
    // must stay at kMembers.
    text += "\"k7\":\"again\"}";
    Result<nlohmann::ordered_json> ordered = JsonText::ParseOrdered(text);
    ASSERT_TRUE(ordered.ok()) << ordered.error();
    ASSERT_EQ(ordered->size(), static_cast<std::size_t>(kMembers));
    EXPECT_EQ(ordered->begin().key(), "k0");
    EXPECT_EQ((*ordered)["k7"], "again") << "a repeated key takes the last value";
    EXPECT_EQ(std::next(ordered->begin(), 7).key(), "k7") << "and keeps its first place";
    EXPECT_EQ((*ordered)["k399999"], 399'999);
}

TEST(JsonReaderTest, LooksUpKeysInAnyCaseWhereRecordsDoNot) {
    const char* text =
        R"({"Name": "Zorla", "age": 7, "AGE": 8, "Tags": ["a", "b"], "Nested": {"Deep": {"Value": 1.5}}})";
    auto parsed = JsonReader::Parse(text);
    ASSERT_TRUE(parsed.ok()) << parsed.error();
    const JsonValue& root = *parsed;
    EXPECT_EQ(root.Get("name").AsString(), "Zorla");
    EXPECT_EQ(root.GetString("NAME"), "Zorla");
    // GetExact is the strict counterpart of Get: the key in the text is "Name", so the lower-case
    // form is not found.
    EXPECT_FALSE(root.GetExact("name").Exists());
    EXPECT_EQ(root.GetInt("age"), 7);  // the exact key wins over another case
    EXPECT_EQ(root.GetInt("AGE"), 8);
    // The any-case lookup applies at each level of a chain, not only at the root.
    EXPECT_DOUBLE_EQ(root.Get("nested").Get("deep").GetDouble("value"), 1.5);

    struct Named {
        std::string name = "default";
        void Fields(FieldVisitor& v) { v.Field("name", name); }
    } record;
    ASSERT_TRUE(JsonRecord::FromJson(text, record).ok());
    // The record asks for "name" and the text has "Name", so for the record the key is missing:
    // the read succeeds and the default stays.
    EXPECT_EQ(record.name, "default");
}

TEST(JsonReaderTest, GettersFallBackAndArraysRead) {
    auto parsed = JsonReader::Parse(R"({"n": null, "i": 3, "f": 2.5, "whole": 4.0, "s": "12", "b": true,
                                        "list": [1, "two", {"k": 3}], "huge": 1e20})");
    ASSERT_TRUE(parsed.ok()) << parsed.error();
    const JsonValue& v = *parsed;
    EXPECT_TRUE(v.Get("n").IsNull());
    EXPECT_TRUE(v.Get("n").Exists());
    // IsNull is true for a missing key as well as for a stored null; only Exists tells the two
    // apart.
    EXPECT_TRUE(v.Get("missing").IsNull());
    EXPECT_FALSE(v.Get("missing").Exists());
    // Looking further into a missing value gives another missing value, so a chain needs no check
    // at each step and ends in the caller's fallback.
    EXPECT_EQ(v.Get("missing").Get("deeper").At(3).GetInt("x", -1), -1);

    EXPECT_EQ(v.GetInt("i"), 3);
    EXPECT_FLOAT_EQ(v.GetFloat("i"), 3.0f);
    // A number with a fraction is not cut down to 2 but gives the fallback, while 4.0 below counts
    // as the integer 4.
    EXPECT_EQ(v.GetInt("f", -1), -1);
    EXPECT_EQ(v.GetInt("whole"), 4);
    EXPECT_EQ(v.GetInt("s", -1), -1);       // no parsing of strings
    EXPECT_EQ(v.GetString("i", "x"), "x");  // no numbers as strings
    EXPECT_EQ(v.GetInt("huge", -1), -1);
    // 1e20 is a whole number but lies above the 64-bit maximum of about 9.22e18, so the wider
    // getter falls back too.
    EXPECT_EQ(v.GetInt64("huge", -1), -1);
    EXPECT_TRUE(v.GetBool("b"));
    EXPECT_TRUE(v.GetBool("i", true));

    const JsonValue list = v.Get("list");
    ASSERT_TRUE(list.IsArray());
    EXPECT_EQ(list.Size(), 3u);
    EXPECT_EQ(list.At(0).AsInt(), 1);
    EXPECT_EQ(list.At(1).AsString(), "two");
    EXPECT_EQ(list.At(2).GetInt("K"), 3);
    // The list has positions 0 to 2; reading past the end gives a null value.
    EXPECT_TRUE(list.At(3).IsNull());
    EXPECT_EQ(list.Items().size(), 3u);
    // Asking a number for its items gives an empty list, so a loop over it simply does not run.
    EXPECT_TRUE(v.Get("i").Items().empty());

    // Values keep the document alive.
    JsonValue kept = JsonReader::Parse(R"({"a": {"b": "c"}})")->Get("a");
    // The parse result that held the root was a temporary and is gone by now, so the value must
    // itself keep the data it refers to.
    EXPECT_EQ(kept.GetString("B"), "c");

    auto broken = JsonReader::Parse("{\"a\": [1, 2}");
    ASSERT_FALSE(broken.ok());
    // The brace that closes the array wrongly is the 12th byte of the text.
    EXPECT_NE(broken.error().find("line 1, column 12"), std::string::npos) << broken.error();
}

// ---- text without a tree ----

// Records with every kind of field, with texts that need escaping.
std::vector<Everything> TextSamples() {
    // The first sample stays at its defaults, the second sets each field, and the third holds
    // bytes that are not UTF-8 in a value and in a key.
    std::vector<Everything> samples(3);
    samples[1].number = -7;
    samples[1].big = std::numeric_limits<std::int64_t>::min();
    samples[1].hits = 9;
    samples[1].speed = 0.1f;
    samples[1].ratio = 1.0e-300;
    samples[1].flag = true;
    samples[1].text = "quote \" back \\ slash / \b\f\n\r\t \x01\x1f\x7f سلام 😀";
    samples[1].tone = Tone::Sharp;
    samples[1].offset = Vector2(3.4e38f, -1.5e-8f);
    samples[1].tint = Color(0.2f, 0.4f, 0.6f, 0.8f);
    samples[1].numbers = {1, -2, 3};
    samples[1].words = {"", "a,b", "}{]["};
    samples[1].bits = {true, false};
    samples[1].rows = {{"one", 1}, {"", 0}};
    samples[1].main = {"main", 5};
    samples[1].weights = {{"a", 0.5f}, {"ключ", 1.5f}};
    samples[1].scores = {{"math", 3}};
    samples[1].byId = {{7, {"seven", 7}}};
    // The literal is split because the "b" of "byte" would otherwise be read as part of the hex
    // escape.
    samples[2].text =
        "bad\xFF"
        "byte";
    samples[2].weights = {{"bad\xC0key", 1}};
    return samples;
}

TEST(JsonRecordTest, FieldOrderTextHoldsWhatTheTreeHoldsWrittenAsTheTreeWritesIt) {
    for (const Everything& record : TextSamples()) {
        const std::string compact = JsonRecord::ToTextInFieldOrder(record);
        const std::string pretty = JsonRecord::ToTextInFieldOrder(record, JsonStyle::Pretty);
        EXPECT_TRUE(JsonText::IsValidUtf8(compact)) << compact;
        // The same values as the tree writer ...
        EXPECT_EQ(json::parse(compact), JsonRecord::ToJson(record)) << compact;
        // json keeps its members sorted by name, so comparing trees checks the values and leaves
        // the order aside.
        EXPECT_EQ(json::parse(pretty), JsonRecord::ToJson(record)) << pretty;
        // ... spelt as nlohmann spells them: its own writer, keeping the order, gives the same bytes.
        EXPECT_EQ(nlohmann::ordered_json::parse(compact).dump(), compact);
        // The pretty style must equal nlohmann's own layout with an indent of two spaces.
        EXPECT_EQ(nlohmann::ordered_json::parse(compact).dump(2), pretty);
        // Keys in the order the record visits them.
        EXPECT_LT(compact.find("\"number\""), compact.find("\"big\"")) << compact;
        Everything back;
        ASSERT_TRUE(JsonRecord::FromJson(compact, back).ok()) << compact;
        // Compared as trees because the third sample cannot come back equal: its bad bytes were
        // written as replacement characters.
        EXPECT_EQ(JsonRecord::ToJson(back), JsonRecord::ToJson(record));
    }
    // JSON has no spelling for NaN or infinity, so both become null. Since null keeps the default
    // on reading, such a value is not restored.
    Everything notANumber;
    notANumber.ratio = std::numeric_limits<double>::quiet_NaN();
    notANumber.speed = std::numeric_limits<float>::infinity();
    const std::string text = JsonRecord::ToTextInFieldOrder(notANumber);
    EXPECT_EQ(json::parse(text), JsonRecord::ToJson(notANumber)) << text;
    EXPECT_NE(text.find("\"ratio\":null"), std::string::npos) << text;
}

// Every character that needs care, at every place of a text long enough for the eight-byte scan.
TEST(JsonRecordTest, FieldOrderTextEscapesStringsAsNlohmannDoes) {
    for (const std::string special :
         {"\"", "\\", "\n", "\x01", "\x1f", "\x7f", " ", "/", "\xC3\xA9", "\xF0\x9F\x98\x80", "\xFF"}) {
        // 17 letters leave 18 places to insert at. They cover the first and the second block of
        // eight bytes, the borders between them and the single byte left over.
        for (std::size_t at = 0; at <= 17; ++at) {
            std::string text(17, 'a');
            text.insert(at, special);
            std::string ours;
            JsonRecordTextWriter::AppendString(ours, text);
            // The expected text is repaired first, so for \xFF the writer under test must do both
            // the replacing and the escaping.
            EXPECT_EQ(ours, JsonText::Write(json(JsonText::ValidUtf8(text)))) << at;
        }
    }
}

// Reading text goes through the one-pass token list; it must read exactly what the tree reader reads.
TEST(JsonRecordTest, TextReadsAsTheTreeReaderReadsIt) {
    std::vector<std::string> texts;
    for (const Everything& record : TextSamples()) texts.push_back(JsonRecord::ToText(record));
    const std::vector<std::string> more = {
        R"({"number": 1, "number": 2, "text": "first", "text": null})",  // the last of equal keys counts
        R"({"weights": {"b": 2, "a": 1, "b": 3}, "rows": [{"label": "x", "label": "y"}, null, {}]})",
        R"({"number": "7"})",
        R"({"number": 1.5})",
        R"({"number": 3.0, "speed": 2, "big": 18446744073709551615})",
        R"({"hits": -4, "flag": 1})",
        R"({"text": "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", "number": "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"})",
        R"({"tone": "Medium"})",
        R"({"tone": 2.0, "offset": [1], "tint": [1, 2, 3]})",
        R"({"offset": [1, "2"]})",
        R"({"tint": {"r": 1}})",
        R"({"numbers": {"a": 1}})",
        R"({"numbers": [1, 2, [3]]})",
        R"({"rows": [{}, {"count": "x"}]})",
        R"({"main": {"label": 3}})",
        R"({"main": [1, 2, 3]})",
        R"({"weights": {"a": true}})",
        R"({"weights": []})",
        R"({"scores": [{"Key": "a", "Value": "x"}]})",
        R"({"byId": [{"Key": "seven"}]})",
        R"({"unknown": {"deep": [[{"a": [1]}]]}, "number": 4})",
        R"([1, 2])",
        R"("text")",
        R"(null)",
        "\xEF\xBB\xBF{\"number\": 5}",
        // Malformed: the message, position included, is the store parser's.
        "{\"text\": \"cut",
        "",
        "{\"a\": tru}",
        "{\"a\": \"\xFF\"}",
        "{} trailing",
        "{\"a\": 1e400}",
    };
    texts.insert(texts.end(), more.begin(), more.end());
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        Everything fromText;
        // Starting from values other than the defaults shows whether a field was kept or
        // overwritten.
        fromText.number = 42;
        fromText.rows = {{"old", 1}};
        // A copy, so both readers start from the same state and any later difference comes from
        // the reading.
        Everything fromTree = fromText;
        const Status readText = JsonRecord::FromJson(text, fromText);
        auto parsed = JsonText::Parse(text);
        // Without a tree there is nothing to compare the record with, so for malformed text the
        // check ends at the identical message.
        if (!parsed) {
            ASSERT_FALSE(readText.ok());
            EXPECT_EQ(readText.error(), parsed.error());
            continue;
        }
        // The overload that takes a parsed value is the reference for the one that takes text.
        const Status readTree = JsonRecord::FromJson(*parsed, fromTree);
        ASSERT_EQ(readText.ok(), readTree.ok()) << (readText.ok() ? readTree.error() : readText.error());
        if (!readText.ok()) {
            EXPECT_EQ(readText.error(), readTree.error());
        }
        // Runs after refused reads as well, so the two records must also agree when nothing was
        // accepted.
        EXPECT_EQ(JsonRecord::ToJson(fromText), JsonRecord::ToJson(fromTree));
    }
}

// Nesting is counted without recursion, so a hostile depth neither overflows the stack nor reads.
TEST(JsonRecordTest, TextNestedDeeperThanTheLimitIsRefused) {
    // A depth of 2 gives {"unknown":[],"number":5}. The nesting sits under a key the record does
    // not have, so it counts even where its content is skipped, and "number" comes after it to
    // show that reading went on correctly behind it.
    const auto nested = [](std::size_t depth) {
        // The record's own object is the first level.
        return "{\"unknown\":" + std::string(depth - 1, '[') + std::string(depth - 1, ']') + ",\"number\":5}";
    };
    Everything atLimit;
    ASSERT_TRUE(JsonRecord::FromJson(nested(JsonTokenList::kMaxDepth), atLimit).ok());
    EXPECT_EQ(atLimit.number, 5);

    // The first depth is one past the limit, to fix the exact border.
    for (std::size_t depth : {JsonTokenList::kMaxDepth + 1, std::size_t{100000}}) {
        Everything kept;
        kept.number = 42;
        const Status read = JsonRecord::FromJson(nested(depth), kept);
        ASSERT_FALSE(read.ok()) << depth;
        EXPECT_EQ(read.error().rfind("JSON parse error", 0), 0u) << read.error();
        // The text also holds "number":5, so the 42 shows that no field was stored before the
        // refusal.
        EXPECT_EQ(kept.number, 42);
    }
}

}  // namespace jsontest
