#pragma once
// ResumeValidator: what tells one version of a file on a web server from the next, read from an answer's
// headers, so that a download continued later can ask for "the rest of this same file" (If-Range) and
// notice when the file changed meanwhile.
//
// - Feed it every header line of an answer as libcurl hands them over (status lines included): a status
//   line starts a new answer (a redirect's headers do not count), and the last answer's headers decide.
// - Value() is the answer's strong ETag exactly as sent (quotes included), else its Last-Modified date,
//   else empty: a server that names no version. A weak ETag (W/"...") is passed over, since a server must
//   not honour a range under it; its Last-Modified is used instead.
// - Values compare as plain text: If-Range asks for an exact match, so a file is the same version only
//   when the server names it with the same text.
// - A plain value, not thread-safe; each transfer keeps its own.
#include <string>
#include <string_view>

namespace engine {

class ResumeValidator {
public:
    // One header line ("ETag: \"abc\"\r\n"); status lines ("HTTP/1.1 200 OK") reset what was read.
    void Header(std::string_view line);

    // The strong ETag, else Last-Modified, else empty.
    std::string Value() const;

    // The request header that asks for the rest of the file only while it is still `value`.
    static constexpr const char* kRequestHeader = "If-Range";

private:
    std::string etag_;
    std::string lastModified_;
};

}  // namespace engine
