/*
 * Writes a record as JSON text while its fields are being visited, appending straight to the
 * caller's string. Each value first goes through Slot, which adds the comma, line break, indent
 * and key its place needs. A stack of open levels tells Slot whether it is in an array and whether
 * a comma is due; its size gives the indent. Booleans, integers, strings and enums are formatted
 * here, while floating-point and vector-like values are built by JsonRecordWriter and copied in as
 * text. Finish must come last, as it closes whatever is still open.
 */
#include "platform/store/JsonRecordTextWriter.h"

#include <charconv>
#include <cstdint>
#include <cstring>

#include "platform/store/JsonRecordWriter.h"

namespace engine {

namespace {

constexpr std::size_t kIndentStep = 2;  // JsonStyle::Pretty, as JsonText::Write indents

template <class Integer>
void AppendInteger(std::string& out, Integer value) {
    // The longest 64-bit value, -9223372036854775808, takes 20 characters, so the conversion
    // always fits and its error needs no check.
    char digits[24];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, end);
}

// Escapes a valid UTF-8 text as nlohmann::json's writer does without ensure_ascii: the two-letter
// escapes, \u00xx (lower-case hex) for the other control characters, everything else as it is.
void AppendEscaped(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::size_t run = 0;  // start of the bytes not yet copied
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        // Plain bytes are copied in runs, up to each escaped one. For a"b the quote at index 1
        // first copies a, then run becomes 2, and the append after the loop copies b.
        out.append(text.substr(run, i - run));
        run = i + 1;
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default: {
                const char escape[] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 0xF]};
                out.append(escape, sizeof escape);
            }
        }
    }
    out.append(text.substr(run));
}

// True when every byte is printable ASCII other than a quote or a backslash: the text is then valid
// UTF-8 and written as it is. Most texts of a catalog are, so this check comes first, eight bytes at a time.
bool PlainAscii(std::string_view text) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ull;
    constexpr std::uint64_t kHighs = 0x8080808080808080ull;
    // Exact as a yes/no: some byte of x is below n (n at most 128), or is zero.
    const auto hasBelow = [](std::uint64_t x, std::uint64_t n) { return ((x - kOnes * n) & ~x & kHighs) != 0; };
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t word;
        // The copy allows a read at any alignment. Byte order does not matter, since all eight
        // bytes get the same tests.
        std::memcpy(&word, text.data() + i, 8);
        // XOR with a repeated character turns each matching byte into zero, which the "below 1"
        // test then finds.
        if ((word & kHighs) != 0 || hasBelow(word, 0x20) || hasBelow(word ^ (kOnes * '"'), 1) ||
            hasBelow(word ^ (kOnes * '\\'), 1))
            return false;
    }
    // The last bytes, at most seven, are tested singly by the same rules.
    for (; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c >= 0x80 || c == '"' || c == '\\') return false;
    }
    return true;
}

}  // namespace

JsonRecordTextWriter::JsonRecordTextWriter(std::string& out, JsonStyle style)
    : out_(out), pretty_(style == JsonStyle::Pretty) {
    out_ += '{';
    stack_.push_back(Level{false});
}

// Closes the open levels from the innermost outwards. No field may be visited afterwards, because
// Slot needs a level on the stack; calling this again does nothing.
void JsonRecordTextWriter::Finish() {
    while (!stack_.empty()) Close();
}

void JsonRecordTextWriter::AppendString(std::string& out, std::string_view text) {
    out += '"';
    if (PlainAscii(text))
        out.append(text);
    else if (JsonText::IsValidUtf8(text))
        AppendEscaped(out, text);
    else
        AppendEscaped(out, JsonText::ValidUtf8(text));
    out += '"';
}

void JsonRecordTextWriter::Indent(std::size_t depth) { out_.append(depth * kIndentStep, ' '); }

void JsonRecordTextWriter::Slot(std::string_view name) {
    Level& level = stack_.back();
    if (!level.empty) out_ += ',';
    level.empty = false;
    if (pretty_) {
        out_ += '\n';
        // The stack already counts the enclosing level, so a field of the top object (size 1) is
        // indented by two spaces.
        Indent(stack_.size());
    }
    // Array elements have no key, so their name is ignored; KeyValueList passes an empty one.
    if (level.array) return;
    AppendString(out_, name);
    out_ += ':';
    if (pretty_) out_ += ' ';
}

void JsonRecordTextWriter::Open(std::string_view name, bool array) {
    // Must run before the push: the comma and key belong to the enclosing level, not to the one
    // being opened.
    Slot(name);
    out_ += array ? '[' : '{';
    stack_.push_back(Level{array});
}

