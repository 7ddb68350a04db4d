// The one-pass token reader and its record reader: JsonTokenList::Parse accepts what JsonText::Parse
// accepts, and a record read from the tokens gets the same fields and the same message as one read from
// the nlohmann::json tree of the same text.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzSeeds.h"
#include "platform/store/FieldVisitor.h"
#include "platform/store/JsonRecord.h"
#include "platform/store/JsonText.h"
#include "platform/store/JsonTokenList.h"

namespace {

enum class Shade { Light, Dark };

}  // namespace

template <>
struct engine::EnumNames<Shade> {
    static constexpr std::string_view names[] = {"Light", "Dark"};
};

namespace {

using namespace engine;

// A record with a field of every kind a stored record uses, nesting itself through a list.
struct Entry {
    bool flag = false;
    int count = 0;
    std::int64_t big = 0;
    float speed = 0;
    double ratio = 0;
    std::string label;
    Shade shade = Shade::Light;
    Vector2 size;
    Vector3 point;
    Vector4 extra;
    Quaternion turn;
    Color tint;
    Rect area;
    std::vector<int> numbers;
    std::vector<std::string> words;
    std::map<std::string, float> weights;
    std::map<std::string, int> scores;
    std::vector<Entry> children;
    void Fields(FieldVisitor& v) {
        v.Field("flag", flag);
        v.Field("count", count);
        v.Field("big", big);
        v.Field("speed", speed);
        v.Field("ratio", ratio);
        v.Field("label", label);
        v.Field("shade", shade);
        v.Field("size", size);
        v.Field("point", point);
        v.Field("extra", extra);
        v.Field("turn", turn);
        v.Field("tint", tint);
        v.Field("area", area);
        v.Field("numbers", numbers);
        v.Field("words", words);
        v.Field("weights", weights);
        KeyValueList(v, "scores", scores);
        v.Field("children", children);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto tokens = JsonTokenList::Parse(text);
    auto tree = JsonText::Parse(text);
    FuzzCheck(tokens.ok() == tree.ok(), "the token list accepts what the tree parser accepts");
    if (!tokens) {
        FuzzCheck(tokens.error() == tree.error(), "both parsers refuse with the same message");
        return 0;
    }
    Entry fromTokens;
    Entry fromTree;
    const Status readTokens = JsonRecord::FromJson(text, fromTokens);
    const Status readTree = JsonRecord::FromJson(*tree, fromTree);
    FuzzCheck(readTokens.ok() == readTree.ok(), "both record readers succeed or fail alike");
    if (!readTokens) {
        FuzzCheck(readTokens.error() == readTree.error(), "both record readers fail with the same message");
        return 0;
    }
    FuzzCheck(JsonRecord::ToText(fromTokens) == JsonRecord::ToText(fromTree),
              "both record readers read the same fields");
    return 0;
}
