#pragma once
// JSON text nested far deeper than any real document, for tests that a reader refuses it (and that the
// code behind the reader never walks it) instead of running out of stack.
#include <string>

namespace testsupport {

// `levels` objects ({"a": ...}) or arrays ([...]), one inside the other, around `inner`.
inline std::string NestedJson(int levels, bool objects = true, const std::string& inner = "1") {
    std::string text;
    text.reserve(static_cast<std::size_t>(levels) * (objects ? 6 : 2) + inner.size());
    for (int i = 0; i < levels; ++i) text += objects ? "{\"a\":" : "[";
    text += inner;
    for (int i = 0; i < levels; ++i) text += objects ? "}" : "]";
    return text;
}

}  // namespace testsupport
