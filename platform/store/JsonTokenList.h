#pragma once
// JsonTokenList: a JSON document read in one pass into a flat list of tokens, for readers that walk a
// large document once (the catalog cache, custom-data texts) without building a tree of JSON values.
//
// - Parse runs nlohmann's event parser over the text and records each value as one token; strings are
//   kept in one buffer, so the whole document costs a handful of allocations. It never throws and never
//   recurses: the parser keeps its own stack, and so does Parse.
// - A document nested deeper than kMaxDepth arrays and objects is refused. Malformed text is refused
//   with the message JsonText::Parse gives for it ("JSON parse error at line 3, column 7 (byte 25):
//   ..."), so every reader fails the same way on the same text.
// - Layout: a container's token is followed by its contents and knows where they end; an object's
//   contents are pairs of a Key token and the value's tokens. Values keep nlohmann's number kinds
//   (integer, unsigned, float), so conversions and messages match a parse into nlohmann::json.
// - Object members keep document order and duplicates; a reader that wants nlohmann's rule (the last
//   of equal keys wins) applies it itself.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/store/Result.h"

namespace engine {

class JsonTokenList {
public:
    // The deepest nesting of arrays and objects a document may have.
    static constexpr std::size_t kMaxDepth = 512;

    enum class Kind : std::uint8_t { Null, Boolean, Integer, Unsigned, Float, String, Key, Object, Array };

    struct Token {
        Kind kind = Kind::Null;
        bool boolean = false;
        std::uint32_t hash = 0;    // Key: KeyHash of its text
        std::uint32_t size = 0;    // Object: members; Array: elements; String, Key: length in bytes
        std::uint32_t offset = 0;  // Object, Array: index just past the contents; String, Key: start in the text buffer
        union {
            std::int64_t integer;
            std::uint64_t unsignedInteger;
            double number;
        };
        Token() : integer(0) {}
    };

    static Result<JsonTokenList> Parse(std::string_view text);

    // The hash keys are compared by first (FNV-1a over the bytes).
    static std::uint32_t KeyHash(std::string_view key) {
        std::uint32_t hash = 2166136261u;
        for (const char c : key) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
        return hash;
    }

    const Token& At(std::size_t index) const { return tokens_[index]; }
    std::size_t Size() const { return tokens_.size(); }
    // The text of a String or Key token.
    std::string_view Text(const Token& token) const {
        return std::string_view(chars_).substr(token.offset, token.size);
    }
    // The index of the value after the one at `index` (past a container's contents).
    std::size_t After(std::size_t index) const {
        const Token& token = tokens_[index];
        return token.kind == Kind::Object || token.kind == Kind::Array ? token.offset : index + 1;
    }
    // The value at `index` as an nlohmann::json; for a container, an empty one of its kind. For
    // conversions and messages shared with the readers over nlohmann::json.
    nlohmann::json Scalar(std::size_t index) const;

private:
    class Builder;

    std::vector<Token> tokens_;
    std::string chars_;
};

}  // namespace engine
