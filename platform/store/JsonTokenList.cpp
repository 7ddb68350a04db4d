#include "platform/store/JsonTokenList.h"

#include <exception>
#include <limits>

#include <fmt/format.h>

#include "platform/store/JsonText.h"

namespace engine {

using nlohmann::json;

// The parser's event handler: appends one token per value and keeps the open containers on its own
// stack. Returning false stops the parser at once.
class JsonTokenList::Builder {
public:
    explicit Builder(JsonTokenList& list) : list_(list) {}

    bool depthExceeded = false;
    bool failed = false;

    bool null() { return Append(Kind::Null) != kNone; }
    bool boolean(bool value) {
        const std::size_t at = Append(Kind::Boolean);
        if (at == kNone) return false;
        list_.tokens_[at].boolean = value;
        return true;
    }
    bool number_integer(std::int64_t value) {
        const std::size_t at = Append(Kind::Integer);
        if (at == kNone) return false;
        list_.tokens_[at].integer = value;
        return true;
    }
    bool number_unsigned(std::uint64_t value) {
        const std::size_t at = Append(Kind::Unsigned);
        if (at == kNone) return false;
        list_.tokens_[at].unsignedInteger = value;
        return true;
    }
    bool number_float(double value, const std::string&) {
        const std::size_t at = Append(Kind::Float);
        if (at == kNone) return false;
        list_.tokens_[at].number = value;
        return true;
    }
    bool string(std::string& value) { return AppendText(Kind::String, value); }
    bool binary(json::binary_t&) { return false; }  // never raised for JSON text
    bool key(std::string& value) {
        if (!AppendText(Kind::Key, value)) return false;
        Token& key = list_.tokens_.back();
        key.hash = KeyHash(value);
        return true;
    }
    bool start_object(std::size_t) { return Open(Kind::Object); }
    bool end_object() { return Close(); }
    bool start_array(std::size_t) { return Open(Kind::Array); }
    bool end_array() { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) {
        failed = true;
        return false;
    }

private:
    static constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();

    // A new value token, counted as an element of an enclosing array (an object counts its keys).
    std::size_t Append(Kind kind) {
        if (!open_.empty()) {
            Token& parent = list_.tokens_[open_.back()];
            if (parent.kind == Kind::Array) ++parent.size;
        }
        list_.tokens_.emplace_back().kind = kind;
        return list_.tokens_.size() - 1;
    }

    bool AppendText(Kind kind, const std::string& value) {
        std::size_t at = kind == Kind::Key ? Key() : Append(kind);
        Token& token = list_.tokens_[at];
        token.offset = static_cast<std::uint32_t>(list_.chars_.size());
        token.size = static_cast<std::uint32_t>(value.size());
        list_.chars_.append(value);
        return true;
    }

    std::size_t Key() {
        ++list_.tokens_[open_.back()].size;
        list_.tokens_.emplace_back().kind = Kind::Key;
        return list_.tokens_.size() - 1;
    }

    bool Open(Kind kind) {
        if (open_.size() >= kMaxDepth) {
            depthExceeded = true;
            return false;
        }
        const std::size_t at = Append(kind);
        open_.push_back(static_cast<std::uint32_t>(at));
        return true;
    }

    bool Close() {
        list_.tokens_[open_.back()].offset = static_cast<std::uint32_t>(list_.tokens_.size());
        open_.pop_back();
        return true;
    }

    JsonTokenList& list_;
    std::vector<std::uint32_t> open_;
};

Result<JsonTokenList> JsonTokenList::Parse(std::string_view text) {
    // Offsets are 32-bit: a text of 4 GiB or more is no document this app reads.
    if (text.size() >= std::numeric_limits<std::uint32_t>::max())
        return Error(fmt::format("JSON parse error: a text of {} bytes is too large", text.size()));
    JsonTokenList list;
    // Decoded strings are never longer than their text, so the buffer never moves; a token takes at
    // least two bytes of text (a digit and a comma), most take far more.
    list.chars_.reserve(text.size());
    list.tokens_.reserve(text.size() / 16 + 4);
    Builder builder(list);
    bool parsed = false;
    try {
        parsed = json::sax_parse(text.begin(), text.end(), &builder);
    } catch (const std::exception& error) {
        // Only allocation can throw here.
        return Error(fmt::format("JSON parse error: {}", error.what()));
    }
    if (parsed) return list;
    if (builder.depthExceeded) {
        // The store's own parser may refuse the same text for a reason it finds first: its message then
        // stands, as it does for every other malformed text.
        auto checked = JsonText::Parse(text);
        if (!checked) return Error(checked.error());
        return Error(fmt::format("JSON parse error: the document is nested deeper than {} levels", kMaxDepth));
    }
    // The same message every reader of the store gives for this text.
    auto checked = JsonText::Parse(text);
    if (!checked) return Error(checked.error());
    return Error("JSON parse error: the text was refused");
}

json JsonTokenList::Scalar(std::size_t index) const {
    const Token& token = tokens_[index];
    switch (token.kind) {
        case Kind::Null: return nullptr;
        case Kind::Boolean: return token.boolean;
        case Kind::Integer: return token.integer;
        case Kind::Unsigned: return token.unsignedInteger;
        case Kind::Float: return token.number;
        case Kind::String:
        case Kind::Key: return std::string(Text(token));
        case Kind::Object: return json::object();
        case Kind::Array: return json::array();
    }
    return nullptr;
}

}  // namespace engine
