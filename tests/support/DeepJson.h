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

// A scene document whose game objects nest `levels` deep: objects named "N", each the only child of the
// one above, down to `leaf`.
inline std::string NestedSceneJson(int levels, const std::string& sceneName = "Broken",
                                   const std::string& leaf = R"({ "name": "Leaf" })") {
    std::string text = R"({ "scene": ")" + sceneName + R"(", "objects": [ )";
    for (int i = 1; i < levels; ++i) text += R"({ "name": "N", "children": [ )";
    text += leaf;
    for (int i = 1; i < levels; ++i) text += " ] }";
    return text + " ] }";
}

}  // namespace testsupport
