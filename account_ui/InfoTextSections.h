#pragma once
// InfoTextSections: how the FAQ, privacy and terms popups lay their text out: sections of a heading, a
// number of line breaks, the section's text and a number of line breaks, in one rich text. Headings are
// written exactly as given, spaces included. Any thread.
#include <string>
#include <string_view>

namespace InfoTextSections {

inline constexpr std::string_view kLineBreak = "\n";

inline std::string Bold(std::string_view text) { return "<b>" + std::string(text) + "</b>"; }

inline void AppendLineBreaks(std::string& out, int count) {
    for (int i = 0; i < count; ++i) out += kLineBreak;
}

inline void AppendSection(std::string& out, std::string_view heading, int breaksAfterHeading, std::string_view body,
                          int breaksAfterBody) {
    out += heading;
    AppendLineBreaks(out, breaksAfterHeading);
    out += body;
    AppendLineBreaks(out, breaksAfterBody);
}

}  // namespace InfoTextSections
