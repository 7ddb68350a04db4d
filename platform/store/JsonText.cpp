#include "platform/store/JsonText.h"

#include <cmath>
#include <limits>

#include <algorithm>
#include <cstdint>
#include <exception>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include <fmt/format.h>

namespace engine {

using nlohmann::json;

namespace {

// Length of the well-formed UTF-8 sequence at text[i], or 0; `bad` is then how many bytes to replace
// (the lead byte and the continuation bytes that were still acceptable), at least 1.
std::size_t SequenceAt(std::string_view text, std::size_t i, std::size_t& bad) {
    const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(text[k]); };
    const std::uint8_t lead = byte(i);
    bad = 1;
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    std::uint8_t low = 0x80, high = 0xBF;  // bounds of the first continuation byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;  // no overlong forms
        else if (lead == 0xED)
            high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;  // nothing above U+10FFFF
    } else {
        return 0;
    }
    for (std::size_t k = 1; k < length; ++k) {
        if (i + k >= text.size()) {
            bad = k;
            return 0;
        }
        const std::uint8_t b = byte(i + k);
        const bool ok = k == 1 ? (b >= low && b <= high) : (b >= 0x80 && b <= 0xBF);
        if (!ok) {
            bad = k;
            return 0;
        }
    }
    return length;
}

// Line and column (both from 1) of the last of the first `consumed` bytes, counted as nlohmann does.
void LineAndColumn(std::string_view text, std::size_t consumed, std::size_t& line, std::size_t& column) {
    const std::size_t inText = std::min(consumed, text.size());
    const std::string_view read = text.substr(0, inText);
    line = 1 + static_cast<std::size_t>(std::count(read.begin(), read.end(), '\n'));
    const std::size_t lastNewline = read.rfind('\n');
    column = lastNewline == std::string_view::npos ? consumed : consumed - (lastNewline + 1);
}

// nlohmann's message without its "[json.exception...] parse error at line 1, column 2: " prefix.
std::string Reason(const char* what) {
    std::string text = what ? what : "";
    if (const std::size_t colon = text.find(": "); colon != std::string::npos) return text.substr(colon + 2);
    return text;
}

// Builds the value as nlohmann's own reader does, on a stack of open arrays and objects rather than by
// recursion, and stops at the first level past the cap.
template <typename Json>
class CappedBuilder {
public:
    using number_integer_t = typename Json::number_integer_t;
    using number_unsigned_t = typename Json::number_unsigned_t;
    using number_float_t = typename Json::number_float_t;
    using string_t = typename Json::string_t;
    using binary_t = typename Json::binary_t;

    explicit CappedBuilder(Json& root) : root_(root) {}

    bool TooDeep() const { return tooDeep_; }

    bool null() { return Put(nullptr) != nullptr; }
    bool boolean(bool value) { return Put(value) != nullptr; }
    bool number_integer(number_integer_t value) { return Put(value) != nullptr; }
    bool number_unsigned(number_unsigned_t value) { return Put(value) != nullptr; }
    bool number_float(number_float_t value, const string_t&) { return Put(value) != nullptr; }
    bool string(string_t& value) { return Put(value) != nullptr; }
    bool binary(binary_t& value) { return Put(Json::binary(std::move(value))) != nullptr; }

    bool start_object(std::size_t) { return Open(Json::value_t::object); }
    bool key(string_t& name) {
        if constexpr (kOrdered)
            member_ = OrderedMember(*open_.back(), name);
        else
            member_ = &(*open_.back())[name];
        return true;
    }
    bool end_object() { return Close(); }
    bool start_array(std::size_t) { return Open(Json::value_t::array); }
    bool end_array() { return Close(); }

    template <typename Exception>
    bool parse_error(std::size_t, const std::string&, const Exception& error) {
        throw error;
    }

private:
    static constexpr bool kOrdered = std::is_same_v<Json, nlohmann::ordered_json>;
    // Below this many members an ordered object's own lookup (a walk over its members) is cheapest.
    static constexpr std::size_t kIndexFrom = 16;

    // An ordered object finds a key by walking its members, so reading n members that way costs n²; a
    // downloaded text can hold a million. Past a few members the open object keeps an index of its keys
    // instead. A repeated key keeps its first place and takes the last value, as nlohmann's own reader does.
    Json* OrderedMember(Json& object, const string_t& name) {
        using Members = typename Json::object_t::Container;  // the ordered map's own vector of members
        Members& members = object.template get_ref<typename Json::object_t&>();
        std::unordered_map<string_t, std::size_t>& index = indexes_.back();
        if (index.empty()) {
            if (members.size() < kIndexFrom) return &object[name];
            for (std::size_t i = 0; i < members.size(); ++i) index.emplace(members[i].first, i);
        }
        auto [entry, added] = index.try_emplace(name, members.size());
        if (added) members.emplace_back(name, Json());
        return &members[entry->second].second;
    }

