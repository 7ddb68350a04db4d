#pragma once
// Url: small helpers for building and reading URLs. Pure functions; any thread.
//
// - Escape percent-encodes every byte except the unreserved ones (A-Z a-z 0-9 - _ . ~), so a space is
//   "%20"; the result is safe in a path segment, a query key or value, and a form body.
// - Unescape decodes %XX (either case); a malformed escape is kept as it is. With plusAsSpace (form
//   bodies, query strings) '+' becomes a space.
// - Scheme comparisons ignore case.
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Url {
public:
    using Fields = std::vector<std::pair<std::string, std::string>>;

    static std::string Escape(std::string_view text);
    static std::string Unescape(std::string_view text, bool plusAsSpace = false);

    // "a=1&b=x%20y", in the order given; empty for no fields.
    static std::string BuildQuery(const Fields& fields);
    // Parses "a=1&b=x+y" (with or without a leading '?'), unescaping keys and values ('+' is a space).
    static Fields ParseQuery(std::string_view query);
    // Appends fields to a URL's query ('?' or '&' as needed), before any "#fragment".
    static std::string WithQuery(std::string_view url, const Fields& fields);

    // The scheme in lower case ("https"), or empty when the URL has none.
    static std::string Scheme(std::string_view url);
    static bool HasScheme(std::string_view url, std::string_view scheme);
    // http or https.
    static bool IsHttp(std::string_view url);
    static bool IsFile(std::string_view url);

    // The URL without query, fragment or user:password@ — what may appear in a log line.
    static std::string ForLog(std::string_view url);

    // file:// URL of an absolute path (made absolute first), path segments escaped.
    static std::string FromFilePath(const std::filesystem::path& path);
};

}  // namespace engine
