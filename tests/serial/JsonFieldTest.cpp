// The JSON field visitors on their own: what the reader accepts, what it refuses and how it says so, and
// that the writer's output reads back to the same values.
#include <gtest/gtest.h>

#include "platform/serial/JsonFieldReader.h"
#include "platform/serial/JsonFieldWriter.h"
#include "tests/serial/SerialFixture.h"

namespace serialtest {
namespace {

using nlohmann::json;

// Drives JsonFieldReader and JsonFieldWriter directly through Sample::Fields, with no scene
// document around them. The same Fields method serves both directions: given a writer it fills a
// JSON object, given a reader it takes values out of one. Read wraps the reading side, and its
// Status comes from Finish, which has to be called after Fields because Fields itself returns
// nothing. The tests cover a full round trip, the accepted spellings of a value, the refused ones
// with their messages, and keys that the caller handles itself.
class JsonFieldTest : public SerialFixture {
protected:
    // The id table stays null unless a case contains "#n" references that have to be looked up.
    Status Read(Sample& s, const json& fields, const JsonFieldReader::IdTable* ids = nullptr) {
        JsonFieldReader reader(fields, "Sample", ids);
        s.Fields(reader);
        return reader.Finish();
    }
};

TEST_F(JsonFieldTest, WriterOutputReadsBackToEqualValues) {
    GameObject* go = GameObject::CreateTemplate("T");
    auto* a = go->AddComponent<Sample>();
    a->count = -3;
    // Below the 32-bit minimum of -2147483648, so a path that narrows to int would change it.
    a->big = -9000000000;
    a->hits = 12;
    a->speed = 0.1f;
    a->ratio = 1.0 / 3.0;
    a->flag = true;
    a->title = "ق \"quoted\"";
    a->mood = Mood::Happy;
    a->level = Level::High;
    a->offset = Vector2(0.3f, -0.7f);
    // One very small and one large magnitude, which a fixed number of decimals would not carry
    // through text.
    a->point = Vector3(1e-7f, 3e7f, -0.0f);
    a->extra = Vector4(1, 2, 3, 4);
    a->turn = Quaternion(0.1f, 0.2f, 0.3f, 0.9f);
    a->tint = Color(0.1f, 0.2f, 0.3f, 0.4f);  // not 8-bit exact: must survive as floats
    a->area = Rect(1, 2, 3, 4);
    a->numbers = {5, 6};
    a->words = {"x"};
    a->bits = {false, true};
    a->rows = {Row{"a", 1, Vector2(1, 2)}, Row{"b", 2, Vector2()}};
    a->main = Row{"m", 3, Vector2(0.5f, 0.5f)};
    a->weights = {{"w", 0.75f}};
    a->named = {{"n", Row{"nn", 4, Vector2()}}};

    json out;
    JsonFieldWriter writer(out, nullptr);
    a->Fields(writer);
    EXPECT_EQ(out["speed"].dump(), "0.1");  // shortest form, not 0.10000000149011612
    EXPECT_EQ(out["mood"], "Happy");
    // The two enums are written differently, Mood by name and Level by number. The reader follows
    // suit and refuses "High" for level.
    EXPECT_EQ(out["level"], 1);
    EXPECT_TRUE(out["tint"].is_array());
    EXPECT_TRUE(out["target"].is_null());

    // Through text, as a saved file would go.
    json reread = json::parse(out.dump());
    // A second, fresh Sample, so a field that the reader skipped would keep its default and differ
    // from the first.
    auto* b = go->AddComponent<Sample>();
    Status status = Read(*b, reread);
    ASSERT_TRUE(status.ok()) << status.error();
    json again;
    JsonFieldWriter second(again, nullptr);
    b->Fields(second);
    // Comparing both outputs covers every field that Fields visits, including those without a
    // check of their own below.
    EXPECT_EQ(out, again);
    // Exact equality on purpose: the shortest decimal form must parse back to the very same float,
    // not to a near one.
    EXPECT_EQ(b->speed, a->speed);
    EXPECT_EQ(b->ratio, a->ratio);
    EXPECT_EQ(b->tint, a->tint);
    EXPECT_EQ(b->turn, a->turn);
    EXPECT_EQ(b->point, a->point);
    EXPECT_EQ(b->rows, a->rows);
    EXPECT_EQ(b->named, a->named);
}

TEST_F(JsonFieldTest, ColoursWriteAsHexWhenExact) {
    EXPECT_EQ(JsonFieldWriter::EncodeColor(Color(1, 0, 0, 1)), "#FF0000FF");
    // The bytes are in RGBA order: 18, 52, 86 and 120 are 12, 34, 56 and 78 in hexadecimal.
    EXPECT_EQ(JsonFieldWriter::EncodeColor(Color(Color32(18, 52, 86, 120))), "#12345678");
    // 0.5 * 255 is 127.5, which no byte can hold, so the colour is written as a list of floats to
    // lose nothing.
    EXPECT_TRUE(JsonFieldWriter::EncodeColor(Color(0.5f, 0, 0, 1)).is_array());
}

TEST_F(JsonFieldTest, ReaderAcceptsEveryDocumentedForm) {
    GameObject* go = GameObject::CreateTemplate("T");
    // Pairs the JSON text with a check on the Sample that was read from it.
    struct Case {
        const char* fields;
        std::function<void(const Sample&)> check;
    };
    // Shortened forms are filled up: a colour without alpha gets 1, and a point with two numbers
    // gets z = 0. The hexadecimal alpha 80 is 128. An integer field takes 4.0 because it has no
    // fractional part; 1.5 is refused in the next test.
    const std::vector<Case> cases = {
        {R"({"tint": "#FF000080"})", [](const Sample& s) { EXPECT_EQ(s.tint, Color(Color32(255, 0, 0, 128))); }},
        {R"({"tint": "#00FF00"})", [](const Sample& s) { EXPECT_EQ(s.tint, Color(0, 1, 0, 1)); }},
        {R"({"tint": [0.5, 0.25, 0]})", [](const Sample& s) { EXPECT_EQ(s.tint, Color(0.5f, 0.25f, 0, 1)); }},
        {R"({"tint": [0.5, 0.25, 0, 0.5]})", [](const Sample& s) { EXPECT_EQ(s.tint, Color(0.5f, 0.25f, 0, 0.5f)); }},
        {R"({"mood": "Happy"})", [](const Sample& s) { EXPECT_EQ(s.mood, Mood::Happy); }},
        {R"({"mood": 2})", [](const Sample& s) { EXPECT_EQ(s.mood, Mood::Angry); }},
        {R"({"level": 1})", [](const Sample& s) { EXPECT_EQ(s.level, Level::High); }},
        {R"({"point": [1, 2]})", [](const Sample& s) { EXPECT_EQ(s.point, Vector3(1, 2, 0)); }},
        {R"({"count": 4.0})", [](const Sample& s) { EXPECT_EQ(s.count, 4); }},
        {R"({"speed": 3})", [](const Sample& s) { EXPECT_FLOAT_EQ(s.speed, 3.0f); }},
        {R"({"target": null, "others": []})",
         [](const Sample& s) {
             EXPECT_EQ(s.target.Get(), nullptr);
             EXPECT_TRUE(s.others.empty());
         }},
        {R"({})", [](const Sample& s) { EXPECT_EQ(s.title, "keep"); }},  // absent fields keep their value
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        // Each case starts from a new Sample with title, target and others set. Null and an empty
        // list therefore have to clear something, while an absent key has to leave it alone.
        auto* s = go->AddComponent<Sample>();
        s->title = "keep";
        s->target = go;
        s->others = {Ref<GameObject>(go)};
        Status status = Read(*s, json::parse(c.fields));
        ASSERT_TRUE(status.ok()) << status.error();
        c.check(*s);
    }
}

TEST_F(JsonFieldTest, ReaderRefusesBadValuesWithTheFieldPath) {
    GameObject* go = GameObject::CreateTemplate("T");
    GameObject* other = GameObject::CreateTemplate("Other");
    // Known ids are 1 and 2, so "#7" and "#8" below are well formed but lead nowhere. Id 2 is an
    // object without a Greeter, which gives the wrong-type message.
    const JsonFieldReader::IdTable ids = {{1, go}, {2, other}};
    // Each pair is the input and a piece of the message it must cause. Paths use dots for nested
    // fields and for map keys, as in named.k.colour, and brackets for list positions counted from
    // zero, as in numbers[1]. The count 9999999999 is a proper integer but exceeds the 32-bit
    // maximum of 2147483647.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {R"({"spped": 1})", "unknown field 'spped' on 'Sample'"},
        {R"({"main": {"lable": "x"}})", "unknown field 'main.lable' on 'Sample'"},
        {R"({"named": {"k": {"colour": 1}}})", "unknown field 'named.k.colour' on 'Sample'"},
        {R"({"count": "many"})", "field 'count' on 'Sample': expected an integer, got string \"many\""},
        {R"({"count": 1.5})", "field 'count' on 'Sample': expected an integer"},
        {R"({"count": 9999999999})", "field 'count' on 'Sample': integer 9999999999 is out of range"},
        {R"({"flag": 1})", "field 'flag' on 'Sample': expected true or false"},
        {R"({"offset": [1, 2, 3]})", "field 'offset' on 'Sample': expected [x, y]"},
        {R"({"extra": [1, "2", 3, 4]})", "field 'extra' on 'Sample': expected [x, y, z, w]"},
        {R"({"tint": "#GG0000"})", "field 'tint' on 'Sample': expected a colour"},
        {R"({"mood": "Grumpy"})",
         "field 'mood' on 'Sample': unknown value 'Grumpy' (expected one of Calm, Happy, Angry)"},
        {R"({"level": "High"})", "field 'level' on 'Sample': expected a number for this enum"},
        {R"({"numbers": [1, "x"]})", "field 'numbers[1]' on 'Sample': expected an integer"},
        {R"({"rows": {"a": 1}})", "field 'rows' on 'Sample': expected a list"},
        {R"({"rows": [{"count": "x"}]})", "field 'rows[0].count' on 'Sample': expected an integer"},
        {R"({"target": "#7"})", "field 'target' on 'Sample': reference '#7' not found"},
        {R"({"target": "#x"})", "field 'target' on 'Sample': malformed reference '#x'"},
        {R"({"target": "Root/Panel"})", "field 'target' on 'Sample': expected a reference"},
        {R"({"greeter": "#2"})",
         "field 'greeter' on 'Sample': reference '#2' is game object 'Other', which is not a 'Greeter'"},
        {R"({"others": ["#1", "#8"]})", "field 'others[1]' on 'Sample': reference '#8' not found"},
    };
    for (const auto& [fields, expected] : cases) {
        SCOPED_TRACE(fields);
        auto* s = go->AddComponent<Sample>();
        Status status = Read(*s, json::parse(fields), &ids);
        ASSERT_FALSE(status.ok());
        // A substring search, because several of the expected texts stop before the part of the
        // message that quotes the value.
        EXPECT_NE(status.error().find(expected), std::string::npos) << status.error();
    }
}

TEST_F(JsonFieldTest, ReaderTreatsHandledKeysAsKnown) {
    GameObject* go = GameObject::CreateTemplate("T");
    auto* s = go->AddComponent<Sample>();
    const json fields = json::parse(R"({"type": "Sample", "id": 4, "count": 2})");
    // The listed keys belong to the caller. Without the list, "type" and "id" would be refused
    // like any other unknown field. "enabled" is listed but absent from the JSON, which shows that
    // listing a key does not demand it.
    JsonFieldReader reader(fields, "Sample", nullptr, {"type", "id", "enabled"});
    s->Fields(reader);
    Status status = reader.Finish();
    EXPECT_TRUE(status.ok()) << status.error();
    EXPECT_EQ(s->count, 2);
}

}  // namespace
}  // namespace serialtest