    template <typename Value>
    Json* Put(Value&& value) {
        if (open_.empty()) {
            root_ = Json(std::forward<Value>(value));
            return &root_;
        }
        Json& container = *open_.back();
        if (container.is_array()) {
            container.emplace_back(std::forward<Value>(value));
            return &container.back();
        }
        *member_ = Json(std::forward<Value>(value));
        return member_;
    }

    bool Open(typename Json::value_t type) {
        if (open_.size() >= static_cast<std::size_t>(JsonText::kMaxDepth)) {
            tooDeep_ = true;
            return false;
        }
        open_.push_back(Put(type));
        if constexpr (kOrdered) indexes_.emplace_back();
        return true;
    }

    bool Close() {
        open_.pop_back();
        if constexpr (kOrdered) indexes_.pop_back();
        return true;
    }

    Json& root_;
    std::vector<Json*> open_;
    std::vector<std::unordered_map<string_t, std::size_t>> indexes_;  // ordered objects: one per open level
    Json* member_ = nullptr;
    bool tooDeep_ = false;
};

// Checks without building: the depth, and nlohmann's grammar.
class CappedAcceptor {
public:
    using number_integer_t = json::number_integer_t;
    using number_unsigned_t = json::number_unsigned_t;
    using number_float_t = json::number_float_t;
    using string_t = json::string_t;
    using binary_t = json::binary_t;

    bool null() { return true; }
    bool boolean(bool) { return true; }
    bool number_integer(number_integer_t) { return true; }
    bool number_unsigned(number_unsigned_t) { return true; }
    bool number_float(number_float_t, const string_t&) { return true; }
    bool string(string_t&) { return true; }
    bool binary(binary_t&) { return true; }
    bool start_object(std::size_t) { return ++depth_ <= JsonText::kMaxDepth; }
    bool key(string_t&) { return true; }
    bool end_object() { return --depth_, true; }
    bool start_array(std::size_t) { return ++depth_ <= JsonText::kMaxDepth; }
    bool end_array() { return --depth_, true; }
    template <typename Exception>
    bool parse_error(std::size_t, const std::string&, const Exception&) {
        return false;
    }

private:
    int depth_ = 0;
};

template <typename Json>
Result<Json> ParseCapped(std::string_view text) {
    try {
        Json root;
        CappedBuilder<Json> builder(root);
        // Only the depth cap stops the reading without an exception.
        if (!Json::sax_parse(text.begin(), text.end(), &builder) || builder.TooDeep())
            return Error(fmt::format("JSON parse error: nested deeper than {} levels", JsonText::kMaxDepth));
        return root;
    } catch (const json::parse_error& error) {
        std::size_t line = 1;
        std::size_t column = 0;
        LineAndColumn(text, error.byte, line, column);
        return Error(fmt::format("JSON parse error at line {}, column {} (byte {}): {}", line, column, error.byte,
                                 Reason(error.what())));
    } catch (const std::exception& error) {
        return Error(fmt::format("JSON parse error: {}", Reason(error.what())));
    }
}

}  // namespace

Result<json> JsonText::Parse(std::string_view text) { return ParseCapped<json>(text); }

Result<nlohmann::ordered_json> JsonText::ParseOrdered(std::string_view text) {
    return ParseCapped<nlohmann::ordered_json>(text);
}

bool JsonText::Accepts(std::string_view text) {
    CappedAcceptor acceptor;
    try {
        return json::sax_parse(text.begin(), text.end(), &acceptor);
    } catch (const std::exception&) {
        return false;
    }
}

std::string JsonText::Write(const json& value, JsonStyle style) {
    const int indent = style == JsonStyle::Pretty ? 2 : -1;
    try {
        return value.dump(indent, ' ', false, json::error_handler_t::replace);
    } catch (const std::exception&) {
        // Only allocation can fail here; a writer has no better answer than "null".
        return "null";
    }
}

bool JsonText::IsValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        std::size_t bad = 0;
        const std::size_t length = SequenceAt(text, i, bad);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

std::string JsonText::ValidUtf8(std::string_view text) {
    if (IsValidUtf8(text)) return std::string(text);
    std::string out;
    out.reserve(text.size() + 8);
    for (std::size_t i = 0; i < text.size();) {
        std::size_t bad = 0;
        const std::size_t length = SequenceAt(text, i, bad);
        if (length > 0) {
            out.append(text.substr(i, length));
            i += length;
        } else {
            out += "\xEF\xBF\xBD";
            i += bad;
        }
    }
    return out;
}

bool JsonText::AsInteger(const nlohmann::json& value, std::int64_t& out) {
    if (value.is_number_unsigned()) {
        const auto u = value.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return false;
        out = static_cast<std::int64_t>(u);
        return true;
    }
    if (value.is_number_integer()) {
        out = value.get<std::int64_t>();
        return true;
    }
    if (value.is_number_float()) {
        const double d = value.get<double>();
        if (!std::isfinite(d) || std::floor(d) != d || std::fabs(d) > 9.0e15) return false;
        out = static_cast<std::int64_t>(d);
        return true;
    }
    return false;
}

}  // namespace engine