void JsonRecordTextWriter::Close() {
    const Level level = stack_.back();
    stack_.pop_back();
    // An empty container closes on the same line, as [] or {}. Otherwise the bracket lines up with
    // the line that opened it, since the level is already popped: two spaces for a list in the top
    // object.
    if (pretty_ && !level.empty) {
        out_ += '\n';
        Indent(stack_.size());
    }
    out_ += level.array ? ']' : '}';
}

void JsonRecordTextWriter::AppendTree(const nlohmann::json& value) {
    const std::string text = JsonText::Write(value, pretty_ ? JsonStyle::Pretty : JsonStyle::Compact);
    if (!pretty_) {
        out_ += text;
        return;
    }
    // A pretty fragment is written as if at the top: each of its lines moves in to this depth.
    for (const char c : text) {
        out_ += c;
        // Newlines inside strings are already escaped, so each one found here is layout. In a
        // field of the top object, an element line indented by two ends up at four, and the
        // closing bracket at two.
        if (c == '\n') Indent(stack_.size());
    }
}

template <class T>
void JsonRecordTextWriter::ThroughTree(std::string_view name, T& value) {
    // The value is written under a throwaway key in a temporary object, and only the value is
    // taken from it. This keeps JsonRecordWriter's rules, such as null for NaN.
    nlohmann::json holder = nlohmann::json::object();
    JsonRecordWriter writer(holder);
    writer.Field("value", value);
    Slot(name);
    AppendTree(holder["value"]);
}

void JsonRecordTextWriter::Field(std::string_view name, bool& value) {
    Slot(name);
    out_ += value ? "true" : "false";
}
void JsonRecordTextWriter::Field(std::string_view name, int& value) {
    Slot(name);
    AppendInteger(out_, value);
}
void JsonRecordTextWriter::Field(std::string_view name, std::int64_t& value) {
    Slot(name);
    AppendInteger(out_, value);
}
void JsonRecordTextWriter::Field(std::string_view name, std::string& value) {
    Slot(name);
    AppendString(out_, value);
}
void JsonRecordTextWriter::Field(std::string_view name, float& value) { ThroughTree(name, value); }
void JsonRecordTextWriter::Field(std::string_view name, double& value) { ThroughTree(name, value); }
void JsonRecordTextWriter::Field(std::string_view name, Vector2& value) { ThroughTree(name, value); }
void JsonRecordTextWriter::Field(std::string_view name, Vector3& value) { ThroughTree(name, value); }
void JsonRecordTextWriter::Field(std::string_view name, Vector4& value) { ThroughTree(name, value); }
void JsonRecordTextWriter::Field(std::string_view name, Quaternion& value) { ThroughTree(name, value); }
void JsonRecordTextWriter::Field(std::string_view name, Color& value) { ThroughTree(name, value); }
void JsonRecordTextWriter::Field(std::string_view name, Rect& value) { ThroughTree(name, value); }

void JsonRecordTextWriter::EnumField(std::string_view name, int& value, std::span<const std::string_view> names) {
    Slot(name);
    // With three names, 0 to 2 are written as names; 3 or -1 is written as a number, so no value
    // is lost.
    if (value >= 0 && static_cast<std::size_t>(value) < names.size())
        AppendString(out_, names[static_cast<std::size_t>(value)]);
    else
        AppendInteger(out_, value);
}

void JsonRecordTextWriter::RefField(std::string_view name, RefAccess&) {
    Slot(name);
    out_ += "null";
}

bool JsonRecordTextWriter::BeginList(std::string_view name, std::size_t&) {
    // The count is not needed: elements simply follow as fields until EndList.
    Open(name, true);
    return true;
}
void JsonRecordTextWriter::EndList() {
    // The bottom level is the top object, which only Finish closes, so an unmatched end call
    // leaves it open.
    if (stack_.size() > 1) Close();
}
bool JsonRecordTextWriter::BeginRecord(std::string_view name) {
    Open(name, false);
    return true;
}
void JsonRecordTextWriter::EndRecord() {
    if (stack_.size() > 1) Close();
}
bool JsonRecordTextWriter::BeginMap(std::string_view name, std::vector<std::string>&) {
    // A map is written like a record, each entry's key coming as the name of its field; the key
    // list is not used.
    Open(name, false);
    return true;
}
void JsonRecordTextWriter::EndMap() {
    if (stack_.size() > 1) Close();
}

}  // namespace engine
