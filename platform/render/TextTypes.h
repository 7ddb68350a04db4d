#pragma once
// The small value types that text settings and text layouts are described with: font style, alignment
// anchor, overflow modes and run direction. Scenes store them by name ("MiddleCenter", "Overflow").
//
// NOTE: alignment is absolute. Right-to-left text aligned UpperLeft still starts at the left edge; scenes
// holding Arabic text say UpperRight themselves.
#include <string_view>

#include "platform/engine/RefField.h"

namespace engine {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// Wrap: lines break at word boundaries (a word wider than the rect breaks between letters).
// Overflow: only explicit newlines break; lines may run past the rect.
enum class HorizontalWrapMode { Wrap, Overflow };

// Truncate: lines that do not fit the rect's height entirely are dropped. Overflow: all lines are kept.
enum class VerticalWrapMode { Truncate, Overflow };

enum class TextDirection { LeftToRight, RightToLeft };

constexpr bool IsBold(FontStyle style) { return style == FontStyle::Bold || style == FontStyle::BoldAndItalic; }
constexpr bool IsItalic(FontStyle style) { return style == FontStyle::Italic || style == FontStyle::BoldAndItalic; }
constexpr FontStyle MakeFontStyle(bool bold, bool italic) {
    return bold ? (italic ? FontStyle::BoldAndItalic : FontStyle::Bold)
                : (italic ? FontStyle::Italic : FontStyle::Normal);
}

// 0 left, 1 centre, 2 right.
constexpr int HorizontalPart(TextAnchor anchor) { return static_cast<int>(anchor) % 3; }
// 0 upper, 1 middle, 2 lower.
constexpr int VerticalPart(TextAnchor anchor) { return static_cast<int>(anchor) / 3; }

template <>
struct EnumNames<FontStyle> {
    static constexpr std::string_view names[] = {"Normal", "Bold", "Italic", "BoldAndItalic"};
};
template <>
struct EnumNames<TextAnchor> {
    static constexpr std::string_view names[] = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                                 "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                 "LowerLeft",  "LowerCenter",  "LowerRight"};
};
template <>
struct EnumNames<HorizontalWrapMode> {
    static constexpr std::string_view names[] = {"Wrap", "Overflow"};
};
template <>
struct EnumNames<VerticalWrapMode> {
    static constexpr std::string_view names[] = {"Truncate", "Overflow"};
};
template <>
struct EnumNames<TextDirection> {
    static constexpr std::string_view names[] = {"LeftToRight", "RightToLeft"};
};

}  // namespace engine
