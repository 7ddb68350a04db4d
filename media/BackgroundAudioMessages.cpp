/*
 * Converts between C++ values and the texts exchanged with the native plugin. The parsers answer
 * an empty optional for text they do not accept, and ParseTrack and ParseError share ParseIndex,
 * so a textual index follows one rule in both. On the writing side JsonArray builds its elements
 * with JsonString. No state is kept between calls.
 */
#include "media/BackgroundAudioMessages.h"

#include <nlohmann/json.hpp>

#include <charconv>

namespace BackgroundAudio {

std::optional<int> BackgroundAudioMessages::ParseIndex(const std::string& text) {
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // from_chars accepts a leading minus but not a plus, so the plus is stepped over here. Thus +7
    // gives 7 and -3 gives -3, while a lone + is left empty and gives none.
    if (first != last && *first == '+') ++first;
    if (first == last) return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    // Text left over after the digits, as in 12a, and a value too large for int both give none.
    if (error != std::errc() || end != last) return std::nullopt;
    return value;
}

std::optional<BackgroundAudioMessages::Track> BackgroundAudioMessages::ParseTrack(const std::string& text) {
    const std::size_t split = text.find(';');
    if (split == std::string::npos) return std::nullopt;
    const std::optional<int> index = ParseIndex(text.substr(0, split));
    if (!index) return std::nullopt;
    // For 2;a;b the index is 2 and the url is a;b; for 2; the url is empty, which is still
    // accepted.
    return Track{*index, text.substr(split + 1)};
}

std::optional<BackgroundAudioMessages::Failure> BackgroundAudioMessages::ParseError(const std::string& text) {
    // The false argument turns exceptions off, so malformed text comes back as a discarded value,
    // tested on the next line.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    const auto url = json.find("url");
    const auto index = json.find("index");
    const auto error = json.find("error");
    if (url == json.end() || index == json.end() || error == json.end()) return std::nullopt;
    if (!url->is_string() || !error->is_string()) return std::nullopt;
    std::optional<int> parsed;
    // 3 and "3" are both accepted; 3.0 is a floating-point number and gives none.
    if (index->is_number_integer()) {
        parsed = index->get<int>();
    } else if (index->is_string()) {
        parsed = ParseIndex(index->get<std::string>());
    }
    if (!parsed) return std::nullopt;
    return Failure{url->get<std::string>(), *parsed, error->get<std::string>()};
}

std::string BackgroundAudioMessages::JsonString(const std::string& value) {
    std::string out = "\"";
    // One pass over the input, so the backslashes added here are not escaped again: a, quote, b
    // becomes six characters including the outer quotes.
    for (const char c : value) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '"': out += "\\\""; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default: out += c; break;
        }
    }
    out += '"';
    return out;
}

std::string BackgroundAudioMessages::JsonArray(const std::vector<std::string>& values) {
    std::string out = "[ ";
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) out += ", ";
        out += JsonString(values[i]);
    }
    out += " ]";
    return out;
}

std::string BackgroundAudioMessages::Quoted(bool value) { return value ? "\"true\"" : "\"false\""; }

std::string BackgroundAudioMessages::Quoted(int value) { return "\"" + std::to_string(value) + "\""; }

}  // namespace BackgroundAudio
